#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "powercut.h"
#include "recordingbackend.h"

// Power cuts at every step of a recorded run: the disk states each may
// leave, handed to a test's check.
namespace crashstates {

// One step of a run, such as a save or an install, and the count of file
// operations made once it returned.
struct Step {
    std::string kind;
    std::size_t endOperation = 0;
};

struct Limits {
    std::size_t pointsPerKind = 400;  // crash points checked per kind of step
    std::size_t statesPerPoint = 48;  // disk states per crash point
    unsigned seed = 20261213;         // for the samples drawn where there are more
};

struct Report {
    std::size_t points = 0;             // crash points checked
    std::size_t states = 0;             // disk states made
    std::size_t distinct = 0;           // distinct states checked
    std::size_t faults = 0;             // states the check refused
    std::vector<std::string> examples;  // the first few faults

    std::string Summary(const std::string& kind) const;
    std::string Examples() const;
};

// Checks the states a power cut leaves after each operation inside the
// steps of `kind`: `check` gets the files (temporary files, whose names
// begin with a dot, left out) and the index of the step cut short, and
// returns what is wrong with them, or nothing.
using Check = std::function<std::string(const PowerCutDisk::Files&, std::size_t step)>;
Report CheckPowerCuts(const std::vector<FileOperation>& operations, const std::vector<Step>& steps,
                      const std::string& kind, const Check& check, const Limits& limits = {});

}  // namespace crashstates
