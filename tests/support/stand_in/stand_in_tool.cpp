// A stand-in for the external tools the program starts (the update tool):
// one small program on every platform, so that the Windows way of starting a
// program is tested as much as the POSIX one. What it does comes from
// stand_in.txt beside it, one step a line; file names are in UTF-8, those it
// writes lie beside it, those it reads are taken from its working folder:
//   cwd FILE             writes its working folder (canonical) to FILE
//   args FILE            writes each argument it was given, one a line
//   pid FILE             writes its process id to FILE
//   append FILE TEXT     appends TEXT and a line end to FILE
//   copy FROM TO         copies FROM to TO
//   sleep MS             waits MS milliseconds
//   wait-for FILE MS     waits until FILE appears beside it, at most MS
//   exit CODE            ends with CODE (without it: 0)
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>  // after windows.h, which it needs
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

fs::path From_Utf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

std::string To_Utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

#ifdef _WIN32
std::string Utf8_Of(const wchar_t* w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    return s;
}
#endif

// Its own folder and arguments, whatever the code page (the narrow argv of
// Windows loses letters outside it).
fs::path Own_Folder(char** argv) {
#ifdef _WIN32
    (void)argv;
    std::wstring buf(32768, L'\0');
    buf.resize(GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size())));
    return fs::path(buf).parent_path();
#else
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::absolute(argv[0]) : self).parent_path();
#endif
}

std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> args;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int n = 0;
    wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
    for (int i = 1; i < n; ++i) args.push_back(Utf8_Of(w[i]));
    LocalFree(w);
#else
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
#endif
    return args;
}

void Append(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path own = Own_Folder(argv);
    std::ifstream steps(own / "stand_in.txt", std::ios::binary);
    std::string line;
    while (std::getline(steps, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string step, a, b;
        in >> step >> a;
        std::getline(in >> std::ws, b);
        if (step == "cwd") {
            std::ofstream(own / From_Utf8(a), std::ios::binary)
                << To_Utf8(fs::canonical(fs::current_path())) << '\n';
        } else if (step == "args") {
            std::ofstream out(own / From_Utf8(a), std::ios::binary);
            for (const std::string& arg : Arguments(argc, argv)) out << arg << '\n';
        } else if (step == "pid") {
#ifdef _WIN32
            std::ofstream(own / From_Utf8(a), std::ios::binary) << GetCurrentProcessId() << '\n';
#else
            std::ofstream(own / From_Utf8(a), std::ios::binary) << getpid() << '\n';
#endif
        } else if (step == "append") {
            Append(own / From_Utf8(a), b + "\n");
        } else if (step == "copy") {
            std::error_code ec;
            fs::copy_file(From_Utf8(a), own / From_Utf8(b), fs::copy_options::overwrite_existing, ec);
        } else if (step == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(a)));
        } else if (step == "wait-for") {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::stoi(b));
            while (!fs::exists(own / From_Utf8(a)) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else if (step == "exit") {
            return std::stoi(a);
        }
    }
    return 0;
}
