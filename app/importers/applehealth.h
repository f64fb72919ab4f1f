#pragma once

#include <istream>
#include <string_view>

#include "csv/filedays.h"
#include "importers/weighings.h"

// Apple Health's export.xml: a <HealthData> document of millions of
// <Record>s, of which only the body-mass ones are weighings. Each names its
// unit (kg, lb or st) and is dated in the wall time of its own offset
// ("2020-10-05 12:02:41 -0800"), which is the day it is filed under. The
// file is streamed; other records are passed over without decoding them.
namespace importers {

// The start of the file is Apple Health's export.
bool LooksLikeAppleHealth(std::string_view firstBytes);

// Hands every body-mass record to the sink. A truncated or damaged file
// throws csv::EImportError saying where it broke, and the weighings already
// handed on must then be dropped. Returns early when progress cancels.
void ReadAppleHealth(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

}  // namespace importers
