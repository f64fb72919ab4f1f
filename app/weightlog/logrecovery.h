#pragma once

// Opening a weight log that may be damaged: after the error box of the
// failed open, a question that says what can be saved; Yes keeps the
// damaged files aside and writes a new log of what was saved.

#include <functional>
#include <string>

namespace db {
class TTable;
}

enum class LogOpening { Opened, Recovered, NotOpened };

// Opens the log. When the engine refuses it as a damaged log, shows the
// error and offers to recover it: Recovered when a new log is in its place
// (closed, to be opened anew), NotOpened when the user said No. Any other
// error is thrown. backUp copies the log before the recovery replaces it,
// and throws, to leave the log as it is, when it cannot.
LogOpening OpenOrRecover(db::TTable& log,
                         const std::function<void(const std::string& path)>& backUp);
