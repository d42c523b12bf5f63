#pragma once
// Writes recovery files on a thread of its own, so that the user-interface
// thread only takes a copy of a dialog's state and typing never waits for
// the disk. The newest state wins: one still waiting is replaced by the next.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "session/recovery.h"

namespace ks {

class Recovery_Writer {
public:
    Recovery_Writer() = default;
    // Drops a state still waiting and finishes the write in progress.
    ~Recovery_Writer();
    Recovery_Writer(const Recovery_Writer&) = delete;
    Recovery_Writer& operator=(const Recovery_Writer&) = delete;

    // Hands a state over to be serialised and written to `path`.
    void Post(const std::string& path, std::shared_ptr<const Recovery_State> state);
    // Drops a state still waiting and waits for the write in progress, so
    // that nothing is written after it returns.
    void Cancel();
    // Cancel, then writes `state` on the caller's thread (the session ends:
    // there is no time to hand it over). None, or why not.
    std::vector<Problem> Write_Now(const std::string& path, const Recovery_State& state);
    // Cancel, then removes the file.
    void Remove(const std::string& path);
    // Waits until nothing waits and nothing is being written (tests).
    void Wait_Idle();

    // Why the last write failed; none after a success.
    std::vector<Problem> Last_Problems() const;
    // How many writes ended, successful or not.
    int Writes() const;

private:
    void Run();

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::thread thread_;
    std::string path_;
    std::shared_ptr<const Recovery_State> pending_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<Problem> problems_;
    int writes_ = 0;
};

}  // namespace ks
