#pragma once

#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>

#include "csv/filedays.h"
#include "importers/weighings.h"

// The sink of the export readers' fuzzers: it traps when a reader hands on
// what it must refuse instead (a 0, a time of day outside the day) or
// refuses without a reason.
class CheckingSink : public importers::WeighingSink {
public:
    void Take(const importers::Weighing& weighing) override {
        if (weighing.value == 0 || (weighing.secondOfDay && (*weighing.secondOfDay < 0 ||
                                                             *weighing.secondOfDay >= 86400))) {
            std::abort();
        }
    }
    void Refuse(std::size_t, std::string reason) override {
        if (reason.empty()) {
            std::abort();
        }
    }
    void Skip(std::size_t) override {}
};

// Reads the bytes with one reader; a file it refuses as a whole is fine.
template <typename Reader>
void Feed(Reader read, const std::string& bytes) {
    std::istringstream in(bytes);
    CheckingSink sink;
    try {
        read(in, sink, {});
    } catch (const csv::EImportError&) {
    }
}
