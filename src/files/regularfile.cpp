#include "files/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace plinthor {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

#ifdef _WIN32
// Windows names files in UTF-16; the program's paths are UTF-8.
std::wstring widePath(const std::string& path) {
    return QString::fromStdString(path).toStdWString();
}

using FileStatus = struct _stat64;

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices in every folder, with any
// extension and in any case ("nul.txt" too), whether or not the device is there. Plain string
// work, no QRegularExpression: its per-thread state is freed when a thread ends, which crashes
// the MinGW runtime, and the game folder's worker thread opens files through here.
bool isReservedDeviceName(const std::string& path) {
    const std::string::size_type slash = path.find_last_of("\\/");
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    stem = stem.substr(0, stem.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    for (char& c : stem) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - ('a' - 'A'));
        }
    }
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") {
        return true;
    }
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

int statPath(const std::string& path, FileStatus* status) {
    if (isReservedDeviceName(path)) {
        *status = {};
        status->st_mode = _S_IFCHR;
        return 0;
    }
    return ::_wstat64(widePath(path).c_str(), status);
}

// Windows has no named pipes or sockets among files; a device name such as CON, NUL or COM1 in
// any folder opens the device. The system says what an open handle is.
std::string notAFileHandleReason(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    switch (::GetFileType(handle)) {
        case FILE_TYPE_DISK:
            return {};
        case FILE_TYPE_PIPE:
            return "it is a named pipe, not a file";
        case FILE_TYPE_CHAR:
            return "it is a device, not a file";
        default:
            return "it is something else, not a file";
    }
}
#else
using FileStatus = struct stat;

int statPath(const std::string& path, FileStatus* status) {
    return ::stat(path.c_str(), status);
}

#endif

// What a stat(2) mode names, for messages; nullptr for a regular file.
const char* kindOf(unsigned mode) {
    if (S_ISREG(mode)) {
        return nullptr;
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode)) {
        return "a device";
    }
#ifndef _WIN32
    if (S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
#endif
    return "something else";
}

}  // namespace

std::string notAFileReason(unsigned mode) {
    const char* const kind = kindOf(mode);
    return kind == nullptr ? std::string() : std::string("it is ") + kind + ", not a file";
}

void closeDescriptor(int descriptor) {
#ifdef _WIN32
    ::_close(descriptor);
#else
    ::close(descriptor);
#endif
}

std::string pathBytes(const QString& path) {
#ifdef _WIN32
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

OpenedForReading openRegularFileForReading(const std::string& path) {
    // Looked at first, so that a device is not even opened: opening some has effects of its own.
    FileStatus seen{};
    if (statPath(path, &seen) == 0 && !S_ISREG(seen.st_mode)) {
        return {-1, notAFileReason(seen.st_mode)};
    }
#ifdef _WIN32
    const int descriptor = ::_wopen(widePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) {
        const int error = errno;
        if (std::string undecodable = undecodableNameReason(path);
            error == ENOENT && !undecodable.empty()) {
            return {-1, std::move(undecodable)};
        }
        return {-1, systemReason(error)};
    }
    if (std::string reason = notAFileHandleReason(descriptor); !reason.empty()) {
        closeDescriptor(descriptor);
        return {-1, std::move(reason)};
    }
    return {descriptor, {}};
#else
    // O_NONBLOCK: should a named pipe take the file's place meanwhile, opening it with no writer
    // would otherwise wait.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        // A socket put in its place can not be opened at all (ENXIO): say what it is rather than
        // the system's puzzling words.
        if (statPath(path, &seen) == 0 && !S_ISREG(seen.st_mode)) {
            return {-1, notAFileReason(seen.st_mode)};
        }
        if (std::string undecodable = undecodableNameReason(path);
            error == ENOENT && !undecodable.empty()) {
            return {-1, std::move(undecodable)};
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
#endif
}

std::string undecodableNameReason(const std::string& path) {
    // U+FFFD in UTF-8.
    if (path.find("\xEF\xBF\xBD") == std::string::npos) {
        return {};
    }
    return "its name holds bytes that are not text in UTF-8, shown as \xEF\xBF\xBD; rename the "
           "file or folder so that its name is plain text";
}

bool openForReading(QFile& file, std::string* error) {
    OpenedForReading opened = openRegularFileForReading(pathBytes(file.fileName()));
    if (opened.descriptor < 0) {
        *error = std::move(opened.error);
        return false;
    }
    if (!file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *error = file.errorString().toStdString();
        closeDescriptor(opened.descriptor);
        return false;
    }
    return true;
}

std::string refusalToWrite(const std::string& path) {
#ifdef _WIN32
    // Links are rare on Windows and followed by the system; what the path names is what counts.
    FileStatus target{};
    if (statPath(path, &target) != 0) {
        return {};
    }
    return notAFileReason(target.st_mode);
#else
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
#endif
}

}  // namespace plinthor
