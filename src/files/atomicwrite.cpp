#include "files/atomicwrite.h"

#include "files/regularfile.h"
#include "files/writesteps.h"

namespace plinthor {

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    // Checked before anything is made: a device or a pipe is never replaced by a file.
    if (std::string refusal = refusalToWrite(path); !refusal.empty()) {
        return {false, std::move(refusal)};
    }
    return writesteps::writeOnThisSystem(path, bytes);
}

}  // namespace plinthor
