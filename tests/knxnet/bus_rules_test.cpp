// The rules as the bus sees them: which rules take part, the value a
// telegram carries read by the rule's Bit_Mode, Length and Format, and the
// check's verdict for each kind of answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "knxnet/bus_rules.h"
#include "knxnet/monitor.h"
#include "knxnet/rule_check.h"
#include "support/knx_rules.h"
#include "texts/text_table.h"

namespace ks::knxnet {
namespace {

// Starts from valid rule 1 so that only the fields given here differ from a rule that passes.
// Format defaults to "None", the raw reading.
KNX_Access_Row Rule(const std::string& dest, const std::string& apci, const std::string& bit_mode,
                    const std::string& length, const std::string& format = "None") {
    KNX_Access_Row r = test::Valid_Knx_Rule(1);
    r.Destination_Address = dest;
    r.APCI = apci;
    r.Bit_Mode = bit_mode;
    r.Length = length;
    r.Format = format;
    return r;
}

// Rows are numbered from 1. Row 2 (individual destination), row 4 ("N"), row 5 (0/0/0) and row 9
// (after the empty source) drop out, leaving rows 1, 3, 6 and 7.
TEST(BusRules, EnabledGroupRulesUpToTheEndOfTheList) {
    KNX_Access_Table t;
    t.KNX_in_Write[0] = Rule("1/2/3", "Write", "No", "2");
    t.KNX_in_Write[1] = Rule("1.1.9", "Write", "No", "2");  // an individual destination
    t.KNX_in_Write[2] = Rule("1/2/4", "Read", "0", "1");
    // Enable with surrounding blanks and lower case still counts as enabled.
    t.KNX_in_Write[2].Enable = " y ";
    t.KNX_in_Write[3] = Rule("1/2/5", "Write", "No", "2");
    t.KNX_in_Write[3].Enable = "N";
    t.KNX_in_Write[4] = Rule("0/0/0", "Write", "No", "2");  // no valid group address
    t.KNX_in_Write[5] = Rule("4660", "200", "No", "1");     // a plain number, a raw service code
    t.KNX_in_Write[6] = Rule("1/2/3", "Read", "No", "2");   // the same address again
    // Row 8 has an empty Source_Address, so the list stops here and row 9's otherwise valid rule
    // is never read.
    t.KNX_in_Write[7].Source_Address = "";                  // ends the list
    t.KNX_in_Write[8] = Rule("1/2/7", "Write", "No", "2");
    const std::vector<Bus_Rule> rules = Bus_Rules(t);
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[0].row, 1);
    // A three-level group address 1/2/3 packs as (1<<11)|(2<<8)|3 = 0x0800+0x0200+0x03 = 0x0A03.
    EXPECT_EQ(rules[0].destination, 0x0A03);
    EXPECT_TRUE(rules[0].converter_answers) << "a Write rule sends the value: the converter owns it";
    EXPECT_EQ(rules[1].row, 3);
    EXPECT_FALSE(rules[1].converter_answers) << "a Read rule asks another device";
    // A Bit_Mode of "0", as against "No", marks the rule as reading bits.
    EXPECT_TRUE(rules[1].bit_mode);
    EXPECT_EQ(rules[2].row, 6);
    // The plain number 4660 is taken as the raw address, 0x1234.
    EXPECT_EQ(rules[2].destination, 0x1234);
    EXPECT_FALSE(rules[2].converter_answers) << "raw code 200 is no group value service";
    EXPECT_EQ(rules[3].row, 7);

    // Rows 1 and 7 share 0x0A03, and Find must return the earlier row. 0x0A05 is 1/2/5, whose rule
    // is disabled, so no rule is found.
    const Rule_Index index(rules);
    ASSERT_NE(index.Find(0x0A03), nullptr);
    EXPECT_EQ(index.Find(0x0A03)->row, 1) << "the first rule of an address names it";
    EXPECT_EQ(index.Find(0x0A05), nullptr);
}

// Builds a group write to 1/2/3, marked with L_Data_Ind as a telegram taken off the bus.
// short_data selects the telegram's short form used by the cases with six or fewer bits.
Telegram Carrying(Bytes data, bool short_data = false) {
    Telegram t = Group_Telegram(Group_Service::Write, 0x0A03, std::move(data), short_data);
    t.code = L_Data_Ind;
    return t;
}

TEST(BusRules, ValuesReadAsTheRuleDescribesThem) {
    struct Case {
        const char* bit_mode;
        const char* length;
        const char* format;
        Telegram t;
        std::optional<std::string> want;
    };
    // Worked values: 0x0ABC read as twelve bits is 2748. Float16 0x0C1A has exponent 1 and
    // mantissa 1050, so 1050 x 0.01 x 2 = 21. Four bytes 0x41AC0000 as an IEEE 754 float give
    // 21.5. 0xFFFE read as signed 16 bits gives -2. Lengths above four bytes come back as hex
    // bytes.
    const Case cases[] = {
        {"0", "1", "None", Carrying({0x01}, true), "1"},
        {"3", "4", "None", Carrying({0x2F}, true), "15"},  // four bits of six
        {"0", "12", "None", Carrying({0x0A, 0xBC}), "2748"},
        {"0", "1", "None", Carrying({0x01, 0x02}), std::nullopt},  // two bytes for one bit
        {"No", "1", "None", Carrying({0xFF}), "255"},
        {"No", "1", "None", Carrying({0x21}, true), "33"},
        {"No", "2", "Swap16", Carrying({0x01, 0x02}), "258"},
        {"No", "4", "None", Carrying({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295"},
        {"No", "2", "None", Carrying({0x01}), std::nullopt},
        {"No", "2", "Float16 to Float32", Carrying({0x0C, 0x1A}), "21"},
        {"No", "2", "Float16 to Int * 10", Carrying({0x8A, 0x24}), "-30"},  // -1500 x 0.01 x 2
        {"No", "2", "Float16 to Int", Carrying({0x7F, 0xFF}), "7F FF"},     // KNX's invalid value
        {"No", "2", "Int to Float", Carrying({0x00, 0x64}), "1"},
        {"No", "4", "Int to Float", Carrying({0x41, 0xAC, 0x00, 0x00}), "21.5"},
        {"No", "2", "Float to Int", Carrying({0xFF, 0xFE}), "-2"},
        {"No", "6", "None", Carrying({1, 2, 3, 4, 5, 6}), "01 02 03 04 05 06"},
    };
    // Each case builds a table with one rule, so rules[0] is that case's rule. The text "what"
    // names the case in any failure.
    for (const Case& c : cases) {
        const KNX_Access_Row row = Rule("1/2/3", "Write", c.bit_mode, c.length, c.format);
        KNX_Access_Table t;
        t.KNX_in_Write[0] = row;
        const std::vector<Bus_Rule> rules = Bus_Rules(t);
        ASSERT_EQ(rules.size(), 1u);
        const std::optional<Rule_Value> v = Decode_Rule_Value(rules[0], c.t);
        const std::string what = std::string(c.bit_mode) + "/" + c.length + "/" + c.format;
        // A nullopt case must give no value at all, not just an empty text.
        ASSERT_EQ(v.has_value(), c.want.has_value()) << what;
        if (v) {
            EXPECT_EQ(v->text, *c.want) << what;
        }
    }
    // A read carries no value.
    KNX_Access_Table t;
    // Even a rule that would fit one byte gets no value from a read, because a read carries no
    // data.
    t.KNX_in_Write[0] = Rule("1/2/3", "Write", "No", "1");
    EXPECT_FALSE(Decode_Rule_Value(Bus_Rules(t)[0], Group_Telegram(Group_Service::Read, 0x0A03)));
}

// Shown_Value uses the typed decoding and its unit when the rule's DPT decodes the bytes.
// Otherwise it falls back to the rule's own reading, as the cases below show.
TEST(BusRules, ValuesReadByTheRulesTypeWithTheUnit) {
    struct Case {
        const char* dpt;
        const char* bit_mode;
        const char* length;
        const char* format;
        Telegram t;
        std::string shown;  // as the monitor and the check show it
        std::string json;   // Typed_Json
    };
    // Worked values: 0x0C33 is mantissa 1075 x 0.01 x 2 = 21.5. DPT 5.001 scales 0..255 to 0..100
    // %, so 0x21 = 33 gives 12.94. The same bytes 0xFFFE read as 65534 under 7.001 (unsigned) and
    // as -2 under 8.001 (signed). A bare main type "9" decodes but has no unit.
    const Case cases[] = {
        {"9.001", "No", "2", "Float16 to Float32", Carrying({0x0C, 0x33}), "21.5 °C",
         R"("dpt":"9.001","unit":"°C","decoded":21.5)"},
        // The type decodes what the Format reads otherwise: a raw rule's two bytes.
        {"9.001", "No", "2", "None", Carrying({0x0C, 0x33}), "21.5 °C",
         R"("dpt":"9.001","unit":"°C","decoded":21.5)"},
        {"9", "No", "2", "None", Carrying({0x0C, 0x33}), "21.5", R"("dpt":"9","unit":null,"decoded":21.5)"},
        {"1.001", "0", "1", "None", Carrying({0x01}, true), "1", R"("dpt":"1.001","unit":null,"decoded":1)"},
        {"5.001", "No", "1", "None", Carrying({0xFF}), "100 %", R"("dpt":"5.001","unit":"%","decoded":100)"},
        {"5.001", "No", "1", "None", Carrying({0x21}, true), "12.94 %",
         R"("dpt":"5.001","unit":"%","decoded":12.94)"},
        {"7.001", "No", "2", "None", Carrying({0xFF, 0xFE}), "65534 pulses",
         R"("dpt":"7.001","unit":"pulses","decoded":65534)"},
        {"8.001", "No", "2", "None", Carrying({0xFF, 0xFE}), "-2 pulses",
         R"("dpt":"8.001","unit":"pulses","decoded":-2)"},
        {"14.068", "No", "4", "None", Carrying({0x41, 0xAC, 0x00, 0x00}), "21.5 °C",
         R"("dpt":"14.068","unit":"°C","decoded":21.5)"},
        {"232.600", "No", "3", "None", Carrying({0xFF, 0x80, 0x00}), "255,128,0",
         R"("dpt":"232.600","unit":null,"decoded":"255,128,0")"},
        {"16.000", "No", "14", "None", Carrying({'K', 'N', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "KNX",
         R"("dpt":"16.000","unit":null,"decoded":"KNX")"},
        // Bytes the type does not decode: shown as the rule reads them.
        {"9.001", "No", "2", "None", Carrying({0x7F, 0xFF}), "32767",
         R"("dpt":"9.001","unit":"°C","decoded":null)"},
        {"9.001", "No", "4", "None", Carrying({0x41, 0xAC, 0x00, 0x00}), "1101791232",
         R"("dpt":"9.001","unit":"°C","decoded":null)"},
        // No type, or one Keystrel does not know: as before.
        {"", "No", "2", "Float16 to Float32", Carrying({0x0C, 0x33}), "21.5",
         R"("dpt":null,"unit":null,"decoded":null)"},
        {"99.001", "No", "2", "None", Carrying({0x0C, 0x33}), "3123",
         R"("dpt":null,"unit":null,"decoded":null)"},
    };
    // DPT is set after Rule(), so each case differs from the Write rule only in type, bits, length
    // and format.
    for (const Case& c : cases) {
        KNX_Access_Table t;
        t.KNX_in_Write[0] = Rule("1/2/3", "Write", c.bit_mode, c.length, c.format);
        t.KNX_in_Write[0].DPT = c.dpt;
        const std::vector<Bus_Rule> rules = Bus_Rules(t);
        ASSERT_EQ(rules.size(), 1u);
        const std::optional<Typed_Value> typed = Decode_Typed_Value(rules[0], c.t);
        EXPECT_EQ(Shown_Value(Decode_Rule_Value(rules[0], c.t), typed), c.shown) << c.dpt << " " << c.shown;
        EXPECT_EQ(Typed_Json(typed), c.json) << c.dpt << " " << c.shown;
    }

    // A read carries no value, but the rule's type is named.
    KNX_Access_Table t;
    // A read at 0x0A03 carries no data, yet the JSON still names the rule's type and unit, with
    // decoded set to null.
    t.KNX_in_Write[0] = Rule("1/2/3", "Write", "No", "2");
    t.KNX_in_Write[0].DPT = "9.001";
    const Rule_Index index(Bus_Rules(t));
    Telegram read = Group_Telegram(Group_Service::Read, 0x0A03);
    read.code = L_Data_Ind;
    EXPECT_EQ(Typed_Json(Decode_Typed_Value(index.Rules()[0], read)),
              R"("dpt":"9.001","unit":"°C","decoded":null)");

    // The monitor's line and JSON carry it.
    Text_List texts;
    texts.Load_Default_Texts();
    // The source 0x1105 is the individual address 1.1.5.
    Bus_Telegram b{{}, Carrying({0x0C, 0x33})};
    b.telegram.source = 0x1105;
    const Monitor_Entry e = Describe(b, index);
    // The monitor line shows the raw bytes, then the typed value with its unit, then the rule's
    // row.
    EXPECT_NE(Monitor_Line(e, texts).find("0C 33  = 21.5 °C  (row 1: rule 1)"), std::string::npos)
        << Monitor_Line(e, texts);
    // "value" stays the raw reading 0x0C33 = 3123, and the typed fields sit beside it.
    EXPECT_NE(Monitor_Json(e).find(R"("value":3123,"dpt":"9.001","unit":"°C","decoded":21.5,"row":1)"),
              std::string::npos)
        << Monitor_Json(e);
    // And the check's result, answered or not.
    const Check_Result answered = Judge(index.Rules()[0], {{0x1105, b.telegram}}, 0);
    EXPECT_EQ(Shown_Value(answered.value, answered.typed), "21.5 °C");
    // With no answers there is no value, but the typed result still carries the rule's type.
    const Check_Result none = Judge(index.Rules()[0], {}, 0);
    EXPECT_EQ(Typed_Json(none.typed), R"("dpt":"9.001","unit":"°C","decoded":null)");
}

// The verdict depends on who must answer. For a Write rule the converter owns the address, so an
// answer from another device is a conflict. For a Read rule the converter asks, so silence is the
// fault.
TEST(RuleCheck, VerdictForEachKindOfAnswer) {
    KNX_Access_Table t;
    t.KNX_in_Write[0] = Rule("1/2/3", "Write", "No", "1");  // the converter answers 1/2/3
    t.KNX_in_Write[0].Source_Address = "1.1.20";
    t.KNX_in_Write[1] = Rule("1/2/4", "Read", "No", "1");  // another device must answer 1/2/4
    const std::vector<Bus_Rule> rules = Bus_Rules(t);
    // Individual address 1.1.200 packs as (1<<12)|(1<<8)|200 = 0x1000+0x0100+0xC8 = 0x11C8.
    const uint16_t converter = 0x11C8;  // 1.1.200
    // Builds an answer telegram carrying one byte from the given source. The Answer pairs that
    // source with the telegram.
    const auto answer = [](uint16_t source, uint8_t value) {
        Telegram r = Carrying({value});
        r.apci = 0x040;
        r.source = source;
        return Answer{source, r};
    };
    Text_List texts;
    texts.Load_Default_Texts();
    struct Case {
        const char* what;
        size_t rule;
        std::vector<Answer> answers;
        Check_Status status;
        bool fault;
        std::string message;
        std::optional<std::string> value;
    };
    // 0x1114 is 1.1.20, the write rule's Source_Address, so it counts as the converter just as
    // 0x11C8 does. With two answers, the first answerer and its value are reported, together with
    // the count.
    const Case cases[] = {
        {"write rule, nobody answers",
         0,
         {},
         Check_Status::No_Answer,
         false,
         "no other device answers; the converter will answer this address",
         std::nullopt},
        {"write rule, another device answers",
         0,
         {answer(0x1105, 7)},
         Check_Status::Conflict,
         true,
         "1.1.5 answers reads of this address, which the converter will answer itself: fix this before "
         "commissioning",
         "7"},
        {"write rule, the converter answers (rule's source)",
         0,
         {answer(0x1114, 7)},
         Check_Status::Answered,
         false,
         "answered by the converter itself (1.1.20)",
         "7"},
        {"write rule, the converter answers (its own address)",
         0,
         {answer(converter, 9)},
         Check_Status::Answered,
         false,
         "answered by the converter itself (1.1.200)",
         "9"},
        {"read rule, a device answers",
         1,
         {answer(0x1105, 3)},
         Check_Status::Answered,
         false,
         "answered by 1.1.5",
         "3"},
        {"read rule, two devices answer",
         1,
         {answer(0x1105, 3), answer(0x1106, 4)},
         Check_Status::Answered,
         false,
         "answered by 1.1.5 (2 devices answered)",
         "3"},
        {"read rule, nobody answers",
         1,
         {},
         Check_Status::No_Answer,
         true,
         "no device answers; the converter reads this address, so a device must answer it",
         std::nullopt},
    };
    // All cases run against the same two rules and the same converter address, 1.1.200.
    for (const Case& c : cases) {
        const Check_Result r = Judge(rules[c.rule], c.answers, converter);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.fault, c.fault) << c.what;
        EXPECT_EQ(Check_Message(r, texts), c.message) << c.what;
        EXPECT_EQ(r.value ? std::optional<std::string>(r.value->text) : std::nullopt, c.value) << c.what;
        // The destination is given back as the group address text, not as its packed number.
        EXPECT_EQ(r.destination, c.rule == 0 ? "1/2/3" : "1/2/4");
    }
    // An answer whose data the rule cannot read says so.
    Answer two_bytes = answer(0x1105, 1);
    two_bytes.telegram.data = {1, 2};
    const Check_Result r = Judge(rules[1], {two_bytes}, converter);
    EXPECT_FALSE(r.value);
    EXPECT_EQ(Check_Message(r, texts), "answered by 1.1.5; the data do not fit the rule's length and format");
}

}  // namespace
}  // namespace ks::knxnet
