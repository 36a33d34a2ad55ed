#pragma once

// The steps of writing a file and their outcome, with the faults a test can inject at each; and,
// for the ways of writing a file on POSIX systems and on Windows, what they share: the temporary
// files' names and what each failure says.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plinthor {

struct WriteResult {
    bool ok = false;
    std::string error;  // what failed, in the system's words, when !ok
};

// The steps of a write, in the order they are taken; a test can make any of them fail.
enum class WriteStep {
    OpenFolder,  // the folder the file is written in
    CreateTemporary,
    Allocate,  // room for the new bytes, before an old file is touched in place
    Write,
    SyncFile,
    KeepOwner,  // the old file's owner and group on the new one
    Name,       // the finished temporary file gets its name beside the old one
    Replace,    // the rename over the old file
    SyncFolder,
    Restore,  // an in-place write putting the old bytes back after a failure
};

// Called before each step with the step; a non-zero errno makes the step fail with it, as if the
// system had said so. Null (the default) fails nothing.
using WriteFault = int (*)(WriteStep step);
void setWriteFaultForTesting(WriteFault fault);

}  // namespace plinthor

namespace plinthor::writesteps {

// The error a test injects at this step, or 0.
int injectedFault(WriteStep step);

// A file rewritten in place keeps its old bytes in memory to put them back; one this large is no
// map information or settings file.
inline constexpr std::int64_t kLargestInPlaceFile = 64 * 1024 * 1024;

// Temporary files are named short, whatever the file's name, so a name at the file system's
// limit can still be written; the pattern tells where one came from.
std::string temporaryName();

// A temporary file this old was left by a process that was killed between naming it and renaming
// it; one of a write going on now is a few milliseconds old.
inline constexpr std::int64_t kLeftOverSeconds = 10 * 60;

bool isTemporaryName(const std::string& name);

std::string writtenSoFar(std::size_t done, std::size_t total);

// What each failure says, before the system's own reason.
inline constexpr const char* kFolderNotOpened = "its folder can not be opened";
inline constexpr const char* kNoTemporaryFile = "no new file can be made beside it";
inline constexpr const char* kNotSynced = "the new bytes could not be synced to the disk";
inline constexpr const char* kNotNamed = "the new file could not be named";
inline constexpr const char* kNotReplaced = "the new file could not take the old one's place";
inline constexpr const char* kNoRoom = "there is no room for the new bytes";
inline constexpr const char* kReadOnly = "it is read-only";

// The file written the way this system allows: through a temporary file renamed over the old
// one, or the old one rewritten in place where it can not be replaced.
WriteResult writeOnThisSystem(const std::string& path, std::string_view bytes);

}  // namespace plinthor::writesteps
