#pragma once

// A file written a piece at a time and put in place whole, or not at all: the form of
// writeFileAtomically for files too large to hold in memory, such as a map's release archive.
// The pieces go into a temporary file beside the file (on Linux one with no name until it is
// complete), which can be read back before it is put in place; committing syncs it, renames it
// over the file and syncs the folder. The same refusals as writeFileAtomically (anything but a
// file or a link to one, a read-only file), and the same steps a test can make fail
// (setWriteFaultForTesting). Unlike writeFileAtomically it never rewrites a file in place: a
// file with other hard links is replaced by a file of its own, and a folder that takes no new
// file is a failure. The old file's permissions are kept, and its owner where the system lets.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/writesteps.h"

namespace plinthor {

class StreamedFileWrite {
  public:
    StreamedFileWrite();
    // What was not committed is dropped: the old file stays as it was.
    ~StreamedFileWrite();
    StreamedFileWrite(const StreamedFileWrite&) = delete;
    StreamedFileWrite& operator=(const StreamedFileWrite&) = delete;

    // Checks the path and makes the temporary file beside it.
    WriteResult begin(const std::string& path);
    // Writes the bytes at offset, the file growing as needed.
    WriteResult writeAt(std::int64_t offset, std::string_view bytes);
    // Reads back up to length bytes of what was written from offset: the count, 0 past the end,
    // -1 with why in *error.
    std::int64_t readAt(std::int64_t offset, char* into, std::size_t length, std::string* error);
    // Bytes written so far: the end of the furthest piece.
    std::int64_t size() const { return size_; }
    // Puts the file in place: on failure the temporary file is gone and the old file whole.
    WriteResult commit();
    // Drops the temporary file; the old file stays as it was.
    void abandon();

  private:
    struct State;
    std::unique_ptr<State> state_;
    std::int64_t size_ = 0;
};

}  // namespace plinthor
