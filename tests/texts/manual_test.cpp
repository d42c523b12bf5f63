// The manual and the program agree: every window's section, every column
// of the two tables and every check message has its place in the built
// manual, every picture it names exists, every link inside it leads
// somewhere; F1's addresses and the browser command keep the section.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "core/text_util.h"
#include "platform/browser_command.h"
#include "project/project_files.h"
#include "settings/par_gen.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/manual.h"

using namespace ks;
namespace fs = std::filesystem;

// File_Url turns backslashes into slashes and percent-encodes blanks, '%', '#' and each UTF-8 byte
// of the path. A drive letter keeps its colon, and the fragment is encoded and appended only when
// it is non-empty.
TEST(ManualUrl, FileUrlsKeepTheSectionAndEncodeThePath) {
    struct Case {
        const char* path;
        const char* fragment;
        const char* url;
    } cases[] = {
        {"/opt/keystrel/manual/s7-table.html", "column-PLC_Port",
         "file:///opt/keystrel/manual/s7-table.html#column-PLC_Port"},
        {"/home/a b/manual/index.html", "", "file:///home/a%20b/manual/index.html"},
        {"C:\\Programme Gr\xC3\xB6\xC3\x9F"
         "e \xCE\xA9\\manual\\knx-table.html",
         "formats", "file:///C:/Programme%20Gr%C3%B6%C3%9Fe%20%CE%A9/manual/knx-table.html#formats"},
        {"/x/100%/p#q.html", "a b", "file:///x/100%25/p%23q.html#a%20b"},
    };
    for (const Case& c : cases) EXPECT_EQ(File_Url(c.path, c.fragment), c.url) << c.path;
}

// Manual_Page_Path prefers manual/<language>/<page>.html. It falls back to manual/<page>.html when
// that page or the language folder is missing, and English reads from the top folder.
TEST(ManualUrl, PageInTheProgramsLanguageElseEnglish) {
    test::TempDir d;
    fs::create_directories(To_Path(d / "manual/German"));
    d.Write("manual/German/s7-table.html", "x");
    const std::string english = Join_Path(Join_Path(d.Path(), "manual"), "s7-table.html");
    EXPECT_EQ(Manual_Page_Path(d.Path(), "German", "s7-table"),
              Join_Path(Join_Path(Join_Path(d.Path(), "manual"), "German"), "s7-table.html"));
    EXPECT_EQ(Manual_Page_Path(d.Path(), "German", "knx-table"),
              Join_Path(Join_Path(d.Path(), "manual"), "knx-table.html"));  // not translated
    EXPECT_EQ(Manual_Page_Path(d.Path(), "Italian", "s7-table"), english);  // no Italian manual
    EXPECT_EQ(Manual_Page_Path(d.Path(), "English", "s7-table"), english);
}

TEST(ManualTopics, OneRowPerWindowAndEveryRowComplete) {
    std::set<std::string> windows;
    for (const Help_Topic& t : Every_Help_Topic()) {
        // insert().second is false for a repeated window, so each window may appear only once.
        EXPECT_TRUE(windows.insert(t.window).second) << t.window;
        EXPECT_NE(std::string(t.place.page), "") << t.window;
        EXPECT_NE(std::string(t.place.section), "") << t.window;
    }
    // Find_Help_Place must return the address of the stored place itself.
    for (const Help_Topic& t : Non_Table_Help_Topics()) EXPECT_EQ(Find_Help_Place(t.window), &t.place);
    EXPECT_EQ(Find_Help_Place("FNo_Such_Window"), nullptr);
}

// A table's editor is found by its declaration only, and a sibling model's
// table that says nothing of its place gets their shared section.
TEST(ManualTopics, TablesTakeTheirPlaceFromTheirDeclaration) {
    // The only tables with their own section. Every other table must point to files#other-models,
    // list no columns and show no picture.
    const std::map<std::string, std::string> own = {
        {"FS7_Protocol_Set_Access", "s7-table#s7-access-dialog"},
        {"FKNXAccess", "knx-table#knx-access-dialog"},
    };
    int tables = 0;
    for (const Project_File_Entry& e : Project_File_Registry()) {
        const Table_Access* t = e.table();
        // Registry entries without a table are skipped.
        if (!t) continue;
        ++tables;
        const Editor_Look& look = t->Look();
        // A table's place must come only from its Look(), so the window lookup must not also know
        // it.
        EXPECT_EQ(Find_Help_Place(look.object_name), nullptr) << look.object_name << " has a second row";
        const auto it = own.find(look.object_name);
        const std::string at = std::string(look.help.page) + "#" + look.help.section;
        EXPECT_EQ(at, it == own.end() ? "files#other-models" : it->second) << look.object_name;
        EXPECT_EQ(look.help.columns, it != own.end()) << look.object_name;
        EXPECT_EQ(look.help.picture == nullptr, it == own.end()) << look.object_name;
    }
    // Each topic is either a non-table topic or exactly one table, so the counts must add up.
    EXPECT_EQ(Every_Help_Topic().size(), Non_Table_Help_Topics().size() + static_cast<size_t>(tables));
}

// Command_From_Template splits a registered command into program and arguments and removes the
// quotes around the program. It puts the URL in place of %1, quoted or not, as one argument, or
// appends it when there is no %1. An empty template gives an empty command.
TEST(BrowserCommand, TheAddressStaysWholeInTheCommand) {
    const std::string url = "file:///C:/Programme%20Gr%C3%B6%C3%9Fe/manual/s7-table.html#column-PLC_Port";
    struct Case {
        const char* registered;
        const char* program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"\"C:\\Program Files\\Mozilla Firefox\\firefox.exe\" -osint -url \"%1\"",
         "C:\\Program Files\\Mozilla Firefox\\firefox.exe",
         {"-osint", "-url", url}},
        {"\"C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe\" --single-argument %1",
         "C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe",
         {"--single-argument", url}},
        {"C:\\windows\\system32\\winebrowser.exe -nohome",
         "C:\\windows\\system32\\winebrowser.exe",
         {"-nohome", url}},  // no %1: appended
        {"", "", {}},
    };
    for (const Case& c : cases) {
        const Browser_Command cmd = Command_From_Template(c.registered, url);
        EXPECT_EQ(cmd.program, c.program) << c.registered;
        EXPECT_EQ(cmd.arguments, c.arguments) << c.registered;
    }
    // The system's own command (on Windows the registered browser, under
    // Wine winebrowser) carries the section too, or hands the address over
    // as it is when no browser is registered.
    const Browser_Command own = Find_Browser_Command(url);
    // An empty program means no command was found, and the check is skipped.
    if (!own.program.empty()) {
        bool whole = false;
        // The URL only has to appear inside some argument, since a system command may wrap it.
        for (const std::string& a : own.arguments) whole = whole || a.find(url) != std::string::npos;
        EXPECT_TRUE(whole) << own.program;
    }
}

#ifdef KEYSTREL_MANUAL_DIR

namespace {

// These checks compile only when the build defines the folder of the built HTML manual.
const std::string kManual = KEYSTREL_MANUAL_DIR;

std::string Page(const std::string& name) {
    const std::optional<std::string> html = Read_File(Join_Path(kManual, name));
    // A missing page records a failure and yields "", so the later id checks fail instead of
    // crashing.
    EXPECT_TRUE(html.has_value()) << name << " is not in the built manual";
    return html.value_or("");
}

bool Has_Id(const std::string& html, const std::string& id) {
    // Matches id="..." literally: double quotes and no blanks around '='.
    return html.find("id=\"" + id + "\"") != std::string::npos;
}

// Each visible column of every list must have its column section id on the page; hidden columns
// are skipped.
template <class File>
void Expect_Column_Sections(const File& f, const std::string& page) {
    const std::string html = Page(page);
    for (const auto& list : f.lists)
        for (const Column_Info& c : list.info.columns)
            if (!c.hidden) {
                EXPECT_TRUE(Has_Id(html, Column_Section(c.attribute))) << page << ": " << c.attribute;
            }
}

// Gathers the text indexes of every check rule in each list, failing for any rule that names none.
template <class File>
std::vector<int> Check_Texts(const File& f) {
    std::vector<int> texts;
    for (const auto& list : f.lists)
        for (const auto& rule : list.rules) {
            EXPECT_FALSE(rule.texts.empty()) << "a rule of " << list.info.cli_name << " names no text";
            texts.insert(texts.end(), rule.texts.begin(), rule.texts.end());
        }
    return texts;
}

}  // namespace

TEST(BuiltManual, EveryWindowHasItsSectionAndPicture) {
    for (const auto& [window, place] : Every_Help_Topic()) {
        const std::string html = Page(std::string(place.page) + ".html");
        EXPECT_TRUE(Has_Id(html, place.section))
            << window << ": no section " << place.page << "#" << place.section;
        // Topics without a picture only need their section.
        if (!place.picture) continue;
        EXPECT_NE(html.find(std::string("src=\"") + place.picture + "\""), std::string::npos)
            << window << ": its section does not show " << place.picture;
        EXPECT_TRUE(Is_File(Join_Path(kManual, place.picture))) << window << ": no picture " << place.picture;
    }
}

// The chapter on files names every file a project may hold, a new table's
// too.
TEST(BuiltManual, NamesEveryProjectFile) {
    // A plain substring search for each file name anywhere on the page.
    const std::string html = Page("files.html");
    for (const Project_File_Entry& f : Project_File_Registry())
        EXPECT_NE(html.find(f.File_Name()), std::string::npos) << f.File_Name() << " is not in files.html";
}

TEST(BuiltManual, EveryColumnOfTheTwoTablesHasItsSection) {
    for (const Help_Topic& t : Every_Help_Topic()) {
        // Any other window that lists columns fails here until its columns are checked below.
        if (t.place.columns) {
            EXPECT_TRUE(std::string(t.window) == "FS7_Protocol_Set_Access" ||
                        std::string(t.window) == "FKNXAccess")
                << t.window << " lists its columns: check them here";
        }
    }
    Expect_Column_Sections(S7_Protocol_File(), "s7-table.html");
    Expect_Column_Sections(KNX_SetAccess_File(), "knx-table.html");
}

TEST(BuiltManual, EveryCheckMessageSaysWhatToDo) {
    std::vector<int> texts = ParGen_Check_Texts();
    for (const std::vector<int>& t : {Check_Texts(S7_Protocol_File()), Check_Texts(KNX_SetAccess_File())})
        texts.insert(texts.end(), t.begin(), t.end());
    // A lower bound, so a shrinking rule list cannot pass unnoticed.
    EXPECT_GE(texts.size(), size_t{21 + 2 * 15 + 13});
    const std::string html = Page("messages.html");
    // Each text index needs an id msg-<index> in messages.html.
    for (int t : texts) EXPECT_TRUE(Has_Id(html, "msg-" + std::to_string(t))) << "message " << t;
}

// Every picture a page shows exists, and every link between pages leads to
// a page and a section that exist (a renamed section breaks no link).
TEST(BuiltManual, PicturesAndLinksResolve) {
    // The page part stops at '#', and ':' is excluded, so an href with a scheme does not match at
    // all.
    const std::regex src("src=\"([^\"]+)\""), href("href=\"([^\":#]*)(?:#([^\"]*))?\"");
    std::map<std::string, std::string> pages;
    // Reads every .html file in the folder once into pages, keyed by file name.
    for (const fs::directory_entry& e : fs::directory_iterator(To_Path(kManual)))
        if (e.path().extension() == ".html")
            pages[From_Path(e.path().filename())] = Page(From_Path(e.path().filename()));
    // Requiring at least 13 pages makes an incomplete manual folder fail here.
    ASSERT_GE(pages.size(), size_t{13});
    for (const auto& [name, html] : pages) {
        for (std::sregex_iterator i(html.begin(), html.end(), src), end; i != end; ++i)
            EXPECT_TRUE(Is_File(Join_Path(kManual, (*i)[1].str()))) << name << ": " << (*i)[1];
        for (std::sregex_iterator i(html.begin(), html.end(), href), end; i != end; ++i) {
            // An empty page part, as in href="#x", refers to the page itself.
            const std::string target = (*i)[1].str().empty() ? name : (*i)[1].str();
            if (target == "style.css") continue;
            const auto page = pages.find(target);
            ASSERT_NE(page, pages.end()) << name << " links to " << target;
            // Only links with a section also need that id on the target page.
            if ((*i)[2].matched) {
                EXPECT_TRUE(Has_Id(page->second, (*i)[2].str()))
                    << name << " links to " << target << "#" << (*i)[2];
            }
        }
    }
}

#endif
