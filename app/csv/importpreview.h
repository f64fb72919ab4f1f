#pragma once

#include <optional>
#include <string>

#include "csv/filedays.h"
#include "csv/importplan.h"

// What the import dialog shows before anything changes: what the file is
// (another program's export with its unit, its weighings and its days),
// the first and last days with their weights, the plan's counts, the
// refused lines, and whether there is anything to import.
namespace csv {

struct ImportPreview {
    std::string counts;
    std::string badLines;  // one a line, as BadLineList gives them
    bool canImport = false;
    bool unitMatters = true;  // the file's weights take the unit chosen
    // The plan fills more than kLongestQuietFill days in a row: the import
    // asks first.
    bool asksLongFill = false;
};

struct PreviewContext {
    std::string datePattern;                // the short date format; ISO when empty
    std::optional<double> newestLogPounds;  // nothing for an empty log
};

// file: nothing when its reading was cancelled.
ImportPreview PreviewOf(const std::string& fileName, const FileDays* file, const ImportPlan& plan,
                        const PreviewContext& context = {});

// "Libra export, kg, 412 weighings on 380 days from 16/10/2023 to
// 1/11/2024"; for Bodelog's own files and plain lists what they are.
std::string FileHeadline(const FileDays& file, const std::string& datePattern);

// "kg", "kg and lb": the units the file names; empty where it names none.
std::string NamedUnitsText(const FileDays& file);

const char* UnitSymbol(WeightUnit unit);

}  // namespace csv
