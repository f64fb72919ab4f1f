#include "peakmemory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace bench {

namespace {

// A field of /proc/self/status in kilobytes, such as "VmRSS"; -1 when it
// cannot be read.
long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    long kilobytes = 0;
    while (status >> name) {
        if (name == field + ":" && status >> kilobytes) {
            return kilobytes;
        }
        status.ignore(256, '\n');
    }
    return -1;
}

}  // namespace

bool PeakMemory::Restart() {
    // Free pages the heap keeps would be used again without showing as a rise.
    ::malloc_trim(0);
    // "5" resets the peak resident size to the present one.
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.close();
    startKilobytes_ = StatusKilobytes("VmRSS");
    return clearRefs.good() && startKilobytes_ >= 0 && StatusKilobytes("VmHWM") >= 0;
}

double PeakMemory::RiseMiB() const {
    return static_cast<double>(StatusKilobytes("VmHWM") - startKilobytes_) / 1024;
}

}  // namespace bench
