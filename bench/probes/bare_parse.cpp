// Baseline for the command-line benchmark: reads and parses the given XML
// files with pugixml and walks every attribute, nothing more.
#include <cstdio>

#include <pugixml.hpp>

int main(int argc, char** argv) {
    size_t attributes = 0;
    for (int i = 1; i < argc; ++i) {
        pugi::xml_document doc;
        if (!doc.load_file(argv[i])) return 1;
        for (pugi::xml_node n : doc.first_child().children())
            for (pugi::xml_node r : n.children())
                for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute()) attributes += a.value()[0] != 0;
    }
    std::printf("%zu\n", attributes);
    return 0;
}
