#pragma once

#include <optional>
#include <string>

#include "sysutils/localtime.h"

// The names of the copies in a log's backup folder. A copy is named by its
// sequence number, which orders the copies whatever the clock said, and
// by the local date and time it was made, for the reader:
// "000017-2026-12-13T031500". Copies of earlier versions carry the date
// and time alone ("2026-12-13T031500", "2026-12-13T031500-2").
namespace backup {

struct CopyName {
    sysutils::LocalTime made;
    int sequence = 0;  // 0 for a copy named by its time alone
};

std::string CopyBaseName(int sequence, const sysutils::LocalTime& made);

// What a file's base name (its name less the extension) says of the copy;
// nothing for a file that is no copy.
std::optional<CopyName> ParseCopyBaseName(const std::string& base);

}  // namespace backup
