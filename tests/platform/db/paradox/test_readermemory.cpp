// The reader's memory stays in proportion to the file it reads, whatever the
// file's header claims. This binary replaces the global allocator to count
// the bytes in use, so it holds only these tests.
#include <gtest/gtest.h>

#include <iostream>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "db/paradox/indexwriter.h"
#include "db/paradox/paradoxengine.h"
#include "db/paradox/tablewriter.h"
#include "paradoxtestdata.h"
#include "support/tempfolder.h"

namespace {

// gInUse is the number of bytes currently handed out by the replaced operators. gPeak is the
// highest value gInUse has reached since PeakWhileOpening last reset it.
std::atomic<std::size_t> gInUse{0};
std::atomic<std::size_t> gPeak{0};

// Every block carries its size in front, so a release knows what it frees.
constexpr std::size_t kPrefix = alignof(std::max_align_t);

// Allocates `size + kPrefix` bytes and stores `size` at the start of the block. It returns the
// address just past the prefix, so the caller keeps malloc's alignment. A failed malloc throws
// std::bad_alloc, as plain operator new must.
void* Allocate(std::size_t size) {
    void* block = std::malloc(size + kPrefix);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    // fetch_add returns the old total, so adding `size` gives the total after this allocation.
    const std::size_t now = gInUse.fetch_add(size) + size;
    std::size_t peak = gPeak.load();
    // Raises gPeak only while `now` is above it. A failed compare_exchange_weak reloads `peak` and
    // the loop checks again, so a concurrent allocation cannot pull the peak down.
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kPrefix;
}

void Release(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    // Steps back over the prefix to reach malloc's block and the size stored there. That size is
    // subtracted, so the count drops by exactly what Allocate added.
    void* block = static_cast<char*>(pointer) - kPrefix;
    gInUse.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

// Every form of new and delete in this binary routes through Allocate and Release, so every
// allocation is counted, including those made by gtest.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms turn Allocate's std::bad_alloc into the nullptr that their callers test for.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* pointer) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer) noexcept {
    Release(pointer);
}
// The sized forms ignore the size they are given and rely on the one stored in the prefix.
void operator delete(void* pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    Release(pointer);
}

namespace {

namespace fs = std::filesystem;
using paradoxtest::PutLE16;
using paradoxtest::PutLE32;

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kBlockSize = 0x800;

// The .db of a weight log of `count` daily entries, with its matching index.
struct LogFiles {
    std::vector<std::byte> db;
    std::vector<std::byte> px;
};

LogFiles WeightLogFiles(std::size_t count) {
    const auto image = paradoxtest::WeightLog(count);
    return {db::paradox::WriteTable(image, "x.db"), db::paradox::WriteIndex(image, "x.PX")};
}

// A level-3 table without a key whose one field is a Logical: one byte per
// record, the densest table there is, `blocks` full data blocks of it.
std::vector<std::byte> FlagTable(std::size_t blocks) {
    // One byte per record, less the 6-byte block header written below: 2048 - 6 = 2042 records per
    // block.
    constexpr std::size_t kRecordsPerBlock = kBlockSize - 6;
    // The header takes the first block, so the file is one block longer than its data. With 3 *
    // 1024 - 1 data blocks, that is 3072 * 2048 bytes, exactly 6 MiB.
    std::vector<std::byte> file(kBlockSize * (blocks + 1));
    PutLE16(file, 0x00, 1);           // record size
    PutLE16(file, 0x02, kBlockSize);  // header size
    file[0x04] = std::byte{2};        // table without a key
    file[0x05] = std::byte{2};        // 2 KiB blocks
    PutLE32(file, 0x06, static_cast<std::uint32_t>(blocks * kRecordsPerBlock));
    PutLE16(file, 0x0A, static_cast<std::uint16_t>(blocks));
    PutLE16(file, 0x0C, static_cast<std::uint16_t>(blocks));
    PutLE16(file, 0x0E, 1);
    PutLE16(file, 0x10, static_cast<std::uint16_t>(blocks));
    PutLE16(file, 0x21, 1);  // one field
    file[0x39] = std::byte{0x03};
    file[0x58] = std::byte{0x09};  // Logical
    file[0x59] = std::byte{1};
    const std::string name = "FLAG";
    const std::size_t names = 0x58 + 2 + 4 + 4 + 79;
    std::copy(reinterpret_cast<const std::byte*>(name.data()),
              reinterpret_cast<const std::byte*>(name.data()) + name.size(), file.begin() + names);
    // Each data block's header links to the next block, or to 0 on the last block, which ends the
    // chain. It then links to the previous block, then holds kRecordsPerBlock - 1. Every record
    // byte of every block is filled.
    for (std::size_t b = 1; b <= blocks; ++b) {
        const std::size_t at = kBlockSize * b;
        PutLE16(file, at, static_cast<std::uint16_t>(b == blocks ? 0 : b + 1));
        PutLE16(file, at + 2, static_cast<std::uint16_t>(b - 1));
        PutLE16(file, at + 4, static_cast<std::uint16_t>(kRecordsPerBlock - 1));
        std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(at + 6), kRecordsPerBlock,
                    std::byte{0x81});
    }
    return file;
}

std::vector<std::byte> RandomBytes(std::size_t size) {
    std::vector<std::byte> bytes(size);
    // The fixed seed gives every run the same bytes, so the peaks printed below can be compared
    // between runs.
    std::mt19937 random(7);
    for (std::byte& b : bytes) {
        b = std::byte(random() & 0xFF);
    }
    return bytes;
}

// `name` becomes the instantiated test's name through the naming lambda. `make` builds the files
// only when the test runs.
struct Input {
    const char* name;
    LogFiles (*make)();
};

class ReaderMemory : public ::testing::TestWithParam<Input> {
protected:
    // The peak of bytes in use while the engine opens the log, above what
    // was in use before.
    std::size_t PeakWhileOpening(const LogFiles& files) {
        // The index is written only when there is one, so the cases without an index really have
        // no .PX beside the log.
        const fs::path log = folder_.path() / "x.db";
        paradoxtest::SaveFile(log, files.db);
        if (!files.px.empty()) {
            paradoxtest::SaveFile(folder_.path() / "x.PX", files.px);
        }
        db::paradox::ParadoxEngine engine;
        // The engine and the path string are made before `before` is taken, so their own
        // allocations are not counted as part of the open.
        const std::string path = log.string();
        const std::size_t before = gInUse.load();
        // The peak is reset to the current use, so it measures only the open and the life of the
        // table it returns.
        gPeak.store(before);
        try {
            // A refusal is as good as a success here; only memory is measured. The table is freed
            // when the try block ends, but gPeak keeps its highest value.
            const auto table = engine.open(path);
        } catch (const db::EDBEngineError&) {
        }
        return gPeak.load() - before;
    }

private:
    TempFolder folder_;
};

TEST_P(ReaderMemory, StaysWithinFourTimesTheFileAndOneMebibyte) {
    const LogFiles files = GetParam().make();
    const std::size_t size = files.db.size() + files.px.size();
    const std::size_t peak = PeakWhileOpening(files);
    std::cout << GetParam().name << ": " << size << " bytes on disk, peak " << peak << " bytes\n";
    // The bound is four times the bytes on disk plus 1 MiB. For the 6 MiB of random bytes, that
    // allows 25 MiB. For an empty log, it allows little more than 1 MiB.
    EXPECT_LE(peak, 4 * size + kMiB);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ReaderMemory,
    ::testing::Values(Input{"EmptyLog", [] { return WeightLogFiles(0); }},
                      Input{"TenYearLog", [] { return WeightLogFiles(3653); }},
                      Input{"ThirtyYearLog", [] { return WeightLogFiles(10958); }},
                      Input{"SixtyYearLog", [] { return WeightLogFiles(21915); }},
                      Input{"HundredYearLog", [] { return WeightLogFiles(36525); }},
                      Input{"TenYearLogWithoutItsIndex",
                            [] {
                                // A ten-year log with no index file beside it.
                                return LogFiles{WeightLogFiles(3653).db, {}};
                            }},
                      Input{"ForeignTableOf6MiB",
                            [] {
                                // A valid table that is not a weight log, 6 MiB in size, so that
                                // reading it costs all the memory it can.
                                return LogFiles{FlagTable(3 * 1024 - 1), {}};
                            }},
                      Input{"RandomBytesOf6MiB",
                            [] {
                                return LogFiles{RandomBytes(6 * kMiB), {}};
                            }},
                      Input{"LogClaimingFourBillionRecords",
                            [] {
                                LogFiles files = WeightLogFiles(3653);
                                // Sets the 32-bit field that FlagTable fills with its record total
                                // to its maximum, while the file still holds only 3653 entries.
                                PutLE32(files.db, 0x06, 0xFFFFFFFF);
                                return files;
                            }},
                      Input{"LogClaimingTheMostBlocks",
                            [] {
                                LogFiles files = WeightLogFiles(3653);
                                // Sets the 16-bit field that FlagTable fills with its block count
                                // to its maximum, far beyond the blocks the file holds.
                                PutLE16(files.db, 0x0C, 0xFFFF);
                                return files;
                            }},
                      Input{"IndexOf6MiBBesideATenYearLog",
                            [] {
                                // A genuine log with 6 MiB of random bytes standing beside it as
                                // its index.
                                return LogFiles{WeightLogFiles(3653).db, RandomBytes(6 * kMiB)};
                            }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
