// The server field: which protocol and host it names, and the form written back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "publish/publish_settings.h"
#include "publish/server_address.h"

namespace qc {
namespace {

// Surrounding blanks are trimmed, the scheme is matched without regard to case, a trailing slash
// is dropped, brackets around an IPv6 host are kept, an empty host still parses, and schemes other
// than ftp, ftps and sftp are refused.
TEST(ServerAddressTest, FieldNamesProtocolAndHost) {
  struct Case {
    const char* field;
    std::optional<TransferProtocol> protocol;  // nothing: refused
    const char* host;
    const char* written;  // what the field becomes when written back
  } cases[] = {
      {"ftp.example.org", TransferProtocol::Ftp, "ftp.example.org", "ftp.example.org"},
      {"  ftp.example.org ", TransferProtocol::Ftp, "ftp.example.org", "ftp.example.org"},
      {"ftp://ftp.example.org", TransferProtocol::Ftp, "ftp.example.org", "ftp.example.org"},
      {"FTPS://secure.example.org/", TransferProtocol::Ftps, "secure.example.org",
       "ftps://secure.example.org"},
      {"sftp://[::1]", TransferProtocol::Sftp, "[::1]", "sftp://[::1]"},
      {"sftp://", TransferProtocol::Sftp, "", "sftp://"},
      {"http://example.org", std::nullopt, "", ""},
      {"scp://example.org", std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::optional<ServerAddress> address = ParseServerField(c.field);
    // Refused fields must give nullopt, which the cases mark with an empty protocol.
    ASSERT_EQ(address.has_value(), c.protocol.has_value());
    if (!address) continue;
    EXPECT_EQ(address->protocol, *c.protocol);
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(ServerFieldText(*address), c.written);
  }
}

TEST(ServerAddressTest, AKeyFileStandsInForTheSftpPasswordOnly) {
  struct Case {
    const char* server;
    const char* password;
    const char* keyFile;
    bool enough;
  } cases[] = {
      {"example.org", "pw", "", true},
      {"example.org", "", "", false},
      {"sftp://example.org", "", "/home/ann/.ssh/id_ed25519", true},
      {"ftps://example.org", "", "/home/ann/.ssh/id_ed25519", false},
      {"example.org", "", "/home/ann/.ssh/id_ed25519", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.server) + " / " + c.keyFile);
    PublishSettings settings;
    settings.server = c.server;
    settings.login = "ann";
    settings.password = c.password;
    settings.keyFile = c.keyFile;
    EXPECT_EQ(HasLoginSettings(settings), c.enough);
  }
}

}  // namespace
}  // namespace qc
