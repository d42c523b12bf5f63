// Starting the external tool: argument list without a shell, the bounded
// wait, and a tool left running after the wait.
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "platform/ui/start_program.h"
#include "support/stand_in_tool.h"
#include "support/test_support.h"

using namespace ks;

class StartProgramTest : public QObject {
    Q_OBJECT
private slots:
    void missingProgramIsNotStarted();
    void argumentsArePassedLiterally();
    void programStillRunningAfterTheWaitIsLeftRunning();
    void exitCodeAndWorkingFolder();
};

void StartProgramTest::missingProgramIsNotStarted() {
    test::TempDir dir;
    QCOMPARE(Start_Program(dir / "Ethernet_Update.exe", {}, false), Start_Outcome::Not_Started);
}

// Each argument arrives as it was given: no shell splits it, and the quoting
// the Windows command line needs is undone (blanks, quotes, backslashes,
// letters outside any code page, an empty argument).
void StartProgramTest::argumentsArePassedLiterally() {
    test::TempDir dir;
    const std::string tool = dir / "prog/Ethernet_Update.exe";
    test::Place_Stand_In_Tool(tool, "args args.txt\n");
    const std::vector<std::string> args = {dir / "a b; touch injected",
                                           "say \"hi\"",
                                           "ends\\",
                                           "back\\\"slash",
                                           "",
                                           "Größe Ω",
                                           "%PATH% $HOME *"};
    QCOMPARE(Start_Program(tool, args, false, 20000), Start_Outcome::Ended);
    std::string expected;
    for (const auto& a : args) expected += a + "\n";
    QCOMPARE(QString::fromStdString(Read_File(dir / "prog/args.txt").value_or("?")),
             QString::fromStdString(expected));
    QVERIFY(!Is_File("injected"));
    QVERIFY(!Is_File(dir / "injected"));
}

void StartProgramTest::programStillRunningAfterTheWaitIsLeftRunning() {
    test::TempDir dir;
    const std::string tool = dir / "prog/Ethernet_Update.exe";
    test::Place_Stand_In_Tool(tool, "wait-for stop 30000\nappend ended.txt yes\n");
    // Timers keep running during the wait (the windows are repainted).
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    int64_t pid = 0;
    QCOMPARE(Start_Program(tool, {}, true, 300, &pid), Start_Outcome::Still_Running);
    QVERIFY(ticks > 0);
    QVERIFY(pid > 0);
    // Still alive after the wait: it was not killed, and it ends on its own.
    QVERIFY(Program_Still_Running(pid));
    dir.Write("prog/stop", "");
    QTRY_VERIFY_WITH_TIMEOUT(!Program_Still_Running(pid), 20000);
    QCOMPARE(Read_File(dir / "prog/ended.txt").value_or(""), std::string("yes\n"));
}

// The exit code of a program that ended; it runs in its own folder unless
// another is given, also where the folder names hold non-ASCII letters.
void StartProgramTest::exitCodeAndWorkingFolder() {
    test::TempDir dir;
    const std::string tool = dir / "Größe Ω/Ethernet_Update.exe";
    test::Place_Stand_In_Tool(tool, "cwd cwd.txt\nexit 5\n");
    int code = 0;
    int64_t pid = 0;
    QCOMPARE(Start_Program(tool, {}, false, 20000, &pid, &code), Start_Outcome::Ended);
    QCOMPARE(code, 5);
    QVERIFY(!Program_Still_Running(pid));
    const auto canonical = [](const std::string& p) {
        return QString::fromStdString(From_Path(std::filesystem::canonical(To_Path(p))));
    };
    const std::string cwd_file = dir / "Größe Ω/cwd.txt";
    QCOMPARE(QString::fromStdString(Read_File(cwd_file).value_or("")).trimmed(), canonical(dir / "Größe Ω"));

    std::filesystem::create_directories(To_Path(dir / "other"));
    QCOMPARE(Start_Program(tool, {}, false, 20000, nullptr, &code, dir / "other"), Start_Outcome::Ended);
    QCOMPARE(QString::fromStdString(Read_File(cwd_file).value_or("")).trimmed(), canonical(dir / "other"));
}

QTEST_MAIN(StartProgramTest)
#include "start_program_test.moc"
