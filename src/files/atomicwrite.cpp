#include "files/atomicwrite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "files/regularfile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#endif

namespace plinthor {

namespace {

std::atomic<WriteFault> writeFault{nullptr};

int injectedFault(WriteStep step) {
    const WriteFault fault = writeFault.load();
    return fault != nullptr ? fault(step) : 0;
}

// A file rewritten in place keeps its old bytes in memory to put them back; one this large is no
// map information or settings file.
constexpr std::int64_t kLargestInPlaceFile = 64 * 1024 * 1024;

// Temporary files are named short, whatever the file's name, so a name at the file system's
// limit can still be written; the pattern tells where one came from.
std::string temporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 draw{std::random_device{}()};
    std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kLetters) - 2);
    std::string name = ".plinthor-";
    for (int i = 0; i < 8; ++i) {
        name.push_back(kLetters[letter(draw)]);
    }
    return name + ".tmp";
}

// A temporary file this old was left by a process that was killed between naming it and renaming
// it; one of a write going on now is a few milliseconds old.
constexpr std::int64_t kLeftOverSeconds = 10 * 60;

bool isTemporaryName(const std::string& name) {
    static const std::string prefix = ".plinthor-";
    static const std::string suffix = ".tmp";
    return name.size() == prefix.size() + 8 + suffix.size() &&
           name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string writtenSoFar(std::size_t done, std::size_t total) {
    return std::to_string(done) + " of " + std::to_string(total) + " bytes";
}

// What each failure says, before the system's own reason.
constexpr const char* kFolderNotOpened = "its folder can not be opened";
constexpr const char* kNoTemporaryFile = "no new file can be made beside it";
constexpr const char* kNotSynced = "the new bytes could not be synced to the disk";
constexpr const char* kNotNamed = "the new file could not be named";
constexpr const char* kNotReplaced = "the new file could not take the old one's place";
constexpr const char* kNoRoom = "there is no room for the new bytes";
constexpr const char* kReadOnly = "it is read-only";

#ifndef _WIN32

std::string systemReason(int error) {
    return std::strerror(error);
}

std::string failure(const char* what, int error) {
    return std::string(what) + ": " + systemReason(error);
}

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

// Writes every byte at offset; the errno of the first failure, with *done saying how far it got.
int writeAt(int descriptor, std::string_view bytes, off_t offset, std::size_t* done,
            WriteStep step = WriteStep::Write) {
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

Temporary createTemporary(int folder) {
    if (const int fault = injectedFault(WriteStep::CreateTemporary)) {
        return {-1, {}, fault};
    }
    // The permissions of a new file: what the user's umask allows of 0666, applied by the
    // system as it would be to any file the user makes.
    constexpr mode_t kNewFileMode = 0666;
#ifdef O_TMPFILE
    // A file with no name until it is complete: killed half way, the process leaves nothing.
    const int unnamed = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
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
            ::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kNewFileMode);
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
    if (const int error = syncDescriptor(file.get(), WriteStep::SyncFile)) {
        return dropped(Outcome::Failed, failure(kNotSynced, error));
    }
    if (temporary.name.empty()) {
        if (const int error = nameTemporary(folder, temporary)) {
            return dropped(Outcome::Failed, failure(kNotNamed, error));
        }
    }
    if (const int error = file.close()) {
        return dropped(Outcome::Failed, failure(kNotSynced, error));
    }
    int error = injectedFault(WriteStep::Replace);
    if (error == 0 && ::renameat(folder, temporary.name.c_str(), folder, name.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        return dropped(Outcome::Failed, failure(kNotReplaced, error));
    }
    // The new name is only lasting once the folder is on disk too. Some file systems can not
    // sync a folder at all, and say so.
    error = syncDescriptor(folder, WriteStep::SyncFolder);
    if (error != 0 && error != EINVAL && error != ENOTSUP) {
        return {Outcome::Failed,
                "the new file took the old one's place, but the folder could not be synced to "
                "the disk, so the old file may come back after a power failure: " +
                    systemReason(error)};
    }
    return {Outcome::Done, {}};
}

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

// The file itself rewritten, for when it can not be replaced: its links, owner and permissions
// stay as they are.
WriteResult rewriteInPlace(int folder, const std::string& name, std::string_view bytes) {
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
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            return {false, failure(kNoRoom, error)};
        }
    }
    std::size_t done = 0;
    if (const int error = writeAt(file.get(), bytes, 0, &done)) {
        return {false, writeFailure(error, done, bytes.size()) + restored(file.get(), old)};
    }
    if (::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0) {
        const int error = errno;
        return {false, writeFailure(error, done, bytes.size()) + restored(file.get(), old)};
    }
    if (const int error = syncDescriptor(file.get(), WriteStep::SyncFile)) {
        return {false, failure(kNotSynced, error) + restored(file.get(), old)};
    }
    if (const int error = file.close()) {
        return {false, failure(kNotSynced, error)};
    }
    return {true, {}};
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

WriteResult writeOnThisSystem(const std::string& path, std::string_view bytes) {
    std::string error;
    const std::string target = followedPath(path, &error);
    if (target.empty()) {
        return {false, error};
    }
    const std::string::size_type slash = target.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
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
    Descriptor folder(opened);
    OldFile old;
    if (::fstatat(folder.get(), name.c_str(), &old.status, AT_SYMLINK_NOFOLLOW) == 0) {
        old.exists = true;
        if (std::string reason = notAFileReason(old.status.st_mode); !reason.empty()) {
            return {false, std::move(reason)};
        }
        // Root may write any file; a file with no write bit at all is still meant to stay.
        if ((old.status.st_mode & 0222) == 0) {
            return {false, kReadOnly};
        }
        if (::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0) {
            return {false, errno == EACCES ? std::string(kReadOnly) : systemReason(errno)};
        }
    } else if (errno != ENOENT) {
        return {false, systemReason(errno)};
    }
    // Replacing would cut the other links off the new bytes.
    if (!old.exists || old.status.st_nlink <= 1) {
        Attempt attempt = replaceThroughTemporary(folder.get(), name, old, bytes);
        if (attempt.outcome != Outcome::InPlace) {
            return {attempt.outcome == Outcome::Done, std::move(attempt.error)};
        }
    }
    return rewriteInPlace(folder.get(), name, bytes);
}

#else  // _WIN32

std::wstring wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          length);
    return result;
}

std::string systemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words(text != nullptr ? text : L"", length);
    ::LocalFree(text);
    // As Qt gives them: the system's sentence without the line end it comes with.
    while (!words.empty() &&
           (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ')) {
        words.pop_back();
    }
    if (words.empty()) {
        return "system error " + std::to_string(error);
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, words.data(), static_cast<int>(words.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, words.data(), static_cast<int>(words.size()), result.data(),
                          size, nullptr, nullptr);
    return result;
}

// The fault's errno as the nearest Windows error, so a test reads the system's own words.
DWORD windowsError(int error) {
    switch (error) {
        case ENOSPC:
            return ERROR_DISK_FULL;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case ENOENT:
            return ERROR_PATH_NOT_FOUND;
        default:
            return ERROR_GEN_FAILURE;
    }
}

DWORD faultOrLastError(int fault) {
    return fault != 0 ? windowsError(fault) : ::GetLastError();
}

std::string failure(const char* what, DWORD error) {
    return std::string(what) + ": " + systemReason(error);
}

class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    DWORD close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) ? 0 : ::GetLastError();
    }

  private:
    HANDLE handle_;
};

DWORD writeAll(HANDLE file, std::string_view bytes, std::size_t* done,
               WriteStep step = WriteStep::Write) {
    *done = 0;
    if (const int fault = injectedFault(step)) {
        return windowsError(fault);
    }
    while (*done < bytes.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - *done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + *done, chunk, &written, nullptr)) {
            return ::GetLastError();
        }
        if (written == 0) {
            return ERROR_DISK_FULL;
        }
        *done += written;
    }
    return 0;
}

DWORD flush(HANDLE file, WriteStep step) {
    if (const int fault = injectedFault(step)) {
        return windowsError(fault);
    }
    return ::FlushFileBuffers(file) ? 0 : ::GetLastError();
}

std::string writeFailure(DWORD error, std::size_t done, std::size_t total) {
    return "writing stopped after " + writtenSoFar(done, total) + ": " + systemReason(error);
}

bool seekTo(HANDLE file, std::int64_t offset) {
    LARGE_INTEGER position;
    position.QuadPart = offset;
    return ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != 0;
}

std::string restored(HANDLE file, const std::string& old) {
    std::size_t done = 0;
    DWORD error =
        seekTo(file, 0) ? writeAll(file, old, &done, WriteStep::Restore) : ::GetLastError();
    if (error == 0 && !::SetEndOfFile(file)) {
        error = ::GetLastError();
    }
    if (error == 0) {
        error = flush(file, WriteStep::Restore);
    }
    if (error != 0) {
        return "; the old bytes could not be put back either: " + systemReason(error);
    }
    return "; the old bytes were put back";
}

WriteResult rewriteInPlace(const std::wstring& target, std::string_view bytes) {
    Handle file(::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return {false, systemReason(::GetLastError())};
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        return {false, systemReason(::GetLastError())};
    }
    if (size.QuadPart > kLargestInPlaceFile) {
        return {false, "it can only be rewritten in place, and is too large to be"};
    }
    std::string old(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!old.empty() &&
        (!::ReadFile(file.get(), old.data(), static_cast<DWORD>(old.size()), &got, nullptr) ||
         got != old.size())) {
        return {false, "its old bytes could not be read: " + systemReason(::GetLastError())};
    }
    // Room first: setting the end of the file takes the disk space before any old byte goes.
    if (bytes.size() > old.size()) {
        const int fault = injectedFault(WriteStep::Allocate);
        if (fault != 0 || !seekTo(file.get(), static_cast<std::int64_t>(bytes.size())) ||
            !::SetEndOfFile(file.get())) {
            const DWORD error = faultOrLastError(fault);
            // Undo the growth, if any, so that the file keeps its old size.
            seekTo(file.get(), static_cast<std::int64_t>(old.size()));
            ::SetEndOfFile(file.get());
            return {false, failure(kNoRoom, error)};
        }
    }
    std::size_t done = 0;
    DWORD error = seekTo(file.get(), 0) ? writeAll(file.get(), bytes, &done) : ::GetLastError();
    if (error == 0 && !::SetEndOfFile(file.get())) {
        error = ::GetLastError();
    }
    if (error != 0) {
        return {false, writeFailure(error, done, bytes.size()) + restored(file.get(), old)};
    }
    if (const DWORD flushError = flush(file.get(), WriteStep::SyncFile)) {
        return {false, failure(kNotSynced, flushError) + restored(file.get(), old)};
    }
    if (const DWORD closeError = file.close()) {
        return {false, failure(kNotSynced, closeError)};
    }
    return {true, {}};
}

// Removes the temporary files of killed writes from the folder (given with its separator).
void removeLeftOverTemporaries(const std::string& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wide(folder + ".plinthor-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME nowTime{};
    ::GetSystemTimeAsFileTime(&nowTime);
    const auto ticks = [](const FILETIME& time) {
        return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) |
                                         time.dwLowDateTime);
    };
    constexpr std::int64_t kTicksPerSecond = 10000000;
    do {
        const std::wstring name = found.cFileName;
        const std::string narrow(name.begin(), name.end());
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && isTemporaryName(narrow) &&
            ticks(nowTime) - ticks(found.ftLastWriteTime) > kLeftOverSeconds * kTicksPerSecond) {
            ::DeleteFileW(wide(folder + narrow).c_str());
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

WriteResult writeOnThisSystem(const std::string& path, std::string_view bytes) {
    const std::wstring target = wide(path);
    const std::string::size_type slash = path.find_last_of("\\/");
    // With its separator, so that a temporary name can follow it.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        return {false, "it is a folder, not a file"};
    }
    if (const int fault = injectedFault(WriteStep::OpenFolder)) {
        return {false, failure(kFolderNotOpened, windowsError(fault))};
    }
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return {false, kReadOnly};
    }
    // The folder must be there: say so in the system's words, as for any missing path.
    const DWORD folderAttributes =
        ::GetFileAttributesW(wide(folder.empty() ? "." : folder).c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES ||
        (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        if (std::string undecodable = undecodableNameReason(path); !undecodable.empty()) {
            return {false, std::move(undecodable)};
        }
        return {false, systemReason(ERROR_PATH_NOT_FOUND)};
    }
    removeLeftOverTemporaries(folder);
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    const int fault = injectedFault(WriteStep::CreateTemporary);
    DWORD error = fault != 0 ? windowsError(fault) : ERROR_FILE_EXISTS;
    for (int attempt = 0; fault == 0 && attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        temporary = wide(folder + temporaryName());
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        error = created != INVALID_HANDLE_VALUE ? 0 : ::GetLastError();
    }
    if (error != 0) {
        if (exists && error == ERROR_ACCESS_DENIED) {
            return rewriteInPlace(target, bytes);
        }
        return {false, failure(kNoTemporaryFile, error)};
    }
    Handle file(created);
    auto dropped = [&](std::string message) -> WriteResult {
        file.close();
        ::DeleteFileW(temporary.c_str());
        return {false, std::move(message)};
    };
    std::size_t done = 0;
    if (const DWORD writeError = writeAll(file.get(), bytes, &done)) {
        return dropped(writeFailure(writeError, done, bytes.size()));
    }
    if (const DWORD flushError = flush(file.get(), WriteStep::SyncFile)) {
        return dropped(failure(kNotSynced, flushError));
    }
    if (const DWORD closeError = file.close()) {
        return dropped(failure(kNotSynced, closeError));
    }
    const int replaceFault = injectedFault(WriteStep::Replace);
    // ReplaceFileW keeps the old file's attributes, security and other streams; a file that is
    // not there yet is simply moved into place.
    bool replaced = false;
    if (replaceFault == 0) {
        replaced =
            exists ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                   : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!replaced) {
        const DWORD replaceError = faultOrLastError(replaceFault);
        ::DeleteFileW(temporary.c_str());
        return {false, failure(kNotReplaced, replaceError)};
    }
    return {true, {}};
}

#endif

}  // namespace

void setWriteFaultForTesting(WriteFault fault) {
    writeFault.store(fault);
}

FileVersionStamp versionStampOf(const std::string& path) {
    FileVersionStamp stamp;
#ifdef _WIN32
    Handle file(::CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) {
        return stamp;
    }
    stamp.exists = true;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    stamp.size =
        static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    stamp.modified =
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime);
#else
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
#endif
    return stamp;
}

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    // Checked before anything is made: a device or a pipe is never replaced by a file.
    if (std::string refusal = refusalToWrite(path); !refusal.empty()) {
        return {false, std::move(refusal)};
    }
    return writeOnThisSystem(path, bytes);
}

}  // namespace plinthor
