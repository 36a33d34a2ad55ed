// A game data folder on a slow or hung disk, for the benchmarks and tests that check nothing on
// the interface thread waits for it. Preloaded (LD_PRELOAD), it delays every file-system call on a
// path under PLINTHOR_SLOW_FOLDER, made by any code in the process (Qt, libzip, the C library's
// callers): by PLINTHOR_SLOW_MS milliseconds (500 by default), and for as long as the file named
// by PLINTHOR_SLOW_HOLD exists, when it is set. Calls on other paths pass straight through.
// plinthor_slow_calls_on_main_thread() counts the delayed calls the main thread made, for a test
// to find through dlsym; it should stay zero.

#undef _FORTIFY_SOURCE

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<long> callsOnMainThread{0};

}  // namespace

extern "C" {

long plinthor_slow_calls_on_main_thread(void);
long plinthor_slow_calls_on_main_thread(void) {
    return callsOnMainThread.load();
}

#define REAL(name) reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name))

static int isUnder(const char* folder, const char* path) {
    const size_t length = strlen(folder);
    return strncmp(path, folder, length) == 0 && (path[length] == '\0' || path[length] == '/');
}

// The absolute form of path as seen from the folder dirfd names.
static int absolutePath(int dirfd, const char* path, char* out, size_t size) {
    if (path == nullptr) {
        return 0;
    }
    if (path[0] == '/') {
        snprintf(out, size, "%s", path);
        return 1;
    }
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (getcwd(base, sizeof base) == nullptr) {
            return 0;
        }
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t got = readlink(link, base, sizeof base - 1);
        if (got < 0) {
            return 0;
        }
        base[got] = '\0';
    }
    snprintf(out, size, "%s/%s", base, path);
    return 1;
}

static void sleepMillis(long millis) {
    struct timespec pause = {millis / 1000, (millis % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

static void delayIfSlow(int dirfd, const char* path) {
    const char* folder = getenv("PLINTHOR_SLOW_FOLDER");
    char absolute[PATH_MAX * 2];
    if (folder == nullptr || folder[0] == '\0' ||
        !absolutePath(dirfd, path, absolute, sizeof absolute) || !isUnder(folder, absolute)) {
        return;
    }
    if (syscall(SYS_gettid) == getpid()) {
        ++callsOnMainThread;
    }
    const char* millis = getenv("PLINTHOR_SLOW_MS");
    sleepMillis(millis != nullptr ? atol(millis) : 500);
    const char* hold = getenv("PLINTHOR_SLOW_HOLD");
    if (hold != nullptr && hold[0] != '\0') {
        while (syscall(SYS_faccessat, AT_FDCWD, hold, F_OK, 0) == 0) {
            sleepMillis(2);
        }
    }
}

// The folders opendir() opened under the slow folder, so that reading them is slow too.
constexpr int kMaxSlowDirs = 256;
static std::atomic<DIR*> slowDirs[kMaxSlowDirs];

static void rememberDir(DIR* dir, const char* path) {
    const char* folder = getenv("PLINTHOR_SLOW_FOLDER");
    char absolute[PATH_MAX * 2];
    if (dir == nullptr || folder == nullptr || folder[0] == '\0' ||
        !absolutePath(AT_FDCWD, path, absolute, sizeof absolute) || !isUnder(folder, absolute)) {
        return;
    }
    for (int i = 0; i < kMaxSlowDirs; ++i) {
        DIR* expected = nullptr;
        if (slowDirs[i].compare_exchange_strong(expected, dir)) {
            return;
        }
    }
}

static int isSlowDir(DIR* dir) {
    for (int i = 0; i < kMaxSlowDirs; ++i) {
        if (slowDirs[i].load() == dir) {
            return 1;
        }
    }
    return 0;
}

static void forgetDir(DIR* dir) {
    for (int i = 0; i < kMaxSlowDirs; ++i) {
        DIR* expected = dir;
        slowDirs[i].compare_exchange_strong(expected, nullptr);
    }
}

static void delayIfSlowDir(DIR* dir) {
    if (isSlowDir(dir)) {
        delayIfSlow(AT_FDCWD, getenv("PLINTHOR_SLOW_FOLDER"));
    }
}

static mode_t modeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

int stat(const char* path, struct stat* status) {
    delayIfSlow(AT_FDCWD, path);
    return REAL(stat)(path, status);
}
int stat64(const char* path, struct stat64* status) {
    delayIfSlow(AT_FDCWD, path);
    return REAL(stat64)(path, status);
}
int lstat(const char* path, struct stat* status) {
    delayIfSlow(AT_FDCWD, path);
    return REAL(lstat)(path, status);
}
int lstat64(const char* path, struct stat64* status) {
    delayIfSlow(AT_FDCWD, path);
    return REAL(lstat64)(path, status);
}
int fstatat(int dirfd, const char* path, struct stat* status, int flags) {
    delayIfSlow(dirfd, path);
    return REAL(fstatat)(dirfd, path, status, flags);
}
int fstatat64(int dirfd, const char* path, struct stat64* status, int flags) {
    delayIfSlow(dirfd, path);
    return REAL(fstatat64)(dirfd, path, status, flags);
}
int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* status) {
    delayIfSlow(dirfd, path);
    return REAL(statx)(dirfd, path, flags, mask, status);
}
int access(const char* path, int mode) {
    delayIfSlow(AT_FDCWD, path);
    return REAL(access)(path, mode);
}
int faccessat(int dirfd, const char* path, int mode, int flags) {
    delayIfSlow(dirfd, path);
    return REAL(faccessat)(dirfd, path, mode, flags);
}
ssize_t readlink(const char* path, char* buffer, size_t size) {
    // Called by absolutePath() on /proc, never under the slow folder.
    if (strncmp(path, "/proc/", 6) != 0) {
        delayIfSlow(AT_FDCWD, path);
    }
    return REAL(readlink)(path, buffer, size);
}
char* realpath(const char* path, char* resolved) {
    delayIfSlow(AT_FDCWD, path);
    return REAL(realpath)(path, resolved);
}
int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    delayIfSlow(AT_FDCWD, path);
    return REAL(open)(path, flags, mode);
}
int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    delayIfSlow(AT_FDCWD, path);
    return REAL(open64)(path, flags, mode);
}
int openat(int dirfd, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    delayIfSlow(dirfd, path);
    return REAL(openat)(dirfd, path, flags, mode);
}
int openat64(int dirfd, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    delayIfSlow(dirfd, path);
    return REAL(openat64)(dirfd, path, flags, mode);
}
FILE* fopen(const char* path, const char* mode) {
    delayIfSlow(AT_FDCWD, path);
    return REAL(fopen)(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
    delayIfSlow(AT_FDCWD, path);
    return REAL(fopen64)(path, mode);
}
DIR* opendir(const char* path) {
    delayIfSlow(AT_FDCWD, path);
    DIR* const dir = REAL(opendir)(path);
    rememberDir(dir, path);
    return dir;
}
struct dirent* readdir(DIR* dir) {
    delayIfSlowDir(dir);
    return REAL(readdir)(dir);
}
struct dirent64* readdir64(DIR* dir) {
    delayIfSlowDir(dir);
    return REAL(readdir64)(dir);
}
int closedir(DIR* dir) {
    forgetDir(dir);
    return REAL(closedir)(dir);
}

}  // extern "C"
