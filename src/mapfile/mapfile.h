#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthor {

struct AppIdentity {
    static constexpr const char* title = "Plinthor";
    static constexpr const char* author = "Kestrune";
    static constexpr int major = 1;
    static constexpr int minor = 0;
    static constexpr int revision = 3;
    static constexpr const char* webAddress = "https://www.example.org/kestrune";
    static constexpr const char* emailAddress = "kestrune@example.org";
};

// "1.0.3"
std::string versionText();

// One bot block; a team or speciality is written only when present.
struct BotEntry {
    int row = 0;  // 1 to 7, used to name the row in messages
    std::string name;
    std::optional<std::string> team;
    std::optional<std::string> speciality;
};

// Everything a map information file holds, already decided by the form: texts are UTF-8.
struct MapInfo {
    std::string mapName;
    std::string longName;
    std::string screenshot;
    std::vector<std::string> gametypes;  // file keywords, in file order
    std::vector<std::string> modifiers;  // file keywords, in file order
    bool specialties = false;
    std::optional<std::string> recommendedPlayers;
    std::vector<BotEntry> bots;
};

enum class TextLayout {
    File,     // two empty lines after the header
    Preview,  // one empty line after the header
};

// The text of the file (or of its preview), UTF-8, every line ended by CR LF.
std::string renderMapText(const MapInfo& info, TextLayout layout);

// Joins the output folder and the file name, adding the platform's separator when the folder
// does not already end with one ('\' or '/' on Windows, '/' elsewhere).
std::string folderWithSeparator(std::string_view folder, bool windows);
std::string joinOutputPath(std::string_view folder, std::string_view fileName, bool windows);

// Windows-1252, the game's code page. Returns nothing when a character has no byte there;
// badChar then receives the first such character (U+FFFD for malformed UTF-8).
std::optional<std::string> toWindows1252(std::string_view utf8, char32_t* badChar = nullptr);

// The other way: Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// become the C1 control characters of the same value, so every byte keeps a meaning.
std::string fromWindows1252(std::string_view bytes);

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(char32_t codePoint);

// Whether a code point can stand inside a quoted value of the file: no double quote, no control
// character and a byte in Windows-1252.
bool fitsQuotedValue(char32_t codePoint);

struct WriteResult {
    bool ok = false;
    std::string error;  // the system's reason when !ok
};

// Replaces the file at path atomically: either the whole new content is there, or the old file
// is untouched and no temporary file is left.
WriteResult writeFileAtomically(const std::string& path, std::string_view bytes);

// Encodes the file text and writes it.
WriteResult writeMapFile(const std::string& path, const MapInfo& info);

}  // namespace plinthor
