// Baseline for the compile benchmark, the floor of what compile must do:
// the bare parse of the three files, then the least durable replacement of
// the two bank files - each written to a temporary file and synced, both
// renamed over the old ones, the folder synced once.
//
//   bare_compile_floor BIN_DIR PARGEN KNX_SETACCESS S7_PROTOCOL
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bare_xml_walk.h"

namespace {

bool Write_Synced(const std::string& path, const std::vector<unsigned char>& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool ok =
        ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bare_compile_floor BIN_DIR PARGEN KNX_SETACCESS S7_PROTOCOL\n");
        return 2;
    }
    const std::optional<size_t> attributes = Walk_Xml_Files(3, argv + 2);
    if (!attributes) return 1;
    // The banks' sizes as compile writes them; their bytes stand for the
    // image built from what was read.
    const std::string bin = argv[1];
    const std::vector<unsigned char> bank1(2048, static_cast<unsigned char>(*attributes)),
        bank2(53248, static_cast<unsigned char>(*attributes >> 8));
    const std::string tmp1 = bin + "/.bank1.bin.floor", tmp2 = bin + "/.bank2.bin.floor";
    if (!Write_Synced(tmp1, bank1) || !Write_Synced(tmp2, bank2)) return 1;
    if (std::rename(tmp1.c_str(), (bin + "/bank1.bin").c_str()) != 0 ||
        std::rename(tmp2.c_str(), (bin + "/bank2.bin").c_str()) != 0)
        return 1;
    const int dir = ::open(bin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) return 1;
    ::close(dir);
    return 0;
}
