// The one copy of stb_image's code in the program: the TGA decoder only, reading from memory.
// Its header is a system header, so its code is held to the compiler's defaults, not ours. Its
// buffers, a whole picture each, come from the picture memory.
#include "gamedata/picturememory.h"

#define STBI_MALLOC(bytes) plinthor::allocatePictureMemory(bytes)
#define STBI_REALLOC(block, bytes) plinthor::reallocatePictureMemory(block, bytes)
#define STBI_FREE(block) plinthor::freePictureMemory(block)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 65535
#include <stb/stb_image.h>
