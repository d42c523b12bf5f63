#pragma once
// Stands for the process dying between two file operations of a safe save:
// counts the operations (see Set_File_Step_Hook) and throws Killed right
// before the chosen one, leaving on the disk whatever was done until then.
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_save.h"

namespace ks::test {

struct Killed {};

class KillAt {
public:
    // Stops before operation number `at` (from 0); never when negative.
    explicit KillAt(int at) : at_(at) {
        Set_File_Step_Hook([this](std::string_view step) {
            steps.emplace_back(step);
            if (static_cast<int>(steps.size()) - 1 == at_) throw Killed{};
        });
    }
    ~KillAt() { Set_File_Step_Hook({}); }
    KillAt(const KillAt&) = delete;
    KillAt& operator=(const KillAt&) = delete;

    std::vector<std::string> steps;  // the operations seen, in order

private:
    int at_;
};

// Runs a save that may be killed; true when it ran to its end.
template <class Save>
bool Run_Until_Killed(Save save) {
    try {
        save();
        return true;
    } catch (const Killed&) {
        return false;
    }
}

}  // namespace ks::test
