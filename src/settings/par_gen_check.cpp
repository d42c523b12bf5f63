#include <string>
#include <vector>

#include "core/text_util.h"
#include "settings/par_gen.h"
#include "tables/conversions.h"

namespace ks {
namespace {

enum class When { Always, Dns, Gateway };

struct Byte_Rule {
    When when;
    std::string ParGenSettings::*field;
    int text;
};

using P = ParGenSettings;
// In the order the rules run; the first failure ends the check.
constexpr Byte_Rule kByteRules[] = {
    // "Error Primary DNS!! DNS 1 must...", "Error Primary DNS!! DNS 2 must..."
    {When::Dns, &P::Eth_Conn_Primary_DNS1, 948},
    {When::Dns, &P::Eth_Conn_Primary_DNS2, 949},
    // "Error Primary DNS!! DNS 3 must...", "Error Primary DNS!! DNS 4 must..."
    {When::Dns, &P::Eth_Conn_Primary_DNS3, 950},
    {When::Dns, &P::Eth_Conn_Primary_DNS4, 951},
    // "Error Secondary DNS!! DNS 1 mus...", "Error Secondary DNS!! DNS 2 mus..."
    {When::Dns, &P::Eth_Conn_Secondary_DNS1, 952},
    {When::Dns, &P::Eth_Conn_Secondary_DNS2, 953},
    // "Error Secondary DNS!! DNS 3 mus...", "Error Secondary DNS!! DNS 4 mus..."
    {When::Dns, &P::Eth_Conn_Secondary_DNS3, 954},
    {When::Dns, &P::Eth_Conn_Secondary_DNS4, 955},
    // "Error S7comm!! IP Address 1 mus...", "Error S7comm!! IP Address 2 mus..."
    {When::Always, &P::S7_Protocol_IP1, 451},
    {When::Always, &P::S7_Protocol_IP2, 452},
    // "Error S7comm!! IP Address 3 mus...", "Error S7comm!! IP Address 4 mus..."
    {When::Always, &P::S7_Protocol_IP3, 453},
    {When::Always, &P::S7_Protocol_IP4, 454},
    // "Error S7comm!! SubNet Mask 1 mu...", "Error S7comm!! SubNet Mask 2 mu..."
    {When::Always, &P::S7_Protocol_SM1, 455},
    {When::Always, &P::S7_Protocol_SM2, 456},
    // "Error S7comm!! SubNet Mask 3 mu...", "Error S7comm!! SubNet Mask 4 mu..."
    {When::Always, &P::S7_Protocol_SM3, 457},
    {When::Always, &P::S7_Protocol_SM4, 458},
    // "Error S7comm!! GATEWAY IP 1 mus...", "Error S7comm!! GATEWAY IP 2 mus..."
    {When::Gateway, &P::S7_Protocol_GAT1, 459},
    {When::Gateway, &P::S7_Protocol_GAT2, 460},
    // "Error S7comm!! GATEWAY IP 3 mus...", "Error S7comm!! GATEWAY IP 4 mus..."
    {When::Gateway, &P::S7_Protocol_GAT3, 461},
    {When::Gateway, &P::S7_Protocol_GAT4, 462},
};

constexpr int kKnxIdText = 632;  // "Error KNX!! ID Device must be a..."

bool Applies(When w, const ParGenSettings& s) {
    switch (w) {
        case When::Dns:
            return s.Eth_Conn_Enable_DNS;
        case When::Gateway:
            return s.S7_Protocol_EN_GAT;
        case When::Always:
            break;
    }
    return true;
}

}  // namespace

std::vector<int> ParGen_Check_Texts() {
    std::vector<int> texts;
    for (const Byte_Rule& r : kByteRules) texts.push_back(r.text);
    texts.push_back(kKnxIdText);
    return texts;
}

int Controllo_Dati(const ParGenSettings& s) {
    for (const Byte_Rule& r : kByteRules) {
        if (!Applies(r.when, s)) continue;
        const int32_t v = Int_Value(s.*r.field, -1);
        if (v < 0 || v > 255) return r.text;
    }
    // Blanks around the address are forgiven for the check only; the file
    // keeps the text as typed.
    if (!Check_KNX_Address(Trim(s.KNX_ID_DEV), /*group_mode=*/false, /*zero_allowed=*/false))
        return kKnxIdText;
    return ParGen_Valid;
}

}  // namespace ks
