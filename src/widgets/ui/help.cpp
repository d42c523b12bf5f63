/*
 * Opens the user manual for a window. Show_Help turns a Help_Place into a page and section, checks
 * that the page file exists and passes its file URL to the replaceable Manual_Opener. Add_Help_Key
 * binds F1 to a help callback.
 */
#include "widgets/ui/help.h"

#include <QShortcut>

#include "core/messages.h"
#include "core/text_util.h"
#include "session/app_state.h"
#include "texts/added_texts.h"
#include "texts/manual.h"

namespace ks {

Page_Open_Function& Manual_Opener() {
    // Until the program sets its browser, no page opens (and F1 says so).
    static Page_Open_Function open = [](const std::string&) { return false; };
    return open;
}

void Show_Help(const App_State& st, Messages& msg, const Help_Place* place, std::string_view column) {
    std::string page = "index", section;
    if (place) {
        page = place->page;
        // A place that lists columns takes the column's section, but only when a column is given;
        // otherwise the place's own section is used.
        section = place->columns && !column.empty() ? Column_Section(column) : place->section;
    }
    const std::string path = Manual_Page_Path(st.Program_Dir, st.Language_Name, page);
    if (!Is_File(path)) return msg.Error(st.Text(added_text::Manual_Missing) + path);
    const std::string url = File_Url(path, section);
    if (!Manual_Opener()(url)) msg.Error(st.Text(added_text::Manual_No_Browser) + url);
}

void Show_Help(const App_State& st, Messages& msg, std::string_view window) {
    Show_Help(st, msg, Find_Help_Place(window));
}

void Add_Help_Key(QWidget* window, std::function<void()> help) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setObjectName(QStringLiteral("Help_Key"));
    // F1 fires anywhere in this window, including its child widgets, but not in other windows.
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, std::move(help));
}

}  // namespace ks
