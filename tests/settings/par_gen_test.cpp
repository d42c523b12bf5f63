/*
 * Checks how the general communication settings are read, written and validated. Default_ParGen
 * gives the starting record, and ParGen_To_Xml writes it as one flat root element in a fixed
 * order. Load_ParGen_From_String and Load_ParGen read a record back together with a problem list
 * that English_Damage_Text turns into a message. Any element that is missing or unusable falls
 * back to its default on its own. Controllo_Dati returns ParGen_Valid or the text index of the
 * first rule a record breaks. Every check case is applied to a fresh default record, so the
 * expected index also shows which rule is tested first.
 */
#include "settings/par_gen.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/text_util.h"
#include "support/test_support.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using P = ParGenSettings;

// The exact text expected for a default record: every element in writer order, no declaration, no
// whitespace between elements, an empty device name and a trailing comment. The first test and the
// overwrite step of the round-trip test both compare against it byte for byte, so changing element
// order, a default value or the trailing comment means changing this too.
const char* const kDefaultFile =
    "<Par_Gen><S7_Protocol_IP1>192</S7_Protocol_IP1><S7_Protocol_IP2>168</S7_Protocol_IP2>"
    "<S7_Protocol_IP3>0</S7_Protocol_IP3><S7_Protocol_IP4>5</S7_Protocol_IP4>"
    "<S7_Protocol_SM1>255</S7_Protocol_SM1><S7_Protocol_SM2>255</S7_Protocol_SM2>"
    "<S7_Protocol_SM3>255</S7_Protocol_SM3><S7_Protocol_SM4>0</S7_Protocol_SM4>"
    "<S7_Protocol_GAT1>192</S7_Protocol_GAT1><S7_Protocol_GAT2>168</S7_Protocol_GAT2>"
    "<S7_Protocol_GAT3>0</S7_Protocol_GAT3><S7_Protocol_GAT4>1</S7_Protocol_GAT4>"
    "<S7_Protocol_EN_GAT>0</S7_Protocol_EN_GAT><Eth_Conn_Device_Name></Eth_Conn_Device_Name>"
    "<Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable><Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>"
    "<Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>"
    "<Eth_Conn_Primary_DNS1>8</Eth_Conn_Primary_DNS1><Eth_Conn_Primary_DNS2>8</Eth_Conn_Primary_DNS2>"
    "<Eth_Conn_Primary_DNS3>8</Eth_Conn_Primary_DNS3><Eth_Conn_Primary_DNS4>8</Eth_Conn_Primary_DNS4>"
    "<Eth_Conn_Secondary_DNS1>8</Eth_Conn_Secondary_DNS1><Eth_Conn_Secondary_DNS2>8</Eth_Conn_Secondary_DNS2>"
    "<Eth_Conn_Secondary_DNS3>8</Eth_Conn_Secondary_DNS3><Eth_Conn_Secondary_DNS4>8</Eth_Conn_Secondary_DNS4>"
    "<KNX_TYPE>0</KNX_TYPE><KNX_ID_DEV>1.1.200</KNX_ID_DEV></Par_Gen><!--SW_VERSION = 1.001-->";

// Parses xml as file text and returns the settings. Any reported problem adds a non-fatal failure
// (EXPECT, not ASSERT) with the xml attached, so the caller still goes on to compare the returned
// record.
P Loaded(const std::string& xml) {
    const ParGen_Load r = Load_ParGen_From_String(xml);
    EXPECT_EQ(English_Damage_Text(r.problems), "") << xml;
    return r.settings;
}

// Wraps element text in the Par_Gen root, so a case lists only the elements it changes and every
// other element takes its default.
std::string In_Root(const std::string& inner) { return "<Par_Gen>" + inner + "</Par_Gen>"; }

// Two sample defaults plus the whole serialized text; equality with kDefaultFile fixes both the
// element order and the text format.
TEST(ParGenFile, DefaultRecordIsWrittenElementForElementInOrder) {
    const P d = Default_ParGen();
    EXPECT_EQ(d.S7_Protocol_IP4, "5");
    EXPECT_EQ(d.KNX_ID_DEV, "1.1.200");
    EXPECT_EQ(ParGen_To_Xml(d), kDefaultFile);
}

TEST(ParGenFile, SomethingBeforeTheRootIsSteppedOver) {
    // Read as defaults, the next OK would silently overwrite the user's values.
    for (const char* head : {"<?xml version=\"1.0\"?>", "<!-- edited -->", "<?pi x?>"}) {
        const ParGen_Load r =
            Load_ParGen_From_String(std::string(head) + In_Root("<KNX_ID_DEV>1.1.9</KNX_ID_DEV>"));
        EXPECT_EQ(English_Damage_Text(r.problems), "") << head;
        EXPECT_EQ(r.settings.KNX_ID_DEV, "1.1.9") << head;
    }
    // A prolog with no root element after it must still count as damage and not as an empty file
    // of defaults.
    const ParGen_Load none = Load_ParGen_From_String("<?xml version=\"1.0\"?><!-- no root -->");
    EXPECT_NE(English_Damage_Text(none.problems), "");
}

// An absent path is not damage: the load returns Default_ParGen with no problems, and the file
// must not be written as a side effect.
TEST(ParGenFile, MissingFileGivesDefaultsAndCreatesNothing) {
    test::TempDir dir;
    const std::string path = dir / "ParGen.xml";
    const ParGen_Load r = Load_ParGen(path);
    EXPECT_EQ(English_Damage_Text(r.problems), "");
    EXPECT_EQ(r.settings, Default_ParGen());
    EXPECT_FALSE(std::filesystem::exists(To_Path(path)));
}

TEST(ParGenFile, SaveThenLoadGivesTheSameRecord) {
    test::TempDir dir;
    const std::string path = dir / "ParGen.xml";
    // P starts default-constructed. The assignments cover what the writer must escape or keep as
    // is: leading zeros, blanks, an empty text, markup characters, UTF-8 bytes, a CR LF pair and a
    // 100000-character value.
    P s;
    s.S7_Protocol_IP1 = "010";  // leading zero kept
    s.S7_Protocol_IP2 = " 7 ";  // blanks kept
    s.S7_Protocol_IP3 = "";
    s.S7_Protocol_SM4 = "  ";  // a blank-only text is not dropped
    s.S7_Protocol_GAT4 = "a<b>&\"c'";
    s.S7_Protocol_EN_GAT = true;
    s.Eth_Conn_Device_Name = "K\xC3\xA4ltemaschine-1";  // UTF-8
    s.Eth_Conn_DHCP_Cable = true;
    s.Eth_Conn_Enable_DNS = true;
    s.Eth_Conn_Primary_DNS1 = "x\r\ny";
    s.Eth_Conn_Secondary_DNS4 = std::string(100000, 'z');
    s.KNX_TYPE = 1;
    s.KNX_ID_DEV = " 1.1.20 ";
    // An empty result from Save_ParGen means the write succeeded.
    ASSERT_TRUE(Save_ParGen(path, s).empty());
    const ParGen_Load r = Load_ParGen(path);
    EXPECT_EQ(English_Damage_Text(r.problems), "");
    // Whole-record equality proves every text comes back byte for byte, including surrounding
    // blanks and the CR LF, and the flags and KNX_TYPE come back as set.
    EXPECT_EQ(r.settings, s);
    // Saving again replaces the file.
    ASSERT_TRUE(Save_ParGen(path, P{}).empty());
    // P{} serializes exactly to kDefaultFile, so the shorter default text must fully replace the
    // much longer file written above instead of being merged into it.
    EXPECT_EQ(Read_File(path).value_or(""), kDefaultFile);
}

// One element overrides only its own field; the rest of expected stays default-constructed, which
// must equal what the loader falls back to.
TEST(ParGenFile, ElementsFallBackOneByOne) {
    P expected;
    expected.S7_Protocol_IP4 = "9";
    EXPECT_EQ(Loaded(In_Root("<S7_Protocol_IP4>9</S7_Protocol_IP4>")), expected);
    // Root of another name, repeated element (first wins), wrong case, an
    // element holding markup, an extra element.
    const P s = Loaded(
        "<Other>\n  <S7_Protocol_IP1>10</S7_Protocol_IP1><S7_Protocol_IP1>11</S7_Protocol_IP1>"
        "<s7_protocol_ip2>1</s7_protocol_ip2><S7_Protocol_IP3><b>1</b></S7_Protocol_IP3>"
        "<S7_Protocol_SM1>25<!--x-->5</S7_Protocol_SM1><KNX_ID_DEV><![CDATA[1.2.3]]></KNX_ID_DEV>"
        "<Foreign>1</Foreign>\n</Other>");
    // The first of the two IP1 elements wins, and the root name Other is accepted.
    EXPECT_EQ(s.S7_Protocol_IP1, "10");
    // Element names are case-sensitive: s7_protocol_ip2 is not matched, so IP2 keeps its default
    // 168.
    EXPECT_EQ(s.S7_Protocol_IP2, "168");
    // An element that holds a child element is not taken as a value, and IP3 falls back to its
    // default 0.
    EXPECT_EQ(s.S7_Protocol_IP3, "0");
    EXPECT_EQ(s.S7_Protocol_SM1, "255");
    // CDATA content is read as plain text.
    EXPECT_EQ(s.KNX_ID_DEV, "1.2.3");
    // Unknown elements are not carried over, and the writer emits the Par_Gen root even though the
    // file had a different root.
    EXPECT_EQ(ParGen_To_Xml(s).find("Foreign"), std::string::npos);
    EXPECT_EQ(ParGen_To_Xml(s).rfind("<Par_Gen>", 0), 0u);
}

// Each text is written into the three flags and KNX_TYPE at once. A flag is set only by the exact
// text 1. KNX_TYPE uses a number parser that accepts a leading blank, a leading zero, a $ or 0x
// prefix, but any value other than 0 or 1, or a trailing blank, leaves it at 0. Example: " 1"
// gives flags false and medium 1, while "1 " gives 0 for both.
TEST(ParGenFile, FlagsAndMediumAreReadStrictly) {
    // One input text with the flag value and the KNX_TYPE it must load as.
    struct Case {
        const char* text;
        bool flag;
        int32_t knx_type;
    };
    const Case cases[] = {
        {"1", true, 1},  {"0", false, 0},           {"true", false, 0}, {" 1", false, 1},  {"1 ", false, 0},
        {"", false, 0},  {"01", false, 1},          {"$1", false, 1},   {"0x1", false, 1}, {"-1", false, 0},
        {"2", false, 0}, {"99999999999", false, 0}, {"abc", false, 0},
    };
    for (const Case& c : cases) {
        const std::string t = c.text;
        const P s = Loaded(In_Root("<S7_Protocol_EN_GAT>" + t + "</S7_Protocol_EN_GAT><Eth_Conn_DHCP_Cable>" +
                                   t + "</Eth_Conn_DHCP_Cable><Eth_Conn_Enable_DNS>" + t +
                                   "</Eth_Conn_Enable_DNS><KNX_TYPE>" + t + "</KNX_TYPE>"));
        EXPECT_EQ(s.S7_Protocol_EN_GAT, c.flag) << t;
        EXPECT_EQ(s.Eth_Conn_DHCP_Cable, c.flag) << t;
        EXPECT_EQ(s.Eth_Conn_Enable_DNS, c.flag) << t;
        EXPECT_EQ(s.KNX_TYPE, c.knx_type) << t;
    }
}

// The Wi-Fi DHCP element is ignored on load, so it stays false even when the file says 1, yet the
// writer still emits the element with 0 to keep the element list complete.
TEST(ParGenFile, WiFiDhcpIsNeverReadAndSavedAsZero) {
    const P s = Loaded(In_Root("<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"));
    EXPECT_FALSE(s.Eth_Conn_DHCP_WiFi);
    EXPECT_NE(ParGen_To_Xml(s).find("<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>"), std::string::npos);
}

// Malformed text, an unclosed element, an empty file and a file holding only a UTF-8 byte-order
// mark each give a problem and the full default record.
TEST(ParGenFile, DamagedOrUnreadableFileIsAnErrorWithDefaults) {
    test::TempDir dir;
    const char* const bad[] = {"not xml at all", "<Par_Gen><S7_Protocol_IP1>1</Par_Gen>", "", "\xEF\xBB\xBF"};
    for (const char* text : bad) {
        const std::string path = dir.Write("ParGen.xml", text);
        const ParGen_Load r = Load_ParGen(path);
        // The message must contain the path, so the report identifies which file is damaged.
        EXPECT_NE(English_Damage_Text(r.problems).find(path), std::string::npos) << text;
        EXPECT_EQ(r.settings, Default_ParGen()) << text;
    }
    // A directory at the file's path cannot be read as a file; it must be reported as a problem
    // and not treated as a missing file.
    std::filesystem::create_directory(To_Path(dir / "AsFolder.xml"));
    EXPECT_NE(English_Damage_Text(Load_ParGen(dir / "AsFolder.xml").problems), "");
}

// Save_ParGen must return a non-empty error when the parent folder does not exist, and when a
// directory occupies the target name.
TEST(ParGenFile, FailedSaveIsReported) {
    test::TempDir dir;
    // dir / "gone" is never created, so the parent folder is missing.
    EXPECT_FALSE(Save_ParGen(Join_Path(dir / "gone", "ParGen.xml"), P{}).empty());
    // A folder standing where the file should go cannot be replaced.
    std::filesystem::create_directory(To_Path(dir / "ParGen.xml"));
    EXPECT_FALSE(Save_ParGen(dir / "ParGen.xml", P{}).empty());
    // The failed save must leave the directory in place.
    EXPECT_TRUE(std::filesystem::is_directory(To_Path(dir / "ParGen.xml")));
}

// ---- Controllo_Dati ----

struct CheckCase {
    // Label printed when the case fails.
    const char* what;
    // Applied to a default-constructed record; a lambda without captures converts to this plain
    // function pointer.
    void (*change)(P&);
    int text;  // expected result
};

// Error texts: 948 to 951 for primary DNS bytes 1 to 4 and 952 to 955 for secondary ones, checked
// only with Eth_Conn_Enable_DNS set. 451 to 454 for address bytes and 455 to 458 for mask bytes.
// 459 to 462 for gateway bytes, checked only with S7_Protocol_EN_GAT set. 632 for the KNX address.
// A byte passes when it reads as an integer from 0 to 255; a leading blank, a sign or a $
// hexadecimal prefix is allowed, a trailing blank is not.
const CheckCase kChecks[] = {
    {"defaults", [](P&) {}, ParGen_Valid},
    {"DNS off ignores its bytes", [](P& s) { s.Eth_Conn_Primary_DNS1 = "999"; }, ParGen_Valid},
    {"DNS1 999",
     [](P& s) {
         // The DNS bytes are subject to the check only while this flag is set; the case above
         // shows 999 passing while it is off.
         s.Eth_Conn_Enable_DNS = true;
         s.Eth_Conn_Primary_DNS1 = "999";
     },
     948},
    {"DNS2 -1",
     [](P& s) {
         s.Eth_Conn_Enable_DNS = true;
         s.Eth_Conn_Primary_DNS2 = "-1";
     },
     949},
    {"DNS3 256 comes before bad S7 bytes",
     [](P& s) {
         s.Eth_Conn_Enable_DNS = true;
         s.Eth_Conn_Primary_DNS3 = "256";
         // On its own this byte would give 451; getting 950 proves the DNS bytes are checked
         // before the S7 bytes.
         s.S7_Protocol_IP1 = "x";
     },
     950},
    {"DNS4 empty",
     [](P& s) {
         s.Eth_Conn_Enable_DNS = true;
         s.Eth_Conn_Primary_DNS4 = "";
     },
     951},
    {"SDNS1 real",
     [](P& s) {
         s.Eth_Conn_Enable_DNS = true;
         // A fraction is not an integer byte.
         s.Eth_Conn_Secondary_DNS1 = "1.5";
     },
     952},
    {"SDNS2 300",
     [](P& s) {
         s.Eth_Conn_Enable_DNS = true;
         s.Eth_Conn_Secondary_DNS2 = "300";
     },
     953},
    {"SDNS3 letters",
     [](P& s) {
         s.Eth_Conn_Enable_DNS = true;
         s.Eth_Conn_Secondary_DNS3 = "abc";
     },
     954},
    {"SDNS4 trailing blank",
     [](P& s) {
         s.Eth_Conn_Enable_DNS = true;
         // A trailing blank fails, while a leading blank passes (see the IP4 cases below).
         s.Eth_Conn_Secondary_DNS4 = "8 ";
     },
     955},
    {"DNS on, hexadecimal and signed bytes pass",
     [](P& s) {
         s.Eth_Conn_Enable_DNS = true;
         // $FF reads as hexadecimal 255 and +0 as 0, both within 0 to 255.
         s.Eth_Conn_Primary_DNS1 = "$FF";
         s.Eth_Conn_Secondary_DNS1 = "+0";
     },
     ParGen_Valid},
    {"IP1 empty", [](P& s) { s.S7_Protocol_IP1 = ""; }, 451},
    {"IP1 letters", [](P& s) { s.S7_Protocol_IP1 = "abc"; }, 451},
    {"IP2 300 with DHCP on",
     [](P& s) {
         // Cable DHCP greys the S7 fields in the dialog but does not exempt them from the check.
         s.Eth_Conn_DHCP_Cable = true;
         s.S7_Protocol_IP2 = "300";
     },
     452},
    {"IP3 negative hexadecimal", [](P& s) { s.S7_Protocol_IP3 = "-0x1"; }, 453},
    {"IP4 trailing blank", [](P& s) { s.S7_Protocol_IP4 = "5 "; }, 454},
    {"IP4 leading blank", [](P& s) { s.S7_Protocol_IP4 = " 5"; }, ParGen_Valid},
    {"IP4 hexadecimal 0x100", [](P& s) { s.S7_Protocol_IP4 = "0x100"; }, 454},
    {"IP4 beyond 32 bits", [](P& s) { s.S7_Protocol_IP4 = "4294967301"; }, 454},
    {"SM1 256", [](P& s) { s.S7_Protocol_SM1 = "256"; }, 455},
    {"SM2 -1", [](P& s) { s.S7_Protocol_SM2 = "-1"; }, 456},
    {"SM3 empty", [](P& s) { s.S7_Protocol_SM3 = ""; }, 457},
    {"SM4 letter", [](P& s) { s.S7_Protocol_SM4 = "x"; }, 458},
    {"odd mask passes",
     [](P& s) {
         s.S7_Protocol_SM1 = "255";
         s.S7_Protocol_SM2 = "0";
         s.S7_Protocol_SM3 = "255";
         s.S7_Protocol_SM4 = "0";
     },
     ParGen_Valid},
    {"gateway off ignores its bytes", [](P& s) { s.S7_Protocol_GAT1 = "abc"; }, ParGen_Valid},
    {"GAT1 letters",
     [](P& s) {
         // Setting EN_GAT is what makes the gateway bytes subject to the check.
         s.S7_Protocol_EN_GAT = true;
         s.S7_Protocol_GAT1 = "abc";
     },
     459},
    {"GAT2 256",
     [](P& s) {
         s.S7_Protocol_EN_GAT = true;
         s.S7_Protocol_GAT2 = "256";
     },
     460},
    {"GAT3 empty",
     [](P& s) {
         s.S7_Protocol_EN_GAT = true;
         s.S7_Protocol_GAT3 = "";
     },
     461},
    {"GAT4 negative",
     [](P& s) {
         s.S7_Protocol_EN_GAT = true;
         s.S7_Protocol_GAT4 = "-5";
     },
     462},
    {"KNX blanks around", [](P& s) { s.KNX_ID_DEV = "  1.1.200 "; }, ParGen_Valid},
    {"KNX plain number", [](P& s) { s.KNX_ID_DEV = "4552"; }, ParGen_Valid},
    {"KNX 0.0.0", [](P& s) { s.KNX_ID_DEV = "0.0.0"; }, 632},
    {"KNX area 16", [](P& s) { s.KNX_ID_DEV = "16.1.1"; }, 632},
    {"KNX line 16", [](P& s) { s.KNX_ID_DEV = "1.16.1"; }, 632},
    {"KNX device 256", [](P& s) { s.KNX_ID_DEV = "1.1.256"; }, 632},
    {"KNX group form", [](P& s) { s.KNX_ID_DEV = "1/1/1"; }, 632},
    {"KNX empty", [](P& s) { s.KNX_ID_DEV = ""; }, 632},
    {"KNX huge text", [](P& s) { s.KNX_ID_DEV = std::string(100000, '1'); }, 632},
    {"device name and medium are not checked",
     [](P& s) {
         // Free text in the name and a KNX_TYPE outside 0 and 1 both pass, because neither is
         // checked.
         s.Eth_Conn_Device_Name = "?? !!";
         s.KNX_TYPE = 7;
     },
     ParGen_Valid},
};

// Each case starts from a fresh default record, so only its own change and the order of the rules
// decide the result.
TEST(ParGenCheck, FirstFailingRuleGivesItsText) {
    for (const CheckCase& c : kChecks) {
        P s;
        c.change(s);
        EXPECT_EQ(Controllo_Dati(s), c.text) << c.what;
    }
}

// Pins the indices used above to their default English messages, so the numbers in kChecks are
// known to point at the intended texts.
TEST(ParGenCheck, TextIndicesNameTheRightMessages) {
    Text_List t;
    t.Load_Default_Texts();
    EXPECT_EQ(t[948], "Error Primary DNS!! DNS 1 must be between 0 and 255");
    EXPECT_EQ(t[955], "Error Secondary DNS!! DNS 4 must be between 0 and 255");
    EXPECT_EQ(t[451], "Error S7comm!! IP Address 1 must be between 0 and 255");
    EXPECT_EQ(t[458], "Error S7comm!! SubNet Mask 4 must be between 0 and 255");
    EXPECT_EQ(t[462], "Error S7comm!! GATEWAY IP 4 must be between 0 and 255");
    EXPECT_EQ(t[632], "Error KNX!! ID Device must be a valid KNX Address (Ex. 1.1.20)");
}

}  // namespace
}  // namespace ks
