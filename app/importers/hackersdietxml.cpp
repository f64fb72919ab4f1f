/*
 * Streams a Hacker's Diet XML backup through XmlStream, with HackersDietHandler tracking which
 * monthlog and day it is inside and collecting the text of the few elements it needs. StartElement
 * opens a Month or Day, points field_ at the string that element's text belongs to, and asks the
 * stream for text only then. EndElement stores the collected text; when a day closes, it turns the
 * day into a Weighing using the year, month and unit its month has gathered so far. A month's
 * properties must therefore come before its days, or those days are refused as undated.
 */
#include "importers/hackersdietxml.h"

#include <optional>
#include <string>

#include "importers/weighingtext.h"
#include "importers/xmlstream.h"

namespace importers {

namespace {

constexpr std::size_t kLongestField = 256;

std::optional<MassUnit> UnitOf(std::string_view unit) {
    if (unit == "kilogram") {
        return MassUnit::Kilograms;
    }
    // A stone log keeps its entries in pounds; only the display differs.
    if (unit == "pound" || unit == "stone") {
        return MassUnit::Pounds;
    }
    return std::nullopt;
}

// Accepts only whole numbers strictly between -100000 and 100000, so the cast to int is defined:
// "7" and "7.0" give 7, while "7.5" gives nothing.
std::optional<int> WholeNumber(std::string_view text) {
    const auto number = ParseDecimal(text);
    if (!number || !(*number > -100000 && *number < 100000) ||
        *number != static_cast<double>(static_cast<int>(*number))) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// Where the reading is inside a month's log.
struct Month {
    std::string year;
    std::string month;
    std::string unit;
};

struct Day {
    std::size_t line = 0;
    std::string date;
    std::string weight;
};

class HackersDietHandler : public XmlHandler {
public:
    explicit HackersDietHandler(WeighingSink& sink) : sink_(sink) {}

    void Attach(XmlStream& stream) { stream_ = &stream; }

    void StartElement(std::string_view name, const char**) override {
        if (name == "monthlog") {
            month_ = Month{};
        } else if (name == "day" && month_) {
            day_ = Day{stream_->Line(), {}, {}};
        }
        // FieldNamed looks at the month_ and day_ just opened above, so it must run after them.
        field_ = FieldNamed(name);
        text_.clear();
        stream_->WantText(field_ != nullptr);
    }

    void EndElement(std::string_view name) override {
        // The text is stored before day_ or month_ is reset below, because field_ may point into
        // them.
        if (field_ != nullptr) {
            *field_ = text_;
            field_ = nullptr;
            stream_->WantText(false);
        }
        if (name == "day" && day_) {
            Take(*day_);
            day_.reset();
        } else if (name == "monthlog") {
            month_.reset();
        }
    }

    // A field longer than any date or weight is no weighing: it is not kept.
    void Text(std::string_view text) override {
        // For example, with 250 characters kept and 10 more arriving, only 6 are appended.
        if (text_.size() < kLongestField) {
            text_ += text.substr(0, kLongestField - text_.size());
        }
    }

private:
    // The text of this element, where it is one the reading keeps.
    std::string* FieldNamed(std::string_view name) {
        if (day_) {
            return name == "date" ? &day_->date : name == "weight" ? &day_->weight : nullptr;
        }
        if (!month_) {
            return nullptr;
        }
        if (name == "year") {
            return &month_->year;
        }
        if (name == "month") {
            return &month_->month;
        }
        return name == "weight-unit" ? &month_->unit : nullptr;
    }

    void Take(const Day& day) {
        // A day whose weight is empty or blank is skipped, not refused.
        if (day.weight.find_first_not_of(" \t\r\n") == std::string::npos) {
            return sink_.Skip(day.line);
        }
        // month_ is always set here, because a day is only opened inside a monthlog.
        const auto year = WholeNumber(month_->year);
        const auto month = WholeNumber(month_->month);
        const auto dayOfMonth = WholeNumber(day.date);
        const auto date =
            year && month && dayOfMonth && *month > 0 && *dayOfMonth > 0
                ? DayOf(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*dayOfMonth))
                : std::nullopt;
        if (!date) {
            return sink_.Refuse(day.line, "not a date");
        }
        Weighing weighing;
        weighing.line = day.line;
        weighing.day = *date;
        // A monthlog with no weight-unit element leaves the unit empty, and the day is then
        // refused with the message below.
        weighing.unit = UnitOf(month_->unit);
        if (!weighing.unit) {
            return sink_.Refuse(
                day.line, "weight unit \"" + month_->unit + "\" is not kilogram, pound or stone");
        }
        HandOn(sink_, weighing, day.weight);
    }

    WeighingSink& sink_;
    XmlStream* stream_ = nullptr;
    std::optional<Month> month_;
    std::optional<Day> day_;
    std::string* field_ = nullptr;
    std::string text_;
};

}  // namespace

bool LooksLikeHackersDietXml(std::string_view firstBytes) {
    return firstBytes.find("<hackersdiet") != std::string_view::npos;
}

void ReadHackersDietXml(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    HackersDietHandler handler(sink);
    XmlStream stream(handler, "hackersdiet", "a Hacker's Diet backup");
    handler.Attach(stream);
    stream.Parse(in, progress);
}

}  // namespace importers
