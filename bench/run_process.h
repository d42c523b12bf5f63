#pragma once
// Runs a program to its end and measures it as a whole process: the processor
// time it used (steadier than wall time on a busy machine), its wall time and
// what it printed.
#include <string>
#include <vector>

struct Process_Run {
    bool ok = false;  // started and ended with status 0
    double cpu_ms = 0;
    double wall_ms = 0;
    std::string out;
};

Process_Run Run_Process(const std::vector<std::string>& argv);
