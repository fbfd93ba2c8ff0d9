// Lets a test see file permissions as an ordinary user sees them, also when it runs as
// root: for the life of the object the calling thread gives up the capabilities that let
// root read and write any file. Files the test made stay its own, so it may still change
// their permissions.
#pragma once

#include <unistd.h>
#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

namespace qc::test {

class PermissionsApply {
 public:
  PermissionsApply() {
    if (::geteuid() != 0) {
      applies_ = true;
      return;
    }
#ifdef __linux__
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    dropped_ = applies_ = ::syscall(SYS_capset, &header_, reduced) == 0;
#endif
  }
  ~PermissionsApply() {
#ifdef __linux__
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
#endif
  }
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;

  // False when the capabilities could not be given up: permissions then do not apply.
  bool applies() const { return applies_; }

 private:
#ifdef __linux__
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
#endif
  bool applies_ = false;
  bool dropped_ = false;
};

}  // namespace qc::test
