#include "form/keptlines.h"

#include <algorithm>
#include <optional>

#include "mapfile/encoding.h"
#include "mapfile/keywords.h"
#include "mapfile/maptext.h"
#include "mapfile/textcut.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

// Where the form writes a line of the file it holds; nothing for a line it keeps as it stands.
std::optional<LineTag> heldPlace(const FileLine& line, const HeldLines& held) {
    if (line.role != LineRole::Placed) {
        return std::nullopt;
    }
    const auto item = static_cast<std::size_t>(line.item);
    switch (line.place) {
        case LinePlace::Gametype:
            if (held.gametypes[item] < 0) {
                return std::nullopt;
            }
            return LineTag{line.place, held.gametypes[item]};
        case LinePlace::Modifier:
            if (held.modifiers[item] < 0) {
                return std::nullopt;
            }
            return LineTag{line.place, held.modifiers[item]};
        case LinePlace::Specialties:
            return held.specialties ? std::optional<LineTag>(LineTag{line.place, 0}) : std::nullopt;
        case LinePlace::BotKeyword:
        case LinePlace::BotOpen:
        case LinePlace::BotName:
        case LinePlace::BotTeam:
        case LinePlace::BotSpeciality:
        case LinePlace::BotClose:
            if (held.botRows[item] == 0 ||
                (line.place == LinePlace::BotTeam && !held.teams[item]) ||
                (line.place == LinePlace::BotSpeciality && !held.specialities[item])) {
                return std::nullopt;
            }
            return LineTag{line.place, held.botRows[item]};
        default:
            return LineTag{line.place, 0};
    }
}

// For a line the form does not hold that gives again a keyword it holds: where the form writes the
// keyword.
std::optional<LineTag> repeatedPlace(const FileLine& line, const MapFileContents& contents,
                                     const HeldLines& held) {
    const auto heldKeyword = [](const std::vector<int>& heldLines, int keyword) {
        return keyword >= 0 &&
               std::find(heldLines.begin(), heldLines.end(), keyword) != heldLines.end();
    };
    const auto item = static_cast<std::size_t>(line.item);
    switch (line.place) {
        case LinePlace::Gametype:
        case LinePlace::Modifier: {
            if (line.role != LineRole::Placed) {
                return std::nullopt;
            }
            const bool gametype = line.place == LinePlace::Gametype;
            const std::string& value =
                gametype ? contents.gametypes[item].value : contents.modifiers[item].value;
            const std::optional<std::size_t> keyword = gametype
                                                           ? findKeyword(kGameTypeKeywords, value)
                                                           : findKeyword(kModifierKeywords, value);
            const int index = keyword ? static_cast<int>(*keyword) : -1;
            if (!heldKeyword(gametype ? held.gametypes : held.modifiers, index)) {
                return std::nullopt;
            }
            return LineTag{line.place, index};
        }
        case LinePlace::MapName:
        case LinePlace::LongName:
        case LinePlace::Screenshot:
        case LinePlace::RecommendedPlayers:
            return LineTag{line.place, 0};
        case LinePlace::Specialties:
            return held.specialties ? std::optional<LineTag>(LineTag{line.place, 0}) : std::nullopt;
        case LinePlace::BotName:
        case LinePlace::BotTeam:
        case LinePlace::BotSpeciality:
            if (line.item < 0 || item >= held.botRows.size() || held.botRows[item] == 0 ||
                (line.place == LinePlace::BotTeam && !held.teams[item]) ||
                (line.place == LinePlace::BotSpeciality && !held.specialities[item])) {
                return std::nullopt;
            }
            return LineTag{line.place, held.botRows[item]};
        default:
            return std::nullopt;
    }
}

// A line of a bot block past the seventh, which the form keeps as it stands.
bool isLineOfBotNotHeld(const FileLine& line, const HeldLines& held) {
    return line.role == LineRole::Placed && line.place >= LinePlace::BotKeyword &&
           line.place <= LinePlace::BotClose && line.item >= 0 &&
           static_cast<std::size_t>(line.item) < held.botRows.size() &&
           held.botRows[static_cast<std::size_t>(line.item)] == 0;
}

}  // namespace

std::string writableText(const std::string& text) {
    std::string writable;
    for (char32_t cp : decodeUtf8(text)) {
        const std::string character = encodeUtf8(cp);
        writable += toWindows1252(character) ? character : std::string("?");
    }
    return writable;
}

std::vector<KeptLine> keptLines(const MapFileContents& contents, const HeldLines& held,
                                const MapInfo& written, std::vector<LeftOutLine>& leftOut) {
    const std::vector<TaggedLine> layout = renderMapLines(written, TextLayout::File);
    std::vector<KeptLine> kept;
    std::vector<bool> claimed(layout.size(), false);
    std::size_t next = 0;  // the line of the layout after the last one the file's lines matched
    LineTag after{LinePlace::Start, 0};
    int number = 0;
    const auto keep = [&](const std::string& text) {
        char32_t bad = 0;
        if (toWindows1252(text, &bad)) {
            kept.push_back({after, text});
            return;
        }
        // Left out, the line would leave its block's braces unbalanced: a "?" stands in.
        kept.push_back({after, writableText(text)});
        leftOut.push_back({number, shortenedText(text, kLongestShownText),
                           fillIn(PLINTHOR_TEXT("plinthor",
                                                "the game's code page (Windows-1252) has no "
                                                "character %1, written as ?"),
                                  {describeCharacter(bad)})});
    };
    const auto layoutIndex = [&layout](LineTag tag) {
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (layout[i].tag == tag) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // The bot block the form writes last: a bot past the seventh stays after it, wherever the
    // file had it, or the file written would read it as one of the seven.
    const auto lastRow = std::max_element(held.botRows.begin(), held.botRows.end());
    const std::optional<LineTag> lastBot =
        lastRow != held.botRows.end() && *lastRow > 0
            ? std::optional<LineTag>(LineTag{LinePlace::BotClose, *lastRow})
            : std::nullopt;
    for (const FileLine& line : contents.lines) {
        ++number;
        if (lastBot && isLineOfBotNotHeld(line, held) &&
            layoutIndex(*lastBot) > layoutIndex(after)) {
            after = *lastBot;
        }
        // A keyword given again is written after the line the form writes for it, as the first
        // it was, so that it stays the one that counts when the file is read again.
        if (const std::optional<LineTag> first = repeatedPlace(line, contents, held);
            first && layoutIndex(*first) > layoutIndex(after)) {
            after = *first;
        }
        if (const std::optional<LineTag> tag = heldPlace(line, held)) {
            after = *tag;
            // Never back: a line given before its turn (a game type after another the form
            // writes first) leaves the empty line after both for the file's next empty line.
            for (std::size_t i = 0; i < layout.size(); ++i) {
                if (layout[i].tag == *tag) {
                    next = std::max(next, i + 1);
                    break;
                }
            }
            // A comment after a value the form rewrites stays, on a line of its own.
            if (!line.comment.empty()) {
                keep(line.comment);
            }
            continue;
        }
        // A blank line stands for the form's next empty line; one of spaces or tabs is written
        // in its place with its blanks, so the file neither loses them nor gains an empty line.
        if (line.role == LineRole::Blank && next < layout.size() && !claimed[next] &&
            layout[next].text.empty()) {
            claimed[next] = true;
            after = layout[next].tag;
            ++next;
            if (!line.text.empty()) {
                kept.push_back({after, line.text, true});
            }
            continue;
        }
        keep(line.text);
    }
    return kept;
}

}  // namespace plinthor
