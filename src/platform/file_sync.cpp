/*
 * Writes a file's bytes and forces them to the disk, and on POSIX also flushes a folder's entries.
 * Both functions report failure as text rather than by throwing: the system's message, or an empty
 * string on success. On Windows the folder flush does nothing.
 */
#include "platform/file_sync.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/text_util.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace ks {

#ifdef _WIN32

namespace {
// System messages end in CR, LF and a period, which are trimmed here. A code with no message text
// comes out as "error 5" and the like.
std::string Last_Error_Text() {
    const DWORD code = GetLastError();
    char buf[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buf,
                   sizeof buf, nullptr);
    std::string s(buf);
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == '.')) s.pop_back();
    return s.empty() ? "error " + std::to_string(code) : s;
}
}  // namespace

std::string Write_Synced_File(const std::string& path, std::string_view data) {
    // Share mode 0 means no other process can open the file while it is being written, so
    // File_In_Use's open for deletion fails and the file counts as in use.
    const HANDLE h = CreateFileW(To_Path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Last_Error_Text();
    std::string err;
    size_t done = 0;
    while (err.empty() && done < data.size()) {
        // WriteFile takes a DWORD length, so each call writes at most 1 GiB (2^30 bytes); 3 GiB of
        // data goes in three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(data.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(h, data.data() + done, chunk, &written, nullptr)) err = Last_Error_Text();
        // Bytes written before a failure still count, and the set error ends the loop.
        done += written;
    }
    if (err.empty() && !FlushFileBuffers(h)) err = Last_Error_Text();
    CloseHandle(h);
    return err;
}

void Sync_Folder(const std::string&) {}

#else

std::string Write_Synced_File(const std::string& path, std::string_view data) {
    // The 0666 mode is reduced by the process's umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    // Held until the file is complete: a save that looks for stale
    // temporary files sees this one in use (File_In_Use) and leaves it.
    (void)::flock(fd, LOCK_EX);
    std::string err;
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = std::strerror(errno);
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (err.empty() && ::fsync(fd) != 0) err = std::strerror(errno);
    // Close can report a write error that only surfaces then, so its failure is returned when
    // nothing failed earlier.
    if (::close(fd) != 0 && err.empty()) err = std::strerror(errno);
    return err;
}

void Sync_Folder(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the renames stand; only their durability is less sure
    (void)::fsync(fd);
    ::close(fd);
}

#endif

}  // namespace ks
