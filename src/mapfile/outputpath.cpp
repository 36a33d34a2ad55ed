/*
 * Builds the path a map file is written to: the folder gets one trailing separator, then the file
 * name follows.
 */
#include "mapfile/outputpath.h"

namespace plinthor {

std::string folderWithSeparator(std::string_view folder, bool windows) {
    std::string result(folder);
    // An empty folder gets a separator too: "" and "dm.mni" give "/dm.mni".
    const bool endsWithSeparator =
        !folder.empty() && (folder.back() == '/' || (windows && folder.back() == '\\'));
    if (!endsWithSeparator) {
        result.push_back(windows ? '\\' : '/');
    }
    return result;
}

std::string joinOutputPath(std::string_view folder, std::string_view fileName, bool windows) {
    return folderWithSeparator(folder, windows).append(fileName);
}

}  // namespace plinthor
