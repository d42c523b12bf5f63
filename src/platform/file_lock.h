#pragma once
// Locks and file details that differ between systems: a lock on a folder's
// files while one process reads, changes and saves one of them (so two
// updates of one file at once both land), whether another process still has
// a file open for writing, and the owner a replaced file keeps.
#include <string>

namespace ks {

// A lock that the processes saving into one folder take in turn: flock on
// the folder itself where the system allows it, else LockFileEx on a small
// lock file in it. Held from construction (waiting for it) until
// destruction; Held() is false, and `error` says why, when it could not be
// taken (the saves then run as they would without it).
class Folder_Lock {
public:
    explicit Folder_Lock(const std::string& folder);
    ~Folder_Lock();
    Folder_Lock(const Folder_Lock&) = delete;
    Folder_Lock& operator=(const Folder_Lock&) = delete;

    bool Held() const { return held_; }
    const std::string& Error() const { return error_; }

private:
    bool held_ = false;
    std::string error_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// A lock a process keeps on a thing for as long as it has it (a project it
// has open): an exclusive lock on the file `path`, made when missing, taken
// without waiting. Busy() when another process (or another Hold_Lock of
// this one) has it; Held() false and Busy() false, with `Error`, when the
// file cannot be made or locked at all. Ends with the object or the process.
class Hold_Lock {
public:
    explicit Hold_Lock(const std::string& path);
    ~Hold_Lock();
    Hold_Lock(const Hold_Lock&) = delete;
    Hold_Lock& operator=(const Hold_Lock&) = delete;

    bool Held() const { return held_; }
    bool Busy() const { return busy_; }
    const std::string& Error() const { return error_; }

private:
    bool held_ = false;
    bool busy_ = false;
    std::string error_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// Whether a process is writing `path` now: it holds the file open under an
// exclusive lock (POSIX: flock; Windows: the file cannot be opened without
// sharing). A file that cannot be looked at counts as in use.
bool File_In_Use(const std::string& path);

// This process's number, for names no other process makes at the same time.
unsigned long Process_Id();

// Gives `to` the owner and group of `from` where this process may set them
// (a save by the owner or by root keeps them); elsewhere nothing happens.
void Copy_Owner(const std::string& from, const std::string& to);

}  // namespace ks
