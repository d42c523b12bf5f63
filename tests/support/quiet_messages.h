#pragma once
// Messages for a program a test starts and nobody answers: every question is
// a No (or Cancel), and every text goes to standard error, where the test
// reads it. Header only: the support library stays free of the windows.
#include <cstdio>
#include <string>

#include "core/messages.h"

namespace ks::test {

class Quiet_Messages : public Messages {
public:
    void Error(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    void Info(const std::string& text) override { std::fprintf(stderr, "info: %s\n", text.c_str()); }
    bool Confirm(const std::string& text) override {
        std::fprintf(stderr, "question: %s\n", text.c_str());
        return false;
    }
    int Choose(const std::string& text, const std::string&, const std::string&) override {
        std::fprintf(stderr, "question: %s\n", text.c_str());
        return 2;
    }
};

}  // namespace ks::test
