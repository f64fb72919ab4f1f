#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "csv/logentry.h"

// A weight log as CSV: UTF-8, the header "date,weight_lb,weight_kg", one
// line per entry in the order given, ISO dates and a '.' decimal separator
// whatever the locale, so that any spreadsheet reads it the same way.
namespace csv {

inline constexpr const char* kExportHeader = "date,weight_lb,weight_kg";

// One entry's line, without its line end: the pounds in the shortest form
// that reads back to the same number, the kilograms as the grid's kilogram
// column rounds them.
std::string ExportLine(const LogEntry& entry);

// The whole file's text.
std::string ExportText(std::span<const LogEntry> entries);

// Writes the file whole or not at all: a reader never finds half of it.
void WriteExportFile(const std::filesystem::path& path, std::span<const LogEntry> entries);

}  // namespace csv
