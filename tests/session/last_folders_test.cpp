/*
 * Tests that Last_Folders keeps one folder for each Folder_Kind, plus a KNX interface text, in a
 * file that a new object reads back as the next run would. Start returns the project's folder for
 * a kind never noted or whose folder no longer exists. A missing, foreign, later-version or
 * damaged file, even one with a single bad line, leaves nothing remembered.
 */
#include "session/last_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/text_util.h"
#include "platform/safe_save.h"
#include "support/test_support.h"

namespace ks {
namespace {

TEST(LastFolders, EachKindKeepsItsFolderAcrossRuns) {
    test::TempDir dir;
    const std::string file = dir / Last_Folders::File_Name, project = dir / "project",
                      exports = dir / "my exports", reports = dir / "hand over";
    // The folders must exist, since Start falls back to the project's folder for a folder that is
    // gone.
    for (const std::string& f : {project, exports, reports}) std::filesystem::create_directory(To_Path(f));
    Last_Folders w;
    EXPECT_TRUE(w.Note(Folder_Kind::Export, exports, file).empty());
    EXPECT_TRUE(w.Note(Folder_Kind::Report, reports, file).empty());
    EXPECT_TRUE(w.Note_Knx_Interface("192.168.1.10:3671", file).empty());

    Last_Folders next;  // the next run
    next.Load(file);
    EXPECT_EQ(next.Knx_Interface(), "192.168.1.10:3671");
    EXPECT_EQ(next.Start(Folder_Kind::Export, project), exports);
    EXPECT_EQ(next.Start(Folder_Kind::Report, project), reports);
    EXPECT_EQ(next.Start(Folder_Kind::Import, project), project);  // never chosen
    // A folder gone since: the project's folder.
    std::filesystem::remove(To_Path(reports));
    EXPECT_EQ(next.Start(Folder_Kind::Report, project), project);
    // Only the file of the program's own is written.
    EXPECT_EQ(*Read_File(file), next.To_Text());
}

TEST(LastFolders, MissingDamagedOrForeignFilesRememberNothing) {
    test::TempDir dir;
    // The temporary folder itself stands as a remembered folder that surely exists.
    const std::string kept = dir.Path();
    Last_Folders w;
    w.Load(dir / "missing.txt");
    EXPECT_EQ(w.Start(Folder_Kind::Import, "p"), "p");
    const std::string texts[] = {
        "",
        "<Keystrel/>",                                             // someone else's file
        "Keystrel last folders 2\nimport " + kept + "\n",          // a later version
        "Keystrel last folders 1\nprint " + kept + "\n",           // a kind unknown
        "Keystrel last folders 1\nimport\n",                       // no folder
        "Keystrel last folders 1\nexport " + kept + "\nimport\n",  // one bad line spoils all
        "Keystrel last folders 1\nknx-interface 10.0.0.9\nimport\n",
    };
    // From_Text is given every text in turn on the same object, so each bad text must also drop
    // whatever an earlier text had set.
    for (const std::string& t : texts) {
        w.From_Text(t);
        EXPECT_EQ(w.Start(Folder_Kind::Import, "p"), "p") << t;
        EXPECT_EQ(w.Start(Folder_Kind::Export, "p"), "p") << t;
        EXPECT_EQ(w.Knx_Interface(), "") << t;
    }
    // Lines ending in CR LF are read like plain LF lines.
    w.From_Text("Keystrel last folders 1\r\nimport " + kept + "\r\n");
    EXPECT_EQ(w.Start(Folder_Kind::Import, "p"), kept);
}

}  // namespace
}  // namespace ks
