// trale's export: "# This file was created with trale." and then, newest
// first, "<ISO local time> <weight in kg>" a line, dated as written.
#include "importers/textreaders.h"

#include "csv/timetext.h"
#include "importers/textexport.h"
#include "sysutils/textscan.h"

namespace importers {

bool LooksLikeTrale(std::string_view head) {
    return FirstLine(head).starts_with("# This file was created with trale");
}

void ReadTrale(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    // A separator that no line holds: the line is split at its last blank.
    ForEachRecord(in, '\x1f', progress, sink, [&](std::size_t line, std::string_view text) {
        text = sysutils::TrimBlanks(text);
        if (text.starts_with('#')) {
            return;
        }
        const std::size_t blank = text.find_last_of(" \t");
        if (blank == std::string_view::npos) {
            return sink.Refuse(line, "not a date and a weight");
        }
        const auto written = ParseIsoDateTime(text.substr(0, blank));
        if (!written) {
            return sink.Refuse(line, kNotADate);
        }
        TakeWeight(sink, {line, written->day, written->secondOfDay, 0, MassUnit::Kilograms},
                   text.substr(blank + 1));
    });
}

}  // namespace importers
