#pragma once

#include <istream>
#include <span>
#include <string>
#include <string_view>

#include "csv/filedays.h"
#include "importers/weighings.h"

// Every kind of file an import reads, with the name --from and the dialog
// know it by, the program the user knows it from, the test that tells it
// from the start of a file, and its reader.
namespace importers {

using TextReader = void (*)(std::istream& in, WeighingSink& sink,
                            const csv::ReadProgress& progress);

struct ImportKind {
    std::string_view name;     // for --from: "libra"
    std::string_view program;  // as shown: "Libra"
    // head: the file's first bytes.
    bool (*looksLike)(std::string_view head) = nullptr;
    // nullptr for the CSV reader, which tells Bodelog's own CSV, openScale
    // 2.x's and a plain list apart by itself.
    TextReader read = nullptr;
};

// In the order they are tried; the CSV reader's kind last, taking any text.
std::span<const ImportKind> ImportKinds();

const ImportKind* ImportKindNamed(std::string_view name);

// The kind the start of a file shows.
const ImportKind& DetectImportKind(std::string_view head);

// "libra, trale, ...": the names --from takes.
std::string ImportKindNames();

// "openScale 2.x, Samsung Health, ...": the other programs whose exports
// are read, for a message.
std::string KnownPrograms();

}  // namespace importers
