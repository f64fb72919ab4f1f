#pragma once

#include <istream>
#include <string_view>

#include "csv/filedays.h"
#include "importers/weighings.h"

// The readers of other programs' text exports, each with the test that
// tells its kind from the start of a file (never from the file's name).
// head: the file's first bytes, perhaps with a byte order mark.
namespace importers {

bool LooksLikeLibra(std::string_view head);
void ReadLibra(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeTrale(std::string_view head);
void ReadTrale(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeTrendWeight(std::string_view head);
void ReadTrendWeight(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeWithings(std::string_view head);
void ReadWithings(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeHackersDietCsv(std::string_view head);
void ReadHackersDietCsv(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeGnomeHealth(std::string_view head);
void ReadGnomeHealth(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeGarmin(std::string_view head);
void ReadGarmin(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeSamsungHealth(std::string_view head);
void ReadSamsungHealth(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeRenpho(std::string_view head);
void ReadRenpho(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

bool LooksLikeOpenScale3(std::string_view head);
void ReadOpenScale3(std::istream& in, WeighingSink& sink, const csv::ReadProgress& progress);

}  // namespace importers
