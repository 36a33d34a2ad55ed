#pragma once

// Memory for whole pictures. The system hands out fresh memory a page at a time as it is first
// written, and faulting in a 2048x2048 picture 4 KiB at a time took longer than decoding it:
// where the system backs memory with huge pages for the asking (Linux's transparent huge pages),
// a large block not yet written asks for them. Elsewhere, and for small blocks, nothing changes.

#include <cstddef>

namespace plinthor {

// Asks for huge pages behind the block, which must be freshly allocated and not yet written.
void preferHugePages(void* block, std::size_t bytes);

// malloc() that asks so for large blocks: stb_image's buffers come from here.
void* allocatePictureMemory(std::size_t bytes);
void* reallocatePictureMemory(void* block, std::size_t bytes);
void freePictureMemory(void* block);

}  // namespace plinthor
