#pragma once

#include <optional>
#include <string_view>

namespace vcl {

// Which colours the program shows: the platform's, or light or dark
// whatever the platform's are.
enum class ColourScheme { System, Light, Dark };

// The scheme a stored name stands for: "system", "light" or "dark";
// nothing for any other text.
std::optional<ColourScheme> ColourSchemeNamed(std::string_view name);

// The name a scheme is stored under.
std::string_view ColourSchemeName(ColourScheme scheme);

}  // namespace vcl
