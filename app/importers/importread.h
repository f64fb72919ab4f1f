#pragma once

#include <optional>
#include <string>

#include "csv/csvreader.h"
#include "csv/importsession.h"
#include "importers/importkinds.h"

// Reads a file of any kind an import knows into its days: the kind told
// from the file's content (or the one the user picked), its reader run
// with progress and cancel, and its weighings made into days. A program's
// export zip is read inside, and a folder of Fitbit's weight files as one.
namespace importers {

struct ReadChoice {
    const ImportKind* kind = nullptr;  // nothing: told from the content
    csv::SeveralADay several = csv::SeveralADay::Latest;
};

// settings: the locale's and today, for the CSV reader; the unit is each read's.
csv::PathReader ImportReader(csv::ReadSettings settings, ReadChoice choice);

// The kind the file, zip or folder at path shows; throws
// csv::EUnreadableFile, and csv::EImportError for a zip without a weight file.
const ImportKind& DetectFileKind(const std::string& path);

}  // namespace importers
