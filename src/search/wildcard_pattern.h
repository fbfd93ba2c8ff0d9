// The find pattern: "?" stands for any one character, "#" for any one digit, "*" for any
// run of characters (also none); every other character stands for itself. Letters match
// without regard to case (ASCII and Latin-1 letters).
#pragma once

#include <string_view>

namespace qc {

// True when the whole of text matches pattern. Both are UTF-8; a byte that is no UTF-8
// character counts as one character.
bool MatchesWildcard(std::string_view pattern, std::string_view text);

}  // namespace qc
