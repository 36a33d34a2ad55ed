// Writing a file on Windows: through a temporary file moved over the old one, or the old one
// rewritten in place.

#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/atomicwrite.h"
#include "files/regularfile.h"
#include "files/streamedwrite.h"
#include "files/writesteps.h"

namespace plinthor {

namespace writesteps {

namespace {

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
    // Takes the handle over, closing the one held.
    void reset(HANDLE handle) {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
        handle_ = handle;
    }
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

// The file a write replaces: its name, the folder it is in (with its separator), and whether
// it is there now.
struct Target {
    std::wstring path;
    std::string folder;
    bool exists = false;
};

// The target of a write to path, or why it can not be written.
WriteResult openTarget(const std::string& path, Target& target) {
    target.path = wide(path);
    const std::string::size_type slash = path.find_last_of("\\/");
    // With its separator, so that a temporary name can follow it.
    target.folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        return {false, "it is a folder, not a file"};
    }
    if (const int fault = injectedFault(WriteStep::OpenFolder)) {
        return {false, failure(kFolderNotOpened, windowsError(fault))};
    }
    const DWORD attributes = ::GetFileAttributesW(target.path.c_str());
    target.exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (target.exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return {false, kReadOnly};
    }
    // The folder must be there: say so in the system's words, as for any missing path.
    const DWORD folderAttributes =
        ::GetFileAttributesW(wide(target.folder.empty() ? "." : target.folder).c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES ||
        (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        if (std::string undecodable = undecodableNameReason(path); !undecodable.empty()) {
            return {false, std::move(undecodable)};
        }
        return {false, systemReason(ERROR_PATH_NOT_FOUND)};
    }
    return {true, {}};
}

// A new temporary file beside the target, opened with the access asked for; 0, or the error.
DWORD createTemporary(const Target& target, DWORD access, std::wstring* temporary,
                      HANDLE* created) {
    removeLeftOverTemporaries(target.folder);
    *created = INVALID_HANDLE_VALUE;
    const int fault = injectedFault(WriteStep::CreateTemporary);
    DWORD error = fault != 0 ? windowsError(fault) : ERROR_FILE_EXISTS;
    for (int attempt = 0; fault == 0 && attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        *temporary = wide(target.folder + temporaryName());
        *created = ::CreateFileW(temporary->c_str(), access, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        error = *created != INVALID_HANDLE_VALUE ? 0 : ::GetLastError();
    }
    return error;
}

// The finished temporary file flushed, closed and moved over the target; on failure it is
// deleted.
WriteResult putInPlace(Handle& file, const std::wstring& temporary, const Target& target) {
    auto dropped = [&](std::string message) -> WriteResult {
        file.close();
        ::DeleteFileW(temporary.c_str());
        return {false, std::move(message)};
    };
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
        replaced = target.exists
                       ? ::ReplaceFileW(target.path.c_str(), temporary.c_str(), nullptr,
                                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                       : ::MoveFileExW(temporary.c_str(), target.path.c_str(),
                                       MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!replaced) {
        const DWORD replaceError = faultOrLastError(replaceFault);
        ::DeleteFileW(temporary.c_str());
        return {false, failure(kNotReplaced, replaceError)};
    }
    return {true, {}};
}

}  // namespace

WriteResult writeOnThisSystem(const std::string& path, std::string_view bytes) {
    Target target;
    if (WriteResult opened = openTarget(path, target); !opened.ok) {
        return opened;
    }
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    if (const DWORD error = createTemporary(target, GENERIC_WRITE, &temporary, &created)) {
        if (target.exists && error == ERROR_ACCESS_DENIED) {
            return rewriteInPlace(target.path, bytes);
        }
        return {false, failure(kNoTemporaryFile, error)};
    }
    Handle file(created);
    std::size_t done = 0;
    if (const DWORD writeError = writeAll(file.get(), bytes, &done)) {
        file.close();
        ::DeleteFileW(temporary.c_str());
        return {false, writeFailure(writeError, done, bytes.size())};
    }
    return putInPlace(file, temporary, target);
}

}  // namespace writesteps

FileVersionStamp versionStampOf(const std::string& path) {
    FileVersionStamp stamp;
    writesteps::Handle file(::CreateFileW(writesteps::wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr));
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
    return stamp;
}

}  // namespace plinthor

namespace plinthor {

struct StreamedFileWrite::State {
    writesteps::Target target;
    std::wstring temporary;
    writesteps::Handle file;
};

StreamedFileWrite::StreamedFileWrite() = default;

StreamedFileWrite::~StreamedFileWrite() {
    abandon();
}

WriteResult StreamedFileWrite::beginOnThisSystem(const std::string& path) {
    using namespace writesteps;
    auto state = std::make_unique<State>();
    if (WriteResult opened = openTarget(path, state->target); !opened.ok) {
        return opened;
    }
    HANDLE created = INVALID_HANDLE_VALUE;
    if (const DWORD error = createTemporary(state->target, GENERIC_READ | GENERIC_WRITE,
                                            &state->temporary, &created)) {
        return {false, failure(kNoTemporaryFile, error)};
    }
    state->file.reset(created);
    state_ = std::move(state);
    return {true, {}};
}

WriteResult StreamedFileWrite::writeAt(std::int64_t offset, std::string_view bytes) {
    using namespace writesteps;
    if (!state_) {
        return {false, "nothing is being written"};
    }
    std::size_t done = 0;
    const DWORD error = seekTo(state_->file.get(), offset)
                            ? writeAll(state_->file.get(), bytes, &done)
                            : ::GetLastError();
    if (error != 0) {
        return {false, writeFailure(error, done, bytes.size())};
    }
    size_ = std::max(size_, offset + static_cast<std::int64_t>(bytes.size()));
    return {true, {}};
}

std::int64_t StreamedFileWrite::readAt(std::int64_t offset, char* into, std::size_t length,
                                       std::string* error) {
    using namespace writesteps;
    if (!state_) {
        *error = "nothing is being written";
        return -1;
    }
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
    if (!seekTo(state_->file.get(), offset) ||
        !::ReadFile(state_->file.get(), into, chunk, &got, nullptr)) {
        *error = systemReason(::GetLastError());
        return -1;
    }
    return got;
}

WriteResult StreamedFileWrite::commit() {
    if (!state_) {
        return {false, "nothing is being written"};
    }
    WriteResult placed = writesteps::putInPlace(state_->file, state_->temporary, state_->target);
    state_->temporary.clear();
    state_.reset();
    return placed;
}

void StreamedFileWrite::abandon() {
    if (state_ && !state_->temporary.empty()) {
        state_->file.close();
        ::DeleteFileW(state_->temporary.c_str());
    }
    state_.reset();
}

}  // namespace plinthor

#endif
