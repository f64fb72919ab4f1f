#include "csv/csvreader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>
#include <variant>

#include "csv/csvfields.h"
#include "csv/isodate.h"
#include "csv/weighttext.h"

namespace csv {

namespace {

using std::chrono::sys_days;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr double kHeaviest = 999.5;
constexpr std::size_t kLinesPerProgress = 8192;
const sys_days kFirstDay{std::chrono::year{1900} / 1 / 1};

constexpr const char* kNotADate = "not a date";
constexpr const char* kNotANumber = "not a number";
constexpr const char* kNotTwoFields = "not a date and a weight";
constexpr const char* kDecimalComma =
    "more than a date and a weight (a decimal comma needs a semicolon or tab between the "
    "fields, or quotes)";

// One line's day, or why it cannot be taken.
struct Day {
    sys_days date;
    int minute = 0;  // time of day, for a file with several weighings a day
    double pounds = 0;
};
using LineResult = std::variant<Day, std::string>;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// A trailing separator leaves empty fields behind that no column needs.
std::vector<std::string> FieldsOf(std::string_view line, char separator) {
    std::vector<std::string> fields = SplitFields(line, separator);
    while (fields.size() > 1 && fields.back().empty()) {
        fields.pop_back();
    }
    return fields;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Checks the date and the weight in pounds against what a log holds.
LineResult Checked(sys_days date, int minute, std::optional<double> weight,
                   std::optional<WeightUnit> unit, sys_days today) {
    if (date < kFirstDay) {
        return std::string("date before 1900");
    }
    if (date > today) {
        return std::string("date after today");
    }
    if (!weight) {
        return std::string(kNotANumber);
    }
    const double pounds =
        unit == WeightUnit::Kilograms ? StoredPoundsFromKilograms(*weight) : *weight;
    if (pounds < 0) {
        return std::string("weight below 0");
    }
    if (pounds > kHeaviest) {
        return std::string("weight above 999.5");
    }
    return Day{date, minute, pounds};
}

// The lines of a stream, read in blocks. A line is kept up to kLongestLine
// bytes and reported as cut beyond that, its rest skipped: a file without
// line ends cannot fill the memory.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in), buffer_(kBlock) {}

    // The next line without its end; false at the end of the stream.
    bool Next(std::string& line, bool& cut) {
        line.clear();
        cut = false;
        bool any = false;
        for (;;) {
            if (pos_ == size_ && !Fill()) {
                return any;
            }
            any = true;
            const char* start = buffer_.data() + pos_;
            const auto* end = static_cast<const char*>(std::memchr(start, '\n', size_ - pos_));
            const std::size_t length =
                end != nullptr ? static_cast<std::size_t>(end - start) : size_ - pos_;
            const std::size_t room = kLongestLine - std::min(kLongestLine, line.size());
            cut = cut || length > room;
            line.append(start, std::min(length, room));
            pos_ += length;
            bytes_ += length;
            if (end != nullptr) {
                ++pos_;
                ++bytes_;
                return true;
            }
        }
    }

    std::uint64_t Bytes() const { return bytes_; }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    static constexpr std::size_t kLongestLine = 1 << 16;

    bool Fill() {
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        size_ = static_cast<std::size_t>(in_.gcount());
        pos_ = 0;
        return size_ > 0;
    }

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    std::uint64_t bytes_ = 0;
};

// The reading of one file: the first line that is not blank tells the
// kind, every line after it gives a day or a bad line.
class Reader {
public:
    explicit Reader(const ReadSettings& settings) : settings_(settings) {}

    void Take(std::size_t number, std::string_view line) {
        if (number == 1 && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (IsBlankLine(line)) {
            return;
        }
        if (!started_) {
            started_ = true;
            if (Start(line)) {
                return;
            }
        }
        Record(number, Parse(line));
    }

    void Reject(std::size_t number, const char* reason) { Record(number, std::string(reason)); }

    FileDays Finish() {
        for (const auto& [date, day] : days_) {
            result_.days.push_back({date, day.pounds});
        }
        return std::move(result_);
    }

private:
    // Tells the kind from the first line; true when the line is a header.
    bool Start(std::string_view line) {
        const std::vector<std::string> fields = FieldsOf(line, ',');
        if (fields.size() == 3 && Lower(fields[0]) == "date" && Lower(fields[1]) == "weight_lb" &&
            Lower(fields[2]) == "weight_kg") {
            result_.kind = FileKind::Export;
            return true;
        }
        const auto dateTime = std::find(fields.begin(), fields.end(), "dateTime");
        const auto weight = std::find(fields.begin(), fields.end(), "weight");
        if (line.starts_with('"') && dateTime != fields.end() && weight != fields.end()) {
            result_.kind = FileKind::OpenScale;
            dateColumn_ = static_cast<std::size_t>(dateTime - fields.begin());
            weightColumn_ = static_cast<std::size_t>(weight - fields.begin());
            return true;
        }
        result_.kind = FileKind::Plain;
        if (!settings_.unit) {
            throw EUnitNeeded(
                "The file is a plain list of dates and weights: its unit (pounds or kilograms) "
                "must be given");
        }
        separator_ = line.find('\t') != std::string_view::npos  ? '\t'
                     : line.find(';') != std::string_view::npos ? ';'
                                                                : ',';
        return IsPlainHeader(line);
    }

    // A plain file's header names its columns: no date and no number in it.
    bool IsPlainHeader(std::string_view line) const {
        const std::vector<std::string> fields = FieldsOf(line, separator_);
        if (PlainDate(fields[0])) {
            return false;
        }
        return std::none_of(fields.begin(), fields.end(), [this](const std::string& field) {
            return ParseNumber(field, settings_.decimalSeparator).has_value();
        });
    }

    std::optional<sys_days> PlainDate(const std::string& text) const {
        if (auto iso = ParseIsoDate(text)) {
            return iso;
        }
        if (settings_.shortDatePattern.empty()) {
            return std::nullopt;
        }
        return ParsePatternDate(text, settings_.shortDatePattern, settings_.today);
    }

    LineResult Parse(std::string_view line) const {
        switch (result_.kind) {
            case FileKind::Export:
                return ParseExport(line);
            case FileKind::OpenScale:
                return ParseOpenScale(line);
            case FileKind::Plain:
                break;
        }
        return ParsePlain(line);
    }

    LineResult ParseExport(std::string_view line) const {
        const std::vector<std::string> fields = FieldsOf(line, ',');
        if (fields.size() < 2) {
            return std::string(kNotTwoFields);
        }
        const auto date = ParseIsoDate(fields[0]);
        if (!date) {
            return std::string(kNotADate);
        }
        return Checked(*date, 0, ParseNumber(fields[1], '.'), WeightUnit::Pounds, settings_.today);
    }

    LineResult ParseOpenScale(std::string_view line) const {
        const std::vector<std::string> fields = SplitFields(line, ',');
        if (fields.size() <= std::max(dateColumn_, weightColumn_)) {
            return std::string("fewer fields than the header names");
        }
        const std::string_view dateTime = fields[dateColumn_];
        const std::size_t space = dateTime.find(' ');
        const auto date = ParseIsoDate(dateTime.substr(0, space));
        if (!date) {
            return std::string(kNotADate);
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
                return std::string(kNotADate);
            }
            minute = static_cast<int>(*hours * 60 + *minutes);
        }
        return Checked(*date, minute, ParseNumber(fields[weightColumn_], '.'),
                       WeightUnit::Kilograms, settings_.today);
    }

    LineResult ParsePlain(std::string_view line) const {
        const std::vector<std::string> fields = FieldsOf(line, separator_);
        if (fields.size() != 2) {
            const bool decimalComma =
                separator_ == ',' && settings_.decimalSeparator == ',' && fields.size() == 3;
            return std::string(decimalComma ? kDecimalComma : kNotTwoFields);
        }
        const auto date = PlainDate(fields[0]);
        if (!date) {
            return std::string(kNotADate);
        }
        return Checked(*date, 0, ParseNumber(fields[1], settings_.decimalSeparator), settings_.unit,
                       settings_.today);
    }

    void Record(std::size_t number, const LineResult& result) {
        if (const auto* reason = std::get_if<std::string>(&result)) {
            if (result_.badLines.size() < kListedBadLines) {
                result_.badLines.push_back({number, *reason});
            }
            ++result_.badLineCount;
            return;
        }
        const Day& day = std::get<Day>(result);
        const auto [at, inserted] = days_.try_emplace(day.date, day);
        if (inserted) {
            return;
        }
        ++result_.repeatedDates;
        if (day.minute >= at->second.minute) {
            at->second = day;
        }
    }

    const ReadSettings& settings_;
    FileDays result_;
    std::map<sys_days, Day> days_;
    bool started_ = false;
    char separator_ = ',';
    std::size_t dateColumn_ = 0;
    std::size_t weightColumn_ = 0;
};

}  // namespace

std::optional<FileDays> ReadCsv(std::istream& in, const ReadSettings& settings,
                                const ReadProgress& progress) {
    Reader reader(settings);
    LineReader lines(in);
    std::string line;
    bool cut = false;
    for (std::size_t number = 1; lines.Next(line, cut); ++number) {
        if (cut) {
            reader.Reject(number, "line too long");
        } else {
            reader.Take(number, line);
        }
        if (progress && number % kLinesPerProgress == 0 && !progress(lines.Bytes())) {
            return std::nullopt;
        }
    }
    if (in.bad()) {
        throw EImportError("The file could not be read to its end");
    }
    return reader.Finish();
}

}  // namespace csv
