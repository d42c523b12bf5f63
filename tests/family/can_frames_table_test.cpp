/*
 * Tests the CAN receive and transmit frame tables. Saving writes rows only up to the first empty
 * COBID, and loading fills missing attributes with fixed or dependent defaults. test::First_Fault
 * reports the first failed rule, in rule order. Each case builds a table from the row helpers
 * below, changes one thing, and runs it through Table_To_Xml, Load_Table_From_String, Save_Table
 * or Load_Table.
 */
#include "family/can_frames_table.h"

#include <string>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/first_fault.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using RR = CAN_Receive_Row;
using TR = CAN_Transmit_Row;

// The valid receive row: 11-bit frame, two data bytes with Byte2 as None, and a Mnemonic with
// blanks around it so the tests can show it is saved unchanged. Enable is left at its default.
RR Receive_Row(const std::string& cobid = "100") {
    RR r;
    r.COBID = cobid;
    r.CAN_Type = CAN_11_Bits;
    r.Dim = "2";
    r.TimeOut = "0";
    r.Byte1 = "0";
    r.Byte2 = "None";
    r.Mnemonic = " m ";
    return r;
}

// The valid transmit row: 29-bit frame, one data byte set to 1799, the highest value allowed for a
// transmit byte, sending only on change.
TR Transmit_Row(const std::string& cobid = "100") {
    TR r;
    r.COBID = cobid;
    r.CAN_Type = CAN_29_Bits;
    r.Dim = "1";
    r.OnChange = "Y";
    r.OnCMD = "N";
    r.OnTimer = "N";
    r.Byte1 = "1799";
    return r;
}

// The file text with one attribute of the first row removed.
std::string Without(std::string xml, const char* attribute) {
    const std::string attr = std::string(" ") + attribute + "=\"";
    const size_t at = xml.find(attr);
    if (at == std::string::npos) return xml;
    // Erases from the blank before the attribute through its closing quote, so the rest of the
    // text remains valid XML. If the attribute is absent, the text comes back unchanged.
    xml.erase(at, xml.find('"', at + attr.size()) + 1 - at);
    return xml;
}

TEST(CANReceiveFile, SavesTheRowsUpToTheFirstEmptyCobIdExactly) {
    CAN_Receive_Table t;
    t.Frames[0] = Receive_Row("0x7FF");
    t.Frames[0].Enable = "N";  // disabled rows are saved like the others
    // A COBID of one blank counts as empty, so the row with COBID lost at index 2 is not saved.
    t.Frames[1] = Receive_Row(" ");
    t.Frames[2] = Receive_Row("lost");
    // The row's Enable of N is written like any other value. CAN_Type is saved as its display
    // text, and every byte from Byte1 to Byte8 is written even when empty.
    EXPECT_EQ(Table_To_Xml(CAN_Rec_Frames_File(), t),
              "<Receive_Frames><row Enable=\"N\" COBID=\"0x7FF\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" "
              "TimeOut=\"0\" "
              "Byte1=\"0\" Byte2=\"None\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" "
              "Mnemonic=\" m \"/></Receive_Frames><!--SW_VERSION = 1.000-->");
    // A table with no rows saves as a self-closed root element, still followed by the version
    // comment.
    EXPECT_EQ(Table_To_Xml(CAN_Rec_Frames_File(), CAN_Receive_Table{}),
              "<Receive_Frames/><!--SW_VERSION = 1.000-->");
}

TEST(CANTransmitFile, SavesTheRowsUpToTheFirstEmptyCobIdExactly) {
    CAN_Transmit_Table t;
    t.Frames[0] = Transmit_Row("5");
    // Time is saved as letters without complaint, because saving does not check values.
    t.Frames[0].Time = "abc";
    t.Frames[1] = Transmit_Row("");
    t.Frames[2] = Transmit_Row("lost");
    EXPECT_EQ(
        Table_To_Xml(CAN_Send_Frames_File(), t),
        "<Transmit_Frames><row Enable=\"Y\" COBID=\"5\" CAN_Type=\"2.0B (29 bits)\" Dim=\"1\" OnChange=\"Y\" "
        "OnCMD=\"N\" OnTimer=\"N\" Time=\"abc\" Byte1=\"1799\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" "
        "Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/></Transmit_Frames><!--SW_VERSION = 1.000-->");
}

TEST(CANReceiveFile, MissingAttributesReadAsTheirDefaults) {
    struct Case {
        const char* missing;
        std::string RR::*field;
        const char* reads_as;
    };
    // Enable missing reads as Y and TimeOut missing reads as 0. Every other missing attribute
    // reads as empty, and no problem is reported.
    const Case cases[] = {
        {"Enable", &RR::Enable, "Y"},    {"TimeOut", &RR::TimeOut, "0"}, {"Mnemonic", &RR::Mnemonic, ""},
        {"CAN_Type", &RR::CAN_Type, ""}, {"Dim", &RR::Dim, ""},          {"Byte1", &RR::Byte1, ""},
    };
    CAN_Receive_Table t;
    t.Frames[0] = Receive_Row();
    // Enable N and TimeOut 7 differ from the defaults, so the reloaded value proves the default
    // was applied and not the saved one.
    t.Frames[0].Enable = "N";
    t.Frames[0].TimeOut = "7";
    const std::string all = Table_To_Xml(CAN_Rec_Frames_File(), t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const auto r = Load_Table_From_String(CAN_Rec_Frames_File(), Without(all, c.missing));
        ASSERT_EQ(English_Damage_Text(r.problems), "");
        EXPECT_EQ(r.table.Frames[0].*c.field, c.reads_as);
        // The COBID survives in each case, so one missing attribute does not drop the rest of the
        // row.
        EXPECT_EQ(r.table.Frames[0].COBID, "100");
    }
}

TEST(CANTransmitFile, MissingAttributesReadAsTheirDefaults) {
    struct Case {
        const char* missing;
        const char* on_timer;
        std::string TR::*field;
        const char* reads_as;
    };
    // A missing CAN_Type reads as the 11-bit type. The missing sending options read as OnChange Y,
    // OnCMD N and OnTimer N. A missing Time depends on OnTimer in the same row: 0 when it is
    // exactly Y, empty otherwise.
    const Case cases[] = {
        {"Enable", "N", &TR::Enable, "Y"},
        {"CAN_Type", "N", &TR::CAN_Type, CAN_11_Bits},
        {"OnChange", "N", &TR::OnChange, "Y"},
        {"OnCMD", "N", &TR::OnCMD, "N"},
        {"OnTimer", "Y", &TR::OnTimer, "N"},
        {"Time", "N", &TR::Time, ""},
        {"Time", "Y", &TR::Time, "0"},
        {"Time", " Y", &TR::Time, ""},  // only a cell of exactly "Y" gives the "0"
        {"Dim", "N", &TR::Dim, ""},
        {"Mnemonic", "N", &TR::Mnemonic, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.missing) + " with OnTimer '" + c.on_timer + "'");
        CAN_Transmit_Table t;
        t.Frames[0] = Transmit_Row();
        // Each field is set away from its default, so the case can see which value the loader put
        // back.
        t.Frames[0].Enable = "N";
        t.Frames[0].OnChange = "N";
        t.Frames[0].OnCMD = "Y";
        t.Frames[0].OnTimer = c.on_timer;
        t.Frames[0].Time = "25";
        t.Frames[0].Mnemonic = "x";
        const auto r = Load_Table_From_String(CAN_Send_Frames_File(),
                                              Without(Table_To_Xml(CAN_Send_Frames_File(), t), c.missing));
        ASSERT_EQ(English_Damage_Text(r.problems), "");
        EXPECT_EQ(r.table.Frames[0].*c.field, c.reads_as);
    }
    // A row without any of the sending options.
    const auto r = Load_Table_From_String(CAN_Send_Frames_File(),
                                          "<Transmit_Frames><row COBID=\"1\"/></Transmit_Frames>");
    ASSERT_EQ(English_Damage_Text(r.problems), "");
    EXPECT_EQ(r.table.Frames[0].OnChange, "Y");
    EXPECT_EQ(r.table.Frames[0].OnCMD, "N");
    EXPECT_EQ(r.table.Frames[0].OnTimer, "N");
    EXPECT_EQ(r.table.Frames[0].Time, "");
}

TEST(CANReceiveCheck, ComposedMessagesInRuleOrder) {
    struct Case {
        const char* what;
        void (*change)(RR&);
        const char* message;
    };
    // Receive messages carry no list tag. An 11-bit CobID must be 0 to 2047, and any other type
    // text is checked as 29-bit, from 0 to 0x1FFFFFFF, with hex accepted. The type is matched
    // after trimming but with case, so "2.0a (11 bits)" counts as 29-bit. A row with Enable N
    // skips every check, while " y " still counts as enabled. Dim must be 1 to 8, and TimeOut 0 to
    // 100000000, with empty failing. Only bytes up to Dim are checked: each must be 0 to 1499,
    // blank, or None after trimming, with None matched by case.
    const Case cases[] = {
        {"good row", [](RR&) {}, ""},
        {"11 bits, CobID 2047", [](RR& r) { r.COBID = "2047"; }, ""},
        {"11 bits, CobID 2048", [](RR& r) { r.COBID = "2048"; },
         "Error row 2!! CobID must be between 0 and 2047"},
        {"11 bits with blanks around the type",
         [](RR& r) {
             r.CAN_Type = " 2.0A (11 bits) ";
             r.COBID = "2048";
         },
         "Error row 2!! CobID must be between 0 and 2047"},
        {"29 bits, CobID 536870911",
         [](RR& r) {
             r.CAN_Type = CAN_29_Bits;
             r.COBID = "536870911";
         },
         ""},
        {"29 bits, CobID 536870912",
         [](RR& r) {
             r.CAN_Type = CAN_29_Bits;
             r.COBID = "536870912";
         },
         "Error row 2!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {"any other type counts as 29 bits",
         [](RR& r) {
             r.CAN_Type = "2.0a (11 bits)";
             r.COBID = "0x1FFFFFFF";
         },
         ""},
        {"CobID letters", [](RR& r) { r.COBID = "abc"; }, "Error row 2!! CobID must be between 0 and 2047"},
        {"disabled CobID 5000 passes",
         [](RR& r) {
             r.Enable = "N";
             r.COBID = "5000";
         },
         ""},
        {"enabled in lower case",
         [](RR& r) {
             r.Enable = " y ";
             r.COBID = "5000";
         },
         "Error row 2!! CobID must be between 0 and 2047"},
        {"Dim 0", [](RR& r) { r.Dim = "0"; }, "Error row 2!! Dimension must be between 1 and 8"},
        {"Dim 9", [](RR& r) { r.Dim = "9"; }, "Error row 2!! Dimension must be between 1 and 8"},
        {"TimeOut 100000000", [](RR& r) { r.TimeOut = "100000000"; }, ""},
        {"TimeOut 100000001", [](RR& r) { r.TimeOut = "100000001"; },
         "Error row 2!! TimeOut must be between 0 and 100000000 milliseconds"},
        {"TimeOut empty", [](RR& r) { r.TimeOut = ""; },
         "Error row 2!! TimeOut must be between 0 and 100000000 milliseconds"},
        {"byte beyond the dimension not examined",
         [](RR& r) {
             r.Byte1 = "10";
             r.Byte3 = "letters";
         },
         ""},
        {"Byte1 1500", [](RR& r) { r.Byte1 = "1500"; },
         "Error row 2!! Byte1 must be between 0 and 1499 or None"},
        {"Byte1 1499", [](RR& r) { r.Byte1 = "1499"; }, ""},
        {"Byte2 empty", [](RR& r) { r.Byte2 = " "; }, ""},
        {"Byte2 None with blanks", [](RR& r) { r.Byte2 = " None "; }, ""},
        {"Byte2 none in lower case", [](RR& r) { r.Byte2 = "none"; },
         "Error row 2!! Byte2 must be between 0 and 1499 or None"},
        {"Byte8 of eight",
         [](RR& r) {
             r.Dim = "8";
             r.Byte8 = "-1";
         },
         "Error row 2!! Byte8 must be between 0 and 1499 or None"},
        {"CobID before Dim",
         [](RR& r) {
             r.COBID = "x";
             r.Dim = "x";
         },
         "Error row 2!! CobID must be between 0 and 2047"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAN_Receive_Table t;
        t.Frames[0] = Receive_Row();
        // The changed row sits at index 1, after a valid row, so its message says row 2.
        t.Frames[1] = Receive_Row("200");
        c.change(t.Frames[1]);
        EXPECT_EQ(test::First_Fault(CAN_Rec_Frames_File(), t, test::English_Texts()), c.message);
    }
    // The third byte of row 4.
    CAN_Receive_Table t;
    for (int i = 0; i < 4; ++i) t.Frames[i] = Receive_Row();
    // A Dim of 3 brings Byte3 under the check, and its value 2000 is past 1499, so the fault is
    // reported for row 4.
    t.Frames[3].Dim = "3";
    t.Frames[3].Byte3 = "2000";
    EXPECT_EQ(test::First_Fault(CAN_Rec_Frames_File(), t, test::English_Texts()),
              "Error row 4!! Byte3 must be between 0 and 1499 or None");
}

TEST(CANTransmitCheck, ComposedMessagesInRuleOrder) {
    struct Case {
        const char* what;
        void (*change)(TR&);
        const char* message;
    };
    // Transmit bytes may go up to 1799, and Time is checked only when OnTimer counts as set, which
    // " y " does. A row with no sending option at all passes. Byte2 is checked only once Dim
    // reaches 2.
    const Case cases[] = {
        {"good row", [](TR&) {}, ""},
        {"11 bits, CobID 2048",
         [](TR& r) {
             r.CAN_Type = CAN_11_Bits;
             r.COBID = "2048";
         },
         "Error row 1!! CobID must be between 0 and 2047"},
        {"29 bits, CobID 536870912", [](TR& r) { r.COBID = "536870912"; },
         "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {"Dim 9", [](TR& r) { r.Dim = "9"; }, "Error row 1!! Dimension must be between 1 and 8"},
        {"no timer, Time letters", [](TR& r) { r.Time = "letters"; }, ""},
        {"timer, Time letters",
         [](TR& r) {
             r.OnTimer = " y ";
             r.Time = "letters";
         },
         "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
        {"timer, Time 100000000",
         [](TR& r) {
             r.OnTimer = "Y";
             r.Time = "100000000";
         },
         ""},
        {"no sending option at all", [](TR& r) { r.OnChange = r.OnCMD = r.OnTimer = "N"; }, ""},
        {"Byte1 1800", [](TR& r) { r.Byte1 = "1800"; },
         "Error row 1!! Byte1 must be between 0 and 1799 or None"},
        {"Byte2 beyond the dimension", [](TR& r) { r.Byte2 = "1800"; }, ""},
        {"Byte2 within",
         [](TR& r) {
             r.Dim = "2";
             r.Byte2 = "1800";
         },
         "Error row 1!! Byte2 must be between 0 and 1799 or None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAN_Transmit_Table t;
        t.Frames[0] = Transmit_Row();
        c.change(t.Frames[0]);
        EXPECT_EQ(test::First_Fault(CAN_Send_Frames_File(), t, test::English_Texts()), c.message);
    }
}

TEST(CANReceiveCheck, AnEmptyCobIdHidesTheRowsAfterItFromCheckAndSave) {
    test::TempDir dir;
    const std::string path = dir / "CAN_Rec_Frames.xml";
    CAN_Receive_Table t;
    t.Frames[0] = Receive_Row();
    t.Frames[1] = Receive_Row("");
    // COBID 99999 would fail the 11-bit range, so the empty message shows that the check stops at
    // the empty COBID in row 2.
    t.Frames[2] = Receive_Row("99999");
    EXPECT_EQ(test::First_Fault(CAN_Rec_Frames_File(), t, test::English_Texts()), "");
    // Save_Table returns its problems, so an empty result means the file was written.
    ASSERT_TRUE(Save_Table(CAN_Rec_Frames_File(), path, t).empty());
    const auto back = Load_Table(CAN_Rec_Frames_File(), path);
    ASSERT_EQ(English_Damage_Text(back.problems), "");
    EXPECT_EQ(back.table.Frames[0], t.Frames[0]);
    // The row after the empty COBID was not saved, so it comes back as a default row.
    EXPECT_EQ(back.table.Frames[2], RR{});
}

TEST(CANFiles, MissingFileGivesResetRowsAndADamagedOneAnError) {
    test::TempDir dir;
    // A file that does not exist is not a problem: the table loads as all default rows.
    const auto none = Load_Table(CAN_Send_Frames_File(), dir / "CAN_Send_Frames.xml");
    EXPECT_EQ(English_Damage_Text(none.problems), "");
    EXPECT_EQ(none.table, CAN_Transmit_Table{});
    // The default rows go at least up to index 511, and each is enabled by default.
    EXPECT_EQ(none.table.Frames[511].Enable, "Y");
    const auto bad = Load_Table(CAN_Rec_Frames_File(),
                                dir.Write("CAN_Rec_Frames.xml", "<Receive_Frames><row COBID=\"1\"></Rec"));
    EXPECT_NE(English_Damage_Text(bad.problems), "");
}

}  // namespace
}  // namespace ks
