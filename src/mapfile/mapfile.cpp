/*
 * Writes a map information file. renderMapText lays a MapInfo out as CR LF text, writeMapFile
 * converts that text to Windows-1252 bytes, and writeFileAtomically stores them through QSaveFile.
 * The target is therefore replaced only when every byte was written. Path joining for the output
 * location and UTF-8 and Windows-1252 conversion helpers, built on the byte table below, serve
 * that path.
 */
#include "mapfile/mapfile.h"

#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <array>

namespace plinthor {

namespace {

// Every line ends in CR LF whatever the platform.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kEntryGap = "          ";  // ten spaces
constexpr std::string_view kBotIndent = "        ";   // eight spaces
constexpr std::string_view kBotGap = "            ";  // twelve spaces
constexpr std::string_view kBlockIndent = "    ";     // four spaces

void appendLine(std::string& out, std::string_view text) {
    out.append(text);
    out.append(kLineEnd);
}

void appendEntry(std::string& out, std::string_view keyword, std::string_view value) {
    // Values go in as they are, between double quotes, with nothing escaped.
    out.append(keyword).append(kEntryGap).append("\"").append(value).append("\"");
    out.append(kLineEnd);
}

void appendBotEntry(std::string& out, std::string_view keyword, std::string_view value) {
    out.append(kBotIndent).append(keyword).append(kBotGap);
    out.append("\"").append(value).append("\"");
    out.append(kLineEnd);
}

// Code points of the bytes 0x80 to 0x9F in Windows-1252; 0 where the byte is undefined.
constexpr std::array<char32_t, 32> kHighControlBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Bytes below 0x80 and from 0xA0 to 0xFF map to themselves. Other code points are looked up among
// the table's nonzero entries, whose index i gives the byte 0x80 + i; anything else has no byte.
std::optional<unsigned char> windows1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<unsigned char>(cp);
    }
    for (std::size_t i = 0; i < kHighControlBlock.size(); ++i) {
        if (kHighControlBlock[i] != 0 && kHighControlBlock[i] == cp) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string versionText() {
    // Joins the three AppIdentity numbers with dots: 1, 2 and 3 give "1.2.3".
    return std::to_string(AppIdentity::major) + "." + std::to_string(AppIdentity::minor) + "." +
           std::to_string(AppIdentity::revision);
}

// The order is fixed: header, then mapname, longmapname and screenshot, gametype lines, modifier
// lines with specialties, recommendedplayers, and BotAssignment blocks. An empty line follows each
// group even when the group itself wrote nothing.
std::string renderMapText(const MapInfo& info, TextLayout layout) {
    std::string out;
    out.reserve(1024);
    appendLine(out, "// " + info.mapName + ".mni Created By Kestrune's EF2 Plinthor.");
    // The second header line carries a line end of its own, so an empty line follows it.
    appendLine(out, std::string("// Created with Kestrune's ") + AppIdentity::title + ", Version " +
                        versionText() + std::string(kLineEnd));
    // With TextLayout::File a second empty line stands before LevelProperties; other layouts keep
    // only the one that comes from the header's extra line end.
    if (layout == TextLayout::File) {
        appendLine(out, "");
    }
    appendLine(out, "LevelProperties");
    appendLine(out, "{");
    appendEntry(out, "mapname", info.mapName);
    appendEntry(out, "longmapname", info.longName);
    appendEntry(out, "screenshot", info.screenshot);
    for (const auto& gametype : info.gametypes) {
        appendEntry(out, "gametype", gametype);
    }
    appendLine(out, "");
    for (const auto& modifier : info.modifiers) {
        appendEntry(out, "modifier", modifier);
    }
    if (info.specialties) {
        appendLine(out, "specialties");
    }
    appendLine(out, "");
    // recommendedplayers, and a bot's team and specialty lines, appear only when set; a bot's name
    // line is always written.
    if (info.recommendedPlayers) {
        appendEntry(out, "recommendedplayers", *info.recommendedPlayers);
    }
    appendLine(out, "");
    for (const auto& bot : info.bots) {
        appendLine(out, std::string(kBlockIndent) + "BotAssignment");
        appendLine(out, std::string(kBlockIndent) + "{");
        appendBotEntry(out, "name", bot.name);
        if (bot.team) {
            appendBotEntry(out, "team", *bot.team);
        }
        if (bot.speciality) {
            appendBotEntry(out, "specialty", *bot.speciality);
        }
        appendLine(out, std::string(kBlockIndent) + "}");
    }
    appendLine(out, "}");
    return out;
}

// Adds a separator only when one is missing: on Windows both slash and backslash count, elsewhere
// only slash. An empty folder gives just the separator.
std::string folderWithSeparator(std::string_view folder, bool windows) {
    std::string result(folder);
    const bool endsWithSeparator =
        !folder.empty() && (folder.back() == '/' || (windows && folder.back() == '\\'));
    if (!endsWithSeparator) {
        result.push_back(windows ? '\\' : '/');
    }
    return result;
}

std::string joinOutputPath(std::string_view folder, std::string_view fileName, bool windows) {
    // Example: ("maps", "dm1.mni", true) gives "maps\dm1.mni", and ("maps/", "dm1.mni", false)
    // gives "maps/dm1.mni".
    return folderWithSeparator(folder, windows).append(fileName);
}

// Any malformed sequence yields U+FFFD and advances only one byte, so the bytes after it are tried
// again as leads. That covers a truncated sequence, a bad continuation byte, an overlong form, a
// surrogate, or a value past 0x10FFFF. Example: C3 A9 gives 0xE9.
std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence that would run past the end fails before any of its continuation bytes are
        // read.
        bool valid = i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        valid = valid && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (valid) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(0xFFFD);
            ++i;
        }
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::optional<std::string> toWindows1252(std::string_view utf8, char32_t* badChar) {
    std::string out;
    out.reserve(utf8.size());
    // Returns at the first code point without a byte, after naming it in badChar; malformed UTF-8
    // arrives here as U+FFFD, which has none.
    for (char32_t cp : decodeUtf8(utf8)) {
        const auto byte = windows1252Byte(cp);
        if (!byte) {
            if (badChar != nullptr) {
                *badChar = cp;
            }
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
            continue;
        }
        char32_t cp = byte;
        // Bytes from 0xA0 up, and the undefined ones below, keep their value as the code point;
        // 0xE9 becomes C3 A9.
        if (byte < 0xA0 && kHighControlBlock[byte - 0x80] != 0) {
            cp = kHighControlBlock[byte - 0x80];
        }
        out += encodeUtf8(cp);
    }
    return out;
}

bool fitsQuotedValue(char32_t cp) {
    // Controls here are C0, DEL and C1, the same range isControlCharacter tests.
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    return cp != U'"' && !control && windows1252Byte(cp).has_value();
}

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    // QSaveFile writes to a temporary file and replaces path only on a successful commit(), so an
    // existing file survives every failure below.
    QSaveFile file(QString::fromStdString(path));
    // Unbuffered, so a failed write (a full disk) reaches us here: a buffered one is flushed
    // by commit(), which does not notice the failure and would replace the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return {false, file.errorString().toStdString()};
    }
    const auto size = static_cast<qint64>(bytes.size());
    // write returns -1 on error, which the message clamps to 0; any count below size counts as a
    // failed write.
    const qint64 written = file.write(bytes.data(), size);
    if (written != size) {
        // A short write sets no error of its own; say what happened rather than "Unknown error".
        const std::string reason = file.error() != QFileDevice::NoError
                                       ? file.errorString().toStdString()
                                       : "only " + std::to_string(std::max<qint64>(written, 0)) +
                                             " of " + std::to_string(size) +
                                             " bytes could be written (the disk may be full)";
        // Drops the temporary file, so the target stays as it was.
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) {
        return {false, file.errorString().toStdString()};
    }
    return {true, {}};
}

WriteResult writeMapFile(const std::string& path, const MapInfo& info) {
    char32_t bad = 0;
    // The whole rendered text is converted first, so one unrepresentable character anywhere, the
    // header included, stops the write before any file is opened.
    const auto bytes = toWindows1252(renderMapText(info, TextLayout::File), &bad);
    if (!bytes) {
        // bad holds the first character that failed, shown in the message as UTF-8.
        return {false, "the character " + encodeUtf8(bad) +
                           " can not be stored in the game's code page (Windows-1252)"};
    }
    return writeFileAtomically(path, *bytes);
}

}  // namespace plinthor
