#pragma once

#ifdef __linux__

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace plinthor::testing {

// Takes away the capabilities that let root read and write where the permission bits forbid it,
// for the calling thread and as long as this object lives; an ordinary user has none to lose.
class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            refusal_ =
                "the capabilities can not be read (" + std::string(std::strerror(errno)) + ")";
            return;
        }
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (syscall(SYS_capset, &header_, reduced) != 0) {
            refusal_ = "root's permission override can not be dropped (" +
                       std::string(std::strerror(errno)) + ")";
            return;
        }
        dropped_ = true;
        active_ = true;
    }
    ~WithoutPermissionOverride() {
        if (dropped_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

    bool active() const { return active_; }
    const std::string& refusal() const { return refusal_; }

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
    bool active_ = false;
    std::string refusal_;
};

}  // namespace plinthor::testing

#endif
