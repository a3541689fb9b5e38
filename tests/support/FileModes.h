#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bombo::test {

// The tests run as root, which passes every permission check a player's game would fail. While
// a FileModesApply lives, the calling thread lacks the two capabilities that override file modes,
// so a chmod'ed file or folder refuses the store as it would refuse any user; the destructor gives
// them back. Outside root it changes nothing.
class FileModesApply {
 public:
  FileModesApply() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~FileModesApply() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  FileModesApply(const FileModesApply&) = delete;
  FileModesApply& operator=(const FileModesApply&) = delete;

  // For a child about to exec another program: takes the same two capabilities out of its
  // bounding set, so that the program starts without them even as root.
  static void DropForChild() {
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

}  // namespace bombo::test
