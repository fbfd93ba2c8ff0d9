// Opens a file or a web address with the program the desktop associates with it (a web
// page in the user's browser).
#pragma once

#include <QUrl>
#include <string>

namespace qc {

// A web address ("http://...", "mailto:...") as it is; anything else is a local file.
QUrl DocumentUrl(const std::string& fileOrAddress);

// False when nothing could open it.
bool OpenDocument(const std::string& fileOrAddress);

}  // namespace qc
