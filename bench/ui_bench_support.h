#pragma once
// What the window benchmarks share: one application on the offscreen
// platform (unless the caller chose another) and a message sink that answers
// every question with yes.
#include <QApplication>
#include <string>

#include "core/messages.h"

namespace ks::bench {

inline QApplication& App(const char* program) {
    static int argc = 1;
    static std::string name = program;
    static char* argv[] = {name.data(), nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: a static application was torn down among the exit
    // handlers after Qt's own statics, crashed there and took the figures
    // still in the output buffer with it.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class Silent : public Messages {
public:
    void Error(const std::string&) override { ++errors; }
    void Info(const std::string&) override {}
    bool Confirm(const std::string&) override { return true; }
    int errors = 0;
};

}  // namespace ks::bench
