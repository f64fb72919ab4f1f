/*
 * Converts between field values and the text that data-aware controls show and take. Dates go
 * through QDate, whose Julian day numbers are offset from the system clock's day count, and are
 * formatted and parsed in the locale's short date format. A short format with a two-digit year is
 * tried first with four digits, then with two, the century taken nearest today. Every other field
 * uses its own display text and string setter.
 */
#include "db/views/fieldtext.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "db/tdatefield.h"
#include "sysutils/exceptions.h"
#include "sysutils/localtime.h"
#include "sysutils/twodigityear.h"

namespace db::views {

namespace {

// QDate's day number of the system clock's epoch, 1970-01-01.
constexpr qint64 kJulianDayOfUnixEpoch = 2440588;

QDate ToQDate(std::chrono::sys_days day) {
    // Example: day count 0, which is 1970-01-01, becomes Julian day 2440588. FromQDate subtracts
    // the same offset, so the two conversions undo each other.
    return QDate::fromJulianDay(day.time_since_epoch().count() + kJulianDayOfUnixEpoch);
}

std::chrono::sys_days FromQDate(QDate date) {
    return std::chrono::sys_days{std::chrono::days{date.toJulianDay() - kJulianDayOfUnixEpoch}};
}

// Qt reads "yy" as a year of the 1900s.
QDate NearestCentury(QDate date, std::chrono::sys_days today) {
    // Only the last two digits of Qt's year are kept, and FullYear's Nearest rule picks the
    // century from them and today.
    const int year = sysutils::FullYear(date.year() % 100, today, sysutils::TwoDigitYears::Nearest);
    return QDate(year, date.month(), date.day());
}

}  // namespace

QString ShortDateText(std::chrono::sys_days day, const QLocale& locale) {
    return locale.toString(ToQDate(day), QLocale::ShortFormat);
}

std::optional<std::chrono::sys_days> ParseShortDate(const QString& text, const QLocale& locale,
                                                    std::chrono::sys_days today) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // This matches a run of exactly two y's, so a format that already has yyyy is not taken as a
    // two-digit one.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    if (format.contains(twoDigitYear)) {
        // The four-digit reading goes first so a typed full year is not refused by the short
        // format. QString::replace edits its string in place, hence the copy of the const format.
        const QDate fullYear = locale.toDate(text, QString(format).replace(twoDigitYear, "yyyy"));
        if (fullYear.isValid()) {
            return FromQDate(fullYear);
        }
        const QDate shortYear = locale.toDate(text, format);
        if (shortYear.isValid()) {
            return FromQDate(NearestCentury(shortYear, today));
        }
        return std::nullopt;
    }
    const QDate date = locale.toDate(text, format);
    return date.isValid() ? std::optional(FromQDate(date)) : std::nullopt;
}

QString FieldText(const TField& field) {
    if (field.IsNull()) {
        return {};
    }
    // Date fields are picked out by their type and shown in the locale's short format rather than
    // by DisplayText.
    if (dynamic_cast<const TDateField*>(&field) != nullptr) {
        return ShortDateText(field.AsDateTime(), QLocale::system());
    }
    return QString::fromStdString(field.DisplayText());
}

void SetFieldText(TField& field, const QString& text) {
    // An empty text goes through SetAsString even for a date field, so it is never parsed as a
    // date.
    if (dynamic_cast<const TDateField*>(&field) == nullptr || text.isEmpty()) {
        field.SetAsString(text.toStdString());
        return;
    }
    const std::optional<std::chrono::sys_days> day =
        ParseShortDate(text, QLocale::system(), sysutils::LocalTimeNow().day);
    if (!day) {
        throw sysutils::EConvertError("'" + text.toStdString() + "' is not a valid date");
    }
    field.SetAsDateTime(*day);
}

}  // namespace db::views
