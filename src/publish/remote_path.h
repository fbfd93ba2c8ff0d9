// Remote paths as the FTP client keeps them: the current directory lives in the client and
// every command names an absolute path, so no server-side state can send a file astray.
#pragma once

#include <string>
#include <string_view>

namespace qc {

// The absolute path reached from directory cwd by target (absolute when it starts with
// '/'). "." and ".." are resolved, repeated and trailing '/' dropped; ".." never climbs
// above "/". The result starts with '/' and has no trailing '/' except for the root.
std::string ResolveRemotePath(std::string_view cwd, std::string_view target);

// Joins an absolute directory and a bare name.
std::string JoinRemotePath(std::string_view directory, std::string_view name);

// Whether text may be sent on the control connection: not empty, no CR, LF or NUL
// (any of those would let the text add commands of its own).
bool IsSendableRemoteText(std::string_view text);

// Whether text holds a byte below 0x20 or DEL: a line break, a tab, a NUL...
bool HoldsControlCharacter(std::string_view text);

// Whether name is a plain file name inside one directory: sendable, not "." or "..",
// and holding neither '/' nor '\'.
bool IsBareRemoteName(std::string_view name);

// The URL path for an absolute remote path: "/%2F" followed by the percent-encoded
// segments, with a trailing '/' when it names a directory (which makes libcurl list it).
std::string RemoteUrlPath(std::string_view absolutePath, bool directory);

}  // namespace qc
