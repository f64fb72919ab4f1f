/*
 * ReadCsv pulls records from a RecordReader and hands each one to a Reader, which tells the file's
 * kind from its first non-blank record and sends every later record to the export, openScale or
 * plain parser. Each parser ends in one shared DayCollector, which either adds a weighing to its
 * day or refuses the line with a reason. The separator the Reader settles on is fed back into
 * RecordReader, so quotes in later records are told by the file's own separator. Progress is
 * reported every kLinesPerProgress lines, and a false answer ends the read with nothing.
 */
#include "csv/csvreader.h"

#include <algorithm>
#include <string_view>

#include "csv/csvfields.h"
#include "csv/csvrecords.h"
#include "csv/isodate.h"
#include "csv/plainlist.h"
#include "csv/weighttext.h"

namespace csv {

namespace {

using std::chrono::sys_days;

constexpr std::size_t kLinesPerProgress = 8192;

constexpr const char* kNotADate = "not a date";
constexpr const char* kNotTwoFields = "not a date and a weight";

// Only ASCII letters are lowered, one byte at a time, so header names compare the same whatever
// the locale.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// A trailing separator leaves empty fields behind that no column needs.
std::vector<std::string> FieldsOf(std::string_view line, char separator) {
    std::vector<std::string> fields = SplitFields(line, separator);
    // At least one field is kept: ",,," leaves one empty field rather than none, so the callers'
    // size checks never see an empty vector.
    while (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back();
    }
    return fields;
}

// An empty line, or one of only spaces, tabs and carriage returns, counts as blank and is skipped
// without being refused.
bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// A weight with no unit passes through as read, and a missing weight stays missing, so
// DayCollector refuses it as not a number.
std::optional<double> InPounds(std::optional<double> weight, std::optional<WeightUnit> unit) {
    if (weight && unit) {
        return StoredPoundsFrom(*weight, *unit);
    }
    return weight;
}

// The reading of one file: the first record that is not blank tells the
// kind, every record after it gives a day or a bad line.
class Reader {
public:
    // settings_ is kept by reference, so the settings must outlive the Reader; ReadCsv keeps both
    // on its own stack.
    explicit Reader(const ReadSettings& settings)
        : settings_(settings), days_(settings.today, settings.several) {}

    // Unclosed and too long records are refused before the blank check, so a bad first record
    // leaves the kind undecided and the next record starts the file. A first record that is not a
    // header falls through to Parse and is read as data.
    void Take(const Record& record) {
        if (record.unclosed) {
            return days_.Refuse(record.line, "quote not closed by the end of the file");
        }
        if (record.tooLong) {
            return days_.Refuse(record.line, "line too long");
        }
        if (IsBlankLine(record.text)) {
            return;
        }
        if (!started_) {
            started_ = true;
            if (Start(record.text, record.separator)) {
                return;
            }
        }
        Parse(record.line, record.text);
    }

    // The separator the records are split by; 0 while the kind is not known.
    char Separator() const { return started_ ? separator_ : 0; }

    // DayCollector::Finish moves its result out, so this is called once, after the last Take.
    FileDays Finish() {
        // plain_ exists only for a plain file; export and openScale files leave dayOrderFromLocale
        // false.
        const bool dayOrderFromLocale = plain_ && plain_->Finish();
        FileDays days = days_.Finish(kind_);
        days.dayOrderFromLocale = dayOrderFromLocale;
        if (namedUnit_) {
            days.namedUnits = {*namedUnit_};
        }
        return days;
    }

private:
    // Tells the kind from the first record; true when it is a header.
    bool Start(std::string_view line, char plainSeparator) {
        // The export header is matched case-insensitively on comma fields:
        // "Date,Weight_lb,Weight_kg," matches, since FieldsOf drops the trailing empty field, but
        // a fourth named column does not.
        const std::vector<std::string> fields = FieldsOf(line, ',');
        if (fields.size() == 3 && Lower(fields[0]) == "date" && Lower(fields[1]) == "weight_lb" &&
            Lower(fields[2]) == "weight_kg") {
            kind_ = FileKind::Export;
            namedUnit_ = WeightUnit::Pounds;
            return true;
        }
        // openScale's names are matched exactly, in any column, and only on a line that starts
        // with a quote; the positions found here are where every later record is read.
        const auto dateTime = std::find(fields.begin(), fields.end(), "dateTime");
        const auto weight = std::find(fields.begin(), fields.end(), "weight");
        if (line.starts_with('"') && dateTime != fields.end() && weight != fields.end()) {
            kind_ = FileKind::OpenScale;
            dateColumn_ = static_cast<std::size_t>(dateTime - fields.begin());
            weightColumn_ = static_cast<std::size_t>(weight - fields.begin());
            namedUnit_ = WeightUnit::Kilograms;
            return true;
        }
        kind_ = FileKind::Plain;
        separator_ = plainSeparator;
        // The header's unit is the weights' when there is a header; a
        // placeholder unit does for telling.
        const bool header =
            PlainList(settings_, separator_, WeightUnit::Pounds, days_).IsHeader(line);
        if (header) {
            namedUnit_ = UnitNamedIn(line);
        }
        // A unit named in the header wins over the one in the settings; with neither, the read
        // cannot go on.
        const std::optional<WeightUnit> unit = namedUnit_ ? namedUnit_ : settings_.unit;
        if (!unit) {
            throw EUnitNeeded(
                "The file is a plain list of dates and weights: its unit (pounds, kilograms or "
                "stones) must be given");
        }
        plain_.emplace(settings_, separator_, *unit, days_);
        // A header is consumed here; a data line returns false so that Take parses it.
        return header;
    }

    // OtherProgram shares the plain parser with Plain.
    void Parse(std::size_t number, std::string_view line) {
        switch (kind_) {
            case FileKind::Export:
                return ParseExport(number, line);
            case FileKind::OpenScale:
                return ParseOpenScale(number, line);
            case FileKind::Plain:
            case FileKind::OtherProgram:
                break;
        }
        ParsePlain(number, line);
    }

    // Only the date and the pound column are read; the kilogram column is ignored and the weight
    // is stored as pounds without conversion.
    void ParseExport(std::size_t number, std::string_view line) {
        const std::vector<std::string> fields = FieldsOf(line, ',');
        if (fields.size() < 2) {
            return days_.Refuse(number, kNotTwoFields);
        }
        const auto date = ParseIsoDate(fields[0]);
        if (!date) {
            return days_.Refuse(number, kNotADate);
        }
        days_.Add(number, *date, ParseNumber(fields[1], '.'));
    }

    void ParseOpenScale(std::size_t number, std::string_view line) {
        // SplitFields keeps trailing empty fields, so a weight column at the end of the header
        // still counts when its value is empty.
        const std::vector<std::string> fields = SplitFields(line, ',');
        if (fields.size() <= std::max(dateColumn_, weightColumn_)) {
            return days_.Refuse(number, "fewer fields than the header names");
        }
        const std::string_view dateTime = fields[dateColumn_];
        // The date is what comes before the first space and the time what follows; a field with no
        // space has no time and gets minute 0.
        const std::size_t space = dateTime.find(' ');
        const auto date = ParseIsoDate(dateTime.substr(0, space));
        if (!date) {
            return days_.Refuse(number, kNotADate);
        }
        int minute = 0;
        if (space != std::string_view::npos) {
            const std::string_view time = dateTime.substr(space + 1);
            const auto colon = time.find(':');
            const auto hours = ParseNumber(time.substr(0, colon), '.');
            const auto minutes = colon == std::string_view::npos
                                     ? std::optional<double>(0)
                                     : ParseNumber(time.substr(colon + 1, 2), '.');
            if (!hours || !minutes) {
                return days_.Refuse(number, kNotADate);
            }
            // "07:30:15" takes two digits after the colon, "30", so it gives 7 * 60 + 30 = 450;
            // seconds are dropped and times are compared only within the file.
            minute = static_cast<int>(*hours * 60 + *minutes);
        }
        days_.Add(number, *date,
                  InPounds(ParseNumber(fields[weightColumn_], '.'), WeightUnit::Kilograms), minute);
    }

    // Start has set plain_ for any file whose records reach here.
    void ParsePlain(std::size_t number, std::string_view line) { plain_->Take(number, line); }

    const ReadSettings& settings_;
    DayCollector days_;
    FileKind kind_ = FileKind::Plain;
    bool started_ = false;
    char separator_ = ',';
    // Column positions are meaningful only for an openScale file.
    std::size_t dateColumn_ = 0;
    std::size_t weightColumn_ = 0;
    std::optional<WeightUnit> namedUnit_;  // by the header
    std::optional<PlainList> plain_;
};

}  // namespace

std::optional<FileDays> ReadCsv(std::istream& in, const ReadSettings& settings,
                                const ReadProgress& progress) {
    Reader reader(settings);
    RecordReader records(in);
    Record record;
    std::size_t reported = 0;
    // The reader's separator goes back into Next, so quoted line breaks in later records are told
    // by the file's separator rather than by each line's own guess.
    while (records.Next(record, reader.Separator())) {
        reader.Take(record);
        const std::size_t due = records.Lines() / kLinesPerProgress;
        if (progress && due > reported) {
            reported = due;
            if (!progress(records.Bytes())) {
                return std::nullopt;
            }
        }
    }
    // A full read leaves eof and fail set, so only bad tells a read error apart from the normal
    // end.
    if (in.bad()) {
        throw EImportError("The file could not be read to its end");
    }
    return reader.Finish();
}

}  // namespace csv
