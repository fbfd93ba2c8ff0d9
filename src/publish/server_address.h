// The calendar's server field names the protocol as well as the host: a bare host name or
// "ftp://host" is plain FTP (files of older builds hold bare names), "ftps://host" FTP with
// explicit TLS, "sftp://host" SFTP. The port stays a setting of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qc {

enum class TransferProtocol { Ftp, Ftps, Sftp };

struct ServerAddress {
  TransferProtocol protocol = TransferProtocol::Ftp;
  std::string host;  // as written, without the scheme or a trailing '/'
};

// The protocol and host of a server field (trimmed; the scheme in any letter case, one
// trailing '/' allowed). Nothing for a scheme other than the three above.
std::optional<ServerAddress> ParseServerField(std::string_view field);

// Whether the field holds user information ("ftp://ann:secret@host", "ann@host"): a login
// name or password typed where only the server belongs. No host name holds an '@'.
bool HoldsUserInformation(std::string_view field);

// Why such a field is refused; it repeats nothing of the field.
inline constexpr const char* kServerUserInformationRefusal =
    "The server field holds a login name or password (text before an \"@\"); enter only the "
    "server's address there, and the login name and password in their own fields";

// The field that reads back as address: FTP is written as the bare host, so that older
// builds still read it.
std::string ServerFieldText(const ServerAddress& address);

// 21 for FTP and FTPS, 22 for SFTP.
int DefaultPort(TransferProtocol protocol);

}  // namespace qc
