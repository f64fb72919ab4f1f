/*
 * Works out the save counter a table gets at its next save.
 */
#include "db/paradox/tableimage.h"

namespace db::paradox {

void BumpChangeCounter(TableFacts& table) {
    // Example: 7 becomes 8; 255, 0 and 1 all become 2.
    const bool wraps = table.changeCounter < 2 || table.changeCounter == 255;
    table.changeCounter =
        wraps ? std::uint8_t{2} : static_cast<std::uint8_t>(table.changeCounter + 1);
}

}  // namespace db::paradox
