#pragma once

// The peak memory of one stretch of a benchmark's work alone: the most the
// process holds resident during it, less what it held when it began. The
// kernel's high-water mark is reset at the start, so whatever ran earlier
// in the process (making the input, other benchmarks) does not count.
namespace bench {

class PeakMemory {
public:
    // Hands the heap's free pages back, resets the kernel's mark and notes
    // the resident size; false when the mark cannot be reset.
    bool Restart();
    // The mark now, less the resident size at the last Restart.
    double RiseMiB() const;

private:
    long startKilobytes_ = 0;
};

}  // namespace bench
