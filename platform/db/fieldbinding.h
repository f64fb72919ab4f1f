#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/engine.h"

namespace db {

class TField;

// Table field names, like the engine's, do not depend on case.
bool SameFieldName(std::string_view a, std::string_view b);

// How a dataset's persistent fields map onto the columns of an open table:
// each data field found by name and checked for its type, and records
// moved between the engine's columns and one value per field.
class FieldBinding {
public:
    FieldBinding() = default;
    // Throws EDatabaseError for a data field that the table lacks or holds
    // in another type.
    FieldBinding(const std::vector<std::unique_ptr<TField>>& fields, const Table& table,
                 const std::string& tableName);

    // A stored record as one value per field; calculated fields empty.
    void Read(const Record& stored, std::vector<FieldValue>& values) const;
    // Values of the fields (one per field, in order) put into the engine's
    // columns of base; calculated fields and missing values leave base's.
    Record Write(const std::vector<FieldValue>& values, Record base) const;

    // Throws EDatabaseError for a required data field without a value.
    void CheckRequired(const std::vector<FieldValue>& values) const;
    // CheckRequired, and a number outside its field's range fails too.
    void CheckValues(const std::vector<FieldValue>& values) const;

private:
    void Check(const std::vector<FieldValue>& values, bool ranges) const;

    std::vector<const TField*> fields_;
    std::vector<std::optional<std::size_t>> columns_;  // none for a calculated field
};

}  // namespace db
