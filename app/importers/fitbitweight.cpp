/*
 * Reads Fitbit weight exports, either one JSON array file or a folder of files named
 * weight-YYYY-MM-DD.json, and hands each entry to a sink. Each entry must be an object with a
 * month-first, two-digit-year date and a numeric weight, while the time is optional; an entry that
 * fails is refused with its line. The folder reader finds the files by name and reads them in name
 * order through a NamingSink, so refusals name their file. It also wraps the progress callback so
 * that it sees the bytes of all files read so far.
 */
#include "importers/fitbitweight.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "importers/jsonvalue.h"
#include "importers/namingsink.h"
#include "importers/weighingtext.h"

namespace importers {

namespace {

namespace fs = std::filesystem;

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// No digit test is made here, so callers check the text with AllDigits first.
unsigned Number(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// "07/05/17": month, day and the year within this century.
std::optional<std::chrono::sys_days> ParseDate(std::string_view text) {
    // For example, "07/05/17" gives month 7, day 5 and year 2017; any other length or separator
    // gives no date.
    if (text.size() != 8 || text[2] != '/' || text[5] != '/' || !AllDigits(text.substr(0, 2)) ||
        !AllDigits(text.substr(3, 2)) || !AllDigits(text.substr(6, 2))) {
        return std::nullopt;
    }
    return DayOf(2000 + static_cast<int>(Number(text.substr(6, 2))), Number(text.substr(0, 2)),
                 Number(text.substr(3, 2)));
}

// Gives the member's text only when it exists and has the asked kind, so a weight written as a
// string counts as missing.
const std::string* TextOf(const JsonValue& object, std::string_view name,
                          JsonValue::Kind kind = JsonValue::Kind::String) {
    const JsonValue* member = object.Find(name);
    return member != nullptr && member->kind == kind ? &member->text : nullptr;
}

void TakeEntry(const JsonValue& entry, WeighingSink& sink) {
    if (entry.kind != JsonValue::Kind::Object) {
        return sink.Refuse(entry.line, "not a weighing");
    }
    const std::string* date = TextOf(entry, "date");
    const auto day = date != nullptr ? ParseDate(*date) : std::nullopt;
    if (!day) {
        return sink.Refuse(entry.line, "not a date");
    }
    Weighing weighing;
    weighing.line = entry.line;
    weighing.day = *day;
    // A missing time is allowed and leaves the weighing without one, but a present time that
    // cannot be read refuses the entry.
    if (const std::string* time = TextOf(entry, "time")) {
        weighing.secondOfDay = ParseClockTime(*time);
        if (!weighing.secondOfDay) {
            return sink.Refuse(entry.line, "not a time of day");
        }
    }
    const std::string* weight = TextOf(entry, "weight", JsonValue::Kind::Number);
    if (weight == nullptr) {
        return sink.Refuse(entry.line, "no weight");
    }
    HandOn(sink, weighing, *weight);
}

}  // namespace

// For example, "weight-2017-07-01.json" has 22 characters with digits at positions 7 to 10, 12 to
// 13 and 15 to 16; the digit groups are not checked to be a real date.
bool IsFitbitWeightFileName(std::string_view name) {
    // weight-YYYY-MM-DD.json
    return name.size() == 22 && name.starts_with("weight-") && name.ends_with(".json") &&
           AllDigits(name.substr(7, 4)) && name[11] == '-' && AllDigits(name.substr(12, 2)) &&
           name[14] == '-' && AllDigits(name.substr(15, 2));
}

bool LooksLikeFitbitWeight(std::string_view firstBytes) {
    return FirstJsonCharacter(firstBytes) == '[' &&
           firstBytes.find("\"logId\"") != std::string_view::npos &&
           firstBytes.find("\"weight\"") != std::string_view::npos;
}

void ReadFitbitWeight(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    const auto text = ReadJsonText(in, progress);
    // No text comes back when reading stops early, and then nothing is parsed.
    if (!text) {
        return;
    }
    const JsonValue entries = ParseJson(*text);
    if (entries.kind != JsonValue::Kind::Array) {
        throw csv::EImportError("The file is not a Fitbit weight file: it holds no list");
    }
    for (const JsonValue& entry : entries.items) {
        TakeEntry(entry, sink);
    }
}

std::vector<fs::path> FitbitWeightFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // Errors opening or reading the folder are kept in error rather than thrown, which leaves the
    // list short or empty.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) &&
            IsFitbitWeightFileName(entry.path().filename().string())) {
            files.push_back(entry.path());
        }
    }
    // The names hold the date in year-month-day order, so sorting the paths puts the files in date
    // order.
    std::sort(files.begin(), files.end());
    return files;
}

bool IsFitbitFolder(const fs::path& folder) {
    return !FitbitWeightFiles(folder).empty();
}

void ReadFitbitFolder(const fs::path& folder, WeighingSink& sink,
                      const csv::ReadProgress& progress) {
    const std::vector<fs::path> files = FitbitWeightFiles(folder);
    if (files.empty()) {
        throw csv::EImportError("The folder '" + folder.string() +
                                "' holds no Fitbit weight file (weight-YYYY-MM-DD.json)");
    }
    std::uint64_t done = 0;
    bool cancelled = false;
    // Each file's byte count is added to the sizes of the files before it: after a 1000-byte file,
    // 200 bytes into the next gives progress 1200. cancelled records that the caller's progress
    // asked to stop.
    const csv::ReadProgress fileProgress = [&](std::uint64_t bytes) {
        cancelled = progress && !progress(done + bytes);
        return !cancelled;
    };
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw csv::EImportError("The file '" + file.string() + "' cannot be read");
        }
        NamingSink named(sink, file.filename().string());
        ReadFitbitWeight(in, named, fileProgress);
        // ReadFitbitWeight returns normally when cancelled, so this flag is what stops the later
        // files from being read.
        if (cancelled) {
            return;
        }
        std::error_code error;
        done += fs::file_size(file, error);
    }
}

}  // namespace importers
