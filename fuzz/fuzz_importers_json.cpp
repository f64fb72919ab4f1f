// Feeds arbitrary bytes to the readers of JSON exports (Fitbit's weight
// files, Google Fit's merged weights) and so to the JSON reader under them:
// besides crashes, hangs and leaks, the sink traps a weighing a reader must
// have refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "checkingsink.h"
#include "importers/fitbitweight.h"
#include "importers/googlefitweight.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Feed(importers::ReadFitbitWeight, bytes);
    Feed(importers::ReadGoogleFitWeight, bytes);
    return 0;
}
