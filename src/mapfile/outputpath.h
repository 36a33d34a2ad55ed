#pragma once

#include <string>
#include <string_view>

namespace plinthor {

// The output folder with the platform's separator at its end: '\' or '/' on Windows already
// count, elsewhere only '/'.
std::string folderWithSeparator(std::string_view folder, bool windows);

// Joins the output folder and the file name with one separator between them.
std::string joinOutputPath(std::string_view folder, std::string_view fileName, bool windows);

}  // namespace plinthor
