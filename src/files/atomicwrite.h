#pragma once

// Replacing a file so that it is never lost: either every new byte is on disk under the file's
// name, or the old file is there as it was. Plain C++ over the system's own calls, so every
// flush, sync and rename is checked, not only the ones a library chooses to report.

#include <cstdint>
#include <string>
#include <string_view>

#include "files/writesteps.h"

namespace plinthor {

// What a file on disk is now, so that a change by another program can be told: any difference
// means the file was replaced or written since.
struct FileVersionStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;  // on Windows the file index
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds on Linux, 100 ns ticks on Windows
    bool operator==(const FileVersionStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified == other.modified;
    }
    bool operator!=(const FileVersionStamp& other) const { return !(*this == other); }
};
// The stamp of the file at path (UTF-8 on Windows, the local encoding elsewhere), following a
// symbolic link; exists is false when there is no file.
FileVersionStamp versionStampOf(const std::string& path);

// Replaces the file at path with bytes, or makes it.
// - A path naming anything but a file, or a link to one, is refused untouched; a link is written
//   through and kept.
// - A file no one may write (no write permission, or none of its write bits set) is refused, as
//   text editors refuse it, rather than replaced by a writable one.
// - The new bytes go into a temporary file beside it that can not outlive the process (on Linux
//   it has no name until it is complete), are synced, then renamed over the old file, and the
//   folder is synced. The file's permissions, owner and group are kept.
// - A file with other hard links, or whose owner can not be kept, or in a folder where no file
//   can be made, is rewritten in place: room for the new bytes is taken first and the old bytes
//   are put back if anything fails.
// On any failure the old file is whole, nothing is left beside it, and the error says what
// failed.
WriteResult writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace plinthor
