// The identity of this build of the engine: a hash of the sources that make pages, so that
// pages a different program made are built again rather than trusted.
#pragma once

namespace qc {

extern const char* const kProgramStamp;

}  // namespace qc
