#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

#include "csv/filedays.h"
#include "importers/weighings.h"

// The weight files inside the zips that programs export: Apple Health's
// export.zip (apple_health_export/export.xml, its name in the phone's
// language: Exportieren.xml in German), Withings' account export
// (weight.csv), and Google Takeout (Fit's ...merge_weight.json under
// "Fit/All Data", Fitbit's weight-YYYY-MM-DD.json files). Inside a zip the
// files are found by their place and name, which the exporters fix; each
// is then read as it stands, by the reader of its kind.
namespace importers {

enum class ZipWeightFile { AppleHealth, Withings, Fitbit, GoogleFit };

// The kind of weight file a zip entry of this path is, if any.
std::optional<ZipWeightFile> WeightFileAt(std::string_view path);

// The kinds of weight file the zip holds, in the order first met. Throws
// csv::EImportError for a damaged zip.
std::vector<ZipWeightFile> WeightFilesIn(std::istream& zip);

using StreamReader = std::function<void(std::istream&, WeighingSink&, const csv::ReadProgress&)>;

// Reads every weight file of this kind in the zip with read, in the zip's
// order; a reason refused in one of several files (Fitbit's, one a month)
// names that file. progress is given the zip's own bytes. Throws
// csv::EImportError when the zip holds no such file (naming the files it
// looks for) or is damaged (saying where).
void ReadZipWeights(std::istream& zip, ZipWeightFile kind, const StreamReader& read,
                    WeighingSink& sink, const csv::ReadProgress& progress);

}  // namespace importers
