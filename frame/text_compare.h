// Comparisons of names and words that ignore letter case (ASCII letters).
#pragma once

#include <string>

// 1 when the two texts are equal regardless of letter case, else 0.
int SameTextIgnoringCase(const std::string& a, const std::string& b);
