#pragma once

#include <string>

#include "csv/filedays.h"
#include "csv/importplan.h"

// What the import dialog shows before anything changes: the file's kind
// and the plan's counts, the refused lines, and whether there is anything
// to import.
namespace csv {

struct ImportPreview {
    std::string counts;
    std::string badLines;  // one a line, as BadLineList gives them
    bool canImport = false;
    bool unitMatters = true;  // the file's weights take the unit chosen
};

// file: nothing when its reading was cancelled.
ImportPreview PreviewOf(const std::string& fileName, const FileDays* file, const ImportPlan& plan);

}  // namespace csv
