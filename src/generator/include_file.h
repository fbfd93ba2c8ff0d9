// Header and footer include files: the user's own HTML or text put around every page.
#pragma once

#include <string>
#include <string_view>

#include "core/env.h"

namespace qc {

// The text to insert for the include file at path: what lies inside its BODY element
// when it has one, else the whole file formatted like a description with links.
// "" when the file is missing or unusable; the reason goes to the activity log.
std::string ProcessIncludeFile(std::string_view path, bool spawnNewBrowser, const Env& env);

}  // namespace qc
