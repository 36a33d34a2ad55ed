#pragma once

// Paths as the game's file system takes them: relative to the game data folder, parted by
// forward slashes, compared in any letter case. Plain C++.

#include <optional>
#include <string>
#include <string_view>

namespace plinthor {

// MAX_QPATH of the engine family: a path it opens holds at most 63 characters.
inline constexpr std::size_t kLongestGamePath = 63;

// The text with ASCII letters in lower case, as the game's file system compares names.
std::string lowerCaseAscii(std::string_view text);

// The name as a path under the game data folder: backslashes become slashes, "." parts and
// repeated slashes go; nothing for a name that is empty, absolute, names a drive, climbs out
// with "..", or ends in a slash.
std::optional<std::string> gamePath(std::string_view name);

// The part after the last dot of the last path part, in lower case; empty when there is none.
std::string extensionOf(std::string_view path);

// The path without the extension extensionOf finds, nor its dot.
std::string_view withoutExtension(std::string_view path);

// True when the name ends in an extension of a file the game loads: model definitions, scripts,
// sounds, music, pictures, sprites, shader scripts, videos and the models' own files.
bool namesLoadableFile(std::string_view name);

// A shader or picture name the renderer makes itself: "$lightmap", "$whiteimage", "*white".
bool isBuiltInImageName(std::string_view name);

// The folder part of a path with its slash ("models/a/" of "models/a/b.tik"), or empty.
std::string_view folderOf(std::string_view path);

}  // namespace plinthor
