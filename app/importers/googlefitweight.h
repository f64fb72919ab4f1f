#pragma once

#include <istream>
#include <string_view>

#include "csv/filedays.h"
#include "importers/weighings.h"

// Google Fit's weights in a Takeout: "Fit/All Data/...merge_weight.json",
// an object naming its "Data Source" (derived:com.google.weight:...) and
// its "Data Points", each with the weight in kilograms as
// fitValue[0].value.fpVal and its moment as startTimeNanos, nanoseconds
// since 1970 in UTC. A weighing's day is that moment's local day.
namespace importers {

bool LooksLikeGoogleFitWeight(std::string_view firstBytes);

// Throws csv::EImportError for a file that is not JSON or holds other data.
void ReadGoogleFitWeight(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

}  // namespace importers
