// Writing a file on a POSIX system through a temporary file renamed over the old one.

#ifndef _WIN32

#include "files/posixwrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "files/atomicwrite.h"
#include "files/regularfile.h"
#include "files/streamedwrite.h"

namespace plinthor {

namespace writesteps {

std::string systemReason(int error) {
    return std::strerror(error);
}

std::string failure(const char* what, int error) {
    return std::string(what) + ": " + systemReason(error);
}

int syncDescriptor(int descriptor, WriteStep step) {
    if (const int fault = injectedFault(step)) {
        return fault;
    }
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

int writeAt(int descriptor, std::string_view bytes, off_t offset, std::size_t* done,
            WriteStep step) {
    *done = 0;
    if (const int fault = injectedFault(step)) {
        return fault;
    }
    while (*done < bytes.size()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data() + *done, bytes.size() - *done,
                                         offset + static_cast<off_t>(*done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;
        }
        *done += static_cast<std::size_t>(written);
    }
    return 0;
}

std::string writeFailure(int error, std::size_t done, std::size_t total) {
    return "writing stopped after " + writtenSoFar(done, total) + ": " + systemReason(error);
}

namespace {

// A file of the program's own making beside the one it replaces.
struct Temporary {
    int descriptor = -1;
    std::string name;  // empty while it has none
    int error = 0;
};

// Removes the temporary files of killed writes from the folder, before it gets another.
void removeLeftOverTemporaries(int folder) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return;
    }
    DIR* const entries = ::fdopendir(listed);
    if (entries == nullptr) {
        ::close(listed);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        struct stat status {};
        if (isTemporaryName(entry->d_name) &&
            ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && now - status.st_mtime > kLeftOverSeconds) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

Temporary createTemporary(int folder, int access = O_WRONLY) {
    if (const int fault = injectedFault(WriteStep::CreateTemporary)) {
        return {-1, {}, fault};
    }
    // The permissions of a new file: what the user's umask allows of 0666, applied by the
    // system as it would be to any file the user makes.
    constexpr mode_t kNewFileMode = 0666;
#ifdef O_TMPFILE
    // A file with no name until it is complete: killed half way, the process leaves nothing.
    const int unnamed = ::openat(folder, ".", O_TMPFILE | access | O_CLOEXEC, kNewFileMode);
    if (unnamed >= 0) {
        return {unnamed, {}, 0};
    }
    // File systems without unnamed files say so in several ways; anything else is the folder's.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
        return {-1, {}, errno};
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName();
        const int descriptor =
            ::openat(folder, name.c_str(), O_CREAT | O_EXCL | access | O_CLOEXEC, kNewFileMode);
        if (descriptor >= 0) {
            return {descriptor, std::move(name), 0};
        }
        if (errno != EEXIST) {
            return {-1, {}, errno};
        }
    }
    return {-1, {}, EEXIST};
}

// Gives an unnamed temporary file a name of its own in folder.
int nameTemporary(int folder, Temporary& temporary) {
    if (const int fault = injectedFault(WriteStep::Name)) {
        return fault;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(temporary.descriptor);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName();
        if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary.name = std::move(name);
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// The finished temporary file synced, named, and renamed over the file name, then the folder
// synced; a temporary file left with a name is removed when it does not take the file's place.
WriteResult putInPlace(int folder, Temporary& temporary, Descriptor& file,
                       const std::string& name) {
    auto dropped = [&](std::string error) -> WriteResult {
        if (!temporary.name.empty()) {
            ::unlinkat(folder, temporary.name.c_str(), 0);
            temporary.name.clear();
        }
        return {false, std::move(error)};
    };
    if (const int error = syncDescriptor(file.get(), WriteStep::SyncFile)) {
        return dropped(failure(kNotSynced, error));
    }
    if (temporary.name.empty()) {
        if (const int error = nameTemporary(folder, temporary)) {
            return dropped(failure(kNotNamed, error));
        }
    }
    if (const int error = file.close()) {
        return dropped(failure(kNotSynced, error));
    }
    int error = injectedFault(WriteStep::Replace);
    if (error == 0 && ::renameat(folder, temporary.name.c_str(), folder, name.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        return dropped(failure(kNotReplaced, error));
    }
    temporary.name.clear();
    // The new name is only lasting once the folder is on disk too. Some file systems can not
    // sync a folder at all, and say so.
    error = syncDescriptor(folder, WriteStep::SyncFolder);
    if (error != 0 && error != EINVAL && error != ENOTSUP) {
        return {false,
                "the new file took the old one's place, but the folder could not be synced to "
                "the disk, so the old file may come back after a power failure: " +
                    systemReason(error)};
    }
    return {true, {}};
}

struct OldFile {
    bool exists = false;
    struct stat status {};
};

enum class Outcome { Done, Failed, InPlace };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string error;
};

// The new bytes through a temporary file renamed over the old one.
Attempt replaceThroughTemporary(int folder, const std::string& name, const OldFile& old,
                                std::string_view bytes) {
    removeLeftOverTemporaries(folder);
    Temporary temporary = createTemporary(folder);
    if (temporary.descriptor < 0) {
        // A folder that takes no new file may still let the file itself be written.
        if (old.exists && (temporary.error == EACCES || temporary.error == EPERM)) {
            return {Outcome::InPlace, {}};
        }
        return {Outcome::Failed, failure(kNoTemporaryFile, temporary.error)};
    }
    Descriptor file(temporary.descriptor);
    auto dropped = [&](Outcome outcome, std::string error) -> Attempt {
        if (!temporary.name.empty()) {
            ::unlinkat(folder, temporary.name.c_str(), 0);
        }
        return {outcome, std::move(error)};
    };
    if (old.exists) {
        const bool otherOwner =
            old.status.st_uid != ::geteuid() || old.status.st_gid != ::getegid();
        if (otherOwner) {
            const int fault = injectedFault(WriteStep::KeepOwner);
            if (fault != 0 || ::fchown(file.get(), old.status.st_uid, old.status.st_gid) != 0) {
                // Only the file itself still belongs to them.
                return dropped(Outcome::InPlace, {});
            }
        }
        if (::fchmod(file.get(), old.status.st_mode & 07777) != 0) {
            return dropped(Outcome::Failed, failure(kNoTemporaryFile, errno));
        }
    }
    std::size_t done = 0;
    if (const int error = writeAt(file.get(), bytes, 0, &done)) {
        return dropped(Outcome::Failed, writeFailure(error, done, bytes.size()));
    }
    WriteResult placed = putInPlace(folder, temporary, file, name);
    return {placed.ok ? Outcome::Done : Outcome::Failed, std::move(placed.error)};
}

// The file a path names once every symbolic link is followed, so that the link stays a link.
std::string followedPath(const std::string& path, std::string* error) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return path;
    }
    char* const real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        *error = systemReason(errno);
        return {};
    }
    std::string followed(real);
    std::free(real);
    return followed;
}

// The file a write replaces: its folder opened, its name there, and what is there now.
struct Target {
    Descriptor folder;
    std::string name;
    OldFile old;
};

// The target of a write to path, or why it can not be written.
WriteResult openTarget(const std::string& path, Target& target) {
    std::string error;
    const std::string followed = followedPath(path, &error);
    if (followed.empty()) {
        return {false, error};
    }
    const std::string::size_type slash = followed.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : followed.substr(0, slash);
    target.name = slash == std::string::npos ? followed : followed.substr(slash + 1);
    if (target.name.empty() || target.name == "." || target.name == "..") {
        return {false, "it is a folder, not a file"};
    }
    int fault = injectedFault(WriteStep::OpenFolder);
    const int opened =
        fault != 0 ? -1 : ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        const int reason = fault != 0 ? fault : errno;
        if (std::string undecodable = undecodableNameReason(path);
            reason == ENOENT && !undecodable.empty()) {
            return {false, std::move(undecodable)};
        }
        return {false, failure(kFolderNotOpened, reason)};
    }
    target.folder.reset(opened);
    OldFile& old = target.old;
    const int folder = target.folder.get();
    const char* const name = target.name.c_str();
    if (::fstatat(folder, name, &old.status, AT_SYMLINK_NOFOLLOW) == 0) {
        old.exists = true;
        if (std::string reason = notAFileReason(old.status.st_mode); !reason.empty()) {
            return {false, std::move(reason)};
        }
        // Root may write any file; a file with no write bit at all is still meant to stay.
        if ((old.status.st_mode & 0222) == 0) {
            return {false, kReadOnly};
        }
        if (::faccessat(folder, name, W_OK, AT_EACCESS) != 0) {
            return {false, errno == EACCES ? std::string(kReadOnly) : systemReason(errno)};
        }
    } else if (errno != ENOENT) {
        return {false, systemReason(errno)};
    }
    return {true, {}};
}

}  // namespace

WriteResult writeOnThisSystem(const std::string& path, std::string_view bytes) {
    Target target;
    if (WriteResult opened = openTarget(path, target); !opened.ok) {
        return opened;
    }
    const OldFile& old = target.old;
    const std::string& name = target.name;
    Descriptor& folder = target.folder;
    // Replacing would cut the other links off the new bytes.
    if (!old.exists || old.status.st_nlink <= 1) {
        Attempt attempt = replaceThroughTemporary(folder.get(), name, old, bytes);
        if (attempt.outcome != Outcome::InPlace) {
            return {attempt.outcome == Outcome::Done, std::move(attempt.error)};
        }
    }
    return rewriteInPlace(folder.get(), name, bytes);
}

}  // namespace writesteps

FileVersionStamp versionStampOf(const std::string& path) {
    FileVersionStamp stamp;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::int64_t>(status.st_size);
    stamp.modified =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

struct StreamedFileWrite::State {
    writesteps::Target target;
    writesteps::Temporary temporary;
    writesteps::Descriptor file;
};

StreamedFileWrite::StreamedFileWrite() = default;

StreamedFileWrite::~StreamedFileWrite() {
    abandon();
}

WriteResult StreamedFileWrite::begin(const std::string& path) {
    using namespace writesteps;
    abandon();
    // Checked before anything is made: a device or a pipe is never replaced by a file.
    if (std::string refusal = refusalToWrite(path); !refusal.empty()) {
        return {false, std::move(refusal)};
    }
    auto state = std::make_unique<State>();
    if (WriteResult opened = openTarget(path, state->target); !opened.ok) {
        return opened;
    }
    const int folder = state->target.folder.get();
    removeLeftOverTemporaries(folder);
    state->temporary = createTemporary(folder, O_RDWR);
    if (state->temporary.descriptor < 0) {
        return {false, failure(kNoTemporaryFile, state->temporary.error)};
    }
    state->file.reset(state->temporary.descriptor);
    state_ = std::move(state);
    const OldFile& old = state_->target.old;
    if (old.exists) {
        // Another owner's file becomes the writer's where the system does not let it be kept.
        if ((old.status.st_uid != ::geteuid() || old.status.st_gid != ::getegid()) &&
            injectedFault(WriteStep::KeepOwner) == 0) {
            [[maybe_unused]] const int kept =
                ::fchown(state_->file.get(), old.status.st_uid, old.status.st_gid);
        }
        if (::fchmod(state_->file.get(), old.status.st_mode & 07777) != 0) {
            const int error = errno;
            abandon();
            return {false, failure(kNoTemporaryFile, error)};
        }
    }
    size_ = 0;
    return {true, {}};
}

WriteResult StreamedFileWrite::writeAt(std::int64_t offset, std::string_view bytes) {
    if (!state_) {
        return {false, "nothing is being written"};
    }
    std::size_t done = 0;
    if (const int error =
            writesteps::writeAt(state_->file.get(), bytes, static_cast<off_t>(offset), &done)) {
        return {false, writesteps::writeFailure(error, done, bytes.size())};
    }
    size_ = std::max(size_, offset + static_cast<std::int64_t>(bytes.size()));
    return {true, {}};
}

std::int64_t StreamedFileWrite::readAt(std::int64_t offset, char* into, std::size_t length,
                                       std::string* error) {
    if (!state_) {
        *error = "nothing is being written";
        return -1;
    }
    for (;;) {
        const ssize_t got = ::pread(state_->file.get(), into, length, static_cast<off_t>(offset));
        if (got >= 0) {
            return got;
        }
        if (errno != EINTR) {
            *error = writesteps::systemReason(errno);
            return -1;
        }
    }
}

WriteResult StreamedFileWrite::commit() {
    if (!state_) {
        return {false, "nothing is being written"};
    }
    WriteResult placed = writesteps::putInPlace(state_->target.folder.get(), state_->temporary,
                                                state_->file, state_->target.name);
    state_.reset();
    return placed;
}

void StreamedFileWrite::abandon() {
    if (state_ && !state_->temporary.name.empty()) {
        ::unlinkat(state_->target.folder.get(), state_->temporary.name.c_str(), 0);
    }
    state_.reset();
}

}  // namespace plinthor

#endif
