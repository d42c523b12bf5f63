// keystrel-cli dpt: one line per value, in order, errors on their line, and
// values from standard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"

namespace ks {
namespace {

test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args,
                    const std::string& input = {}) {
    // The optional input is fed to the program's standard input, which is what a value given as -
    // reads from.
    return test::Run_Program(KEYSTREL_CLI_PATH, args, dir, input);
}

using Lines = std::vector<std::string>;

TEST(CliDpt, EncodesAndDecodesOneLinePerValue) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        Lines lines;
    };
    // 41.5 encodes to 14 0E, and that pair decodes to 41.52, so a decoded value need not equal the
    // number first encoded. The decode of "140e" also shows that lowercase hex without a blank is
    // accepted.
    const Case cases[] = {
        {{"dpt", "9.001", "--encode", "21.5", "41.5", "-5"}, {"0C 33", "14 0E", "86 0C"}},
        {{"dpt", "DPST-9-1", "--decode", "0C 33", "140e"},
         {"21.5 \xC2\xB0"
          "C",
          "41.52 \xC2\xB0"
          "C"}},
        {{"dpt", "5.001", "--decode", "80", "FF"}, {"50.2 %", "100 %"}},
        {{"dpt", "DPT-9", "--decode", "0C 33"}, {"21.5"}},
        {{"dpt", "1.001", "--encode", "1", "0"}, {"01", "00"}},
        {{"dpt", "10.001", "--decode", "68 0F 00"}, {"3,08:15:00"}},
        {{"dpt", "232.600", "--encode", "255,128,0"}, {"FF 80 00"}},
        {{"dpt", "16.001", "--encode",
          "Gr\xC3\xBC\xC3\x9F"
          "e"},
         {"47 72 FC DF 65 00 00 00 00 00 00 00 00 00"}},
        // A text's control characters are escaped, as every line the tool prints.
        {{"dpt", "16.000", "--decode", "48 09 69 00 00 00 00 00 00 00 00 00 00 00"}, {"H\\ti"}},
    };
    for (const Case& c : cases) {
        const test::CliResult r = Cli(dir, c.args);
        // Every value here is valid, so the exit code is 0 and nothing goes to standard error.
        EXPECT_EQ(r.code, 0) << c.args[1] << " " << r.err;
        EXPECT_EQ(r.err, "");
        // Output lines are compared in the order the values were given.
        EXPECT_EQ(test::Output_Lines(r.out), c.lines) << c.args[1];
    }
}

TEST(CliDpt, AnErrorTakesItsLineAndFailsTheRun) {
    test::TempDir dir;
    // Bad values are reported on standard output in their own place. The values after them are
    // still encoded, the run exits 1 and standard error stays empty.
    test::CliResult r = Cli(dir, {"dpt", "9.001", "--encode", "21.5", "warm", "670760.96", "1e3"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        test::Output_Lines(r.out),
        (Lines{"0C 33",
               "error: \"warm\" is no value of DPT 9.001: write a number such as 21.5, with . as the decimal "
               "point",
               "error: \"670760.96\" would be sent as 7F FF, which DPT 9 keeps for an invalid value; the "
               "largest value it sends is 670433.28",
               "36 1B"}));

    // Decoding behaves the same way: the invalid marker, a wrong byte count and non-hex text each
    // get an error line, and the last good value is still printed.
    r = Cli(dir, {"dpt", "9.001", "--decode", "7F FF", "0C", "zz", "0C 33"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(test::Output_Lines(r.out),
              (Lines{"error: 7F FF is the invalid value of DPT 9: the sender has no valid value",
                     "error: 0C has the wrong length for DPT 9.001 (bytes: 1, needed: 2)",
                     "error: \"zz\" is not bytes in hexadecimal, such as 0C 33",
                     "21.5 \xC2\xB0"
                     "C"}));
}

TEST(CliDpt, ReadsValuesFromStandardInput) {
    test::TempDir dir;
    // Windows line ends too; "-" may stand between other values.
    test::CliResult r = Cli(dir, {"dpt", "5.001", "--encode", "0", "-", "100"}, "50\r\n101\n\n-0\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        test::Output_Lines(r.out),
        (Lines{
            "00", "80", "error: \"101\" is outside the range of DPT 5.001, 0 to 100",
            "error: \"\" is no value of DPT 5.001: write a number such as 21.5, with . as the decimal point",
            "00", "FF"}));

    // A lone - reads every input line; 8000 decodes into the negative range.
    r = Cli(dir, {"dpt", "9.001", "--decode", "-"}, "0C 33\n8000\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(test::Output_Lines(r.out), (Lines{"21.5 \xC2\xB0"
                                                "C",
                                                "-20.48 \xC2\xB0"
                                                "C"}));

    // A text's blanks are its own.
    r = Cli(dir, {"dpt", "16.000", "--encode", "-"}, " a \n");
    // Blanks at both ends of the input line are kept for DPT 16. The three bytes are padded with
    // eleven zero bytes to fourteen.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(test::Output_Lines(r.out), (Lines{"20 61 20 00 00 00 00 00 00 00 00 00 00 00"}));
}

TEST(CliDpt, WrongArgumentsExitWithTwo) {
    test::TempDir dir;
    // Each case lacks the type, the direction or a value, repeats the type, uses an unknown
    // option, or names a type in a form the tool refuses, such as 9.099 or 9.1.
    const std::vector<std::string> cases[] = {
        {"dpt"},
        {"dpt", "9.001"},
        {"dpt", "9.001", "--encode"},
        {"dpt", "--encode", "21.5"},
        {"dpt", "9.001", "5.001", "--encode", "21.5"},
        {"dpt", "9.001", "--json", "--encode", "21.5"},
        {"dpt", "9.099", "--encode", "21.5"},
        {"dpt", "9.1", "--decode", "0C 33"},
    };
    for (const auto& args : cases) {
        const test::CliResult r = Cli(dir, args);
        EXPECT_EQ(r.code, 2) << args.size();
        // A usage error prints nothing on standard output, unlike an error in a value.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("keystrel-cli dpt: "), std::string::npos) << r.err;
    }
    // The full message for an unknown type, listing the forms the tool accepts.
    const test::CliResult r = Cli(dir, {"dpt", "9.099", "--encode", "1"});
    EXPECT_EQ(
        r.err,
        "keystrel-cli dpt: \"9.099\" is no datapoint type Keystrel knows; write it as ETS does, such as "
        "9.001, 9, DPST-9-1 or DPT-9\n");
}

TEST(CliDpt, HelpNamesTheCommandAndItsForms) {
    test::TempDir dir;
    test::CliResult r = Cli(dir, {"--help"});
    // The general help lists dpt with two leading blanks.
    EXPECT_NE(r.out.find("  dpt "), std::string::npos);
    r = Cli(dir, {"dpt", "--help"});
    EXPECT_EQ(r.code, 0);
    // The command's own help shows the encode form with its repeatable VALUE.
    EXPECT_NE(r.out.find("keystrel-cli dpt TYPE --encode VALUE..."), std::string::npos);
}

}  // namespace
}  // namespace ks
