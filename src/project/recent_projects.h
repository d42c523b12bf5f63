#pragma once
// The projects opened last, newest first, kept across runs in a small file
// of the program's own beside Keystrel.xml (whose contents stay as they
// are). Open Configuration lists them first.
#include <string>
#include <vector>

#include "core/problem.h"

namespace ks {

class Recent_Projects {
public:
    static constexpr const char* File_Name = "Keystrel_Recent.txt";
    static constexpr size_t Kept = 8;

    // The names in the file at `path`, newest first; a missing or foreign
    // file gives none.
    static std::vector<std::string> Read(const std::string& path);
    // Puts `name` first (once) and writes the file (atomically); what
    // stopped it, else none.
    static std::vector<Problem> Note(const std::string& path, const std::string& name);
    // `names` (the project folders) with the recent ones first, newest
    // first, then the others in their order; recent names no longer among
    // `names` are left out. `recent_count` receives how many lead.
    static std::vector<std::string> Order(const std::vector<std::string>& names,
                                          const std::vector<std::string>& recent, size_t& recent_count);
};

}  // namespace ks
