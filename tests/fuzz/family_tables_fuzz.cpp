// Feeds arbitrary bytes to the readers of the family's table files
// (IEC61850_Variables.xml, TLS_Known_Cert.xml, OPC_UA_Server.xml, the CAN
// frame files, the CANopen PDO and SDO files, SNMP_Trap.xml,
// MQTT_Set_Topic.xml, BACnet_Slave.xml): the first byte picks the file. The
// table read (complete or partial) must validate with messages of its own
// form and survive a write and a second read: in every list the
// rows up to the first row with an empty key come back, the rest reset; check
// states come back as "Y" or "N", the grid's own columns as their fallbacks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "family/bacnet_table.h"
#include "family/can_frames_table.h"
#include "family/canopen_pdo_table.h"
#include "family/canopen_sdo_table.h"
#include "family/iec61850_table.h"
#include "family/mqtt_table.h"
#include "family/opc_ua_table.h"
#include "family/snmp_trap_table.h"
#include "family/tls_cert_table.h"
#include "support/english_texts.h"

namespace {

template <class Table, class Row>
void Check(const ks::Table_File<Table, Row>& f, std::string_view text) {
    const ks::Table_Load<Table> first = ks::Load_Table_From_String(f, text);
    for (char sep : {'.', ','})
        for (const ks::Table_Fault& fault :
             ks::Validate_Table(f, first.table, ks::test::English_Texts(), sep, ks::Fault_Mode::All))
            // A row's fault names its row; a fault of the whole table none.
            if (fault.message.rfind(fault.row > 0 ? "Error row " : "Error!! ", 0) != 0) std::abort();

    const ks::Table_Load<Table> second = ks::Load_Table_From_String(f, ks::Table_To_Xml(f, first.table));
    if (!second.problems.empty()) std::abort();
    const Row reset{};
    for (const auto& list : f.lists) {
        const std::vector<Row>& rows = first.table.*list.rows;
        if (static_cast<int>(rows.size()) != list.info.capacity) std::abort();
        bool ended = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            ended = ended || ks::Ends_List(list, rows[i]);
            const Row& back = (second.table.*list.rows)[i];
            if (ended) {
                if (!(back == reset)) std::abort();
                continue;
            }
            for (size_t k = 0; k < list.members.size(); ++k) {
                const ks::Column_Info& col = list.info.columns[k];
                const std::string& was = rows[i].*list.members[k];
                const std::string& now = back.*list.members[k];
                const std::string expected = !col.in_file      ? std::string(col.fallback)
                                             : col.check_state ? std::string(was == "N" ? "N" : "Y")
                                                               : was;
                if (now != expected) std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 11) {
        case 0:
            Check(ks::IEC61850_Variables_File(), text);
            break;
        case 1:
            Check(ks::TLS_Known_Cert_File(), text);
            break;
        case 2:
            Check(ks::OPC_UA_Server_File(), text);
            break;
        case 3:
            Check(ks::CAN_Rec_Frames_File(), text);
            break;
        case 4:
            Check(ks::CAN_Send_Frames_File(), text);
            break;
        case 5:
            Check(ks::PDO_CANopen_File(), text);
            break;
        case 6:
            Check(ks::SDO_Client_CANopen_File(), text);
            break;
        case 7:
            Check(ks::SDO_Server_CANopen_File(), text);
            break;
        case 8:
            Check(ks::SNMP_Trap_File(), text);
            break;
        case 9:
            Check(ks::MQTT_Set_Topic_File(), text);
            break;
        default:
            Check(ks::BACnet_Slave_File(), text);
    }
    return 0;
}
