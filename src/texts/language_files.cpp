/*
 * Lists the language files of a folder, turns a file name into its language, and maps a language
 * to its native name and code through a fixed table. Language_Files gives the names that
 * Language_Of_File shortens. Find_Language serves both lookups, so each one matches the same way.
 */
#include "texts/language_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/text_util.h"

namespace ks {

namespace fs = std::filesystem;

std::vector<std::string> Language_Files(const std::string& language_dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms let a missing or unreadable folder give an empty list instead of
    // throwing.
    fs::directory_iterator it(To_Path(language_dir), ec);
    if (ec) return names;
    for (const fs::directory_entry& e : it) {
        std::error_code fec;
        // An entry whose type cannot be read is skipped, like a folder.
        if (!e.is_regular_file(fec) || fec) continue;
        const std::string name = From_Path(e.path().filename());
        // The extension test is exact, so "German.LNG" is not listed.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lng") != 0) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = Upper_Ascii(a), ub = Upper_Ascii(b);
        // Names equal apart from case fall back to byte order, so the order is fixed: "German.lng"
        // comes before "german.lng".
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

std::string Language_Of_File(const std::string& file_name) {
    // The extension is not checked: any name of four or more characters loses its last four, and a
    // shorter one gives empty.
    return file_name.size() >= 4 ? file_name.substr(0, file_name.size() - 4) : std::string();
}

namespace {

struct Known_Language {
    const char* file_name;  // the English name its language file carries
    const char* code;
    const char* native;
};

// The languages a language file is likely to be made for.
constexpr Known_Language Known_Languages[] = {
    {"English", "en", "English"},
    {"German", "de", "Deutsch"},
    {"Italian", "it", "Italiano"},
    {"French", "fr", "Fran\u00e7ais"},
    {"Spanish", "es", "Espa\u00f1ol"},
    {"Dutch", "nl", "Nederlands"},
    {"Polish", "pl", "Polski"},
    {"Czech", "cs", "\u010ce\u0161tina"},
    {"Portuguese", "pt", "Portugu\u00eas"},
};

const Known_Language* Find_Language(const std::string& language) {
    const std::string key = Upper_Ascii(language);
    for (const Known_Language& k : Known_Languages)
        if (Upper_Ascii(k.file_name) == key || Upper_Ascii(k.native) == key) return &k;
    return nullptr;
}

}  // namespace

std::string Native_Language_Name(const std::string& language) {
    const Known_Language* k = Find_Language(language);
    // An unknown language comes back as given.
    return k ? k->native : language;
}

std::string Language_Code(const std::string& language) {
    const Known_Language* k = Find_Language(language);
    return k ? k->code : std::string();
}

}  // namespace ks
