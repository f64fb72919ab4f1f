/*
 * Turns colour schemes into their stored names and back through one table, so both directions read
 * the same pairs.
 */
#include "vcl/colourscheme.h"

#include <array>
#include <utility>

namespace vcl {

namespace {

constexpr std::array<std::pair<ColourScheme, std::string_view>, 3> kNames{{
    {ColourScheme::System, "system"},
    {ColourScheme::Light, "light"},
    {ColourScheme::Dark, "dark"},
}};

}  // namespace

std::optional<ColourScheme> ColourSchemeNamed(std::string_view name) {
    for (const auto& [scheme, schemeName] : kNames) {
        if (schemeName == name) {
            return scheme;
        }
    }
    return std::nullopt;
}

std::string_view ColourSchemeName(ColourScheme scheme) {
    for (const auto& [known, name] : kNames) {
        if (known == scheme) {
            return name;
        }
    }
    // A scheme value not in the table gets the first entry's name, "system".
    return kNames[0].second;
}

}  // namespace vcl
