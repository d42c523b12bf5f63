/*
 * Builds the declaration of the known TLS certificates file once per program, and the table access
 * over it. Build fills one list's settings and three columns, and Table_List binds that list to
 * Certificates together with the Certificate and Enable fields. The declaration then adds the file
 * name, the root element name and a version line. The table itself starts with ten default rows.
 */
#include "family/tls_cert_table.h"

#include "family/family_table.h"

namespace ks {
namespace {

using R = TLS_Known_Cert_Row;
using T = TLS_Known_Cert_Table;
using K = Editor_Kind;

constexpr uint32_t kOrange = 0xFFD8B0, kBlue = 0xE0FAFE;

TLS_Known_Cert_Decl Build() {
    List_Info l;
    l.cli_name = "tls";
    l.capacity = TLS_Known_Cert_Rows;
    l.look.number_header = 1614;  // "N"
    l.delete_question = 1621;     // "Are you sure to delete the Row..."
    l.check_states = true;
    l.look.row_height = TLS_Row_Height;
    l.look.grid_name = "ASG";
    // In each column, the two numbers after the member are the text ids of its header and its
    // hint, as the comments beside them show.
    std::vector<Table_Column<R>> cols = {
        // "Enable", "Enable/Disable the Row with TLS..."
        Family_Column("Enable", &R::Enable, 1615, 1618, 50, kOrange, K::Check),
        // "Certificate", "Insert the TLS Certificate", "Delay"
        Family_Column("Certificate", &R::Certificate, 1616, 1619, 500, kBlue, K::Text),
        // "Mnemonic", "Insert a Description of TLS Cer..."
        Family_Column("Mnemonic", &R::Mnemonic, 1617, 1620, 160, Window_Colour, K::Text),
    };
    // Gives, in order, the file name, the root element, the version line, the single list and no
    // further parts.
    return {TLS_Known_Cert_File_Name,
            "TLS_Server_Known_Cert",
            "SW_VERSION = 1.000",
            {Table_List<T, R>(l, &T::Certificates, &R::Certificate, &R::Enable, std::move(cols), {})},
            {}};
}

}  // namespace

// Holds exactly TLS_Known_Cert_Rows rows, each starting with Enable "Y" and empty texts.
TLS_Known_Cert_Table::TLS_Known_Cert_Table() : Certificates(TLS_Known_Cert_Rows) {}

const TLS_Known_Cert_Decl& TLS_Known_Cert_File() {
    // A function-local static is built on the first call and shared by every later caller.
    static const TLS_Known_Cert_Decl f = Build();
    return f;
}

const Declared_Table<TLS_Known_Cert_Table, TLS_Known_Cert_Row>& TLS_Known_Cert_Table_Access() {
    // Keeps a reference to the static declaration, which lives as long as the program; the form
    // name and ids in the braces are passed as they stand.
    static const Declared_Table<T, R> t(TLS_Known_Cert_File(),
                                        {"FTLS_Server_Known_Cert", 1600, 1601, 1602, 800, 337});
    return t;
}

}  // namespace ks
