#include "files/streamedwrite.h"

#include "files/regularfile.h"

namespace plinthor {

// What the systems share; each writes its own way in posixwrite.cpp and windowswrite.cpp.

WriteResult StreamedFileWrite::begin(const std::string& path) {
    abandon();
    // Checked before anything is made: a device or a pipe is never replaced by a file.
    if (std::string refusal = refusalToWrite(path); !refusal.empty()) {
        return {false, std::move(refusal)};
    }
    size_ = 0;
    return beginOnThisSystem(path);
}

}  // namespace plinthor
