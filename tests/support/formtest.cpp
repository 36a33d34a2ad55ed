/*
 * Reads a file's bytes unchanged into a string, binary mode keeping line endings as written.
 */
#include "formtest.h"

#include <fstream>
#include <sstream>

namespace plinthor::testing {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace plinthor::testing
