#pragma once
// Locks and file details that differ between systems: a lock on a folder's
// files while one process reads, changes and saves one of them (so two
// updates of one file at once both land), whether another process still has
// a file open for writing, and the owner a replaced file keeps.
#include <string>

namespace ks {

// An exclusive lock a process holds from construction until destruction
// (or its end). Held() when taken; Busy() when another process (or another
// lock of this one) has it and the lock does not wait; else, when it could
// not be taken at all, Error() says why.
class File_Lock {
public:
    ~File_Lock();
    File_Lock(const File_Lock&) = delete;
    File_Lock& operator=(const File_Lock&) = delete;

    bool Held() const { return held_; }
    bool Busy() const { return busy_; }
    const std::string& Error() const { return error_; }

protected:
    enum class Wait : bool { No, Yes };
    // `folder` true: the lock stands for the folder `path`; else for the file
    // `path`, made when missing.
    File_Lock(const std::string& path, bool folder, Wait wait);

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

// The lock that the processes saving into one folder take in turn, waiting
// for it: flock on the folder itself where the system allows it, else
// LockFileEx on a small lock file in it. When it cannot be taken, the saves
// run as they would without it.
class Folder_Lock : public File_Lock {
public:
    explicit Folder_Lock(const std::string& folder) : File_Lock(folder, true, Wait::Yes) {}
};

// The lock a process keeps on a thing for as long as it has it (a project it
// has open): the file `path`, taken without waiting.
class Hold_Lock : public File_Lock {
public:
    explicit Hold_Lock(const std::string& path) : File_Lock(path, false, Wait::No) {}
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
