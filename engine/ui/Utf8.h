#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 text to code points; malformed bytes become U+FFFD, one per byte.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
