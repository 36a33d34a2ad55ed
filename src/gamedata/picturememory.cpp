#include "gamedata/picturememory.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace plinthor {

void preferHugePages(void* block, std::size_t bytes) {
#ifdef __linux__
    // Only whole, aligned huge pages inside the block can be backed so.
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    if (block != nullptr && last > first) {
        // A hint: where it is refused, the block is paged as any other.
        static_cast<void>(::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE));
    }
#else
    static_cast<void>(block);
    static_cast<void>(bytes);
#endif
}

void* allocatePictureMemory(std::size_t bytes) {
    void* const block = std::malloc(bytes);
    preferHugePages(block, bytes);
    return block;
}

void* reallocatePictureMemory(void* block, std::size_t bytes) {
    return std::realloc(block, bytes);
}

void freePictureMemory(void* block) {
    std::free(block);
}

}  // namespace plinthor
