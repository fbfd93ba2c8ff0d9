// An upload or deletion on the server, made by a publish run or only decided by a dry run.
#pragma once

#include <string>

namespace qc {

struct RemoteChange {
  enum class Kind { Upload, Delete };
  Kind kind = Kind::Upload;
  std::string name;    // the remote name
  std::string reason;  // why: "not on the server", "size differs", ...

  bool operator==(const RemoteChange&) const = default;
};

// "upload NAME (reason)" or "delete NAME (reason)", with a name's control characters shown
// as '?'.
std::string DescribeChange(const RemoteChange& change);

}  // namespace qc
