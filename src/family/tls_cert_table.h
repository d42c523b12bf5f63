#pragma once
// The TLS certificates a converter of the family accepts from IEC 61850
// servers (TLS_Known_Cert.xml).
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One certificate. Enable is the check box's state, "Y" or "N".
struct TLS_Known_Cert_Row {
    std::string Enable = "Y";
    std::string Certificate;
    std::string Mnemonic;

    bool operator==(const TLS_Known_Cert_Row&) const = default;
};

inline constexpr int TLS_Known_Cert_Rows = 10;
inline constexpr int TLS_Row_Height = 60;  // pixels: a long certificate stays readable

struct TLS_Known_Cert_Table {
    TLS_Known_Cert_Table();
    std::vector<TLS_Known_Cert_Row> Certificates;
    bool operator==(const TLS_Known_Cert_Table&) const = default;
};

// The file: root TLS_Server_Known_Cert, the rows directly under it with
// Enable, Certificate, Mnemonic. The check box is unchecked only for an
// Enable of exactly "N"; an empty Certificate ends the list. The table has
// no checks: every table is valid.
using TLS_Known_Cert_Decl = Table_File<TLS_Known_Cert_Table, TLS_Known_Cert_Row>;
inline constexpr const char* TLS_Known_Cert_File_Name = Project_File_Name(Project_File_Id::TLS_Known_Cert);
const TLS_Known_Cert_Decl& TLS_Known_Cert_File();
const Declared_Table<TLS_Known_Cert_Table, TLS_Known_Cert_Row>& TLS_Known_Cert_Table_Access();

}  // namespace ks
