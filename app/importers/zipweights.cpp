/*
 * Decides by path which exporter's weight file a zip entry is, and drives ZipWalker over the zip
 * either to list the kinds present or to feed each matching file to a reader the caller gives.
 * Entries are judged by name alone, and contents are read only for the kind asked for.
 */
#include "importers/zipweights.h"

#include <algorithm>
#include <string>

#include "importers/fitbitweight.h"
#include "importers/namingsink.h"
#include "importers/zipwalker.h"

namespace importers {

namespace {

constexpr const char* kWhatIsLookedFor =
    "The zip holds no weight file: it is read for Apple Health's export.xml, Withings' "
    "weight.csv, Google Fit's merge_weight.json and Fitbit's weight-YYYY-MM-DD.json";

// The part after the last '/', or the whole path when it has none.
std::string_view FileName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Lowers ASCII letters only; other bytes are kept as they are.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

// The Health app names its export in the phone's language ("export.xml",
// "Exportieren.xml"), beside the clinical records' "..._cda.xml", in the
// folder apple_health_export.
bool IsAppleHealthExport(std::string_view path) {
    // The whole path is lowered, so folder and name match in any case:
    // 'Apple_Health_Export/Export.xml' passes, 'apple_health_export/export_cda.xml' does not.
    const std::string lower = Lower(path);
    const std::string_view name = FileName(lower);
    if (!name.ends_with(".xml") || name.ends_with("_cda.xml")) {
        return false;
    }
    return lower == "apple_health_export/" + std::string(name) || name == "export.xml" ||
           name == "exportieren.xml";
}

}  // namespace

// Checked in this order and the first match wins; only the Apple test ignores case, so
// 'Weight.csv' is no Withings file, while 'a/b_merge_weight.json' is Google Fit's.
std::optional<ZipWeightFile> WeightFileAt(std::string_view path) {
    const std::string_view name = FileName(path);
    if (IsAppleHealthExport(path)) {
        return ZipWeightFile::AppleHealth;
    }
    if (name == "weight.csv") {
        return ZipWeightFile::Withings;
    }
    if (IsFitbitWeightFileName(name)) {
        return ZipWeightFile::Fitbit;
    }
    if (name.ends_with("merge_weight.json")) {
        return ZipWeightFile::GoogleFit;
    }
    return std::nullopt;
}

// Only headers are read; the linear search keeps each kind once, in the order first met.
std::vector<ZipWeightFile> WeightFilesIn(std::istream& zip) {
    ZipWalker walker(zip);
    std::vector<ZipWeightFile> kinds;
    while (const auto path = walker.Next()) {
        const auto kind = WeightFileAt(*path);
        if (kind && std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) {
            kinds.push_back(*kind);
        }
    }
    return kinds;
}

void ReadZipWeights(std::istream& zip, ZipWeightFile kind, const StreamReader& read,
                    WeighingSink& sink, const csv::ReadProgress& progress) {
    ZipWalker walker(zip);
    // Reports the zip's raw bytes read in place of the reader's own count, and with no progress
    // callback always says to go on.
    const csv::ReadProgress zipProgress = [&walker, &progress](std::uint64_t) {
        return !progress || progress(walker.BytesRead());
    };
    bool found = false;
    bool cancelled = false;
    while (!cancelled) {
        const auto path = walker.Next();
        if (!path) {
            break;
        }
        if (WeightFileAt(*path) != kind) {
            continue;
        }
        found = true;
        if (kind == ZipWeightFile::Fitbit) {
            NamingSink named(sink, FileName(*path));
            read(walker.Content(), named, zipProgress);
        } else {
            read(walker.Content(), sink, zipProgress);
        }
        // Asked once more after each matching file, so a cancel stops the walk before the next
        // header is read.
        cancelled = !zipProgress(0);
    }
    if (!found && !cancelled) {
        throw csv::EImportError(kWhatIsLookedFor);
    }
}

}  // namespace importers
