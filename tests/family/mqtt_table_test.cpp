/*
 * Checks the MQTT topic table end to end: its XML save and load, the dollar check on templates,
 * the row rules reported through First_Fault, and the keyword list offered for templates. Every
 * case starts from rows built by Topic, which pass all rules, and changes one field, so the fault
 * text seen comes from that change alone. Save cases compare the exact XML, load cases compare
 * against rows built field by field, and damage found while loading is read back as English text.
 */
#include "family/mqtt_table.h"

#include <string>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/first_fault.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using R = MQTT_Topic_Row;

// Builds a row that every check rule accepts: Int of dimension 2 at position 0, a template with
// paired dollars, and OnTimer "N" so the empty Time is never checked. The topic is a parameter
// because a blank topic ends its list.
R Topic(const std::string& topic = "plant/temp") {
    R r;
    r.Topic = topic;
    r.Retained = "N";
    r.QoS = "1";
    r.DataType = "Int";
    r.Dimension = "2";
    r.Position = "0";
    r.Template = "$VALUE$";
    r.OnChange = "Y";
    r.OnTimer = "N";
    r.Mnemonic = "m";
    return r;
}

// The publish list stops at the blank topic of its second row, so the row named never is not
// written. Publish rows carry the timer columns and no Port or EthType, subscribe rows the
// reverse; OnCMD, Swap and Channel, set on the first row, appear in neither.
TEST(MQTTFile, SavesEveryFileColumnHiddenOnesIncludedButNotTheGridsOwn) {
    MQTT_Set_Topic_Table t;
    t.MQTT_Publish[0] = Topic();
    t.MQTT_Publish[0].IPAddress = "10.0.0.1";
    t.MQTT_Publish[0].InputTemplate = "in $X$";
    t.MQTT_Publish[0].OnCMD = t.MQTT_Publish[0].Swap = "Y";
    t.MQTT_Publish[0].Channel = "7";
    t.MQTT_Publish[1] = Topic(" ");
    t.MQTT_Publish[2] = Topic("never");
    t.MQTT_Subscribe[0] = Topic("cmd");
    t.MQTT_Subscribe[0].Port = "502";
    t.MQTT_Subscribe[0].EthType = "UDP";
    EXPECT_EQ(
        Table_To_Xml(MQTT_Set_Topic_File(), t),
        "<MQTT_Set_Topic><MQTT_Publish>"
        "<row Topic=\"plant/temp\" Retained=\"N\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" "
        "IPAddress=\"10.0.0.1\" InputTemplate=\"in $X$\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"N\" "
        "Time=\"\" Mnemonic=\"m\"/>"
        "</MQTT_Publish><MQTT_Subscribe>"
        "<row Topic=\"cmd\" Retained=\"N\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" "
        "IPAddress=\"\" Port=\"502\" EthType=\"UDP\" InputTemplate=\"\" Template=\"$VALUE$\" Mnemonic=\"m\"/>"
        "</MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.000-->");
    // What a save keeps comes back whole, hidden columns included.
    const auto back = Load_Table_From_String(MQTT_Set_Topic_File(), Table_To_Xml(MQTT_Set_Topic_File(), t));
    ASSERT_EQ(English_Damage_Text(back.problems), "");
    // Reloading gives the grid-only columns fixed values, OnCMD and Channel empty and Swap and
    // SwapWord "N", whatever the saved row held.
    R expected = t.MQTT_Publish[0];
    expected.OnCMD = expected.Channel = "";
    expected.Swap = expected.SwapWord = "N";
    EXPECT_EQ(back.table.MQTT_Publish[0], expected);
    EXPECT_EQ(back.table.MQTT_Subscribe[0].Port, "502");
    EXPECT_EQ(back.table.MQTT_Subscribe[0].EthType, "UDP");
}

// A missing OnChange or OnTimer loads as "N" and other missing optional columns as empty; Topic,
// Retained, QoS and Mnemonic are required, and each one absent gives its own damage message.
TEST(MQTTFile, FallbacksAndRequiredAttributes) {
    auto r = Load_Table_From_String(
        MQTT_Set_Topic_File(),
        "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"Y\" QoS=\"0\" Mnemonic=\"\" OnCMD=\"Y\" "
        "Swap=\"Y\"/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>");
    ASSERT_EQ(English_Damage_Text(r.problems), "");
    R p;
    p.Topic = "t";
    p.Retained = "Y";
    p.QoS = "0";
    p.OnChange = p.OnTimer = "N";
    p.Swap = p.SwapWord = "N";  // the grid's own columns are never read
    EXPECT_EQ(r.table.MQTT_Publish[0], p);
    for (const char* missing : {"Topic", "Retained", "QoS", "Mnemonic"}) {
        SCOPED_TRACE(missing);
        std::string row = "<row Topic=\"t\" Retained=\"Y\" QoS=\"0\" Mnemonic=\"\"/>";
        const std::string a = std::string(" ") + missing + "=\"";
        const size_t at = row.find(a);
        // Removes the attribute with its leading blank and closing quote: for Topic, a starts at 4
        // with size 8, the quote after the value is at 13, so 13 + 1 - 4 = 10 characters, the text
        // ` Topic="t"`, are erased.
        row.erase(at, row.find('"', at + a.size()) + 1 - at);
        r = Load_Table_From_String(MQTT_Set_Topic_File(), "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe>" +
                                                              row + "</MQTT_Subscribe></MQTT_Set_Topic>");
        EXPECT_NE(English_Damage_Text(r.problems).find(std::string("has no attribute ") + missing),
                  std::string::npos)
            << English_Damage_Text(r.problems);
    }
}

// Templates with zero, two or four dollars pass and those with one or three fail, so keywords must
// come in dollar pairs, and a template with no dollar at all is accepted.
TEST(MQTTTemplate, OddDollarsAreAnError) {
    EXPECT_FALSE(Error_In_Topic_Template(""));
    EXPECT_FALSE(Error_In_Topic_Template("plain"));
    EXPECT_FALSE(Error_In_Topic_Template("$VALUE$"));
    EXPECT_FALSE(Error_In_Topic_Template("{\"v\":$VALUE$,\"t\":\"$TIME$\"}"));
    EXPECT_TRUE(Error_In_Topic_Template("$"));
    EXPECT_TRUE(Error_In_Topic_Template("$VALUE$ $"));
}

// Publish and subscribe row 1 stay good and row 2 of the chosen list takes the change, so each
// message names row 2 and the list. The cases show DataType read trimmed and in any case,
// Dimension limited by type (Int 1, 2, 4 or 8, Float 4 or 8, String and Base64 above 0 with empty
// failing), Position 0 to 1499, Time 1 to 1000000000 only when a publish row's OnTimer is yes, and
// IPAddress, Port and InputTemplate left unchecked.
TEST(MQTTCheck, ComposedMessagesInRuleOrderHiddenColumnsSkipped) {
    struct Case {
        const char* what;
        bool subscribe;
        void (*change)(R&);
        const char* message;
    };
    const Case cases[] = {
        {"good rows", false, [](R&) {}, ""},
        {"no type", false, [](R& r) { r.DataType = " "; },
         "Error row 2!! [MQTT Publish] Data Type must be selected"},
        {"no type, subscribe", true, [](R& r) { r.DataType = ""; },
         "Error row 2!! [MQTT Subscribe] Data Type must be selected"},
        {"int of 3", false, [](R& r) { r.Dimension = "3"; },
         "Error row 2!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
        {"int of 8, lower case with blanks", false,
         [](R& r) {
             r.DataType = " int ";
             r.Dimension = "8";
         },
         ""},
        {"float of 2", false,
         [](R& r) {
             r.DataType = "Float";
             r.Dimension = "2";
         },
         "Error row 2!! [MQTT Publish] Dimension must be equal to 4 or 8"},
        {"float of 2, subscribe", true,
         [](R& r) {
             r.DataType = "Float";
             r.Dimension = "2";
         },
         "Error row 2!! [MQTT Subscribe] Dimension must be equal to 4 or 8"},
        {"string of 0", false,
         [](R& r) {
             r.DataType = "String";
             r.Dimension = "0";
         },
         "Error row 2!! [MQTT Publish] Dimension must be major of 0"},
        {"string of 100", false,
         [](R& r) {
             r.DataType = "String";
             r.Dimension = "100";
         },
         ""},
        {"base64 empty, subscribe", true,
         [](R& r) {
             r.DataType = "Base64";
             r.Dimension = "";
         },
         "Error row 2!! [MQTT Subscribe] Dimension must be major of 0"},
        {"position 1500", false, [](R& r) { r.Position = "1500"; },
         "Error row 2!! [MQTT Publish] Position must be beetween 0 and 1499"},
        {"position 1499, subscribe", true, [](R& r) { r.Position = "1499"; }, ""},
        {"position empty, subscribe", true, [](R& r) { r.Position = ""; },
         "Error row 2!! [MQTT Subscribe] Position must be beetween 0 and 1499"},
        {"hidden address is not checked", false, [](R& r) { r.IPAddress = "no address"; }, ""},
        {"hidden port is not checked", true, [](R& r) { r.Port = "99999"; }, ""},
        {"hidden input template is not checked", false, [](R& r) { r.InputTemplate = "$"; }, ""},
        {"single dollar", false, [](R& r) { r.Template = "$"; },
         "Error row 2!! [MQTT Publish] Template not Correct, Check the Keywords"},
        {"single dollar, subscribe", true, [](R& r) { r.Template = "x$y"; },
         "Error row 2!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
        {"no dollar", false, [](R& r) { r.Template = "value"; }, ""},
        {"timer with the largest time", false,
         [](R& r) {
             r.OnTimer = "Y";
             r.Time = "1000000000";
         },
         ""},
        {"timer with time 0", false,
         [](R& r) {
             r.OnTimer = " y ";
             r.Time = "0";
         },
         "Error row 2!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
        {"subscribe rows have no timer", true,
         [](R& r) {
             r.OnTimer = "Y";
             r.Time = "0";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MQTT_Set_Topic_Table t;
        t.MQTT_Publish[0] = Topic();
        t.MQTT_Subscribe[0] = Topic();
        // Row 2 needs a non-blank topic, or its list would end before it and no rule would run on
        // it.
        R changed = Topic("b");
        c.change(changed);
        (c.subscribe ? t.MQTT_Subscribe : t.MQTT_Publish)[1] = changed;
        EXPECT_EQ(test::First_Fault(MQTT_Set_Topic_File(), t, test::English_Texts()), c.message);
    }
}

// A topic of only blanks and a tab counts as empty, so the publish list ends at its first row and
// the bad template in row 2 is never checked.
TEST(MQTTCheck, ListsEndAtTheFirstEmptyTopic) {
    MQTT_Set_Topic_Table t;
    t.MQTT_Publish[0] = Topic(" \t");
    t.MQTT_Publish[1] = Topic();
    t.MQTT_Publish[1].Template = "$";
    EXPECT_EQ(test::First_Fault(MQTT_Set_Topic_File(), t, test::English_Texts()), "");
}

// With first argument 1 and second true, list 0 gets $VALUE$, $DESC$ and $TIME$ with their text
// numbers and list 1 only $VALUE$; a false second argument or a first argument of 2 gives no
// keywords.
TEST(MQTTKeywords, WorkingModeOneListsTheValueAndForPublishingTheDescriptionAndTime) {
    const auto pub = Topic_Keywords(1, true, 0);
    ASSERT_EQ(pub.size(), 3u);
    EXPECT_STREQ(pub[0].keyword, "$VALUE$");
    EXPECT_EQ(pub[0].text, 2412);
    EXPECT_STREQ(pub[1].keyword, "$DESC$");
    EXPECT_EQ(pub[1].text, 2414);
    EXPECT_STREQ(pub[2].keyword, "$TIME$");
    EXPECT_EQ(pub[2].text, 2415);
    const auto sub = Topic_Keywords(1, true, 1);
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_STREQ(sub[0].keyword, "$VALUE$");
    EXPECT_TRUE(Topic_Keywords(1, false, 0).empty());
    EXPECT_TRUE(Topic_Keywords(2, true, 0).empty());
}

}  // namespace
}  // namespace ks
