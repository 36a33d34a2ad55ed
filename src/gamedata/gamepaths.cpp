/*
 * Normalizes and inspects paths under the game data folder byte by byte. Case folding touches only
 * A to Z, so other bytes, UTF-8 among them, pass unchanged.
 */
#include "gamedata/gamepaths.h"

namespace plinthor {

std::string lowerCaseAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return lower;
}

// For example, "textures\.\a//b.tga" gives "textures/a/b.tga". "a/../b" gives nothing even though
// it stays inside, and so do "C:x", "x/" and "." (which leaves nothing joined).
std::optional<std::string> gamePath(std::string_view name) {
    std::string path(name);
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
    if (path.empty() || path.front() == '/' || drive || path.back() == '/') {
        return std::nullopt;
    }
    std::string joined;
    std::size_t start = 0;
    // The "<=" lets the last part, which has no slash after it, be taken; an empty part from a
    // doubled slash is skipped.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            if (!joined.empty()) {
                joined += '/';
            }
            joined += part;
        }
        start = end + 1;
    }
    if (joined.empty()) {
        return std::nullopt;
    }
    return joined;
}

// "models/a.b/c" gives nothing because the dot lies before the last slash, and "a." gives nothing.
// ".tga" gives "tga", since a dot at the start still counts.
std::string extensionOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ||
        dot + 1 == path.size()) {
        return {};
    }
    return lowerCaseAscii(path.substr(dot + 1));
}

// Cuts the extension and its dot from the end by length, which lowering does not change: "A.TGA"
// gives "A".
std::string_view withoutExtension(std::string_view path) {
    const std::string extension = extensionOf(path);
    return extension.empty() ? path : path.substr(0, path.size() - extension.size() - 1);
}

bool namesLoadableFile(std::string_view name) {
    static constexpr std::string_view kLoaded[] = {
        // model definitions, level scripts, sounds and music
        "tik", "scr", "wav", "mp3", "ogg", "mus",
        // pictures, sprites and shader scripts
        "tga", "jpg", "jpeg", "png", "spr", "shader",
        // videos
        "roq", "cin",
        // the models' own files: skeletal meshes and animations, static and older meshes
        "skb", "ska", "skc", "skd", "tan", "md3", "mdl"};
    const std::string extension = extensionOf(name);
    if (extension.empty()) {
        return false;
    }
    for (std::string_view known : kLoaded) {
        if (extension == known) {
            return true;
        }
    }
    return false;
}

bool isBuiltInImageName(std::string_view name) {
    return !name.empty() && (name.front() == '$' || name.front() == '*');
}

// The result looks into the caller's text, so that text must outlive it; "b.tik" gives an empty
// view.
std::string_view folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

}  // namespace plinthor
