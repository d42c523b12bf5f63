#pragma once
// The whole program as its entry builds it (main window, start-up, every
// dialog), in a temporary program folder, for window tests that go through
// the main window's steps. Header only: the support library stays free of Qt.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "core/text_util.h"
#include "session/app_state.h"
#include "support/test_support.h"

namespace ks::test {

struct Program {
    // `prepare` fills the program folder before the start-up reads it.
    explicit Program(const std::function<void(const TempDir&)>& prepare = {}) {
        if (prepare) prepare(dir);
        win = std::make_unique<TFKeystrelFirmWare>(st, msg, dir.Path());
        win->Set_Url_Opener([this](const std::string& url) { opened.push_back(url); });
        win->Create_Dialogs();
        win->show();
    }
    // The settings file as it is on disk now.
    std::string Settings() const { return Read_File(dir / "Keystrel.xml").value_or(""); }

    TempDir dir;
    App_State st;
    ScriptedMessages msg;
    std::vector<std::string> opened;  // addresses given to the browser
    std::unique_ptr<TFKeystrelFirmWare> win;
};

}  // namespace ks::test
