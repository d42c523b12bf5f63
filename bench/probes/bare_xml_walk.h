#pragma once
// What the bare baselines do with the project's XML files: parse each with
// pugixml and walk every attribute of every row, nothing more.
#include <cstddef>
#include <optional>

#include <pugixml.hpp>

// The number of non-empty attributes, or nothing when a file does not parse.
inline std::optional<size_t> Walk_Xml_Files(int count, char** paths) {
    size_t attributes = 0;
    for (int i = 0; i < count; ++i) {
        pugi::xml_document doc;
        if (!doc.load_file(paths[i])) return std::nullopt;
        for (pugi::xml_node n : doc.first_child().children())
            for (pugi::xml_node r : n.children())
                for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute())
                    attributes += a.value()[0] != 0;
    }
    return attributes;
}
