#pragma once
// The known TLS certificates dialog of the family's sibling models: 10 rows
// of 60 pixels over TLS_Known_Cert.xml.
#include "family/tls_cert_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFTLS_Server_Known_Cert : public Table_Editor {
    Q_OBJECT
public:
    TFTLS_Server_Known_Cert(App_State& st, Messages& msg, QWidget* parent = nullptr);
};

}  // namespace ks
