#pragma once
// The MQTT topics of a converter of the family (MQTT_Set_Topic.xml): the
// topics it publishes and those it subscribes to, each with a template that
// shapes the message text around the value.
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One topic of either list. The publish list has no Port or EthType, the
// subscribe list no OnChange, OnCMD, OnTimer, Time or Channel. OnCMD,
// Channel, Swap and SwapWord are held by the grid only, never by the file.
struct MQTT_Topic_Row {
    std::string Topic;
    std::string Retained;
    std::string QoS;
    std::string DataType;
    std::string Dimension;
    std::string Position;
    std::string IPAddress;
    std::string Port;
    std::string EthType;
    std::string InputTemplate;
    std::string Template;
    std::string OnChange;
    std::string OnCMD;
    std::string OnTimer;
    std::string Time;
    std::string Channel;
    std::string Swap;
    std::string SwapWord;
    std::string Mnemonic;

    bool operator==(const MQTT_Topic_Row&) const = default;
};

inline constexpr int MQTT_Rows = 1024;  // each list
// The internal data array behind Position.
inline constexpr int MQTT_Byte_IN = 1500;
inline constexpr int MQTT_Byte_OUT = 1500;
// The one working mode this build knows: the columns it shows are the
// declaration's columns that are not hidden.
inline constexpr int MQTT_Working_Mode = 1;

struct MQTT_Set_Topic_Table {
    MQTT_Set_Topic_Table();
    std::vector<MQTT_Topic_Row> MQTT_Publish;
    std::vector<MQTT_Topic_Row> MQTT_Subscribe;
    bool operator==(const MQTT_Set_Topic_Table&) const = default;
};

// The file: root MQTT_Set_Topic, the lists MQTT_Publish (13 attributes) and
// MQTT_Subscribe (12). Topic, Retained, QoS and Mnemonic are required; a
// missing OnChange or OnTimer reads as "N", any other as empty. Hidden
// columns are saved too. An empty Topic ends a list. The checks of hidden
// columns are skipped.
using MQTT_Set_Topic_Decl = Table_File<MQTT_Set_Topic_Table, MQTT_Topic_Row>;
inline constexpr const char* MQTT_Set_Topic_File_Name = Project_File_Name(Project_File_Id::MQTT_Set_Topic);
const MQTT_Set_Topic_Decl& MQTT_Set_Topic_File();
const Declared_Table<MQTT_Set_Topic_Table, MQTT_Topic_Row>& MQTT_Set_Topic_Table_Access();

// Whether a template holds an odd number of "$" (keywords stand between
// two "$").
bool Error_In_Topic_Template(std::string_view Str);

// One keyword a template may hold and the text describing it.
struct Topic_Keyword {
    const char* keyword;
    int text;
};
// The keywords the template dialog lists (Laod_Keywords) for a working mode: `topic_template`
// for a template cell, `pub_sub` 0 publishing, 1 subscribing. Empty when
// the mode offers none.
std::vector<Topic_Keyword> Topic_Keywords(int working_mode, bool topic_template, int pub_sub);

}  // namespace ks
