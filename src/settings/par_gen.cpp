#include "settings/par_gen.h"

#include <pugixml.hpp>

#include "core/text_util.h"
#include "formats/xml_util.h"
#include "platform/safe_save.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

// The 27 elements of the file in the order they are written. Exactly one of
// `text` and `flag` is set, except for KNX_TYPE (neither).
struct Element {
    const char* name;
    std::string ParGenSettings::*text;
    bool ParGenSettings::*flag;
};

using P = ParGenSettings;
constexpr Element kElements[] = {
    {"S7_Protocol_IP1", &P::S7_Protocol_IP1, nullptr},
    {"S7_Protocol_IP2", &P::S7_Protocol_IP2, nullptr},
    {"S7_Protocol_IP3", &P::S7_Protocol_IP3, nullptr},
    {"S7_Protocol_IP4", &P::S7_Protocol_IP4, nullptr},
    {"S7_Protocol_SM1", &P::S7_Protocol_SM1, nullptr},
    {"S7_Protocol_SM2", &P::S7_Protocol_SM2, nullptr},
    {"S7_Protocol_SM3", &P::S7_Protocol_SM3, nullptr},
    {"S7_Protocol_SM4", &P::S7_Protocol_SM4, nullptr},
    {"S7_Protocol_GAT1", &P::S7_Protocol_GAT1, nullptr},
    {"S7_Protocol_GAT2", &P::S7_Protocol_GAT2, nullptr},
    {"S7_Protocol_GAT3", &P::S7_Protocol_GAT3, nullptr},
    {"S7_Protocol_GAT4", &P::S7_Protocol_GAT4, nullptr},
    {"S7_Protocol_EN_GAT", nullptr, &P::S7_Protocol_EN_GAT},
    {"Eth_Conn_Device_Name", &P::Eth_Conn_Device_Name, nullptr},
    {"Eth_Conn_DHCP_Cable", nullptr, &P::Eth_Conn_DHCP_Cable},
    {"Eth_Conn_DHCP_WiFi", nullptr, &P::Eth_Conn_DHCP_WiFi},
    {"Eth_Conn_Enable_DNS", nullptr, &P::Eth_Conn_Enable_DNS},
    {"Eth_Conn_Primary_DNS1", &P::Eth_Conn_Primary_DNS1, nullptr},
    {"Eth_Conn_Primary_DNS2", &P::Eth_Conn_Primary_DNS2, nullptr},
    {"Eth_Conn_Primary_DNS3", &P::Eth_Conn_Primary_DNS3, nullptr},
    {"Eth_Conn_Primary_DNS4", &P::Eth_Conn_Primary_DNS4, nullptr},
    {"Eth_Conn_Secondary_DNS1", &P::Eth_Conn_Secondary_DNS1, nullptr},
    {"Eth_Conn_Secondary_DNS2", &P::Eth_Conn_Secondary_DNS2, nullptr},
    {"Eth_Conn_Secondary_DNS3", &P::Eth_Conn_Secondary_DNS3, nullptr},
    {"Eth_Conn_Secondary_DNS4", &P::Eth_Conn_Secondary_DNS4, nullptr},
    {"KNX_TYPE", nullptr, nullptr},
    {"KNX_ID_DEV", &P::KNX_ID_DEV, nullptr},
};

}  // namespace

// The text of an element that holds plain text only (character data, any
// number of pieces, or nothing); empty when it holds anything else.
static std::optional<std::string> Plain_Text(pugi::xml_node e) {
    std::string text;
    for (pugi::xml_node c : e.children()) {
        if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) return std::nullopt;
        text += c.value();
    }
    return text;
}

std::optional<std::string> ParGen_Element_Text(pugi::xml_node root, const char* name) {
    const pugi::xml_node e = root.child(name);
    if (!e) return std::nullopt;
    return Plain_Text(e);
}

namespace {

// Element text is kept as typed: blank-only texts survive and no line-end
// translation changes a carriage return.
unsigned int ParGen_Parse_Options() { return (Parse_Options() | pugi::parse_ws_pcdata) & ~pugi::parse_eol; }

// Parses the file's contents; nothing, or why they are not a settings file.
// The text is copied: the parser works in place, and the document keeps it.
std::optional<Problem> Parse_ParGen(pugi::xml_document& doc, std::string& text, std::string_view xml) {
    text.assign(xml);
    std::optional<Problem> p = Parse_Project_Xml(doc, text, ParGen_Parse_Options());
    return p ? p : Root_Problem(doc);
}

}  // namespace

ParGenSettings Default_ParGen() { return ParGenSettings{}; }

ParGen_Load Load_ParGen_From_String(std::string_view xml) {
    ParGen_Load r;
    std::string text;  // lives as long as the document, which is parsed in it
    pugi::xml_document doc;
    if (std::optional<Problem> p = Parse_ParGen(doc, text, xml)) {
        r.problems.push_back(std::move(*p));
        return r;
    }
    const pugi::xml_node root = First_Node(doc);
    for (const Element& el : kElements) {
        if (el.flag == &P::Eth_Conn_DHCP_WiFi) continue;  // never read: this model has no Wi-Fi
        const auto text = ParGen_Element_Text(root, el.name);
        if (!text) continue;
        if (el.text) {
            r.settings.*el.text = *text;
        } else if (el.flag) {
            r.settings.*el.flag = *text == "1";
        } else {
            const int32_t v = Int_Value(*text, 0);
            r.settings.KNX_TYPE = (v == 0 || v == 1) ? v : 0;
        }
    }
    return r;
}

ParGen_Load Load_ParGen(const std::string& path) {
    return Load_Project_File<ParGen_Load>(path, Load_ParGen_From_String);
}

ParGen_Elements Load_ParGen_Elements(const std::string& path, const std::vector<const char*>& names) {
    ParGen_Elements r = Load_Project_File<ParGen_Elements>(path, [&names](std::string_view xml) {
        ParGen_Elements e;
        std::string text;
        pugi::xml_document doc;
        if (std::optional<Problem> p = Parse_ParGen(doc, text, xml)) {
            e.problems.push_back(std::move(*p));
            return e;
        }
        const pugi::xml_node root = First_Node(doc);
        for (const char* name : names) e.values.push_back(ParGen_Element_Text(root, name));
        return e;
    });
    r.values.resize(names.size());
    return r;
}

static pugi::xml_document Build_ParGen(const ParGenSettings& s) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    doc.append_child(pugi::node_comment).set_value("SW_VERSION = 1.001");
    for (const Element& el : kElements) {
        pugi::xml_node e = root.append_child(el.name);
        if (el.text)
            e.text().set((s.*el.text).c_str());
        else if (el.flag)
            e.text().set(s.*el.flag ? "1" : "0");
        else
            e.text().set(std::to_string(s.KNX_TYPE).c_str());
    }
    return doc;
}

std::string ParGen_To_Xml(const ParGenSettings& s) { return Xml_To_String(Build_ParGen(s)); }

std::vector<Problem> Save_ParGen(const std::string& path, const ParGenSettings& s) {
    return Message_Problems(Write_File_Atomic(path, ParGen_To_Xml(s)));
}

}  // namespace ks
