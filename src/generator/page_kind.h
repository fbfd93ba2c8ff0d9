// The three kinds of generated page; each has its own skeleton file and report lines.
#pragma once

namespace qc {

enum class PageKind { Monthly, Scrolling, Daily };

}  // namespace qc
