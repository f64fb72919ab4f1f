#include "importers/applehealth.h"

#include <cstring>
#include <optional>
#include <string>

#include "importers/weighingtext.h"
#include "importers/xmlstream.h"

namespace importers {

namespace {

constexpr std::string_view kBodyMass = "HKQuantityTypeIdentifierBodyMass";

struct BodyMassRecord {
    const char* unit = nullptr;
    const char* startDate = nullptr;
    const char* value = nullptr;
};

std::optional<MassUnit> UnitOf(std::string_view unit) {
    if (unit == "kg") {
        return MassUnit::Kilograms;
    }
    if (unit == "lb") {
        return MassUnit::Pounds;
    }
    if (unit == "st") {
        return MassUnit::Stones;
    }
    return std::nullopt;
}

// Accepts only a nonempty run of ASCII digits: "2020" gives 2020, while "20a0" or "" gives
// nothing. It is only handed the fixed-width parts of a date, so the int cannot grow large.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return text.empty() ? std::nullopt : std::optional<int>(value);
}

// "2020-10-05 12:02:41 -0800": the wall date and time where it was taken.
bool ParseStartDate(std::string_view text, Weighing& weighing) {
    // Only the first 19 characters, the date and wall time, are read; the offset after them is
    // ignored, so the weighing keeps the local day it was taken on.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ') {
        return false;
    }
    const auto year = Digits(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2));
    const auto day = Digits(text.substr(8, 2));
    const auto time = ParseClockTime(text.substr(11, 8));
    if (!year || !month || !day || !time) {
        return false;
    }
    // DayOf decides whether the numbers make a real date, and a date it rejects is refused like
    // unreadable text.
    const auto date = DayOf(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    if (!date) {
        return false;
    }
    weighing.day = *date;
    weighing.secondOfDay = *time;
    return true;
}

// Streams an Apple Health export through XmlStream, with AppleHealthHandler looking only at Record
// elements and turning the body-mass ones into Weighings for the sink. The handler reads each
// record's attributes, stops at the type attribute when it names anything else, and hands the
// unit, start date and value to Take. Take refuses records with an unreadable date or unit and
// passes the rest on through HandOn. The handler needs the stream for line numbers, so
// ReadAppleHealth attaches it before parsing starts.
class AppleHealthHandler : public XmlHandler {
public:
    AppleHealthHandler(WeighingSink& sink) : sink_(sink) {}

    void Attach(XmlStream& stream) { stream_ = &stream; }

    void StartElement(std::string_view name, const char** attributes) override {
        if (name != "Record") {
            return;
        }
        BodyMassRecord record;
        bool bodyMass = false;
        // attributes is a null-terminated list of name and value pairs, so the loop steps by two
        // and stops at the null name.
        for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
            const char* attributeName = attribute[0];
            const char* value = attribute[1];
            if (std::strcmp(attributeName, "type") == 0) {
                // Returning at the first type that is not body mass leaves the remaining
                // attributes of the many other records unread.
                if (kBodyMass != value) {
                    return;
                }
                bodyMass = true;
            } else if (std::strcmp(attributeName, "unit") == 0) {
                record.unit = value;
            } else if (std::strcmp(attributeName, "startDate") == 0) {
                record.startDate = value;
            } else if (std::strcmp(attributeName, "value") == 0) {
                record.value = value;
            }
        }
        // A Record with no type attribute at all is passed over as well.
        if (bodyMass) {
            Take(record);
        }
    }

    void EndElement(std::string_view) override {}
    void Text(std::string_view) override {}

private:
    void Take(const BodyMassRecord& record) {
        Weighing weighing;
        // stream_ must already be attached, as ReadAppleHealth does before Parse.
        weighing.line = stream_->Line();
        if (record.startDate == nullptr || !ParseStartDate(record.startDate, weighing)) {
            return sink_.Refuse(weighing.line, "not a date");
        }
        // A missing unit is looked up as "" and so is refused, with an empty unit in the message.
        weighing.unit = UnitOf(record.unit == nullptr ? "" : record.unit);
        if (!weighing.unit) {
            return sink_.Refuse(weighing.line,
                                "unit \"" + std::string(record.unit == nullptr ? "" : record.unit) +
                                    "\" is not kg, lb or st");
        }
        HandOn(sink_, weighing, record.value == nullptr ? "" : record.value);
    }

    WeighingSink& sink_;
    XmlStream* stream_ = nullptr;
};

}  // namespace

bool LooksLikeAppleHealth(std::string_view firstBytes) {
    return firstBytes.find("<HealthData") != std::string_view::npos ||
           firstBytes.find("<!DOCTYPE HealthData") != std::string_view::npos;
}

void ReadAppleHealth(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress) {
    AppleHealthHandler handler(sink);
    XmlStream stream(handler, "HealthData", "an Apple Health export");
    handler.Attach(stream);
    stream.Parse(in, progress);
}

}  // namespace importers
