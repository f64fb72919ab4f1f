#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "db/paradox/blockreader.h"
#include "db/paradox/tableheader.h"

namespace db::paradox {

// Refuses, as damaged, the records of a keyed table that do not come in
// strictly rising key order. Alpha keys follow the table's collation, which
// is not known here, so they are not checked.
class KeyOrderCheck {
public:
    KeyOrderCheck(const TableHeader& header, const std::string& displayName);

    // Checks that `record`, found in block `block`, comes after the record
    // passed before it.
    void Next(const std::byte* record, std::uint16_t block) {
        if (keySize_ > 0 && previous_ != nullptr && !KeyBefore(previous_, record)) {
            ThrowOutOfOrder(block);
        }
        previous_ = record;
    }

private:
    bool KeyBefore(const std::byte* a, const std::byte* b) const;
    [[noreturn]] void ThrowOutOfOrder(std::uint16_t block) const;

    const std::string& displayName_;
    std::size_t keySize_ = 0;  // 0: nothing to check
    const std::byte* previous_ = nullptr;
};

// Calls visit(record) with the bytes of each record in `blocks` (as
// ReadDataBlocks finds them in db), in order, refusing records out of key
// order. One walk for every reader, whatever it builds of the records.
template <typename Visit>
void ForEachRecord(std::span<const std::byte> db, const TableHeader& header,
                   const std::vector<Block>& blocks, const std::string& displayName,
                   Visit&& visit) {
    KeyOrderCheck order(header, displayName);
    for (const Block& block : blocks) {
        const std::byte* record = db.data() + block.firstEntry;
        for (std::size_t i = 0; i < block.entryCount; ++i, record += header.recordSize) {
            order.Next(record, block.number);
            visit(record);
        }
    }
}

}  // namespace db::paradox
