// Feeds arbitrary bytes to the readers of XML exports (Apple Health, the
// Hacker's Diet backup), streamed as a file would be. Besides crashes, hangs
// and leaks it traps when a weighing handed on is not one a reader may
// hand on: a refusal is the only way to say no.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "importers/applehealth.h"
#include "importers/hackersdietxml.h"
#include "importers/weighings.h"

namespace {

class CheckingSink : public importers::WeighingSink {
public:
    void Take(const importers::Weighing& weighing) override {
        if (weighing.line == 0 || !weighing.unit || weighing.value == 0 ||
            (weighing.secondOfDay &&
             (*weighing.secondOfDay < 0 || *weighing.secondOfDay >= 86400))) {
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
    Feed(importers::ReadAppleHealth, bytes);
    Feed(importers::ReadHackersDietXml, bytes);
    return 0;
}
