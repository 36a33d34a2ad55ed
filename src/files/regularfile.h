#pragma once

// The one rule for every path the program opens or writes: only a regular file, or a symbolic
// link to one, is read or replaced. A named pipe, a device, a socket or a folder is refused with
// a reason before anything can block on it or replace it.

#include <string>

class QFile;
class QString;

namespace plinthor {

// Why a path can not be taken as a file, e.g. "it is a named pipe, not a file"; empty when the
// kind is a regular file. mode is a stat(2) st_mode.
std::string notAFileReason(unsigned mode);

// A file name as the functions below take it: UTF-8 on Windows, the local encoding elsewhere.
std::string pathBytes(const QString& path);

// A descriptor opened for reading, owned by whoever takes it.
struct OpenedForReading {
    int descriptor = -1;  // blocking, close-on-exec; -1 when refused
    std::string error;    // why, when refused: the system's words or notAFileReason
};

// Opens path for reading without blocking on what it names, then keeps it only when the open
// descriptor is a regular file, so a file swapped between a look and the open is caught too.
OpenedForReading openRegularFileForReading(const std::string& path);

// Closes a descriptor from openRegularFileForReading that nothing took over.
void closeDescriptor(int descriptor);

// Opens file (by its fileName()) read-only through openRegularFileForReading; false, with the
// reason in *error, when refused. Opened by its descriptor, the file no longer tells its name.
bool openForReading(QFile& file, std::string* error);

// Why path can not be written as a file, or empty when it can: a path that names nothing yet, a
// regular file, or a symbolic link to a regular file, which is written through and kept.
std::string refusalToWrite(const std::string& path);

// Why path can not be used, for a path whose name can not be the file's own: a name decoded from
// bytes that were not UTF-8 text holds U+FFFD in their place, and names nothing on disk. Empty
// for any other path.
std::string undecodableNameReason(const std::string& path);

}  // namespace plinthor
