/*
 * Keeps at most one waiting state behind `m_`, and a worker thread started by the first `Post`
 * takes it, writes it outside the lock while `busy_` is set, then records the problems and the
 * write count and wakes any waiters. `Post` replaces a state still waiting, along with its path.
 * `Cancel`, `Write_Now` and `Remove` wait out the write in progress first, so no background write
 * lands after theirs. The destructor stops and joins the thread.
 */
#include "session/recovery_writer.h"

#include <utility>

namespace ks {

Recovery_Writer::~Recovery_Writer() {
    {
        const std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
        // The state is dropped before waking, so the worker sees `stop_` and returns without
        // writing it; a write already under way still finishes before `join` returns.
        pending_.reset();
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Recovery_Writer::Post(const std::string& path, std::shared_ptr<const Recovery_State> state) {
    {
        const std::lock_guard<std::mutex> lock(m_);
        path_ = path;
        pending_ = std::move(state);
        // The thread starts with the first write a dialog needs.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    cv_.notify_all();
}

void Recovery_Writer::Run() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || pending_; });
        if (stop_) return;
        const std::shared_ptr<const Recovery_State> state = std::move(pending_);
        pending_.reset();
        const std::string path = path_;
        // Set before unlocking: `pending_` is already empty, so without `busy_` `Cancel` and
        // `Wait_Idle` would return while this write is still running.
        busy_ = true;
        lock.unlock();
        // Serialised and written outside the lock: a newer state can be
        // handed over meanwhile.
        std::vector<Problem> refused = Write_Recovery(path, *state);
        lock.lock();
        busy_ = false;
        problems_ = std::move(refused);
        ++writes_;
        // Wakes `Cancel`, `Wait_Idle` and `Write_Now`, which wait for `busy_` to clear.
        cv_.notify_all();
    }
}

void Recovery_Writer::Cancel() {
    std::unique_lock<std::mutex> lock(m_);
    pending_.reset();
    cv_.wait(lock, [this] { return !busy_; });
}

void Recovery_Writer::Wait_Idle() {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return !busy_ && !pending_; });
}

std::vector<Problem> Recovery_Writer::Write_Now(const std::string& path, const Recovery_State& state) {
    Cancel();
    std::vector<Problem> refused = Write_Recovery(path, state);
    const std::lock_guard<std::mutex> lock(m_);
    problems_ = refused;
    ++writes_;
    return refused;
}

void Recovery_Writer::Remove(const std::string& path) {
    Cancel();
    Remove_Recovery(path);
}

std::vector<Problem> Recovery_Writer::Last_Problems() const {
    const std::lock_guard<std::mutex> lock(m_);
    return problems_;
}

int Recovery_Writer::Writes() const {
    const std::lock_guard<std::mutex> lock(m_);
    return writes_;
}

}  // namespace ks
