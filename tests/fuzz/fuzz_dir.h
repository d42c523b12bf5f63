#pragma once
// A folder of the fuzzer's own for the files it writes, removed when the
// fuzzer ends.
#include <filesystem>
#include <random>
#include <string>

namespace ks::test {

struct FuzzDir {
    std::filesystem::path path;
    explicit FuzzDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("keystrel-" + name + "-fuzz-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path);
    }
    ~FuzzDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The one folder of this fuzzer, made on the first call.
inline const std::filesystem::path& Fuzz_Dir(const std::string& name) {
    static const FuzzDir d(name);
    return d.path;
}

}  // namespace ks::test
