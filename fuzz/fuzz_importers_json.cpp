// Feeds arbitrary bytes to the JSON reader and the readers of JSON exports
// (Fitbit's weight files, Google Fit's merged weights). Besides crashes,
// hangs and leaks it traps when a weighing handed on carries a time of day
// outside the day or a 0, which the readers must refuse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "importers/fitbitweight.h"
#include "importers/googlefitweight.h"
#include "importers/jsonvalue.h"
#include "importers/weighings.h"

namespace {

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

template <typename Reader>
void Feed(Reader read, const std::string& bytes) {
    std::istringstream in(bytes);
    CheckingSink sink;
    try {
        read(in, sink, {});
    } catch (const csv::EImportError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Feed(importers::ReadFitbitWeight, bytes);
    Feed(importers::ReadGoogleFitWeight, bytes);
    return 0;
}
