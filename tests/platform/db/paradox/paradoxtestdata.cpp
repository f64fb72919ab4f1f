/*
 * Helpers shared by the Paradox codec tests: they build weight-log table images, load and save
 * files as raw bytes, read and patch little-endian integers, find sample files, locate records in
 * a packed log, and compare records with doubles matched by their bits. SameRecords uses SameValue
 * to decide and Describe to report the first difference, so a failing test names the record, the
 * field and both values.
 */
#include "paradoxtestdata.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "db/paradox/fieldcodec.h"

namespace paradoxtest {

// Goes through a chrono calendar date, so an invalid day such as February 30 is left to
// ToEngineDate.
db::Date Day(int year, unsigned month, unsigned day) {
    return db::ToEngineDate(std::chrono::sys_days{
        std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}});
}

// One record per consecutive day, with the date as the single key field, so dates are unique and
// ascending. Weights cycle every 301 records: i = 0 gives 150.0, i = 300 gives 180.0 (as summed in
// floating point), and i = 301 starts again at 150.0.
db::paradox::TableImage WeightLog(std::size_t count) {
    db::paradox::TableImage table;
    table.fields = {{"DATE", db::FieldType::Date, 0}, {"WEIGHT", db::FieldType::Number, 0}};
    table.keyFieldCount = 1;
    table.records.reserve(count);
    const db::Date first = Day(2000, 1, 1);
    for (std::size_t i = 0; i < count; ++i) {
        const double weight = 150.0 + static_cast<double>(i % 301) * 0.1;
        table.records.push_back({db::Date{first.days + static_cast<std::int32_t>(i)}, weight});
    }
    return table;
}

std::vector<std::byte> LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    // Reads the whole stream as chars, then converts each to std::byte.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(text.size());
    std::transform(text.begin(), text.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

void SaveFile(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Checked after writing, so a failed open or a short write both throw.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Low byte first: bytes {0x34, 0x12} give 0x1234.
std::uint16_t GetLE16(std::span<const std::byte> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[offset]) |
                                      std::to_integer<unsigned>(bytes[offset + 1]) << 8);
}

// Two 16-bit halves, the lower one at offset, the upper one at offset + 2.
std::uint32_t GetLE32(std::span<const std::byte> bytes, std::size_t offset) {
    return GetLE16(bytes, offset) | static_cast<std::uint32_t>(GetLE16(bytes, offset + 2)) << 16;
}

void PutLE16(std::span<std::byte> bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = std::byte(value & 0xFF);
    bytes[offset + 1] = std::byte(value >> 8);
}

void PutLE32(std::span<std::byte> bytes, std::size_t offset, std::uint32_t value) {
    PutLE16(bytes, offset, static_cast<std::uint16_t>(value & 0xFFFF));
    PutLE16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

// Lets tests write byte patterns as int literals.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (int value : values) {
        bytes.push_back(std::byte(value));
    }
    return bytes;
}

namespace {

std::string Lowercase(std::string text) {
    // Converted through unsigned char, since tolower on a negative char is undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& folder,
                                                      const std::string& extension) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) {
        return files;
    }
    // Searches subfolders too; the sort below fixes the order, which directory iteration leaves
    // unspecified.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() &&
            Lowercase(entry.path().extension().string()) == Lowercase(extension)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t LogBlockOffset(std::size_t block) {
    return kLogBlockSize * block;
}

std::size_t LogRecordOffset(std::size_t index) {
    // Records lie 12 bytes apart, starting 6 bytes into each block: index 0 is at 2048 + 6 = 2054,
    // index 169 at 2054 + 169 × 12 = 4082, and index 170 begins the next block at 4096 + 6 = 4102.
    return LogBlockOffset(index / kLogRecordsPerBlock + 1) + 6 + (index % kLogRecordsPerBlock) * 12;
}

void PutWeight(std::span<std::byte> log, std::size_t index, double weight) {
    // Written with the codec's own number encoding, four bytes into the record.
    db::paradox::EncodeNumber(weight, log.data() + LogRecordOffset(index) + 4);
}

bool SameValue(const db::FieldValue& a, const db::FieldValue& b) {
    const double* x = std::get_if<double>(&a);
    const double* y = std::get_if<double>(&b);
    if (x != nullptr && y != nullptr) {
        // Bitwise, so a NaN equals the same NaN while 0.0 and -0.0 differ, unlike ==; values of
        // any other type use the variant's ==.
        return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y);
    }
    return a == b;
}

std::string Describe(const db::FieldValue& value) {
    std::ostringstream out;
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out << "<blank>";
            } else if constexpr (std::is_same_v<T, db::Date>) {
                out << "day " << v.days;
            } else if constexpr (std::is_same_v<T, double>) {
                // 17 digits tell apart any two doubles; the hex bits show differences in NaN
                // payloads or sign.
                out.precision(17);
                out << v << " (bits " << std::hex << std::bit_cast<std::uint64_t>(v) << ")";
            } else if constexpr (std::is_same_v<T, std::string>) {
                out << '"' << v << '"';
            } else {
                out << v;
            }
        },
        value);
    return out.str();
}

bool SameRecords(const std::vector<db::Record>& a, const std::vector<db::Record>& b,
                 std::string* firstDifference) {
    // Stores the text only when the caller asked for it, and returns false so each mismatch ends
    // the check.
    const auto report = [firstDifference](const std::string& text) {
        if (firstDifference != nullptr) {
            *firstDifference = text;
        }
        return false;
    };
    // Counts first, then each record's width, then values field by field; only the first
    // difference found is reported.
    if (a.size() != b.size()) {
        return report(std::to_string(a.size()) + " records against " + std::to_string(b.size()));
    }
    for (std::size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size()) {
            return report("record " + std::to_string(r) + " has another number of values");
        }
        for (std::size_t f = 0; f < a[r].size(); ++f) {
            if (!SameValue(a[r][f], b[r][f])) {
                return report("record " + std::to_string(r) + " field " + std::to_string(f) + ": " +
                              Describe(a[r][f]) + " against " + Describe(b[r][f]));
            }
        }
    }
    return true;
}

}  // namespace paradoxtest
