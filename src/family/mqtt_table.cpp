#include "family/mqtt_table.h"

#include <algorithm>

#include "core/text_util.h"
#include "family/family_table.h"
#include "tables/conversions.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using R = MQTT_Topic_Row;
using T = MQTT_Set_Topic_Table;
using K = Editor_Kind;

constexpr uint32_t W = Window_Colour;

// A column this build's working mode does not show.
Table_Column<R> Hidden(Table_Column<R> c) {
    c.info.hidden = true;
    return c;
}

// A hidden column only the grid holds.
Table_Column<R> Grid_Only(Table_Column<R> c) {
    c = Hidden(std::move(c));
    c.info.in_file = false;
    return c;
}

Table_Column<R> Required(const char* attr, std::string R::*m, int header, int hint, int width, K kind,
                         std::vector<std::string> items = {}) {
    return Family_Column(attr, m, header, hint, width, W, kind, std::move(items), nullptr);
}

// The template cells open the template dialog on a double click.
Table_Column<R> Template_Column(int header, int hint) {
    Table_Column<R> c =
        Family_Column("Template", &R::Template, header, hint, 130, W, K::ListFree, {"$VALUE$"});
    c.info.look.edited_in_dialog = true;
    return c;
}

const std::vector<std::string> kQoS = {"0", "1", "2"};
const std::vector<std::string> kTypes = {"Int", "Float", "String", "Base64"};

std::vector<Table_Column<R>> Publish_Columns() {
    std::vector<std::string> channels = Number_Items(64);
    channels.emplace_back("All");
    return {
        Required("Topic", &R::Topic, 2315, 2319, 300, K::Text),  // "Topic", "Insert the MQTT Topic"
        // "Retained", "Enable/Disabel the Retained value"
        Required("Retained", &R::Retained, 2316, 2320, 60, K::Check),
        Required("QoS", &R::QoS, 2317, 2321, 80, K::List, kQoS),  // "QoS", "Select the QoS value"
        // "Data Type", "Select the Type Data of Value (..."
        Family_Column("DataType", &R::DataType, 2337, 2340, 80, W, K::List, kTypes),
        // "Dimension", "Insert the Dimension of Value"
        Family_Column("Dimension", &R::Dimension, 2338, 2341, 80, W, K::Text),
        // "Position", "Insert the Index of Internal Da..."
        Family_Column("Position", &R::Position, 2339, 2342, 80, W, K::Text),
        // "IP Address", "Insert the IP Address of Device..."
        Hidden(Family_Column("IPAddress", &R::IPAddress, 2362, 2364, 100, W, K::Text)),
        // "Input Template", "Insert the Input Template of Et..."
        Hidden(Family_Column("InputTemplate", &R::InputTemplate, 2363, 2365, 120, W, K::Text)),
        Template_Column(2335, 2336),  // "Template", "Insert the Template"
        // "OnChange", "Enable/Disabel the Possibility..."
        Family_Column("OnChange", &R::OnChange, 2381, 2382, 75, W, K::Check, {}, "N"),
        // "OnCMD", "Enable/Disabel the Possibility..."
        Grid_Only(Family_Column("OnCMD", &R::OnCMD, 2383, 2386, 55, W, K::Check)),
        // "OnTimer", "Enable/Disabel the Possibility..."
        Family_Column("OnTimer", &R::OnTimer, 2384, 2387, 64, W, K::Check, {}, "N"),
        // "Time(ms)", "Insert then Timer in millisecon..."
        Family_Column("Time", &R::Time, 2385, 2388, 70, W, K::Text),
        // "Channel", "Select the DALI Channel for the..."
        Grid_Only(Family_Column("Channel", &R::Channel, 2390, 2391, 60, W, K::List, channels)),
        // "Swap", "Enable/Disabel the Possibility..."
        Grid_Only(Family_Column("Swap", &R::Swap, 2393, 2395, 40, W, K::Check, {}, "N")),
        // "Swap Word", "Enable/Disabel the Possibility..."
        Grid_Only(Family_Column("SwapWord", &R::SwapWord, 2394, 2396, 80, W, K::Check, {}, "N")),
        // "Mnemonic", "Description of MQTT Topic"
        Required("Mnemonic", &R::Mnemonic, 2318, 2322, 170, K::Text),
    };
}

std::vector<Table_Column<R>> Subscribe_Columns() {
    return {
        Required("Topic", &R::Topic, 2325, 2329, 300, K::Text),  // "Topic", "Insert the MQTT Topic"
        // "Retained", "Enable/Disabel the Retained value"
        Hidden(Required("Retained", &R::Retained, 2326, 2330, 60, K::Check)),
        Required("QoS", &R::QoS, 2327, 2331, 80, K::List, kQoS),  // "QoS", "Select the QoS value"
        // "Data Type", "Select the Type Data of Value (..."
        Family_Column("DataType", &R::DataType, 2343, 2347, 80, W, K::List, kTypes),
        // "Dimension", "Insert the Dimension of Value"
        Family_Column("Dimension", &R::Dimension, 2344, 2348, 80, W, K::Text),
        // "Position", "Insert the Index of Internal Da..."
        Family_Column("Position", &R::Position, 2345, 2349, 80, W, K::Text),
        // "IP Address", "Insert the IP Address of Device..."
        Hidden(Family_Column("IPAddress", &R::IPAddress, 2366, 2370, 100, W, K::Text)),
        // "Port", "Insert the Port of Device Where..."
        Hidden(Family_Column("Port", &R::Port, 2367, 2371, 50, W, K::Text)),
        // "Type", "Select the Type of Ethernet Mes..."
        Hidden(Family_Column("EthType", &R::EthType, 2368, 2372, 64, W, K::List, {"TCP", "UDP"})),
        // "Input Template", "Insert the Input Template of MQ..."
        Hidden(Family_Column("InputTemplate", &R::InputTemplate, 2369, 2373, 130, W, K::Text)),
        Template_Column(2346, 2350),  // "Template", "Insert the Template"
        // "Swap", "Enable/Disabel the Possibility..."
        Grid_Only(Family_Column("Swap", &R::Swap, 2393, 2397, 40, W, K::Check, {}, "N")),
        // "Swap Word", "Enable/Disabel the Possibility..."
        Grid_Only(Family_Column("SwapWord", &R::SwapWord, 2394, 2398, 80, W, K::Check, {}, "N")),
        // "Mnemonic", "Description of MQTT Topic"
        Required("Mnemonic", &R::Mnemonic, 2328, 2332, 220, K::Text),
    };
}

// The texts of one list's faults.
struct List_Texts {
    int type, dim_int, dim_float, dim_other, position, ip, input_template, template_text;
    bool publish;
};

std::vector<Rule<R>> Rules(const List_Texts& tx) {
    const int last_position = (tx.publish ? MQTT_Byte_IN : MQTT_Byte_OUT) - 1;
    std::vector<Rule<R>> rules = {
        If_Shown(&R::DataType, Not_Empty(&R::DataType, tx.type)),
        If_Shown(&R::DataType, Custom(&R::Dimension,
                                      [tx](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
                                          const std::string type = Trim(Upper_Ascii(r.DataType));
                                          const int32_t d = Int_Value(r.Dimension, -1);
                                          if (type == "INT") {
                                              if (d == 1 || d == 2 || d == 4 || d == 8) return std::nullopt;
                                              return Rule_Fault{tx.dim_int, {}};
                                          }
                                          if (type == "FLOAT") {
                                              if (d == 4 || d == 8) return std::nullopt;
                                              return Rule_Fault{tx.dim_float, {}};
                                          }
                                          if (d > 0) return std::nullopt;
                                          return Rule_Fault{tx.dim_other, {}};
                                      })),
        If_Shown(&R::Position, Int_In(&R::Position, 0, last_position, tx.position, Limit::Shown)),
        If_Shown(&R::IPAddress, Custom(&R::IPAddress,
                                       [tx](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
                                           if (Check_IP_Text(Trim(r.IPAddress)).valid) return std::nullopt;
                                           return Rule_Fault{tx.ip, {}};
                                       })),
    };
    // "Port must be between 0 and 65535"
    if (!tx.publish) rules.push_back(If_Shown(&R::Port, Int_In(&R::Port, 0, 65535, 2376)));
    const auto template_rule = [](std::string R::*m, int text) {
        return If_Shown(m, Custom(m, [m, text](const R& r, Check_Context&) -> std::optional<Rule_Fault> {
                            if (!Error_In_Topic_Template(Trim(r.*m))) return std::nullopt;
                            return Rule_Fault{text, {}};
                        }));
    };
    rules.push_back(template_rule(&R::InputTemplate, tx.input_template));
    rules.push_back(template_rule(&R::Template, tx.template_text));
    if (tx.publish)
        rules.push_back(If([](const R& r) { return Trim(Upper_Ascii(r.OnTimer)) == "Y"; },
                           Int_In(&R::Time, 1, 1000000000, 2389)));  // "Time(ms) must be between 1 and..."
    return rules;
}

MQTT_Set_Topic_Decl Build() {
    List_Info pub;
    pub.section = "MQTT_Publish";
    pub.cli_name = "mqtt-publish";
    pub.capacity = MQTT_Rows;
    pub.look.number_header = 2314;  // "N"
    pub.look.tab_text = 2333;       // "MQTT Publish"
    pub.error_row_text = 2351;      // "Error row"
    pub.delete_question = 2323;     // "Are you sure to delete the Row..."
    // The first column is the topic, not an Enable box: an inserted row
    // stays empty.
    pub.insert_sets_enable = false;
    pub.look.grid_name = "ACG_Pub";
    pub.look.page_name = "TS_MQTT_Publish";
    List_Info sub = pub;
    sub.section = "MQTT_Subscribe";
    sub.cli_name = "mqtt-subscribe";
    sub.look.number_header = 2324;  // "N"
    sub.look.tab_text = 2334;       // "MQTT Subscribe"
    sub.look.grid_name = "ACG_Sub";
    sub.look.page_name = "TS_MQTT_Subscribe";
    return {MQTT_Set_Topic_File_Name,
            "MQTT_Set_Topic",
            "SW_VERSION = 1.000",
            {Table_List<T, R>(pub, &T::MQTT_Publish, &R::Topic, nullptr, Publish_Columns(),
                              Rules({2352, 2353, 2354, 2355, 2356, 2374, 2377, 2378, true})),
             Table_List<T, R>(sub, &T::MQTT_Subscribe, &R::Topic, nullptr, Subscribe_Columns(),
                              Rules({2357, 2358, 2359, 2360, 2361, 2375, 2379, 2380, false}))},
            {}};
}

}  // namespace

MQTT_Set_Topic_Table::MQTT_Set_Topic_Table() : MQTT_Publish(MQTT_Rows), MQTT_Subscribe(MQTT_Rows) {}

const MQTT_Set_Topic_Decl& MQTT_Set_Topic_File() {
    static const MQTT_Set_Topic_Decl f = Build();
    return f;
}

const Declared_Table<MQTT_Set_Topic_Table, MQTT_Topic_Row>& MQTT_Set_Topic_Table_Access() {
    static const Declared_Table<T, R> t(MQTT_Set_Topic_File(),
                                        {"FMQTT_Set_Topic", 2300, 2301, 2302, 1100, 337});
    return t;
}

bool Error_In_Topic_Template(std::string_view Str) {
    return std::count(Str.begin(), Str.end(), '$') % 2 != 0;
}

std::vector<Topic_Keyword> Topic_Keywords(int working_mode, bool topic_template, int pub_sub) {
    std::vector<Topic_Keyword> k;
    if (working_mode != MQTT_Working_Mode || !topic_template) return k;
    k.push_back({"$VALUE$", 2412});  // "Modbus Values of Registers/Status"
    if (pub_sub == 0) {
        k.push_back({"$DESC$", 2414});  // "Modbus Description"
        k.push_back({"$TIME$", 2415});  // "Modbus Timestamp of Frame"
    }
    return k;
}

}  // namespace ks
