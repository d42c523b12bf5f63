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

Folder_Lock::Folder_Lock(const std::string& folder) {
    // A folder handle takes no byte-range lock: a lock file beside the saved
    // files stands for the folder. It stays, so no process ever locks a file
    // that another has just removed.
    const std::string path = Join_Path(folder.empty() ? "." : folder, ".keystrel.lock");
    const HANDLE h = CreateFileW(To_Path(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error_ = "cannot open " + path + " (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    OVERLAPPED o{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &o)) {
        error_ = "cannot lock " + path + " (error " + std::to_string(GetLastError()) + ")";
        CloseHandle(h);
        return;
    }
    handle_ = h;
    held_ = true;
}

Folder_Lock::~Folder_Lock() {
    if (!handle_) return;
    OVERLAPPED o{};
    UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &o);
    CloseHandle(static_cast<HANDLE>(handle_));
}

Hold_Lock::Hold_Lock(const std::string& path) {
    const HANDLE h = CreateFileW(To_Path(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error_ = "cannot open " + path + " (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    OVERLAPPED o{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o)) {
        const DWORD e = GetLastError();
        busy_ = e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING;
        if (!busy_) error_ = "cannot lock " + path + " (error " + std::to_string(e) + ")";
        CloseHandle(h);
        return;
    }
    handle_ = h;
    held_ = true;
}

Hold_Lock::~Hold_Lock() {
    if (!handle_) return;
    OVERLAPPED o{};
    UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &o);
    CloseHandle(static_cast<HANDLE>(handle_));
}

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

Folder_Lock::Folder_Lock(const std::string& folder) {
    const std::string dir = folder.empty() ? "." : folder;
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = "cannot open " + dir + ": " + std::strerror(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        error_ = "cannot lock " + dir + ": " + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    held_ = true;
}

Folder_Lock::~Folder_Lock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

Hold_Lock::Hold_Lock(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0) {
        error_ = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        busy_ = errno == EWOULDBLOCK;
        if (!busy_) error_ = "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return;
    }
    held_ = true;
}

Hold_Lock::~Hold_Lock() {
    if (fd_ >= 0) ::close(fd_);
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
