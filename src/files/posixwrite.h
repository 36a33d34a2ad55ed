#pragma once

// Writing a file on a POSIX system: what replacing it and rewriting it in place share.

#ifndef _WIN32

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/writesteps.h"

namespace plinthor::writesteps {

std::string systemReason(int error);
std::string failure(const char* what, int error);

class Descriptor {
  public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    // Takes the descriptor over, closing the one held.
    void reset(int descriptor) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = descriptor;
    }
    // Closes it, saying whether the system took every byte: some file systems only report a
    // failed write here.
    int close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0 ? 0 : errno;
    }

  private:
    int descriptor_;
};

int syncDescriptor(int descriptor, WriteStep step);

// Writes every byte at offset; the errno of the first failure, with *done saying how far it got.
int writeAt(int descriptor, std::string_view bytes, off_t offset, std::size_t* done,
            WriteStep step = WriteStep::Write);

std::string writeFailure(int error, std::size_t done, std::size_t total);

// The file itself rewritten, for when it can not be replaced: its links, owner and permissions
// stay as they are.
WriteResult rewriteInPlace(int folder, const std::string& name, std::string_view bytes);

}  // namespace plinthor::writesteps

#endif
