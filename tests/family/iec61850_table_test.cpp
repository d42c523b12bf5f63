/*
 * Tests the IEC 61850 variable table: how rows are saved, which attributes fall back to defaults
 * on load, the order and text of row check messages under a given decimal separator, and how an
 * empty Name or a disabled row limits checking. Good_Row builds a valid Int row that each case
 * varies. Loads and saves go through Table_To_Xml and Load_Table_From_String, and checks go
 * through test::First_Fault.
 */
#include "family/iec61850_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/first_fault.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using R = IEC61850_Variable_Row;

// Enable is left at its default, which the saved XML shows as "Y". Length 4 is the top of 1..4.
// The Mnemonic's blanks are kept as they are when saved.
R Good_Row(const std::string& name = "V1") {
    R r;
    r.Name = name;
    r.Type = "Int";
    r.Length = "4";
    r.ReadOnly = "N";
    r.Position = "0";
    r.StartBit = "";
    r.Conversion = "None";
    r.MultiplicationFactor = "None";
    r.Swap = "N";
    r.SwapWord = "Y";
    r.Mnemonic = " m ";
    return r;
}

// Name " " counts as empty and ends the list, so "never saved" is not written. An empty table
// writes a self-closed root element.
TEST(IEC61850File, SavesTheRowsUpToTheFirstEmptyNameExactly) {
    IEC61850_Variables_Table t;
    t.Variables[0] = Good_Row("A b");
    t.Variables[1] = Good_Row(" ");
    t.Variables[2] = Good_Row("never saved");
    EXPECT_EQ(Table_To_Xml(IEC61850_Variables_File(), t),
              "<IEC61850_Variables><row Enable=\"Y\" Name=\"A b\" Type=\"Int\" Length=\"4\" ReadOnly=\"N\" "
              "Position=\"0\" StartBit=\"\" Conversion=\"None\" MultiplicationFactor=\"None\" Swap=\"N\" "
              "SwapWord=\"Y\" Mnemonic=\" m \"/></IEC61850_Variables><!--SW_VERSION = 1.000-->");
    EXPECT_EQ(Table_To_Xml(IEC61850_Variables_File(), IEC61850_Variables_Table{}),
              "<IEC61850_Variables/><!--SW_VERSION = 1.000-->");
}

// The source row sets Enable N, ReadOnly/Swap/SwapWord Y and StartBit 3. Every default read back
// therefore differs from the saved value, so a dropped attribute cannot pass by coincidence.
TEST(IEC61850File, MissingAttributesReadAsTheirDefaults) {
    struct Case {
        const char* missing;
        std::string R::*field;
        const char* reads_as;
    };
    const Case cases[] = {
        {"Enable", &R::Enable, "Y"},
        {"ReadOnly", &R::ReadOnly, "N"},
        {"Swap", &R::Swap, "N"},
        {"SwapWord", &R::SwapWord, "N"},
        {"Type", &R::Type, ""},
        {"Length", &R::Length, ""},
        {"Position", &R::Position, ""},
        {"StartBit", &R::StartBit, ""},
        {"Conversion", &R::Conversion, ""},
        {"MultiplicationFactor", &R::MultiplicationFactor, ""},
        {"Mnemonic", &R::Mnemonic, ""},
    };
    const std::string all = Table_To_Xml(IEC61850_Variables_File(), [] {
        IEC61850_Variables_Table t;
        R r = Good_Row();
        r.Enable = "N";
        r.ReadOnly = r.Swap = r.SwapWord = "Y";
        r.StartBit = "3";
        t.Variables[0] = r;
        return t;
    }());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        std::string xml = all;
        const std::string attr = std::string(" ") + c.missing + "=\"";
        const size_t at = xml.find(attr);
        ASSERT_NE(at, std::string::npos);
        // Erases from the leading blank through the closing quote. The quote search starts just
        // past the opening quote.
        xml.erase(at, xml.find('"', at + attr.size()) + 1 - at);
        const auto r = Load_Table_From_String(IEC61850_Variables_File(), xml);
        ASSERT_EQ(English_Damage_Text(r.problems), "");
        EXPECT_EQ(r.table.Variables[0].*c.field, c.reads_as);
        // Name must still load, so a missing attribute does not drop the row.
        EXPECT_EQ(r.table.Variables[0].Name, "V1");
    }
}

// Rules run in this order: Length 1..4, with a note when a blank follows the number; Position
// 0..1437; Start Bit, only for Digital (Bit); Conversion, which must not be blank; then the
// factor. The factor may be "None" in any case with surrounding blanks, or a float written with
// either a comma or a point, whatever the separator.
TEST(IEC61850Check, ComposedMessagesInRuleOrder) {
    struct Case {
        const char* what;
        void (*change)(R&);
        char separator;
        const char* message;
    };
    const Case cases[] = {
        {"good row", [](R&) {}, ',', ""},
        {"length 0", [](R& r) { r.Length = "0"; }, ',', "Error row 2!! Length must be between 1 and 4"},
        {"length 5", [](R& r) { r.Length = "5"; }, ',', "Error row 2!! Length must be between 1 and 4"},
        {"length with a blank behind", [](R& r) { r.Length = "4 "; }, ',',
         "Error row 2!! Length must be between 1 and 4 (the text has a blank after the number)"},
        {"length before position",
         [](R& r) {
             // Both fields are bad, and the message names Length, so Length is checked before
             // Position.
             r.Length = "x";
             r.Position = "x";
         },
         ',', "Error row 2!! Length must be between 1 and 4"},
        {"position 1438", [](R& r) { r.Position = "1438"; }, ',',
         "Error row 2!! Position must be between 0 and 1437"},
        {"position 1437", [](R& r) { r.Position = "1437"; }, ',', ""},
        {"position -1", [](R& r) { r.Position = "-1"; }, ',',
         "Error row 2!! Position must be between 0 and 1437"},
        {"bit type without start bit", [](R& r) { r.Type = "Digital (Bit)"; }, ',',
         "Error row 2!! Start Bit must be Selected "},
        {"bit type with start bit",
         [](R& r) {
             r.Type = "Digital (Bit)";
             r.StartBit = "7";
         },
         ',', ""},
        {"int without start bit",
         [](R& r) {
             // A blank StartBit is accepted when the type is not a bit type.
             r.Type = "Int";
             r.StartBit = " ";
         },
         ',', ""},
        {"conversion blank", [](R& r) { r.Conversion = " "; }, ',',
         "Error row 2!! Conversion must be Selected "},
        {"factor none in lower case", [](R& r) { r.MultiplicationFactor = " none "; }, ',', ""},
        {"factor with comma, separator point", [](R& r) { r.MultiplicationFactor = "1,5"; }, '.', ""},
        {"factor with comma, separator comma", [](R& r) { r.MultiplicationFactor = "1,5"; }, ',', ""},
        {"factor with point, separator comma", [](R& r) { r.MultiplicationFactor = "1.5"; }, ',', ""},
        {"factor not a number", [](R& r) { r.MultiplicationFactor = "abc"; }, ',',
         "Error row 2!! Molt. Factor must be a valid Float"},
        {"factor empty", [](R& r) { r.MultiplicationFactor = ""; }, ',',
         "Error row 2!! Molt. Factor must be a valid Float"},
        {"disabled row is not checked",
         [](R& r) {
             // Enable N skips every check, so Length 9 passes.
             r.Enable = "N";
             r.Length = "9";
         },
         ',', ""},
        {"enable with blanks counts",
         [](R& r) {
             // Enable is trimmed before comparing, so " Y " still enables the checks.
             r.Enable = " Y ";
             r.Length = "9";
         },
         ',', "Error row 2!! Length must be between 1 and 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IEC61850_Variables_Table t;
        t.Variables[0] = Good_Row();
        t.Variables[1] = Good_Row("second");
        c.change(t.Variables[1]);
        EXPECT_EQ(test::First_Fault(IEC61850_Variables_File(), t, test::English_Texts(), c.separator),
                  c.message);
    }
}

// Rows after the blank Name are neither checked nor saved: row index 2 with Length 9 gives no
// fault and does not appear in the XML.
TEST(IEC61850Check, AnEmptyNameEndsValidationAndSave) {
    IEC61850_Variables_Table t;
    t.Variables[0] = Good_Row();
    t.Variables[1] = Good_Row(" ");
    t.Variables[2] = Good_Row("bad");
    t.Variables[2].Length = "9";
    t.Variables[3] = Good_Row("disabled");
    EXPECT_EQ(test::First_Fault(IEC61850_Variables_File(), t, test::English_Texts(), ','), "");
    EXPECT_EQ(Table_To_Xml(IEC61850_Variables_File(), t).find("bad"), std::string::npos);
}

// A disabled row with Length 9 passes the check, and the saved XML loads back equal to the table.
TEST(IEC61850Check, ADisabledRowWithAnyLengthIsSavedUnchanged) {
    IEC61850_Variables_Table t;
    t.Variables[0] = Good_Row();
    t.Variables[0].Enable = "N";
    t.Variables[0].Length = "9";
    EXPECT_EQ(test::First_Fault(IEC61850_Variables_File(), t, test::English_Texts(), ','), "");
    const auto back =
        Load_Table_From_String(IEC61850_Variables_File(), Table_To_Xml(IEC61850_Variables_File(), t));
    EXPECT_EQ(back.table, t);
}

}  // namespace
}  // namespace ks
