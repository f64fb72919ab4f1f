#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "csv/csvreader.h"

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

// settings carry the locale and today; unit and replace come from the options.
// backUpLog copies the log before the import changes it; when it throws,
// the import changes nothing and fails.
int RunImportCommand(const std::string& csvPath, const std::string& logPath, ReadSettings settings,
                     bool replace, const std::function<db::Engine&()>& engine,
                     const std::function<void(const std::string& path)>& backUpLog,
                     CommandStreams streams);

}  // namespace csv
