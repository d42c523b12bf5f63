/*
 * A table editor over the known TLS certificates access and its file id.
 */
#include "family/ui/tls_cert_dialog.h"

namespace ks {

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, TLS_Known_Cert_Table_Access(), Project_File_Id::TLS_Known_Cert, parent) {}

}  // namespace ks
