/*
 * Turns a .db file in memory into a TableImage. The header is parsed, each field code is mapped to
 * a type the decoder can read (or the table is refused), and the header facts are copied.
 * ReadTable then walks the data blocks record by record and decodes every field in descriptor
 * order. FactsOf also stands alone for callers that need only the header's fields and facts.
 */
#include "db/paradox/tablereader.h"

#include <optional>

#include "db/paradox/datablocks.h"
#include "db/paradox/fieldcodec.h"
#include "db/paradox/recordwalk.h"
#include "db/paradox/tableerror.h"
#include "db/paradox/tableheader.h"

namespace db::paradox {

namespace {

// The first unreadable field throws through ThrowUnsupportedType, so a type list is only ever
// returned whole.
std::vector<FieldType> ReadableTypes(const TableHeader& header, const std::string& displayName) {
    std::vector<FieldType> types;
    types.reserve(header.fields.size());
    for (const FieldDescriptor& field : header.fields) {
        const std::optional<FieldType> type = ReadableType(field.code);
        if (!type) {
            ThrowUnsupportedType(displayName, field);
        }
        types.push_back(*type);
    }
    return types;
}

std::vector<FieldDef> FieldDefs(const TableHeader& header, const std::vector<FieldType>& types) {
    std::vector<FieldDef> defs;
    defs.reserve(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Only Alpha and Bytes carry their header size byte in FieldDef; every other type gets 0.
        const bool sized = types[i] == FieldType::Alpha || types[i] == FieldType::Bytes;
        defs.push_back({header.fields[i].name, types[i], sized ? header.fields[i].sizeByte : 0});
    }
    return defs;
}

}  // namespace

TableFacts FactsOf(const TableHeader& header, const std::string& displayName) {
    TableFacts facts;
    facts.fields = FieldDefs(header, ReadableTypes(header, displayName));
    facts.keyFieldCount = static_cast<int>(header.keyFieldCount);
    facts.version = header.version;
    facts.blockSizeCode = header.blockSizeCode;
    facts.sortOrder = header.sortOrder;
    facts.changeCounter = header.changeCounter;
    // A zero code page or an empty sort-order name keeps TableFacts' defaults, so a later rewrite
    // always has a value to store.
    if (header.codePage != 0) {
        facts.codePage = header.codePage;
    }
    if (!header.sortOrderName.empty()) {
        facts.sortOrderName = header.sortOrderName;
    }
    return facts;
}

TableImage ReadTable(std::span<const std::byte> db, const std::string& displayName) {
    const TableHeader header = ReadTableHeader(db, displayName);
    TableImage image;
    // Fills only the TableFacts base of the image; the records are added below.
    static_cast<TableFacts&>(image) = FactsOf(header, displayName);
    const std::vector<Block> blocks = ReadDataBlocks(db, header, displayName);
    // The blocks hold as many records as the header counts: no more to reserve than the file holds.
    image.records.reserve(header.recordCount);
    ForEachRecord(db, header, blocks, displayName, [&](const std::byte* record) {
        Record& values = image.records.emplace_back();
        values.reserve(image.fields.size());
        // header.fields[f] and image.fields[f] describe the same field, because FieldDefs built
        // image.fields in header order.
        for (std::size_t f = 0; f < image.fields.size(); ++f) {
            const FieldDescriptor& field = header.fields[f];
            values.push_back(DecodeValue(image.fields[f].type, record + field.offset, field.size));
        }
    });
    return image;
}

}  // namespace db::paradox
