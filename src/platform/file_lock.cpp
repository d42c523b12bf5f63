#include "platform/file_lock.h"

#include <cerrno>
#include <cstring>

#include "core/text_util.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ks {

#ifdef _WIN32

namespace {

// Opens the file at `path` (made when missing) and locks it, waiting for it
// or not: the handle, or null with `busy` (another has it) or `error`.
void* Lock_File(const std::string& path, bool wait, bool& busy, std::string& error) {
    const HANDLE h = CreateFileW(To_Path(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = "cannot open " + path + " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    OVERLAPPED o{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY), 0, 1, 0, &o)) {
        const DWORD e = GetLastError();
        busy = !wait && (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING);
        if (!busy) error = "cannot lock " + path + " (error " + std::to_string(e) + ")";
        CloseHandle(h);
        return nullptr;
    }
    return h;
}

void Unlock_File(void* handle) {
    if (!handle) return;
    OVERLAPPED o{};
    UnlockFileEx(static_cast<HANDLE>(handle), 0, 1, 0, &o);
    CloseHandle(static_cast<HANDLE>(handle));
}

}  // namespace

File_Lock::File_Lock(const std::string& path, bool folder, Wait wait) {
    // A folder handle takes no byte-range lock: a lock file beside the saved
    // files stands for the folder. It stays, so no process ever locks a file
    // that another has just removed.
    const std::string file = folder ? Join_Path(path.empty() ? "." : path, ".keystrel.lock") : path;
    handle_ = Lock_File(file, wait == Wait::Yes, busy_, error_);
    held_ = handle_ != nullptr;
}

File_Lock::~File_Lock() { Unlock_File(handle_); }

bool File_In_Use(const std::string& path) {
    // A writer holds its file without sharing: opening it for deletion fails.
    const HANDLE h =
        CreateFileW(To_Path(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return true;
    CloseHandle(h);
    return false;
}

unsigned long Process_Id() { return static_cast<unsigned long>(GetCurrentProcessId()); }

void Copy_Owner(const std::string&, const std::string&) {}

#else

namespace {

// Locks `fd`, just opened on `what`, waiting for it or not: `fd`, or -1
// (closed) with `busy` (another has it) or `error`.
int Lock_Open(int fd, const std::string& what, bool wait, bool& busy, std::string& error) {
    if (fd < 0) {
        error = "cannot open " + what + ": " + std::strerror(errno);
        return -1;
    }
    while (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        if (errno == EINTR) continue;
        busy = !wait && errno == EWOULDBLOCK;
        if (!busy) error = "cannot lock " + what + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

File_Lock::File_Lock(const std::string& path, bool folder, Wait wait) {
    const std::string what = folder && path.empty() ? "." : path;
    const int fd = folder ? ::open(what.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                          : ::open(what.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    fd_ = Lock_Open(fd, what, wait == Wait::Yes, busy_, error_);
    held_ = fd_ >= 0;
}

File_Lock::~File_Lock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool File_In_Use(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

unsigned long Process_Id() { return static_cast<unsigned long>(::getpid()); }

void Copy_Owner(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) return;
    // Refused unless this process owns the file and is in its group, or is
    // root: then the new file keeps the owner this process gives it.
    (void)!::chown(to.c_str(), st.st_uid, st.st_gid);
}

#endif

}  // namespace ks
