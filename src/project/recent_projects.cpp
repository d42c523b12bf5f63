/*
 * Keeps the list of recently opened projects in a file of its own: Read parses it, Note moves one
 * name to the front and rewrites the file, and Order puts the recent names ahead of the project
 * folders found on disk. The list holds at most Kept names, with no name twice and the newest
 * first.
 */
#include "project/recent_projects.h"

#include <algorithm>

#include "core/own_file.h"
#include "core/text_util.h"
#include "platform/safe_save.h"

namespace ks {

namespace {
constexpr std::string_view kFirstLine = "Keystrel recent projects 1";
}  // namespace

std::vector<std::string> Recent_Projects::Read(const std::string& path) {
    std::vector<std::string> names;
    const std::optional<std::string> text = Read_File(path);
    // Own_File_Lines is given kFirstLine; when it gives nothing, as for a missing or foreign file,
    // the list is empty.
    const std::optional<std::vector<std::string_view>> lines =
        text ? Own_File_Lines(*text, kFirstLine) : std::nullopt;
    if (!lines) return names;
    // Keeps the first of any duplicates and stops adding once Kept names are held, so a file that
    // was edited by hand still gives a short list with no name twice.
    for (const std::string_view line : *lines)
        if (names.size() < Kept && std::find(names.begin(), names.end(), line) == names.end())
            names.emplace_back(line);
    return names;
}

std::vector<Problem> Recent_Projects::Note(const std::string& path, const std::string& name) {
    std::vector<std::string> names = Read(path);
    // Removing the name first means it appears once, at the front; the oldest name falls off the
    // end once there are more than Kept.
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    names.insert(names.begin(), name);
    if (names.size() > Kept) names.resize(Kept);
    std::string text = std::string(kFirstLine) + "\n";
    for (const std::string& n : names) text += n + "\n";
    return Message_Problems(Write_File_Atomic(path, text));
}

std::vector<std::string> Recent_Projects::Order(const std::vector<std::string>& names,
                                                const std::vector<std::string>& recent,
                                                size_t& recent_count) {
    std::vector<std::string> out;
    // For example, with names {A, B, C} and recent {C, X, A}, X is dropped and the output starts
    // {C, A}, so recent_count is 2.
    for (const std::string& r : recent)
        if (std::find(names.begin(), names.end(), r) != names.end()) out.push_back(r);
    recent_count = out.size();
    // Only the leading recent part is searched, so that the rest follows in the order of `names`;
    // the example above ends {C, A, B}.
    for (const std::string& n : names)
        if (std::find(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(recent_count), n) ==
            out.begin() + static_cast<std::ptrdiff_t>(recent_count))
            out.push_back(n);
    return out;
}

}  // namespace ks
