// Tells a test script run beside Wine what the program shows, so that the
// script can click where a person would:
//   win_probe list         every visible top-level window of Qt's classes:
//                          title, then its frame and client rectangles
//                          (left top right bottom, screen pixels), a tab apart
//   win_probe close-box T  a point on the close box of the window titled T
// Texts are written in UTF-8.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring Title(HWND w) {
    wchar_t buf[512] = {};
    GetWindowTextW(w, buf, 512);
    return buf;
}

bool Is_Qt_Window(HWND w) {
    wchar_t cls[256] = {};
    GetClassNameW(w, cls, 256);
    return IsWindowVisible(w) && std::wcsncmp(cls, L"Qt", 2) == 0;
}

BOOL CALLBACK List_One(HWND w, LPARAM) {
    if (!Is_Qt_Window(w)) return TRUE;
    RECT frame{}, client{};
    GetWindowRect(w, &frame);
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    std::printf("%s\t%ld %ld %ld %ld\t%ld %ld %ld %ld\n", Utf8(Title(w)).c_str(), frame.left, frame.top,
                frame.right, frame.bottom, origin.x, origin.y, origin.x + client.right,
                origin.y + client.bottom);
    return TRUE;
}

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK Find_One(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<Search*>(p);
    if (Is_Qt_Window(w) && Title(w) == s->title) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc >= 2 && std::wcscmp(argv[1], L"list") == 0) {
        EnumWindows(List_One, 0);
        return 0;
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"close-box") == 0) {
        Search s{argv[2]};
        EnumWindows(Find_One, reinterpret_cast<LPARAM>(&s));
        if (!s.found) return 2;
        // Asks the window itself where its close box is, along its caption.
        RECT r{};
        GetWindowRect(s.found, &r);
        for (int y = r.top + 2; y < r.top + 40; y += 2) {
            for (int x = r.right - 2; x > r.right - 80; x -= 2) {
                const LRESULT hit = SendMessageW(s.found, WM_NCHITTEST, 0, MAKELPARAM(x, y));
                if (hit == HTCLOSE) {
                    std::printf("%d %d\n", x, y);
                    return 0;
                }
            }
        }
        return 3;
    }
    std::fprintf(stderr, "usage: win_probe list | close-box TITLE\n");
    return 1;
}
