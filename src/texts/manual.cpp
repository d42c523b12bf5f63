#include "texts/manual.h"

#include <array>

#include "core/text_util.h"

namespace ks {

namespace {

// One row per window that is not a table editor (a table editor's place
// is in its declaration's look): a new window adds its row here, its
// section (with the id below) to its chapter in docs/manual/, and its
// picture to tests/support/pictures/take_pictures.cpp. The sibling models'
// sub-dialogs share their editors' section: this model never shows them.
constexpr std::array kTopics = {
    Help_Topic{"FKeystrelFirmWare", {"getting-started", "main-window", "pictures/main-window.png"}},
    Help_Topic{"FNew_Project", {"getting-started", "new-configuration", "pictures/new-configuration.png"}},
    Help_Topic{"FOpenConf", {"getting-started", "open-configuration", "pictures/open-configuration.png"}},
    Help_Topic{"FParGen", {"communication", "communication-dialog", "pictures/communication.png"}},
    Help_Topic{"FCheck_Online", {"s7-table", "s7-online-check", "pictures/s7-online-check.png"}},
    Help_Topic{"FKNX_Monitor", {"knx-table", "knx-bus-monitor", "pictures/knx-monitor.png"}},
    Help_Topic{"FKNX_Rule_Check", {"knx-table", "knx-rule-check", "pictures/knx-rule-check.png"}},
    Help_Topic{"FEts_Import", {"spreadsheets", "ets-import", nullptr}},
    Help_Topic{"FData_Map", {"data-map", "data-map-window", "pictures/data-map.png"}},
    Help_Topic{"FBoot", {"update", "update-dialog", "pictures/update.png"}},
    Help_Topic{"FReport", {"report", "report-dialog", nullptr}},
    Help_Topic{"FSoftOptions", {"options", "options-dialog", "pictures/options.png"}},
    Help_Topic{"FAbout", {"options", "information-box", "pictures/information.png"}},
    Help_Topic{"FTopicTemplate", Sibling_Model_Help},
    Help_Topic{"FBACnet_Eng_Unit", Sibling_Model_Help},
};

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void Append_Encoded(std::string& out, std::string_view text, std::string_view also_kept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c) || also_kept.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

std::span<const Help_Topic> Non_Table_Help_Topics() { return kTopics; }

const Help_Place* Find_Help_Place(std::string_view window) {
    for (const Help_Topic& t : kTopics)
        if (window == t.window) return &t.place;
    return nullptr;
}

std::string Column_Section(std::string_view attribute) { return "column-" + std::string(attribute); }

std::string Manual_Page_Path(const std::string& program_dir, const std::string& language,
                             std::string_view page) {
    const std::string manual = Join_Path(program_dir, Manual_Folder);
    const std::string file = std::string(page) + ".html";
    if (!language.empty() && language != "English") {
        std::string translated = Join_Path(Join_Path(manual, language), file);
        if (Is_File(translated)) return translated;
    }
    return Join_Path(manual, file);
}

std::string File_Url(std::string_view path, std::string_view fragment) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    std::string url = "file://";
    // A Windows path (C:/...) gets the root slash of the URL's path.
    if (p.empty() || p.front() != '/') url += '/';
    Append_Encoded(url, p, "/:");
    if (!fragment.empty()) {
        url += '#';
        Append_Encoded(url, fragment, "");
    }
    return url;
}

}  // namespace ks
