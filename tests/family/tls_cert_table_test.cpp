/*
 * Checks how the known-certificate table of TLS is turned into XML and back, and that its check
 * reports nothing. Saving writes each row's Enable as Y or N and stops before the first
 * certificate that is empty or only spaces. Loading takes only an exact "N" as unchecked and
 * leaves missing text cells empty.
 */
#include "family/tls_cert_table.h"

#include <string>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using R = TLS_Known_Cert_Row;

TEST(TLSFile, SavesCheckStatesAsYOrNAndStopsAtTheFirstEmptyCertificate) {
    TLS_Known_Cert_Table t;
    // The line breaks inside the certificate come out as &#10; in the attribute, and the spaces
    // around the mnemonic are kept as they are.
    t.Certificates[0] = {"Y", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----", " a "};
    t.Certificates[1] = {"", "MIIC", ""};  // a state that cannot be read: unchecked
    // A certificate of a single space counts as empty, so this row and rows 3 onward are not
    // written even though they are filled: the file holds two rows.
    t.Certificates[2] = {"N", " ", "gap"};
    for (int i = 3; i < TLS_Known_Cert_Rows; ++i) t.Certificates[i] = {"Y", "later", ""};
    EXPECT_EQ(Table_To_Xml(TLS_Known_Cert_File(), t),
              "<TLS_Server_Known_Cert>"
              "<row Enable=\"Y\" Certificate=\"-----BEGIN CERTIFICATE-----&#10;MIIB&#10;-----END "
              "CERTIFICATE-----\" "
              "Mnemonic=\" a \"/>"
              "<row Enable=\"N\" Certificate=\"MIIC\" Mnemonic=\"\"/>"
              "</TLS_Server_Known_Cert><!--SW_VERSION = 1.000-->");
}

TEST(TLSFile, OnlyAnEnableOfExactlyNLoadsUnchecked) {
    struct Case {
        const char* attr;
        const char* state;
    };
    // Lowercase, padded, empty and absent attributes all load as "Y"; only the exact text "N"
    // loads as "N".
    const Case cases[] = {
        {" Enable=\"N\"", "N"},  {" Enable=\"n\"", "Y"}, {" Enable=\"Y\"", "Y"},
        {" Enable=\" N\"", "Y"}, {" Enable=\"\"", "Y"},  {"", "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attr);
        const auto r = Load_Table_From_String(TLS_Known_Cert_File(),
                                              std::string("<TLS_Server_Known_Cert><row") + c.attr +
                                                  " Certificate=\"C\"/></TLS_Server_Known_Cert>");
        ASSERT_EQ(English_Damage_Text(r.problems), "");
        EXPECT_EQ(r.table.Certificates[0].Enable, c.state);
    }
}

TEST(TLSFile, MissingCertificateOrMnemonicLeaveTheCellEmpty) {
    const auto r = Load_Table_From_String(TLS_Known_Cert_File(),
                                          "<TLS_Server_Known_Cert><row Enable=\"N\" Mnemonic=\"m\"/><row "
                                          "Certificate=\"C\"/></TLS_Server_Known_Cert>");
    ASSERT_EQ(English_Damage_Text(r.problems), "");
    // The first row has no Certificate, and the second has no Enable or Mnemonic. Each missing
    // text cell is empty, while the missing Enable becomes "Y".
    EXPECT_EQ(r.table.Certificates[0], (R{"N", "", "m"}));
    EXPECT_EQ(r.table.Certificates[1], (R{"Y", "C", ""}));
}

TEST(TLSCheck, EveryTableIsAccepted) {
    TLS_Known_Cert_Table t;
    // Even a state of "maybe" in every row yields no faults with Fault_Mode::All.
    for (R& r : t.Certificates) r = {"maybe", "anything at all", "\t"};
    EXPECT_TRUE(Validate_Table(TLS_Known_Cert_File(), t, ',', Fault_Mode::All).empty());
}

}  // namespace
}  // namespace ks
