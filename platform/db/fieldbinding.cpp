/*
 * Maps a dataset's fields to an open table's columns and moves values between them. The
 * constructor finds each data field's column once, by case-blind name, and checks its type. Read
 * and Write then use those column indexes for every record, and Check applies the required and
 * range rules. fields_ holds raw pointers taken from the caller's unique_ptrs, so those fields
 * must outlive the binding.
 */
#include "db/fieldbinding.h"

#include <algorithm>
#include <variant>

#include "db/edatabaseerror.h"
#include "db/tfield.h"
#include "db/tfloatfield.h"

namespace db {

// Field names are ASCII. Folded here rather than by the C library's
// tolower, which the calculated fields' lookup on every record load would
// call a dozen times.
bool SameFieldName(std::string_view a, std::string_view b) {
    // Only ASCII a to z are uppercased, so "name" matches "NAME"; other bytes must be equal as
    // they are.
    const auto fold = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    // The four-iterator form is false for different lengths, so "Name" does not match "Names".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&fold](char x, char y) { return fold(x) == fold(y); });
}

namespace {

std::size_t ColumnOf(const TField& field, const Table& table, const std::string& tableName) {
    const std::vector<FieldDef>& defs = table.fields();
    // If two table names differ only in case, the first one in the table's order is used.
    const auto def = std::find_if(defs.begin(), defs.end(), [&](const FieldDef& d) {
        return SameFieldName(d.name, field.FieldName());
    });
    if (def == defs.end()) {
        throw EDatabaseError("Table '" + tableName + "' has no field '" + field.FieldName() + "'");
    }
    if (!field.IsCompatible(def->type)) {
        throw EDatabaseError("Field '" + field.FieldName() + "' of table '" + tableName +
                             "' is not of the expected type");
    }
    // The definition's position in fields() is its index in every Record of the table.
    return static_cast<std::size_t>(def - defs.begin());
}

}  // namespace

FieldBinding::FieldBinding(const std::vector<std::unique_ptr<TField>>& fields, const Table& table,
                           const std::string& tableName) {
    for (const auto& field : fields) {
        fields_.push_back(field.get());
        // A calculated field is never looked up, so the table need not have it. A lookup that
        // throws leaves no binding.
        columns_.push_back(field->Calculated() ? std::nullopt
                                               : std::optional(ColumnOf(*field, table, tableName)));
    }
}

void FieldBinding::Read(const Record& stored, std::vector<FieldValue>& values) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // values must already have one slot per field. stored.at throws std::out_of_range when the
        // record is shorter than a bound column.
        values[i] = columns_[i] ? stored.at(*columns_[i]) : FieldValue{};
    }
}

Record FieldBinding::Write(const std::vector<FieldValue>& values, Record base) const {
    // Values beyond the field count are ignored; fields beyond the values keep base's columns.
    for (std::size_t i = 0; i < columns_.size() && i < values.size(); ++i) {
        if (columns_[i]) {
            base.at(*columns_[i]) = values[i];
        }
    }
    return base;
}

void FieldBinding::CheckRequired(const std::vector<FieldValue>& values) const {
    Check(values, false);
}

void FieldBinding::CheckValues(const std::vector<FieldValue>& values) const {
    Check(values, true);
}

void FieldBinding::Check(const std::vector<FieldValue>& values, bool ranges) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const TField& field = *fields_[i];
        if (field.Calculated()) {
            continue;
        }
        // A field with no entry in values is treated as empty.
        const FieldValue* value = i < values.size() ? &values[i] : nullptr;
        if (value == nullptr || std::holds_alternative<std::monostate>(*value)) {
            if (field.Required()) {
                throw EDatabaseError("Field '" + field.FieldName() + "' must have a value");
            }
            continue;
        }
        // Ranges are checked only for a TFloatField holding a double; for example, an int32 in
        // such a field is not range-checked here.
        const auto* number = dynamic_cast<const TFloatField*>(&field);
        if (ranges && number != nullptr && std::holds_alternative<double>(*value)) {
            number->CheckRange(std::get<double>(*value));
        }
    }
}

}  // namespace db
