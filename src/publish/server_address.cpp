#include "publish/server_address.h"

#include "core/text.h"

namespace qc {

namespace {

struct Scheme {
  const char* prefix;
  TransferProtocol protocol;
};

constexpr Scheme kSchemes[] = {{"ftp://", TransferProtocol::Ftp},
                               {"ftps://", TransferProtocol::Ftps},
                               {"sftp://", TransferProtocol::Sftp}};

}  // namespace

std::optional<ServerAddress> ParseServerField(std::string_view field) {
  std::string text = Trim(std::string(field));
  ServerAddress address;
  const std::size_t separator = text.find("://");
  if (separator != std::string::npos) {
    const std::string scheme = ToLower(text.substr(0, separator + 3));
    const Scheme* known = nullptr;
    for (const Scheme& candidate : kSchemes) {
      if (scheme == candidate.prefix) known = &candidate;
    }
    if (!known) return std::nullopt;
    address.protocol = known->protocol;
    text.erase(0, separator + 3);
    if (!text.empty() && text.back() == '/') text.pop_back();
  }
  address.host = text;
  return address;
}

std::string ServerFieldText(const ServerAddress& address) {
  if (address.protocol == TransferProtocol::Ftp) return address.host;
  for (const Scheme& scheme : kSchemes) {
    if (scheme.protocol == address.protocol) return scheme.prefix + address.host;
  }
  return address.host;
}

bool HoldsUserInformation(std::string_view field) {
  return field.find('@') != std::string_view::npos;
}

int DefaultPort(TransferProtocol protocol) { return protocol == TransferProtocol::Sftp ? 22 : 21; }

}  // namespace qc
