/*
 * Keeps one fixed, ordered table of every import kind and answers questions about it: lookup by
 * --from name, detection from a file's first bytes, and comma-joined lists for messages. Detection
 * walks the table in order and returns the first kind whose test accepts the head, so the order
 * settles any tie. The last entry's test accepts every head, so the search always ends on an
 * entry. The one entry with no reader stands for the CSV reader, which callers run on the stream
 * themselves.
 */
#include "importers/importkinds.h"

#include <algorithm>
#include <array>

#include "importers/applehealth.h"
#include "importers/fitbitweight.h"
#include "importers/googlefitweight.h"
#include "importers/hackersdietxml.h"
#include "importers/textreaders.h"

namespace importers {

namespace {

// The last kind's test: every head passes, so detection ends here when no earlier test matched.
bool AnyText(std::string_view /*head*/) {
    return true;
}

// The more particular tests first: the XML and JSON exports, then the text
// ones, where an openScale 3.x header would also pass TrendWeight's, a
// TrendWeight one Renpho's, a Withings one a plain list's.
constexpr std::array<ImportKind, 15> kKinds{{
    {"apple-health", "Apple Health", LooksLikeAppleHealth, ReadAppleHealth},
    {"hackers-diet-xml", "Hacker's Diet Online", LooksLikeHackersDietXml, ReadHackersDietXml},
    {"fitbit", "Fitbit", LooksLikeFitbitWeight, ReadFitbitWeight},
    {"google-fit", "Google Fit", LooksLikeGoogleFitWeight, ReadGoogleFitWeight},
    {"samsung-health", "Samsung Health", LooksLikeSamsungHealth, ReadSamsungHealth},
    {"libra", "Libra", LooksLikeLibra, ReadLibra},
    {"trale", "trale", LooksLikeTrale, ReadTrale},
    {"hackers-diet", "Hacker's Diet Online", LooksLikeHackersDietCsv, ReadHackersDietCsv},
    {"garmin", "Garmin Connect", LooksLikeGarmin, ReadGarmin},
    {"openscale3", "openScale 3.x", LooksLikeOpenScale3, ReadOpenScale3},
    {"trendweight", "TrendWeight", LooksLikeTrendWeight, ReadTrendWeight},
    {"renpho", "Renpho", LooksLikeRenpho, ReadRenpho},
    {"withings", "Withings", LooksLikeWithings, ReadWithings},
    {"gnome-health", "GNOME Health", LooksLikeGnomeHealth, ReadGnomeHealth},
    {"csv", "Bodelog CSV, openScale 2.x or a plain list", AnyText, nullptr},
}};

// Joins one field of each kind, in table order, with ", " between them; for names this gives
// "apple-health, hackers-diet-xml, ..., csv".
template <typename Part>
std::string Joined(Part part) {
    std::string text;
    for (const ImportKind& kind : kKinds) {
        text += (text.empty() ? "" : ", ") + std::string(part(kind));
    }
    return text;
}

}  // namespace

std::span<const ImportKind> ImportKinds() {
    return kKinds;
}

// Linear search by exact, case-sensitive name; an unknown name gives nullptr.
const ImportKind* ImportKindNamed(std::string_view name) {
    const auto at = std::find_if(kKinds.begin(), kKinds.end(),
                                 [name](const ImportKind& kind) { return kind.name == name; });
    return at == kKinds.end() ? nullptr : &*at;
}

// The result of find_if is dereferenced unchecked; AnyText in the last entry accepting every head
// is what keeps it in range.
const ImportKind& DetectImportKind(std::string_view head) {
    return *std::find_if(kKinds.begin(), kKinds.end(),
                         [head](const ImportKind& kind) { return kind.looksLike(head); });
}

std::string ImportKindNames() {
    return Joined([](const ImportKind& kind) { return kind.name; });
}

// Starts with openScale 2.x, which has no entry of its own. It then skips the reader-less CSV
// entry and any program whose name is already in the text.
std::string KnownPrograms() {
    std::string text = "openScale 2.x";
    for (const ImportKind& kind : kKinds) {
        // The Hacker's Diet Online's XML and CSV are one program.
        if (kind.read != nullptr && text.find(kind.program) == std::string::npos) {
            text += ", " + std::string(kind.program);
        }
    }
    return text;
}

}  // namespace importers
