/*
 * Turns log entries into the export text, header line first, and hands the whole text to
 * fileio::ReplaceFile in one call.
 */
#include "csv/csvexport.h"

#include <cstddef>

#include "core/givenweight.h"
#include "core/units.h"

#include "csv/isodate.h"
#include "csv/weighttext.h"
#include "fileio/filereplace.h"

namespace csv {

std::string ExportLine(const LogEntry& entry) {
    // A weight carried through single precision is written as it was typed.
    return IsoDateText(entry.date) + ',' + ShortestText(weights::GivenWeight(entry.pounds)) + ',' +
           OneDecimalText(entry.pounds * units::kKilogramsPerPound);
}

std::string ExportText(std::span<const LogEntry> entries) {
    std::string text = kExportHeader;
    text += '\n';
    // Reserves about 28 characters per line up front; a longer line only costs a reallocation.
    text.reserve(text.size() + entries.size() * 28);
    for (const LogEntry& entry : entries) {
        text += ExportLine(entry);
        text += '\n';
    }
    return text;
}

void WriteExportFile(const std::filesystem::path& path, std::span<const LogEntry> entries) {
    const std::string text = ExportText(entries);
    fileio::ReplaceFile(path, std::as_bytes(std::span(text.data(), text.size())));
}

}  // namespace csv
