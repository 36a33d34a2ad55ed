#pragma once

// The kinds of thing a path can name besides a regular file, made inside a test's own temporary
// folder, for the tests of every place that opens or writes a path. Nothing outside that folder
// is touched: the device node is the test's own, made with mknod, and only as root. Windows has
// no named pipes, sockets or device nodes among files, and links only for administrators: there
// the cases are a file, nothing and a folder, and a device's reserved name (NUL) stands for the
// device.

#include <QByteArray>
#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#ifdef _WIN32
#include <filesystem>
#else
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace plinthor::testing {

enum class PathKind {
    RegularFile,
    LinkToFile,
    Missing,
    Folder,
    NamedPipe,
    Socket,
    Device,
    LinkToFolder,
    LinkToPipe,
    LinkToSocket,
    LinkToDevice,
    DanglingLink,
};

struct PathCase {
    const char* name;
    PathKind kind;
    // What a refused read says; empty when the path is read.
    const char* readRefusal;
    // What a refused write says; empty when the path is written.
    const char* writeRefusal;
};

#ifdef _WIN32
inline const std::array<PathCase, 3> kPathCases = {{
    {"RegularFile", PathKind::RegularFile, "", ""},
    {"Missing", PathKind::Missing, "No such file or directory", ""},
    {"Folder", PathKind::Folder, "it is a folder, not a file", "it is a folder, not a file"},
}};

inline std::string makePath(PathKind kind, const std::string& path, const QByteArray& contents) {
    switch (kind) {
        case PathKind::RegularFile: {
            QFile out(QString::fromStdString(path));
            if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size()) {
                return "can not write " + path;
            }
            return {};
        }
        case PathKind::Folder: {
            std::error_code error;
            std::filesystem::create_directory(std::filesystem::u8path(path), error);
            return error ? "can not make the folder " + path + ": " + error.message()
                         : std::string();
        }
        case PathKind::Missing:
            return {};
        default:
            return "Windows has no such thing among files";
    }
}

// Every entry of the folder: its kind, size, time and a file's bytes. Equal snapshots mean
// nothing was replaced, changed or added.
inline std::map<std::string, std::string> folderSnapshot(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::u8path(folder), error)) {
        const std::string name = entry.path().filename().u8string();
        std::string seen = entry.is_directory() ? "folder" : "file";
        if (entry.is_regular_file()) {
            seen += " " + std::to_string(entry.file_size()) + " " +
                    std::to_string(entry.last_write_time().time_since_epoch().count());
            QFile file(QString::fromStdString(folder + "/" + name));
            if (file.open(QIODevice::ReadOnly)) {
                seen += " " + file.readAll().toHex().toStdString();
            }
        }
        entries[name] = seen;
    }
    return entries;
}
#else
inline const std::array<PathCase, 12> kPathCases = {{
    {"RegularFile", PathKind::RegularFile, "", ""},
    {"LinkToFile", PathKind::LinkToFile, "", ""},
    {"Missing", PathKind::Missing, "No such file or directory", ""},
    {"Folder", PathKind::Folder, "it is a folder, not a file", "it is a folder, not a file"},
    {"NamedPipe", PathKind::NamedPipe, "it is a named pipe, not a file",
     "it is a named pipe, not a file"},
    {"Socket", PathKind::Socket, "it is a socket, not a file", "it is a socket, not a file"},
    {"Device", PathKind::Device, "it is a device, not a file", "it is a device, not a file"},
    {"LinkToFolder", PathKind::LinkToFolder, "it is a folder, not a file",
     "it is a symbolic link to a folder, not to a file"},
    {"LinkToPipe", PathKind::LinkToPipe, "it is a named pipe, not a file",
     "it is a symbolic link to a named pipe, not to a file"},
    {"LinkToSocket", PathKind::LinkToSocket, "it is a socket, not a file",
     "it is a symbolic link to a socket, not to a file"},
    {"LinkToDevice", PathKind::LinkToDevice, "it is a device, not a file",
     "it is a symbolic link to a device, not to a file"},
    {"DanglingLink", PathKind::DanglingLink, "No such file or directory",
     "it is a symbolic link to nothing, not a file"},
}};

inline std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Makes what the kind names at path; a link's target lies beside it, at path + ".target". A
// regular file holds contents. Returns why it could not be made (a device node without root),
// empty when it was.
inline std::string makePath(PathKind kind, const std::string& path, const QByteArray& contents) {
    const std::string target = path + ".target";
    auto makeFile = [&contents](const std::string& file) -> std::string {
        QFile out(QFile::decodeName(file.c_str()));
        if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size()) {
            return "can not write " + file;
        }
        return {};
    };
    auto makeSocket = [](const std::string& file) -> std::string {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (file.size() >= sizeof(address.sun_path)) {
            return "the path is too long for a socket";
        }
        std::memcpy(address.sun_path, file.c_str(), file.size() + 1);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (listener < 0) {
            return systemError("socket");
        }
        const int bound =
            ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        const std::string error = bound == 0 ? std::string() : systemError("bind");
        ::close(listener);
        return error;
    };
    auto makeDevice = [](const std::string& file) -> std::string {
        if (::geteuid() != 0) {
            return "a device node can only be made as root";
        }
        // The numbers of the null device: whatever goes wrong, nothing is lost through it.
        if (::mknod(file.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
            return systemError("mknod");
        }
        return {};
    };
    auto makeThing = [&](PathKind thing, const std::string& file) -> std::string {
        switch (thing) {
            case PathKind::RegularFile:
                return makeFile(file);
            case PathKind::Folder:
                return ::mkdir(file.c_str(), 0700) == 0 ? std::string() : systemError("mkdir");
            case PathKind::NamedPipe:
                return ::mkfifo(file.c_str(), 0600) == 0 ? std::string() : systemError("mkfifo");
            case PathKind::Socket:
                return makeSocket(file);
            case PathKind::Device:
                return makeDevice(file);
            default:
                return {};
        }
    };
    auto link = [&](PathKind thing) -> std::string {
        if (std::string error = makeThing(thing, target); !error.empty()) {
            return error;
        }
        return ::symlink(target.c_str(), path.c_str()) == 0 ? std::string()
                                                            : systemError("symlink");
    };
    switch (kind) {
        case PathKind::Missing:
            return {};
        case PathKind::LinkToFile:
            return link(PathKind::RegularFile);
        case PathKind::LinkToFolder:
            return link(PathKind::Folder);
        case PathKind::LinkToPipe:
            return link(PathKind::NamedPipe);
        case PathKind::LinkToSocket:
            return link(PathKind::Socket);
        case PathKind::LinkToDevice:
            return link(PathKind::Device);
        case PathKind::DanglingLink:
            return ::symlink(target.c_str(), path.c_str()) == 0 ? std::string()
                                                                : systemError("symlink");
        default:
            return makeThing(kind, path);
    }
}

// Every entry of the folder, not followed into links nor folders: its kind, identity, size,
// time, a link's target and a regular file's bytes. Equal snapshots mean nothing was replaced,
// changed or added.
inline std::map<std::string, std::string> folderSnapshot(const std::string& folder) {
    std::map<std::string, std::string> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = folder + "/" + name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            continue;
        }
        std::string seen = std::to_string(status.st_mode) + " " + std::to_string(status.st_ino) +
                           " " + std::to_string(status.st_size) + " " +
                           std::to_string(status.st_mtim.tv_sec) + "." +
                           std::to_string(status.st_mtim.tv_nsec);
        if (S_ISLNK(status.st_mode)) {
            std::array<char, 4096> target{};
            const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
            seen += " -> " + std::string(target.data(), length > 0 ? std::size_t(length) : 0);
        } else if (S_ISREG(status.st_mode)) {
            QFile file(QFile::decodeName(path.c_str()));
            if (file.open(QIODevice::ReadOnly)) {
                seen += " " + file.readAll().toHex().toStdString();
            }
        }
        entries[name] = seen;
    }
    ::closedir(dir);
    return entries;
}
#endif

}  // namespace plinthor::testing
