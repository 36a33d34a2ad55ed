// Rewriting a file in place on a POSIX system, for when it can not be replaced: its links, owner
// and permissions stay as they are.

#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>

#include "files/posixwrite.h"
#include "files/regularfile.h"

namespace plinthor::writesteps {

namespace {

// Reads from offset 0 with pread until the string is full, retrying on EINTR. The caller sizes the
// string to the expected length beforehand; if the file ends early, the string is shrunk to what
// was read. Returns 0 or the errno.
int readAll(int descriptor, std::string* bytes) {
    std::size_t done = 0;
    while (done < bytes->size()) {
        const ssize_t got = ::pread(descriptor, bytes->data() + done, bytes->size() - done,
                                    static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            bytes->resize(done);
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

// Puts the old bytes back after a failed in-place write, and says how that went.
std::string restored(int descriptor, const std::string& old) {
    // Writes the old bytes back from offset 0, truncates to their length so a longer new content
    // leaves no tail, then syncs. Each step runs only if the one before succeeded.
    std::size_t done = 0;
    int error = writeAt(descriptor, old, 0, &done, WriteStep::Restore);
    if (error == 0 && ::ftruncate(descriptor, static_cast<off_t>(old.size())) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = syncDescriptor(descriptor, WriteStep::Restore);
    }
    if (error != 0) {
        return "; the old bytes could not be put back either: " + systemReason(error);
    }
    return "; the old bytes were put back";
}

}  // namespace

WriteResult rewriteInPlace(int folder, const std::string& name, std::string_view bytes) {
    // O_NOFOLLOW refuses a symbolic link found at the name. O_NONBLOCK keeps the open of a FIFO
    // from blocking before fstat and notAFileReason check the type.
    const int opened = ::openat(folder, name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (opened < 0) {
        return {false, systemReason(errno)};
    }
    Descriptor file(opened);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return {false, systemReason(errno)};
    }
    if (std::string reason = notAFileReason(status.st_mode); !reason.empty()) {
        return {false, std::move(reason)};
    }
    // The whole old file is held in memory so it can be put back, which is why its size is capped
    // by kLargestInPlaceFile.
    if (status.st_size > kLargestInPlaceFile) {
        return {false, "it can only be rewritten in place, and is too large to be"};
    }
    std::string old(static_cast<std::size_t>(status.st_size), '\0');
    if (const int error = readAll(file.get(), &old)) {
        return {false, "its old bytes could not be read: " + systemReason(error)};
    }
    // Room first, so that a full disk is met before any old byte is overwritten.
    if (!bytes.empty()) {
        int error = injectedFault(WriteStep::Allocate);
        if (error == 0) {
            error = ::posix_fallocate(file.get(), 0, static_cast<off_t>(bytes.size()));
        }
        // EOPNOTSUPP and EINVAL do not stop the write; it goes ahead without room taken first.
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            return {false, failure(kNoRoom, error)};
        }
    }
    std::size_t done = 0;
    if (const int error = writeAt(file.get(), bytes, 0, &done)) {
        return {false, writeFailure(error, done, bytes.size()) + restored(file.get(), old)};
    }
    // Truncating cuts off the old tail when the new bytes are shorter than the old ones.
    if (::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0) {
        const int error = errno;
        return {false, writeFailure(error, done, bytes.size()) + restored(file.get(), old)};
    }
    if (const int error = syncDescriptor(file.get(), WriteStep::SyncFile)) {
        return {false, failure(kNotSynced, error) + restored(file.get(), old)};
    }
    // A failure at close adds no restore attempt, unlike the steps above.
    if (const int error = file.close()) {
        return {false, failure(kNotSynced, error)};
    }
    return {true, {}};
}

}  // namespace plinthor::writesteps

#endif
