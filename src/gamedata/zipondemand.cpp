// libzip, loaded when the first archive is read rather than when the program starts.
//
// Linked the usual way, libzip comes with libcrypto and libbz2 (for encrypted and bzip2
// archives, which the game never reads) and costs every start a few milliseconds and about
// 1.5 MiB before the first frame, though most sessions never open an archive. Here the libzip
// functions the program calls are defined once, each forwarding to the library opened on first
// use; the rest of the program includes <zip.h> and calls them as usual. A function missing
// from this list fails the program's link, so none can reach the library past this file.

#include "gamedata/zipondemand.h"

#include <zip.h>

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace plinthor {

namespace {

struct ZipLibrary {
    void* handle = nullptr;
    std::string failure;  // why it could not be opened
};

std::atomic<bool> libraryOpened{false};

std::string& libraryName() {
    static std::string name = PLINTHOR_LIBZIP_SONAME;
    return name;
}

const ZipLibrary& zipLibrary() {
    static ZipLibrary library;
    static std::once_flag opened;
    std::call_once(opened, [] {
        // RTLD_LOCAL: only this file reaches it, through the handle.
        library.handle = dlopen(libraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library.handle == nullptr) {
            const char* error = dlerror();
            library.failure = "the archive library " + libraryName() + " could not be loaded";
            if (error != nullptr) {
                library.failure += std::string(": ") + error;
            }
        }
        libraryOpened = library.handle != nullptr;
    });
    return library;
}

// The library's own function of that name, or null when the library is missing.
template <typename Function>
Function resolve(const char* name) {
    const ZipLibrary& library = zipLibrary();
    if (library.handle == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(dlsym(library.handle, name));
}

// The same function in the library, looked up once.
#define PLINTHOR_ZIP_FUNCTION(name) static const auto real = resolve<decltype(&::name)>(#name)

}  // namespace

bool zipLibraryLoaded() {
    return libraryOpened;
}

void setZipLibraryNameForTesting(const std::string& name) {
    libraryName() = name;
}

}  // namespace plinthor

using plinthor::resolve;

extern "C" {

// Opening is the one way in: without the library it fails, with the code that
// zip_error_strerror below turns into the reason.
zip_t* zip_fdopen(int descriptor, int flags, int* error) {
    PLINTHOR_ZIP_FUNCTION(zip_fdopen);
    if (real == nullptr) {
        if (error != nullptr) {
            *error = ZIP_ER_INTERNAL;
        }
        return nullptr;
    }
    return real(descriptor, flags, error);
}

void zip_error_init_with_code(zip_error_t* error, int code) {
    PLINTHOR_ZIP_FUNCTION(zip_error_init_with_code);
    if (real == nullptr) {
        error->zip_err = code;
        error->sys_err = 0;
        error->str = nullptr;
        return;
    }
    real(error, code);
}

const char* zip_error_strerror(zip_error_t* error) {
    PLINTHOR_ZIP_FUNCTION(zip_error_strerror);
    if (real == nullptr) {
        return plinthor::zipLibrary().failure.c_str();
    }
    return real(error);
}

void zip_error_fini(zip_error_t* error) {
    PLINTHOR_ZIP_FUNCTION(zip_error_fini);
    if (real != nullptr) {
        real(error);
    }
}

void zip_error_init(zip_error_t* error) {
    PLINTHOR_ZIP_FUNCTION(zip_error_init);
    if (real == nullptr) {
        std::memset(error, 0, sizeof *error);
        return;
    }
    real(error);
}

void zip_error_set(zip_error_t* error, int code, int systemError) {
    PLINTHOR_ZIP_FUNCTION(zip_error_set);
    if (real == nullptr) {
        if (error != nullptr) {
            error->zip_err = code;
            error->sys_err = systemError;
        }
        return;
    }
    real(error, code, systemError);
}

// Writing starts here: without the library no source is made, and the error says why.
zip_source_t* zip_source_function_create(zip_source_callback callback, void* state,
                                         zip_error_t* error) {
    PLINTHOR_ZIP_FUNCTION(zip_source_function_create);
    if (real == nullptr) {
        zip_error_set(error, ZIP_ER_INTERNAL, 0);
        return nullptr;
    }
    return real(callback, state, error);
}

void zip_source_free(zip_source_t* source) {
    PLINTHOR_ZIP_FUNCTION(zip_source_free);
    if (real != nullptr) {
        real(source);
    }
}

void zip_stat_init(zip_stat_t* stat) {
    PLINTHOR_ZIP_FUNCTION(zip_stat_init);
    if (real == nullptr) {
        std::memset(stat, 0, sizeof *stat);
        return;
    }
    real(stat);
}

// Everything below takes an archive or an entry that only the library could have opened.

void zip_discard(zip_t* archive) {
    PLINTHOR_ZIP_FUNCTION(zip_discard);
    real(archive);
}

const char* zip_strerror(zip_t* archive) {
    PLINTHOR_ZIP_FUNCTION(zip_strerror);
    return real(archive);
}

zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
    PLINTHOR_ZIP_FUNCTION(zip_get_num_entries);
    return real(archive, flags);
}

const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    PLINTHOR_ZIP_FUNCTION(zip_get_name);
    return real(archive, index, flags);
}

zip_int64_t zip_name_locate(zip_t* archive, const char* name, zip_flags_t flags) {
    PLINTHOR_ZIP_FUNCTION(zip_name_locate);
    return real(archive, name, flags);
}

int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat) {
    PLINTHOR_ZIP_FUNCTION(zip_stat_index);
    return real(archive, index, flags, stat);
}

zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    PLINTHOR_ZIP_FUNCTION(zip_fopen_index);
    return real(archive, index, flags);
}

zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t size) {
    PLINTHOR_ZIP_FUNCTION(zip_fread);
    return real(file, buffer, size);
}

const char* zip_file_strerror(zip_file_t* file) {
    PLINTHOR_ZIP_FUNCTION(zip_file_strerror);
    return real(file);
}

int zip_fclose(zip_file_t* file) {
    PLINTHOR_ZIP_FUNCTION(zip_fclose);
    return real(file);
}

zip_int64_t zip_error_to_data(const zip_error_t* error, void* data, zip_uint64_t length) {
    PLINTHOR_ZIP_FUNCTION(zip_error_to_data);
    return real(error, data, length);
}

zip_t* zip_open_from_source(zip_source_t* source, int flags, zip_error_t* error) {
    PLINTHOR_ZIP_FUNCTION(zip_open_from_source);
    return real(source, flags, error);
}

zip_source_t* zip_source_function(zip_t* archive, zip_source_callback callback, void* state) {
    PLINTHOR_ZIP_FUNCTION(zip_source_function);
    return real(archive, callback, state);
}

zip_int64_t zip_file_add(zip_t* archive, const char* name, zip_source_t* source,
                         zip_flags_t flags) {
    PLINTHOR_ZIP_FUNCTION(zip_file_add);
    return real(archive, name, source, flags);
}

int zip_set_file_compression(zip_t* archive, zip_uint64_t index, zip_int32_t method,
                             zip_uint32_t flags) {
    PLINTHOR_ZIP_FUNCTION(zip_set_file_compression);
    return real(archive, index, method, flags);
}

int zip_file_set_dostime(zip_t* archive, zip_uint64_t index, zip_uint16_t time, zip_uint16_t date,
                         zip_flags_t flags) {
    PLINTHOR_ZIP_FUNCTION(zip_file_set_dostime);
    return real(archive, index, time, date, flags);
}

int zip_file_set_external_attributes(zip_t* archive, zip_uint64_t index, zip_flags_t flags,
                                     zip_uint8_t system, zip_uint32_t attributes) {
    PLINTHOR_ZIP_FUNCTION(zip_file_set_external_attributes);
    return real(archive, index, flags, system, attributes);
}

int zip_close(zip_t* archive) {
    PLINTHOR_ZIP_FUNCTION(zip_close);
    return real(archive);
}

}  // extern "C"
