#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "csv/csvreader.h"
#include "csv/importsession.h"

namespace db {
class Engine;
}

// The export and the import as the command line runs them, without a
// display: each prints a one-line summary to out, or a clear message to err,
// and returns the program's exit code (0 for success). An import fails when
// the file held lines to import and it refused every one.
namespace csv {

struct CommandStreams {
    std::ostream& out;
    std::ostream& err;
};

int RunExportCommand(const std::string& logPath, const std::string& csvPath,
                     const std::function<db::Engine&()>& engine, CommandStreams streams);

struct ImportOptions {
    std::optional<WeightUnit> unit;  // --units
    bool replace = false;            // --replace
    bool fillLongGaps = false;       // --fill-long-gaps
    // The other programs whose exports are read, named when a file whose
    // every line was refused may be an export of none of them.
    std::string knownPrograms;
};

// reader: the file's, with the locale's settings and today. A unit that
// contradicts the one the file names is refused, and so is a plan that
// fills more than a year of days in a row unless options allow it. The
// summary of another program's export starts with its name and unit.
// backUpLog copies the log before the import changes it; when it throws,
// the import changes nothing and fails.
int RunImportCommand(const std::string& path, const std::string& logPath,
                     const ImportOptions& options, const PathReader& reader,
                     const std::function<db::Engine&()>& engine,
                     const std::function<void(const std::string& path)>& backUpLog,
                     CommandStreams streams);

}  // namespace csv
