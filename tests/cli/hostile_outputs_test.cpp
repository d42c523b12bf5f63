// Every command that writes a file for the user refuses a target that is not
// a regular file or that is one of the project's own files (by any spelling,
// link or hard link), names it with the reason, and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "image/config_image.h"
#include "session/output_file.h"
#include "support/cli_run.h"
#include "support/english_texts.h"
#include "support/project_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace ks {
namespace {

namespace fs = std::filesystem;

// What lies at a path, without reading a pipe or a device: the kind, and a
// link's target or a regular file's bytes.
std::string State_Of(const std::string& path) {
    std::error_code ec;
    const fs::path p = To_Path(path);
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || !fs::exists(st)) return "missing";
    if (fs::is_symlink(st)) return "link to " + From_Path(fs::read_symlink(p, ec));
    if (fs::is_regular_file(st)) return "file " + Read_File(path).value_or("?");
    if (fs::is_directory(st)) return "folder";
    if (fs::is_fifo(st)) return "fifo";
    if (fs::is_character_file(st)) return "character device";
    return "other";
}

struct Output_Command {
    const char* name;
    const char* extension;  // the target's name must end so
    // The arguments that write `target` for the project `p`.
    std::vector<std::string> (*args)(const std::string& p, const std::string& target);
};

const Output_Command kCommands[] = {
    {"export csv", ".csv",
     [](const std::string& p, const std::string& t) -> std::vector<std::string> {
         return {"export", p, "knx", t};
     }},
    {"export workbook", ".xlsx",
     [](const std::string& p, const std::string& t) -> std::vector<std::string> {
         return {"export", p, t};
     }},
    {"describe", ".gsd",
     [](const std::string& p, const std::string& t) -> std::vector<std::string> {
         return {"describe", "gsd", p, t};
     }},
    {"map --svg", ".svg",
     [](const std::string& p, const std::string& t) -> std::vector<std::string> {
         return {"map", "--svg", t, p};
     }},
    {"report", ".html",
     [](const std::string& p, const std::string& t) -> std::vector<std::string> {
         return {"report", p, t};
     }},
};

class HostileOutputs : public ::testing::Test {
protected:
    test::TempDir tmp;
    std::string project;

    void SetUp() override {
        project = tmp / "P";
        tmp.Write("P/ParGen.xml", test::ParGen_File(test::Default_ParGen()));
        tmp.Write("P/KNX_SetAccess.xml", test::KNX_File({test::KNX_Rule_Row()}));
        tmp.Write("P/S7_Protocol.xml", test::S7_File({test::S7_Read_Row()}, {test::S7_Write_Row()}));
        const Compiled_Project c = Compile_And_Save(project);
        ASSERT_TRUE(c.result.Ok());
        ASSERT_EQ(test::English(c.save_problems), "");
    }

    std::map<std::string, std::string> Project_State() const {
        std::map<std::string, std::string> s;
        for (const std::string& f : Project_Own_Files(project)) s[f] = State_Of(f);
        return s;
    }
};

struct Target {
    const char* kind;
    bool any_name;  // made under a name of the command's choosing (else its own name)
};

TEST_F(HostileOutputs, EveryCommandRefusesEveryHostileTarget) {
    int checked = 0;
    bool links_made = false;
    for (const Output_Command& c : kCommands) {
        const std::string ext = c.extension;
        // Each target in a fresh folder, named as the command wants it.
        std::vector<std::pair<std::string, std::string>> targets;  // what, path
        const std::string dir = tmp / (std::string("out-") + std::to_string(checked));
        fs::create_directories(To_Path(dir));
        const auto at = [&](const std::string& name) { return Join_Path(dir, name + ext); };
        const auto link = [&](const std::string& name, const std::string& to) {
            std::error_code ec;
            fs::create_symlink(To_Path(to), To_Path(at(name)), ec);
            if (!ec) targets.emplace_back(name, at(name));
            links_made = links_made || !ec;
        };
        link("link to the project's table", Join_Path(project, "KNX_SetAccess.xml"));
        link("link to the settings", Join_Path(project, "ParGen.xml"));
        link("link to bank 2", Bank2_Path(project));
        link("link through the project folder", Join_Path(Join_Path(project, "bin/.."), "S7_Protocol.xml"));
        {
            std::error_code ec;
            fs::create_hard_link(To_Path(Join_Path(project, "S7_Protocol.xml")), To_Path(at("hard link")),
                                 ec);
            if (!ec) targets.emplace_back("hard link to a table", at("hard link"));
        }
        fs::create_directories(To_Path(at("folder")));
        targets.emplace_back("folder", at("folder"));
        tmp.Write("elsewhere.txt", "keep me");
        link("link to another file", tmp / "elsewhere.txt");
#ifndef _WIN32
        if (::mkfifo(at("fifo").c_str(), 0644) == 0) targets.emplace_back("fifo", at("fifo"));
        // A copy of /dev/null's node, where this process may make one.
        if (::mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            targets.emplace_back("device node", at("null"));
        link("link to a fifo", at("fifo"));
#endif
        // A command that takes any name gets the project's files by their own paths too.
        if (ext == ".csv" || ext == ".gsd" || ext == ".svg") {
            targets.emplace_back("the project's table",
                                 Join_Path(Join_Path(project, "bin/.."), "KNX_SetAccess.xml"));
            targets.emplace_back("bank 1", Bank1_Path(project));
            targets.emplace_back("the settings", Join_Path(project, "ParGen.xml"));
        }
        for (const auto& [what, path] : targets) {
            SCOPED_TRACE(std::string(c.name) + " over " + what + " (" + path + ")");
            const auto before = Project_State();
            const std::string target_before = State_Of(path);
            const test::CliResult r = test::Run_Program(KEYSTREL_CLI_PATH, c.args(project, path), tmp);
            EXPECT_EQ(r.code, 1) << r.out << r.err;
            const bool named = r.err.find("not a regular file") != std::string::npos ||
                               r.err.find("the project's own file") != std::string::npos ||
                               r.err.find("is a link") != std::string::npos ||
                               r.err.find("hard link") != std::string::npos;
            EXPECT_TRUE(named) << r.err;
            EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
            EXPECT_EQ(Project_State(), before);
            EXPECT_EQ(State_Of(path), target_before);
            EXPECT_EQ(State_Of(tmp / "elsewhere.txt"), "file keep me");
            ++checked;
        }
    }
    // Every command met the folder and the hard link at least, and the five
    // links where this system makes them (Wine does not).
    EXPECT_GE(checked, 5 * (links_made ? 7 : 2));
}

// The rule itself, as the program's save dialogs use it: another spelling of
// a bank file is caught, a new or ordinary file is not.
TEST_F(HostileOutputs, TheRuleTakesNewAndOrdinaryFiles) {
    const auto refusal = [](const std::string& dir, const std::string& path) {
        const std::optional<Problem> p = Output_Target_Refusal(dir, path);
        return p ? Problem_Text(*p, test::English_Texts()) : std::string();
    };
    EXPECT_EQ(refusal(project, tmp / "new.csv"), "");
    EXPECT_EQ(refusal(project, tmp.Write("old.csv", "x")), "");
    const std::string bank = Join_Path(project, "bin/../bin/bank1.bin");
    EXPECT_EQ(refusal(project, bank),
              "Cannot write file " + bank + ": it is the project's own file bank1.bin; it is left as it is");
    // Without a project only the kind of file counts.
    EXPECT_EQ(refusal("", Bank1_Path(project)), "");
    EXPECT_EQ(refusal("", project),
              "Cannot write file " + project + ": it exists and is not a regular file; it is left as it is");
    EXPECT_EQ(test::English(Write_Output_File(project, tmp / "new.csv", "a,b\n")), "");
    EXPECT_EQ(Read_File(tmp / "new.csv").value_or(""), "a,b\n");
    // Refused, the file is not written and the refusal is the problem.
    EXPECT_EQ(test::English(Write_Output_File("", project, "a,b\n")), refusal("", project) + "\n");
}

}  // namespace
}  // namespace ks
