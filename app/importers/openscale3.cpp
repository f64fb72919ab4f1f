// openScale 3.x's CSV export: the column names in capitals and sorted
// ("DATE,TIME,BICEPS,BMI,...,WEIGHT,WHR,WHTR"), quotes only where needed,
// a comment perhaps over several lines. The unit is not in the file.
#include "importers/textreaders.h"

#include <algorithm>

#include "csv/csvfields.h"
#include "csv/timetext.h"
#include "importers/textexport.h"

namespace importers {

namespace {

// Positions of the three columns the reader uses; Last gives the highest of them for
// ForEachRow<Columns>.
struct Columns {
    std::size_t date = 0;
    std::size_t time = 0;
    std::size_t weight = 0;
    std::size_t Last() const { return std::max({date, time, weight}); }
};

// Finds DATE, TIME and WEIGHT by exact, case-sensitive name anywhere in the header. All three are
// needed, and finding them is the whole test in LooksLikeOpenScale3. Where a name appears twice,
// std::find takes the first.
std::optional<Columns> ColumnsOf(std::string_view header) {
    const std::vector<std::string> fields = FieldsOf(header, ',');
    const auto date = std::find(fields.begin(), fields.end(), "DATE");
    const auto time = std::find(fields.begin(), fields.end(), "TIME");
    const auto weight = std::find(fields.begin(), fields.end(), "WEIGHT");
    if (date == fields.end() || time == fields.end() || weight == fields.end()) {
        return std::nullopt;
    }
    return Columns{static_cast<std::size_t>(date - fields.begin()),
                   static_cast<std::size_t>(time - fields.begin()),
                   static_cast<std::size_t>(weight - fields.begin())};
}

}  // namespace

bool LooksLikeOpenScale3(std::string_view head) {
    return ColumnsOf(FirstLine(head)).has_value();
}

void ReadOpenScale3(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    ForEachRow<Columns>(
        in, progress, sink, ColumnsOf,
        [&sink](std::size_t line, const std::vector<std::string>& fields, const Columns& columns) {
            // Only the day is taken from DATE; the clock comes from the TIME column, which goes to
            // ParseClockTime on its own.
            const auto written = ParseIsoDateTime(fields[columns.date]);
            if (!written) {
                return sink.Refuse(line, kNotADate);
            }
            TakeWeight(sink,
                       {line, written->day, ParseClockTime(fields[columns.time]), 0, std::nullopt},
                       fields[columns.weight]);
        });
}

}  // namespace importers
