// Texts from outside written in the Western Windows code page, and the test that tells
// such a text from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qc {

// True when every byte sequence of text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// text read as Windows-1252, in UTF-8. The five bytes that code page leaves unassigned
// become U+FFFD, so nothing of the input is dropped silently.
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace qc
