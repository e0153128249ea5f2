// Text made safe for an HTML page, as text or as an attribute's value.
#pragma once

#include <string>

namespace app {

std::string EscapeHtml(const std::string& text);

}  // namespace app
