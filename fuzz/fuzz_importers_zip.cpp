// Feeds arbitrary bytes to the zip walker as an export's zip: every file in
// it is listed and read to its end, and each weight file found is read by
// its kind's reader. Damage must come out as csv::EImportError, never as a
// crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "importers/applehealth.h"
#include "importers/fitbitweight.h"
#include "importers/googlefitweight.h"
#include "importers/zipwalker.h"
#include "importers/zipweights.h"

namespace {

class NullSink : public importers::WeighingSink {
public:
    void Take(const importers::Weighing&) override {}
    void Refuse(std::size_t, std::string) override {}
    void Skip(std::size_t) override {}
};

void WalkEverything(const std::string& bytes) {
    std::istringstream in(bytes);
    importers::ZipWalker walker(in);
    char block[4096];
    while (walker.Next()) {
        while (walker.Content().read(block, sizeof block) || walker.Content().gcount() > 0) {
        }
    }
}

// The Withings reader reads CSV and is fuzzed with the CSV kinds.
importers::StreamReader ReaderOf(importers::ZipWeightFile kind) {
    switch (kind) {
        case importers::ZipWeightFile::AppleHealth:
            return importers::ReadAppleHealth;
        case importers::ZipWeightFile::Fitbit:
            return importers::ReadFitbitWeight;
        case importers::ZipWeightFile::GoogleFit:
            return importers::ReadGoogleFitWeight;
        case importers::ZipWeightFile::Withings:
            break;
    }
    return {};
}

void ReadWeights(const std::string& bytes) {
    std::istringstream survey(bytes);
    for (const importers::ZipWeightFile kind : importers::WeightFilesIn(survey)) {
        std::istringstream in(bytes);
        NullSink sink;
        const auto read = ReaderOf(kind);
        if (read) {
            importers::ReadZipWeights(in, kind, read, sink, {});
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        WalkEverything(bytes);
    } catch (const csv::EImportError&) {
    }
    try {
        ReadWeights(bytes);
    } catch (const csv::EImportError&) {
    }
    return 0;
}
