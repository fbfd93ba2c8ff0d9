#include "publish/remote_path.h"

#include <vector>

namespace qc {

namespace {

void AppendSegments(std::vector<std::string>& segments, std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.emplace_back(segment);
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string ResolveRemotePath(std::string_view cwd, std::string_view target) {
  std::vector<std::string> segments;
  if (target.empty() || target.front() != '/') AppendSegments(segments, cwd);
  AppendSegments(segments, target);
  std::string result;
  for (const std::string& segment : segments) result += "/" + segment;
  return result.empty() ? "/" : result;
}

std::string JoinRemotePath(std::string_view directory, std::string_view name) {
  std::string result(directory);
  if (result.empty() || result.back() != '/') result += '/';
  result += name;
  return result;
}

bool IsSendableRemoteText(std::string_view text) {
  return !text.empty() && text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsBareRemoteName(std::string_view name) {
  return IsSendableRemoteText(name) && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

std::string RemoteUrlPath(std::string_view absolutePath, bool directory) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "/%2F";
  std::size_t start = absolutePath.find_first_not_of('/');
  for (std::size_t i = start == std::string_view::npos ? absolutePath.size() : start;
       i < absolutePath.size(); ++i) {
    const auto c = static_cast<unsigned char>(absolutePath[i]);
    if (c == '/' || IsUnreserved(c)) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  if (directory && url.back() != '/') url += '/';
  return url;
}

bool HoldsControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') return true;
  }
  return false;
}

}  // namespace qc
