#pragma once

#include <string>
#include <string_view>

#include "importers/weighings.h"

namespace importers {

// Hands everything on to another sink, naming the file in each reason: for
// an import read from several files, whose line numbers repeat.
class NamingSink : public WeighingSink {
public:
    NamingSink(WeighingSink& sink, std::string_view file) : sink_(sink), file_(file) {}

    void Take(const Weighing& weighing) override { sink_.Take(weighing); }
    void Refuse(std::size_t line, std::string reason) override {
        sink_.Refuse(line, file_ + ": " + reason);
    }
    void Skip(std::size_t line) override { sink_.Skip(line); }

private:
    WeighingSink& sink_;
    std::string file_;
};

}  // namespace importers
