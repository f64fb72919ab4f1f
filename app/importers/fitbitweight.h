#pragma once

#include <filesystem>
#include <istream>
#include <string_view>
#include <vector>

#include "csv/filedays.h"
#include "importers/weighings.h"

// Fitbit's weight-YYYY-MM-DD.json files, a month each: an array of
// {"logId": ..., "weight": 193.9, "date": "07/05/17", "time": "12:44:00",
// ...}, the date month first with a two-digit year, the time of day on the
// wall. The weight's unit is not in the file (it is the account's), so it
// is left to the user.
namespace importers {

// "weight-2017-07-01.json": a file name Fitbit gives its weight files.
bool IsFitbitWeightFileName(std::string_view name);

bool LooksLikeFitbitWeight(std::string_view firstBytes);

// Throws csv::EImportError for a file that is not JSON or not an array.
void ReadFitbitWeight(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

// The folder's Fitbit weight files, in the order of their names.
std::vector<std::filesystem::path> FitbitWeightFiles(const std::filesystem::path& folder);

// A folder holding Fitbit weight files, read as one.
bool IsFitbitFolder(const std::filesystem::path& folder);

// Reads the folder's weight files in the order of their names; a refused
// line's reason names its file. progress is given the bytes of all files
// read so far. Throws csv::EImportError when it holds none.
void ReadFitbitFolder(const std::filesystem::path& folder, WeighingSink& sink,
                      const csv::ReadProgress& progress);

}  // namespace importers
