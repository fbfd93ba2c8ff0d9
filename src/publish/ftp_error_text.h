// The program's texts for the FTP client's error codes.
#pragma once

#include <string>

namespace qc {

// The text for an FTP error code from 22001 to 22053; empty for 0 and any other code.
std::string FtpErrorText(int code);

}  // namespace qc
