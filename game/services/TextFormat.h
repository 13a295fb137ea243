#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// Fills the positional placeholders "{0}", "{1}", ... of a translated format text.
// Other braces are left alone, so authored texts can never make formatting fail.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

// Replaces every occurrence of `from` (when not empty) by `to`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// The text without leading and trailing spaces, tabs and line breaks.
std::string_view TrimWhitespace(std::string_view text);

}  // namespace game
