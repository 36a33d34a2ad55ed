#include "files/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plinthor {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

// What a stat(2) mode names, for messages; nullptr for a regular file.
const char* kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return nullptr;
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "something else";
}

}  // namespace

std::string notAFileReason(unsigned mode) {
    const char* const kind = kindOf(static_cast<mode_t>(mode));
    return kind == nullptr ? std::string() : std::string("it is ") + kind + ", not a file";
}

bool namesRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

OpenedForReading openRegularFileForReading(const std::string& path) {
    // Looked at first, so that a device is not even opened: opening some has effects of its own.
    struct stat seen {};
    if (::stat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
        return {-1, notAFileReason(seen.st_mode)};
    }
    // O_NONBLOCK: should a named pipe take the file's place meanwhile, opening it with no writer
    // would otherwise wait.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        // A socket put in its place can not be opened at all (ENXIO): say what it is rather than
        // the system's puzzling words.
        if (::stat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
            return {-1, notAFileReason(seen.st_mode)};
        }
        return {-1, systemReason(error)};
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        return {-1, systemReason(error)};
    }
    if (std::string reason = notAFileReason(status.st_mode); !reason.empty()) {
        ::close(descriptor);
        return {-1, std::move(reason)};
    }
    // A regular file never blocks anyway; reads go on as on any file.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(descriptor);
        return {-1, systemReason(error)};
    }
    return {descriptor, {}};
}

bool openForReading(QFile& file, std::string* error) {
    OpenedForReading opened =
        openRegularFileForReading(QFile::encodeName(file.fileName()).toStdString());
    if (opened.descriptor < 0) {
        *error = std::move(opened.error);
        return false;
    }
    if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *error = file.errorString().toStdString();
        ::close(opened.descriptor);
        return false;
    }
    return true;
}

std::string refusalToWrite(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        // Nothing there yet: the write makes a new file. Any other failure is the writer's to
        // report in its own words.
        return {};
    }
    if (!S_ISLNK(link.st_mode)) {
        return notAFileReason(link.st_mode);
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        // Writing would make a file where the link points, somewhere the user did not name.
        return errno == ENOENT ? "it is a symbolic link to nothing, not a file"
                               : systemReason(errno);
    }
    if (const char* const kind = kindOf(target.st_mode)) {
        return std::string("it is a symbolic link to ") + kind + ", not to a file";
    }
    return {};
}

}  // namespace plinthor
