// Baseline for the command-line benchmark: reads and parses the given XML
// files with pugixml and walks every attribute, nothing more.
#include <cstdio>

#include "bare_xml_walk.h"

int main(int argc, char** argv) {
    const std::optional<size_t> attributes = Walk_Xml_Files(argc - 1, argv + 1);
    if (!attributes) return 1;
    std::printf("%zu\n", *attributes);
    return 0;
}
