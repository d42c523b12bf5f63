#include "tables/value_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dpt/dpt.h"
#include "image/data_map_out.h"
#include "tables/conversions.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/table_access.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks {
namespace {

std::vector<uint8_t> Hex(const char* text) { return *dpt::Parse_Hex(text); }

TEST(ValuePathFormat, OneReadingForEachFormatTheGridOffers) {
    for (const KNX_Format& f : KNX_Formats) EXPECT_EQ(Read_Format(f.name).name, f.name);
    EXPECT_EQ(Read_Format("swap16").name, "Swap16");
    EXPECT_EQ(Read_Format("no such format").name, "None");  // coded as None by the compiler
}

TEST(ValuePathFormat, BytesOnTheBusAndBackInTheArray) {
    const auto Send = Knx_Direction::Send;
    const auto Receive = Knx_Direction::Receive;
    struct Case {
        const char* format;
        double factor;
        Knx_Direction direction;
        const char* from;
        int to_size;
        const char* to;
    } cases[] = {
        {"None", 1, Send, "12 34", 2, "12 34"},
        {"Swap16", 1, Send, "12 34 56 78", 4, "34 12 78 56"},
        {"Swap16", 1, Receive, "01 02 03", 3, "02 01 03"},  // a last half word stays
        {"Swap32", 1, Send, "12 34 56 78", 4, "78 56 34 12"},
        {"Swap All", 1, Send, "01 02 03", 3, "03 02 01"},
        // A REAL and a KNX 2-byte float, 21.5 both.
        {"Float16 to Float32", 1, Send, "41 AC 00 00", 2, "0C 33"},
        {"Float16 to Float32", 1, Receive, "0C 33", 4, "41 AC 00 00"},
        {"Float16 to Float32", 1, Send, "4B 18 96 80", 2, "7F FF"},    // 1e7: beyond DPT 9, its invalid value
        {"Float16 to Float32", 0.5, Send, "41 AC 00 00", 2, "04 33"},  // 10.75
        // An INT in tenths, hundredths and units.
        {"Float16 to Int * 10", 1, Send, "00 D7", 2, "0C 33"},
        {"Float16 to Int * 10", 1, Receive, "0C 33", 2, "00 D7"},
        {"Float16 to Int * 100", 1, Send, "08 66", 2, "0C 33"},
        {"Float16 to Int", 1, Send, "FF FF", 2, "87 9C"},  // -1
        {"Float16 to Int", 1, Receive, "87 9C", 4, "FF FF FF FF"},
        // A whole number as a float on the bus: KNX's in two bytes, IEEE's in four.
        {"Int to Float", 1, Send, "00 0A", 2, "03 E8"},
        {"Int to Float", 1, Receive, "03 E8", 2, "00 0A"},
        {"Int to Float", 1, Send, "00 00 04 D2", 4, "44 9A 40 00"},
        {"Int to Float", 1, Receive, "44 9A 40 00", 4, "00 00 04 D2"},
        // A REAL as a whole number on the bus, rounded, held by its bytes.
        {"Float to Int", 1, Send, "41 AD 99 9A", 2, "00 16"},  // 21.7
        {"Float to Int", 1, Receive, "00 16", 4, "41 B0 00 00"},
        {"Float to Int", 2.55, Send, "42 C8 00 00", 1, "FF"},  // 100 % as DPT 5.001's 255
        {"Float to Int", 1, Send, "43 96 00 00", 1, "FF"},     // 300
        {"Float to Int", 1, Send, "C3 96 00 00", 1, "80"},     // -300
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dpt::Hex_Text(
                      Convert_Bytes(Read_Format(c.format), c.factor, c.direction, Hex(c.from), c.to_size)),
                  c.to)
            << c.format << " " << c.from;
    }
}

TEST(ValuePathS7, BytesInThePlcAndInTheArray) {
    struct Case {
        const char* type;
        const char* value;
        bool swap, swap_word;
        int start_bit;
        const char* plc;  // nullptr: the type cannot hold the value
        const char* array;
    } cases[] = {
        {"Bit", "1", false, false, 3, "01", "08"},
        {"Bit", "1", false, false, 0, "01", "01"},
        {"Bit", "0", false, false, 7, "00", "00"},
        {"Byte", "255", false, false, 0, "FF", "FF"},
        {"Char", "A", false, false, 0, "41", "41"},
        {"Int", "-2", false, false, 0, "FF FE", "FF FE"},
        {"Word", "4660", true, false, 0, "12 34", "34 12"},
        {"DWord", "305419896", false, true, 0, "12 34 56 78", "56 78 12 34"},
        {"DInt", "-3", true, true, 0, "FF FF FF FD", "FD FF FF FF"},
        {"Real", "21.5", false, false, 0, "41 AC 00 00", "41 AC 00 00"},
        {"Byte", "256", false, false, 0, nullptr, nullptr},
        {"Int", "40000", false, false, 0, nullptr, nullptr},
        {"Word", "-1", false, false, 0, nullptr, nullptr},
        {"Real", "warm", false, false, 0, nullptr, nullptr},
        {"Char", "AB", false, false, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<uint8_t>> plc = S7_Value_Bytes(c.type, c.value);
        ASSERT_EQ(plc.has_value(), c.plc != nullptr) << c.type << " " << c.value;
        if (!plc) continue;
        EXPECT_EQ(dpt::Hex_Text(*plc), c.plc) << c.type << " " << c.value;
        EXPECT_EQ(dpt::Hex_Text(S7_Array_Bytes(c.type, *plc, c.swap, c.swap_word, c.start_bit)), c.array)
            << c.type << " " << c.value;
    }
    for (const char* type : {"Bit", "Byte", "Char", "Word", "Int", "DWord", "DInt", "Real"})
        EXPECT_TRUE(S7_Value_Bytes(type, S7_Example_Value(type))) << type;
}

// One S7 row and one KNX rule sharing the array's byte 10.
struct Pairing {
    const char* data_type;
    const char* swap;
    const char* swap_word;
    const char* start_bit;
    const char* format;
    const char* factor;
    const char* bit_mode;
    const char* length;
    const char* dpt;
    std::optional<Mismatch> expected;
    S7_List list = S7_List::Read;
};

struct Tables {
    S7_Access_Table s7;
    KNX_Access_Table knx;
};

Tables Tables_Of(const Pairing& c) {
    Tables t;
    S7_Access_Row& s = t.s7.List(c.list)[0];
    s.PLC_Address = "192.168.1.10";
    s.Data_Type = c.data_type;
    s.Position = "10";
    s.Bit = c.start_bit;
    s.Swap = c.swap;
    s.SwapWord = c.swap_word;
    KNX_Access_Row& k = t.knx.KNX_in_Write[0];
    k.Source_Address = "1.1.1";
    k.Destination_Address = "1/1/1";
    k.APCI = "Write";
    k.Format = c.format;
    k.MultiplicationFactor = c.factor;
    k.Position = "10";
    k.Bit_Mode = c.bit_mode;
    k.Length = c.length;
    k.DPT = c.dpt;
    return t;
}

TEST(ValuePathPairing, ARightAndAWrongPairingOfEachKind) {
    using M = Mismatch;
    const std::optional<Mismatch> right;
    const Pairing cases[] = {
        // Sizes: a REAL's four bytes into a 2-byte type, a bit into a byte type.
        {"Real", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", right},
        {"Real", "N", "N", "0", "None", "", "No", "2", "9.001", M::Size},
        {"Bit", "N", "N", "3", "None", "", "3", "1", "1.001", right},
        {"Bit", "N", "N", "3", "None", "", "No", "1", "5.010", M::Size},
        {"Word", "N", "N", "0", "None", "", "No", "2", "12.001", M::Size},
        // A float and a whole number meet only through a Format that converts.
        {"Real", "N", "N", "0", "None", "", "No", "4", "14.068", right},
        {"Real", "N", "N", "0", "None", "", "No", "4", "13.001", M::Float_To_Int},
        {"Int", "N", "N", "0", "None", "", "No", "2", "9.001", M::Float_To_Int},
        {"Int", "N", "N", "0", "Float16 to Int * 10", "", "No", "2", "9.001", right},
        {"Int", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", M::Float_To_Int},
        {"DInt", "N", "N", "0", "Int to Float", "", "No", "4", "9.001", right},
        {"Int", "N", "N", "0", "Int to Float", "", "No", "2", "7.001", M::Float_To_Int},
        {"Real", "N", "N", "0", "Float16 to Float32", "", "No", "4", "14.068", M::Size},
        // Signed into unsigned, both ways.
        {"Int", "N", "N", "0", "None", "", "No", "2", "8.001", right},
        {"Int", "N", "N", "0", "None", "", "No", "2", "7.001", M::Signed_To_Unsigned},
        {"Int", "N", "N", "0", "None", "", "No", "2", "8.001", right, S7_List::Write},
        {"Word", "N", "N", "0", "None", "", "No", "2", "8.001", M::Signed_To_Unsigned, S7_List::Write},
        // A range the S7 type exceeds.
        {"Byte", "N", "N", "0", "None", "", "No", "1", "5.010", right},
        {"Int", "N", "N", "0", "None", "", "No", "1", "5.010", M::Range},
        {"Word", "N", "N", "0", "None", "", "No", "2", "8.001", M::Range},
        // 5.001: 0..100 % as 0..255.
        {"Real", "N", "N", "0", "Float to Int", "2.55", "No", "4", "5.001", right},
        {"Byte", "N", "N", "0", "None", "", "No", "1", "5.001", M::Scaling_5_001},
        // A STRING's header sent as text.
        {"Char", "N", "N", "0", "None", "", "No", "14", "16.001", right},
        {"Word", "N", "N", "0", "None", "", "No", "14", "16.001", M::String_Header},
        // Byte order: the swaps must undo each other.
        {"Word", "Y", "N", "0", "Swap16", "", "No", "2", "7.001", right},
        {"Word", "Y", "N", "0", "None", "", "No", "2", "7.001", M::Byte_Order},
        {"Real", "Y", "Y", "0", "Swap32", "", "No", "4", "14.068", right},
        {"Real", "N", "Y", "0", "Swap32", "", "No", "4", "14.068", M::Byte_Order},
        {"Real", "Y", "Y", "0", "Swap All", "", "No", "4", "14.068", right},
        {"Real", "Y", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", M::Byte_Order},
        // A factor the type's resolution swallows, or that is not applied.
        {"Int", "N", "N", "0", "Float16 to Int", "0.1", "No", "2", "9.001", right},
        {"Int", "N", "N", "0", "Float16 to Int", "0.001", "No", "2", "9.001", M::Factor_Swallowed},
        {"Int", "N", "N", "0", "None", "1", "No", "2", "8.001", right},
        {"Int", "N", "N", "0", "None", "0.5", "No", "2", "8.001", M::Factor_Ignored},
        // No type, or one Keystrel does not know: nothing to compare.
        {"Real", "N", "N", "0", "None", "", "No", "2", "", right},
        {"Real", "N", "N", "0", "None", "", "No", "2", "99.001", right},
    };
    for (const Pairing& c : cases) {
        const Tables t = Tables_Of(c);
        const std::vector<Map_Finding> f = Pairing_Findings(t.s7, t.knx);
        const std::string what = std::string(c.data_type) + " " + c.format + " " + c.factor + " DPT " + c.dpt;
        if (!c.expected) {
            EXPECT_TRUE(f.empty()) << what << ": " << (f.empty() ? "" : Mismatch_Name(f[0].reason));
            continue;
        }
        ASSERT_EQ(f.size(), 1u) << what;
        EXPECT_EQ(Mismatch_Name(f[0].reason), std::string(Mismatch_Name(*c.expected))) << what;
    }
}

TEST(ValuePathPairing, TheFindingNamesTheRuleAndTheS7Row) {
    Pairing c{"Real", "N", "N", "0", "None", "", "No", "2", " 9.001 ", Mismatch::Size, S7_List::Write};
    Tables t = Tables_Of(c);
    t.s7.S7_Protocol_Write[1] = t.s7.S7_Protocol_Write[0];  // the second row feeds the rule
    t.s7.S7_Protocol_Write[0].Position = "100";
    t.knx.KNX_in_Write[1] = t.knx.KNX_in_Write[0];
    t.knx.KNX_in_Write[0].Position = "200";
    t.knx.KNX_in_Write[1].Destination_Address = "2/3/4";
    t.knx.KNX_in_Write[0].DPT = "";
    t.knx.KNX_in_Write[1].DPT = " 9.001 ";
    const std::vector<Map_Finding> f = Pairing_Findings(t.s7, t.knx);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].kind, Finding_Kind::Type_Mismatch);
    EXPECT_EQ(f[0].list, Map_List::KNX);
    EXPECT_EQ(f[0].row, 2);
    EXPECT_EQ(f[0].other_list, Map_List::S7_Write);
    EXPECT_EQ(f[0].other_row, 2);
    Text_List texts;
    texts.Load_Default_Texts();
    EXPECT_EQ(
        Finding_Text(f[0], texts),
        "KNX rule 2 (2/3/4, DPT 9.001) and S7comm Write row 2 (Real) differ in size: bytes are cut off or "
        "taken from their neighbours");
    // A disabled rule is not compiled, so not checked.
    t.knx.KNX_in_Write[1].Enable = "N";
    EXPECT_TRUE(Pairing_Findings(t.s7, t.knx).empty());
}

TEST(ValuePathPairing, SeveralRowsFillOneTypeOfSeveralFields) {
    // Red, green and blue from three Byte rows: each a field of DPT 232.600.
    Tables t = Tables_Of({"Byte", "N", "N", "0", "None", "", "No", "3", "232.600", {}});
    for (const char* pos : {"11", "12"}) {
        S7_Access_Row r = t.s7.S7_Protocol_Read[0];
        r.Position = pos;
        t.s7.S7_Protocol_Read[pos[1] == '1' ? 1 : 2] = r;
    }
    EXPECT_TRUE(Pairing_Findings(t.s7, t.knx).empty());
    // A DINT is one number, larger than the three fields together.
    t.s7.S7_Protocol_Read[2].Data_Type = "DInt";
    const std::vector<Map_Finding> f = Pairing_Findings(t.s7, t.knx);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].other_row, 3);
    EXPECT_EQ(f[0].reason, Mismatch::Size);
}

struct Traced {
    Pairing pairing;
    std::optional<std::string> value;
    const char* plc;
    const char* array;
    const char* bus;
    const char* device;  // nullptr: the device decodes none
    const char* sentence;
};

// The Format (and factor) a datapoint type asks of a rule, for the S7 row
// that feeds it; none where the rule already fits or nothing can make it.
TEST(ValuePathProposal, TheFormatThatLetsTheRowArriveAsTheTypeExpects) {
    const std::optional<Mismatch> any;
    struct Case {
        Pairing pairing;
        const char* format;  // nullptr: nothing proposed
        const char* factor;
    } cases[] = {
        // A REAL into KNX's 2-byte float, and into IEEE's 4-byte one.
        {{"Real", "N", "N", "0", "None", "", "No", "2", "9.001", any}, "Float16 to Float32", ""},
        {{"Real", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", any}, nullptr, nullptr},
        {{"Real", "N", "N", "0", "None", "", "No", "4", "14.068", any}, nullptr, nullptr},
        {{"Real", "N", "N", "0", "Float16 to Float32", "", "No", "4", "14.068", any}, "None", ""},
        // A factor a raw Format would not apply goes; a REAL into a whole number.
        {{"Real", "N", "N", "0", "None", "10", "No", "4", "14.068", any}, "None", ""},
        {{"Real", "N", "N", "0", "None", "", "No", "4", "13.001", any}, "Float to Int", ""},
        // An INT: tenths or units cannot be known, so no factor; tenths
        // the engineer chose stay.
        {{"Int", "N", "N", "0", "None", "", "No", "2", "9.001", any}, "Int to Float", ""},
        {{"Int", "N", "N", "0", "Float16 to Int * 10", "", "No", "2", "9.001", any}, nullptr, nullptr},
        {{"Int", "N", "N", "0", "None", "", "No", "2", "9.001", any, S7_List::Write}, "Int to Float", ""},
        // DPT 5.001 from a REAL in percent: 100 % is 255.
        {{"Real", "N", "N", "0", "None", "", "No", "1", "5.001", any}, "Float to Int", "2.55"},
        {{"Real", "N", "N", "0", "Float to Int", "2.55", "No", "1", "5.001", any}, nullptr, nullptr},
        // Swapped by the PLC row: the Format swaps back.
        {{"Word", "Y", "N", "0", "None", "", "No", "2", "7.001", any}, "Swap16", ""},
        {{"Real", "Y", "Y", "0", "None", "", "No", "4", "14.068", any}, "Swap32", ""},
        // No Format reads a signed value unsigned or scales a byte.
        {{"Int", "N", "N", "0", "None", "", "No", "2", "7.001", any}, nullptr, nullptr},
        {{"Byte", "N", "N", "0", "None", "", "No", "1", "5.001", any}, nullptr, nullptr},
        {{"Bit", "N", "N", "3", "None", "", "3", "1", "1.001", any}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Tables t = Tables_Of(c.pairing);
        const std::string what =
            std::string(c.pairing.data_type) + " " + c.pairing.format + " " + c.pairing.dpt;
        const std::optional<Format_Proposal> p = Propose_Format(t.s7, t.knx, 1);
        ASSERT_EQ(p.has_value(), c.format != nullptr) << what;
        if (!p) continue;
        EXPECT_EQ(p->format, c.format) << what;
        EXPECT_EQ(p->factor, c.factor) << what;
        EXPECT_EQ(p->s7_row, 1);
        EXPECT_EQ(p->data_type, c.pairing.data_type);
        // What it proposes is what the pairing check accepts.
        Tables fixed = t;
        fixed.knx.KNX_in_Write[0].Format = p->format;
        fixed.knx.KNX_in_Write[0].MultiplicationFactor = p->factor;
        EXPECT_TRUE(Pairing_Findings(fixed.s7, fixed.knx).empty()) << what;
    }
    // No type, a rule that is off, no row feeding it: nothing.
    Tables t = Tables_Of({"Real", "N", "N", "0", "None", "", "No", "2", "", any});
    EXPECT_FALSE(Propose_Format(t.s7, t.knx, 1));
    t.knx.KNX_in_Write[0].DPT = "9.001";
    t.knx.KNX_in_Write[0].Enable = "N";
    EXPECT_FALSE(Propose_Format(t.s7, t.knx, 1));
    t.knx.KNX_in_Write[0].Enable = "Y";
    t.knx.KNX_in_Write[0].Position = "100";
    EXPECT_FALSE(Propose_Format(t.s7, t.knx, 1));
}

// From a type typed into the grid: Length first, and the Format for the
// rule as that Length makes it; cells that already hold the value are left.
TEST(ValuePathProposal, FromTheTypeTheGridsCellsInOrder) {
    const auto& list = KNX_SetAccess_File().lists.front();
    const auto col = [&](std::string KNX_Access_Row::*m) { return list.Column_Of(m); };
    Tables t = Tables_Of({"Real", "N", "N", "0", "None", "", "No", "4", "9.001", std::nullopt});
    std::vector<Table_Model> grids = Make_Grids(KNX_SetAccess_Table(), "");
    KNX_SetAccess_Table().To_Grids(t.knx, grids);
    Type_Proposal p = Propose_From_Type(grids[0], 1, t.s7);
    const std::vector<Cell_Proposal> expected{{col(&KNX_Access_Row::Length), "4", "2"},
                                              {col(&KNX_Access_Row::Format), "None", "Float16 to Float32"}};
    EXPECT_EQ(p.cells, expected);
    ASSERT_TRUE(p.format);
    EXPECT_EQ(p.format->s7_list, Map_List::S7_Read);

    // A REAL into DPT 14: its four bytes fit as they are.
    grids[0].Set_Cell(col(&KNX_Access_Row::DPT), 1, "14.068");
    p = Propose_From_Type(grids[0], 1, t.s7);
    EXPECT_TRUE(p.cells.empty());
    EXPECT_FALSE(p.format);
}

TEST(ValuePathTrace, FromThePlcToTheDevice) {
    const std::optional<Mismatch> right;
    const Traced cases[] = {
        {{"Real", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", right},
         "21.5",
         "41 AC 00 00",
         "41 AC 00 00",
         "0C 33",
         "21.5",
         "21.5 °C is sent as 0C 33 and read as 21.5 °C"},
        {{"Real", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", right},
         "41.5",
         "42 26 00 00",
         "42 26 00 00",
         "14 0E",
         "41.52",
         "41.5 °C cannot be sent exactly: it arrives as 41.48 °C or 41.52 °C"},
        {{"Int", "N", "N", "0", "Float16 to Int * 10", "", "No", "2", "9.001", right},
         "215",
         "00 D7",
         "00 D7",
         "0C 33",
         "21.5",
         "21.5 °C is sent as 0C 33 and read as 21.5 °C"},
        // A set bit at start bit 3: 08 in the array, 1 on the bus.
        {{"Bit", "N", "N", "3", "None", "", "3", "1", "1.001", right},
         std::nullopt,
         "01",
         "08",
         "01",
         "1",
         "1 is sent as 01 and read as 1"},
        // Swapped by the PLC row, swapped back by the Format.
        {{"Word", "Y", "N", "0", "Swap16", "", "No", "2", "7.001", right},
         "4660",
         "12 34",
         "34 12",
         "12 34",
         "4660",
         "4660 pulses is sent as 12 34 and read as 4660 pulses"},
        // A REAL sent raw: four bytes that DPT 9 does not decode.
        {{"Real", "N", "N", "0", "None", "", "No", "4", "9.001", right},
         "21.5",
         "41 AC 00 00",
         "41 AC 00 00",
         "41 AC 00 00",
         nullptr,
         "21.5 °C is sent as 41 AC 00 00, which DPT 9.001 does not decode"},
    };
    Text_List texts;
    texts.Load_Default_Texts();
    for (const Traced& c : cases) {
        const Tables t = Tables_Of(c.pairing);
        const std::optional<Value_Path> p = Trace_Value(t.s7, t.knx, 1, c.pairing.dpt, c.value, texts);
        ASSERT_TRUE(p) << c.sentence;
        EXPECT_EQ(p->s7_row, 1);
        EXPECT_EQ(dpt::Hex_Text(p->plc), c.plc) << c.sentence;
        EXPECT_EQ(dpt::Hex_Text(p->array), c.array) << c.sentence;
        EXPECT_EQ(dpt::Hex_Text(p->bus), c.bus) << c.sentence;
        EXPECT_EQ(p->device_value.has_value(), c.device != nullptr) << c.sentence;
        if (c.device) {
            EXPECT_EQ(*p->device_value, c.device) << c.sentence;
        }
        ASSERT_FALSE(p->warnings.empty());
        EXPECT_EQ(p->warnings[0], c.sentence);
    }
}

TEST(ValuePathTrace, FromTheDeviceToThePlcForARuleThatReceives) {
    struct Case {
        Pairing pairing;
        std::optional<std::string> value;
        const char* bus;
        const char* array;
        const char* plc;
        const char* plc_value;
    } cases[] = {
        {{"Int", "N", "N", "0", "Float16 to Int * 10", "", "No", "2", "9.001", {}, S7_List::Write},
         "21.5",
         "0C 33",
         "00 D7",
         "00 D7",
         "215"},
        {{"Bit", "N", "N", "3", "None", "", "3", "1", "1.001", {}, S7_List::Write},
         "1",
         "01",
         "08",
         "01",
         "1"},
        {{"Word", "Y", "N", "0", "Swap16", "", "No", "2", "7.001", {}, S7_List::Write},
         "4660",
         "12 34",
         "34 12",
         "12 34",
         "4660"},
        {{"Real", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", {}, S7_List::Write},
         std::nullopt,
         "0C 33",
         "41 AC 00 00",
         "41 AC 00 00",
         "21.5"},
    };
    Text_List texts;
    texts.Load_Default_Texts();
    for (const Case& c : cases) {
        const Tables t = Tables_Of(c.pairing);
        const std::optional<Value_Path> p = Trace_Value(t.s7, t.knx, 1, c.pairing.dpt, c.value, texts);
        ASSERT_TRUE(p) << c.plc_value;
        EXPECT_EQ(p->s7_list, Map_List::S7_Write);
        EXPECT_EQ(dpt::Hex_Text(p->bus), c.bus) << c.plc_value;
        EXPECT_EQ(dpt::Hex_Text(p->array), c.array) << c.plc_value;
        EXPECT_EQ(dpt::Hex_Text(p->plc), c.plc) << c.plc_value;
        EXPECT_EQ(p->plc_value, c.plc_value);
        EXPECT_EQ(p->lost, 0) << c.plc_value;
    }
}

TEST(ValuePathTrace, LostAndWarningsAndItsJson) {
    Text_List texts;
    texts.Load_Default_Texts();
    const Tables t = Tables_Of({"Real", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", {}});
    const std::optional<Value_Path> p = Trace_Value(t.s7, t.knx, 1, "9.001", "41.5", texts);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->lost, 0.02, 1e-9);
    EXPECT_EQ(p->warnings.size(), 1u);  // a right pairing adds no warning
    const std::optional<Value_Path> exact = Trace_Value(t.s7, t.knx, 1, "9.001", std::nullopt, texts);
    ASSERT_TRUE(exact);
    EXPECT_EQ(
        Value_Path_Json(*exact),
        "{\"row\": 1, \"dpt\": \"9.001\", \"unit\": \"°C\", \"plc\": {\"value\": \"21.5\", \"bytes\": "
        "\"41 AC 00 00\"}, \"array\": {\"bytes\": \"41 AC 00 00\"}, \"bus\": {\"bytes\": \"0C 33\"}, "
        "\"device\": {\"value\": \"21.5\"}, \"lost\": 0, \"warnings\": [\"21.5 °C is sent as 0C 33 and read "
        "as 21.5 °C\"]}");

    // A wrong pairing's warning follows the sentence; a value the type
    // cannot hold, an unknown type or a row without a rule give no path.
    const Tables wrong = Tables_Of({"Int", "N", "N", "0", "None", "", "No", "2", "7.001", {}});
    const std::optional<Value_Path> w = Trace_Value(wrong.s7, wrong.knx, 1, "7.001", "-2", texts);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->warnings.size(), 2u);
    EXPECT_EQ(w->warnings[0], "-2 pulses is sent as FF FE and read as 65534 pulses");
    EXPECT_NE(w->warnings[1].find("signed value is read as unsigned"), std::string::npos);
    EXPECT_FALSE(Trace_Value(wrong.s7, wrong.knx, 1, "7.001", "40000", texts));
    EXPECT_FALSE(Trace_Value(wrong.s7, wrong.knx, 1, "99.001", std::nullopt, texts));
    EXPECT_FALSE(Trace_Value(wrong.s7, wrong.knx, 2, "7.001", std::nullopt, texts));
}

TEST(ValuePathTrace, SaysWhyNoWayIsShown) {
    Text_List texts;
    texts.Load_Default_Texts();
    const Tables sends = Tables_Of({"Int", "N", "N", "0", "None", "", "No", "2", "7.001", {}});
    const Tables receives =
        Tables_Of({"Int", "N", "N", "0", "Float16 to Int * 10", "", "No", "2", "9.001", {}, S7_List::Write});
    Tables apart = sends;
    apart.s7.S7_Protocol_Read[0].Position = "100";
    struct Case {
        const Tables& tables;
        int row;
        const char* dpt;
        std::optional<std::string> value;
        const char* why;
    } cases[] = {
        {sends, 2, "7.001", std::nullopt, "Row 2 of the KNX table holds no enabled rule"},
        {sends, 0, "7.001", std::nullopt, "Row 0 of the KNX table holds no enabled rule"},
        {sends, 1, " ", std::nullopt,
         "KNX rule 1 (1/1/1) has no DPT: set its datapoint type in the DPT column"},
        {sends, 1, "99.001", std::nullopt,
         "KNX rule 1 (1/1/1) has the DPT \"99.001\", which Keystrel does not know"},
        {apart, 1, "7.001", std::nullopt,
         "No enabled S7 request shares the bytes of KNX rule 1 (1/1/1): no value takes this way"},
        {sends, 1, "7.001", "40000", "\"40000\" is no value of the data type Int of S7comm Read row 1"},
        // Received, the value is a device's, of the rule's type.
        {receives, 1, "9.001", "warm",
         "\"warm\" is no value of DPT 9.001: write a number such as 21.5, with . as the decimal point"},
    };
    for (const Case& c : cases) {
        Problem why;
        EXPECT_FALSE(Trace_Value(c.tables.s7, c.tables.knx, c.row, c.dpt, c.value, texts, &why)) << c.why;
        EXPECT_EQ(Problem_Text(why, texts), c.why);
    }
}

// The S7 check's value on the bus: the PLC's bytes through the array and the
// rule that sends them to what a device decodes, as Trace_Value follows
// them.
TEST(ValuePathBus, TheValueADeviceReadsOfEachReadRow) {
    struct Case {
        Pairing pairing;
        const char* value;  // the PLC's
        const char* bus;
        const char* shown;
    };
    const std::optional<Mismatch> right;
    const Case cases[] = {
        {{"Real", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", right},
         "21.5",
         "0C 33",
         "21.5 °C"},
        {{"Int", "N", "N", "0", "Float16 to Int * 10", "", "No", "2", "9.001", right},
         "215",
         "0C 33",
         "21.5 °C"},
        {{"Int", "N", "N", "0", "Float16 to Int", "0.1", "No", "2", "9.001", right},
         "215",
         "0C 33",
         "21.5 °C"},
        {{"Real", "N", "N", "0", "Float16 to Float32", "", "No", "2", "9.001", right},
         "41.5",
         "14 0E",
         "41.52 °C"},
        // A set bit at start bit 3 is the rule's bit 3.
        {{"Bit", "N", "N", "3", "None", "", "3", "1", "1.001", right}, "1", "01", "1"},
        {{"Bit", "N", "N", "3", "None", "", "3", "1", "1.001", right}, "0", "00", "0"},
        // Swapped by the row, swapped back by the Format; and not.
        {{"Word", "Y", "N", "0", "Swap16", "", "No", "2", "7.001", right}, "4660", "12 34", "4660 pulses"},
        {{"Word", "Y", "N", "0", "None", "", "No", "2", "7.001", right}, "4660", "34 12", "13330 pulses"},
        {{"Int", "N", "N", "0", "None", "", "No", "2", "7.001", right}, "-2", "FF FE", "65534 pulses"},
        {{"Byte", "N", "N", "0", "None", "", "No", "1", "5.001", right}, "255", "FF", "100 %"},
        // Four bytes that DPT 9 does not decode.
        {{"Real", "N", "N", "0", "None", "", "No", "4", "9.001", right},
         "21.5",
         "41 AC 00 00",
         "41 AC 00 00, which DPT 9.001 does not decode"},
    };
    Text_List texts;
    texts.Load_Default_Texts();
    for (const Case& c : cases) {
        const Tables t = Tables_Of(c.pairing);
        const Bus_Senders senders(t.s7, t.knx);
        const std::vector<uint8_t> plc = *S7_Value_Bytes(c.pairing.data_type, c.value);
        const std::optional<Bus_Value> v = senders.Value(S7_List::Read, 1, plc);
        ASSERT_TRUE(v) << c.shown;
        EXPECT_EQ(v->knx_row, 1);
        EXPECT_EQ(v->dpt, c.pairing.dpt);
        EXPECT_EQ(dpt::Hex_Text(v->bus), c.bus) << c.shown;
        EXPECT_EQ(Bus_Value_Text(*v, texts), c.shown);
    }
}

TEST(ValuePathBus, OnlyReadRowsThatARuleWithATypeSends) {
    const std::vector<uint8_t> plc = Hex("00 D7");
    Tables t = Tables_Of({"Int", "N", "N", "0", "Float16 to Int * 10", "", "No", "2", "", {}});
    EXPECT_FALSE(Bus_Senders(t.s7, t.knx).Value(S7_List::Read, 1, plc)) << "a rule without a DPT";
    t.knx.KNX_in_Write[0].DPT = "99.001";
    EXPECT_FALSE(Bus_Senders(t.s7, t.knx).Value(S7_List::Read, 1, plc)) << "a DPT Keystrel does not know";
    t.knx.KNX_in_Write[0].DPT = "9.001";
    t.knx.KNX_in_Write[0].Enable = "N";
    EXPECT_FALSE(Bus_Senders(t.s7, t.knx).Value(S7_List::Read, 1, plc)) << "a disabled rule";

    // The first enabled rule with a type, in row order, sends; a row no
    // rule sends, or one of the write list, has none.
    t.knx.KNX_in_Write[1] = t.knx.KNX_in_Write[0];
    t.knx.KNX_in_Write[1].Enable = "Y";
    t.knx.KNX_in_Write[1].Destination_Address = "1/1/2";
    t.knx.KNX_in_Write[2] = t.knx.KNX_in_Write[1];
    t.knx.KNX_in_Write[2].Destination_Address = "1/1/3";
    t.knx.KNX_in_Write[2].DPT = "7.001";
    t.knx.KNX_in_Write[2].Format = "None";
    const Bus_Senders senders(t.s7, t.knx);
    const std::optional<Bus_Value> v = senders.Value(S7_List::Read, 1, plc);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->knx_row, 2);
    EXPECT_EQ(*v->value, "21.5");
    EXPECT_TRUE(v->number);
    EXPECT_FALSE(senders.Value(S7_List::Read, 2, plc));
    EXPECT_FALSE(senders.Value(S7_List::Write, 1, plc));
    EXPECT_FALSE(Bus_Senders().Value(S7_List::Read, 1, plc));

    // A write row's value comes from the bus: none goes to it.
    const Tables w = Tables_Of({"Int", "N", "N", "0", "None", "", "No", "2", "7.001", {}, S7_List::Write});
    EXPECT_FALSE(Bus_Senders(w.s7, w.knx).Value(S7_List::Write, 1, plc));
}

}  // namespace
}  // namespace ks
