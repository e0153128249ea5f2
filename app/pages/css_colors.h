// The color names a web page knows, their values, and how well a color
// reads on the page's white background.
#pragma once

#include <optional>
#include <string>

namespace app {

struct RgbColor {
    unsigned char red = 0, green = 0, blue = 0;
};

// A document's color name as a CSS color keyword: letters and digits only,
// lower case ("Light Blue" is "lightblue"); "" when nothing is left.
std::string CssColorKeyword(const std::string& name);
// The value of a CSS color keyword, or nothing for a name CSS does not know.
std::optional<RgbColor> NamedCssColor(const std::string& keyword);
// "#rrggbb".
std::string HexOf(RgbColor color);
// The contrast ratio of two colors by their relative luminance, from 1 to 21.
double ContrastRatio(RgbColor a, RgbColor b);
// Text of a contrast with white below this is hard to read.
constexpr double LegibleContrast = 3.0;

}  // namespace app
