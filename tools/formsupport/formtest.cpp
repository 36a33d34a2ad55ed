#include "formtest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace plinthor::testing {

std::string readFile(const std::string& path) {
    // By its UTF-8 name: a narrow name would be read in Windows' ANSI code page.
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace plinthor::testing
