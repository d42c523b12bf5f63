// A description file's refusal, the damage of the file it reads included, is
// said in the program's language, as the main window shows it.
#include <gtest/gtest.h>

#include "description_project.h"

namespace ks {
namespace {

using test::Fields;

// A file of two lists whose first holds one row.
std::string One_Row(const std::string& root, const std::string& first, const std::string& second,
                    const Fields& row) {
    return test::Lists_File(root, {{first, {row}}, {second, {}}});
}

TEST(DescriptionLanguage, RefusalsAreInTheChosenLanguage) {
    Text_List german;
    german.Load_Default_Texts();
    german.Load_Language_File(KEYSTREL_LANGUAGE_DIR "/German.lng");
    // A quote as the file holds it: Row() would escape the ampersand.
    std::string quote = One_Row("SNMP_Trap", "SNMP_Trap_Read", "SNMP_Trap_Write",
                                {{"Enable", "Y"}, {"Type", "Int"}, {"Description", "a#b"}});
    quote.replace(quote.find('#'), 1, "&quot;");
    struct Case {
        const char* kind;
        const char* file;
        std::string content;
        const char* expected;  // a part of the message
    };
    const Case cases[] = {
        {"gsd", "ParGen.xml", "<Par_Gen><PROFINET_NB_IN>abc</PROFINET_NB_IN></Par_Gen>",
         "PROFINET_NB_IN enthält \"abc\": die Anzahl der Bytes muss eine Zahl von 0 bis 65535 sein"},
        {"gsd", "ParGen.xml", "<Par_Gen><PROFINET_NB_IN>", "kein gültiges XML-Dokument"},
        {"eds", "PDO_CANopen.xml",
         One_Row("PDO_CANopen", "Receive_PDO", "Transmit_PDO",
                 {{"COB-ID", "abc"}, {"Dimension", "1"}, {"Address_B1", "0"}, {"TimeOut", "0"}}),
         "Zeile 1 von Receive_PDO: COB-ID \"abc\" ist keine Zahl von 0 bis 2047"},
        {"eds", "SDO_Server_CANopen.xml", "<SDO_Server_CANopen><SDO_Read>", "kein gültiges XML-Dokument"},
        {"mib", "SNMP_Trap.xml", quote,
         "Zeile 1 von SNMP_Trap_Read, Spalte Description: ein Anführungszeichen (\") darf in keiner "
         "MIB-Beschreibung stehen"},
        {"ede", "BACnet_Slave.xml",
         One_Row("BACnet_to_Modbus", "BACnet_in_Read", "BACnet_in_Write",
                 {{"Data_Type", "Analog Input"}, {"Eng_Unit", "62"}, {"Mnemonic", "=1+2"}}),
         "Zeile 1 von BACnet_in_Read, Spalte Mnemonic: \"=1+2\" beginnt wie eine Tabellenkalkulationsformel"},
    };
    for (const Case& c : cases) {
        test::Description_Project p;
        p.Write("ParGen.xml", test::ParGen_File({{"BACnet_DEV_IDE", "1234"}}));
        p.Write(c.file, c.content);
        const auto [err, bytes] = p.Describe(c.kind, "old", german);
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.kind << ": " << err;
        EXPECT_EQ(bytes, "old") << c.kind;
    }
}

}  // namespace
}  // namespace ks
