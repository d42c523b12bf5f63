// The least work reading an export needs: the whole file into memory once,
// its lines counted so the read cannot be left out.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    std::printf("%zu bytes, %zu lines\n", text.size(), lines);
    return in.bad() ? 1 : 0;
}
