// Making an empty project file of any known data-format version: what default.dat holds,
// and what the tests start from when they need a file of an older version.
#pragma once

#include <string>

#include "project/database.h"

namespace qc {

// Creates every table of version in db (which should be empty) and one row in each
// preference table holding the initial preferences, with `html file` set to the
// first-open marker and `Version` to the version's text. No events.
void CreateEmptyProject(Database& db, int version);

// Writes a new file at path encrypted with key, replacing any file there; the file
// appears whole or not at all. Throws DatabaseError.
void WriteEmptyProject(const std::string& path, const std::string& key, int version);

}  // namespace qc
