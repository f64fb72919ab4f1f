// Feeds arbitrary bytes to the readers of XML exports (Apple Health, the
// Hacker's Diet backup), streamed as a file would be: besides crashes, hangs
// and leaks, the sink traps a weighing a reader must have refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "checkingsink.h"
#include "importers/applehealth.h"
#include "importers/hackersdietxml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Feed(importers::ReadAppleHealth, bytes);
    Feed(importers::ReadHackersDietXml, bytes);
    return 0;
}
