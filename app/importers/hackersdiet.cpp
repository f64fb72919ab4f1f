// The Hacker's Diet Online's CSV: the whole database (hackdiet_db.csv,
// "Epoch,", "User,", "Preferences," and then per month
// "Date,Weight,Rung,Flag,Comment" and "StartTrend,<trend>,<unit>,...") or
// a single month (from "Date,Weight,Rung,Flag,Comment"). The unit is the
// month's: 0 kilograms, 1 pounds, 2 stones (whose weights are kept in
// pounds). A day is dated without a time; a day without a weight is
// skipped. The text is ISO-8859-1, which matters only in comments.
#include "importers/textreaders.h"

#include "csv/csvfields.h"
#include "csv/timetext.h"
#include "importers/textexport.h"
#include "sysutils/textscan.h"

namespace importers {

namespace {

constexpr std::string_view kMonthHeader = "Date,Weight,Rung,Flag,Comment";

std::optional<MassUnit> MonthUnit(std::string_view code) {
    code = sysutils::TrimBlanks(code);
    if (code == "0") {
        return MassUnit::Kilograms;
    }
    if (code == "1" || code == "2") {
        return MassUnit::Pounds;
    }
    return std::nullopt;
}

}  // namespace

bool LooksLikeHackersDietCsv(std::string_view head) {
    const std::string_view first = FirstLine(head);
    return first.starts_with("Epoch,") || first.starts_with(kMonthHeader);
}

void ReadHackersDietCsv(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    std::optional<MassUnit> unit;
    ForEachRecord(in, ',', progress, sink, [&](std::size_t line, std::string_view text) {
        const std::vector<std::string> fields = csv::SplitFields(text, ',');
        if (fields[0] == "StartTrend") {
            unit = fields.size() > 2 ? MonthUnit(fields[2]) : std::nullopt;
            return;
        }
        // The other lines of names and settings start with a word.
        if (fields[0].empty() || !sysutils::IsDigit(fields[0].front())) {
            return;
        }
        const auto written = ParseIsoDateTime(fields[0]);
        if (!written) {
            return sink.Refuse(line, kNotADate);
        }
        TakeWeight(sink, {line, written->day, std::nullopt, 0, unit},
                   fields.size() > 1 ? fields[1] : std::string());
    });
}

}  // namespace importers
