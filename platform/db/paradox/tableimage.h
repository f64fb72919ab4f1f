#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/engine.h"

namespace db::paradox {

// What a table is apart from its records: its fields and key, and the header
// facts a faithful rewrite needs. It holds no block layout, since every
// write packs the records anew.
struct TableFacts {
    std::vector<FieldDef> fields;
    int keyFieldCount = 0;  // the first keyFieldCount fields form the key; 0: no key

    std::uint8_t version = 0x09;     // file version id; 0x09 is level 4
    std::uint8_t blockSizeCode = 2;  // data blocks of blockSizeCode KiB
    std::uint16_t codePage = 437;    // DOS code page of the text
    std::uint8_t sortOrder = 0;      // collation id of the sort order
    std::string sortOrderName = "ascii";
    std::uint8_t changeCounter = 2;  // the .db's save counter, copied into the .PX
    std::uint32_t updateTime = 0;    // last update, Unix seconds
};

// A whole Paradox table in memory, of any layout the reader knows: what the
// reader makes of a .db file and what the writers turn back into .db and .PX
// bytes.
struct TableImage : TableFacts {
    std::vector<Record> records;  // in key order (file order without a key)
};

// One entry of a weight log, held in 16 bytes: a Record of the same two
// values takes over a hundred, which a long log cannot afford.
struct WeightEntry {
    Date date;
    bool weightBlank = false;
    double weight = 0.0;  // meaningless when weightBlank
};
static_assert(sizeof(WeightEntry) == 16);

// A weight log in memory as the engine keeps it open.
struct WeightLogImage : TableFacts {
    std::vector<WeightEntry> entries;  // in date order, one per date
};

// The change counter for the next save: one up, wrapping from 255 to 2 (a
// table with an index never holds less than 2).
void BumpChangeCounter(TableFacts& table);

}  // namespace db::paradox
