#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "db/engine.h"

namespace db::paradox {

// Every entry that can still be read from the .db bytes of a damaged weight
// log, in date order: the records of each data block that is whole, found by
// position rather than through the chain, so that a broken link or a zeroed
// block costs only that block, and a cut file only what lies past the cut.
// A record is kept when its DATE is a real day and its WEIGHT is blank or a
// finite number; where a date appears twice, the record found later wins.
// nullopt when the header is not a weight log's (or cannot be read at all).
std::optional<std::vector<Record>> SalvageWeightLog(std::span<const std::byte> db);

}  // namespace db::paradox
