// The least work an import refusal by size needs: look at a file's size,
// compare it with a limit and say so, without reading it.
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::error_code ec;
    const auto size = std::filesystem::file_size(argv[1], ec);
    if (ec) return 2;
    const bool too_large = size > (std::uintmax_t{64} << 20);
    std::fprintf(stderr, "%s: %ju bytes%s\n", argv[1], size, too_large ? ", refused" : "");
    return too_large ? 1 : 0;
}
