#include "mapfile/maptext.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "mapfile/appidentity.h"
#include "mapfile/keywords.h"

namespace plinthor {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kEntryGap = "          ";  // ten spaces
constexpr std::string_view kBotIndent = "        ";   // eight spaces
constexpr std::string_view kBotGap = "            ";  // twelve spaces
constexpr std::string_view kBlockIndent = "    ";     // four spaces

// Places hold at most one line per index: the indexes are keywords, with one more shared by the
// words the program does not know, or bot rows (1 to kBotRows), so a small table finds a place's
// kept lines without a search.
constexpr int kIndexesPerPlace =
    std::max({static_cast<int>(kGameTypeKeywords.size()) + 1,
              static_cast<int>(kModifierKeywords.size()) + 1, kBotRows + 1});

int slotOf(LineTag tag) {
    return static_cast<int>(tag.place) * kIndexesPerPlace + tag.index;
}

// A line after a bot block's "}" stands in LevelProperties, not in the bot block.
bool isLevelPlace(LinePlace place) {
    return (place >= LinePlace::LevelKeyword && place < LinePlace::BotKeyword) ||
           place == LinePlace::BotClose;
}

bool isBotPlace(LinePlace place) {
    return place >= LinePlace::BotKeyword && place < LinePlace::BotClose;
}

// Only these may stand after the "}" that closes LevelProperties.
bool isBlankOrComment(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos || text.substr(start, 2) == "//";
}

class LineList {
  public:
    explicit LineList(std::vector<TaggedLine>& lines) : lines_(lines) {}
    void add(LinePlace place, std::string text, int index = 0) {
        lines_.push_back({{place, index}, std::move(text)});
    }
    void entry(LinePlace place, std::string_view keyword, std::string_view value, int index = 0) {
        std::string text;
        text.reserve(keyword.size() + value.size() + kEntryGap.size() + 2);
        text.append(keyword).append(kEntryGap).append("\"").append(value).append("\"");
        add(place, std::move(text), index);
    }
    void botEntry(LinePlace place, std::string_view keyword, std::string_view value, int row) {
        std::string text(kBotIndent);
        text.append(keyword).append(kBotGap).append("\"").append(value).append("\"");
        add(place, std::move(text), row);
    }

  private:
    std::vector<TaggedLine>& lines_;
};

// The keyword's own index, so a line keeps its place when others are no longer written; a word
// the program does not know shares the last index.
template <std::size_t N>
int indexOfKeyword(const std::array<std::string_view, N>& keywords, std::string_view keyword) {
    static_assert(N < kIndexesPerPlace);
    for (std::size_t i = 0; i < N; ++i) {
        if (keywords[i] == keyword) {
            return static_cast<int>(i);
        }
    }
    return kIndexesPerPlace - 1;
}

}  // namespace

std::vector<TaggedLine> renderMapLines(const MapInfo& info, TextLayout layout) {
    std::vector<TaggedLine> lines;
    lines.reserve(40);
    LineList out(lines);
    out.add(LinePlace::HeaderName, "// " + info.mapName + std::string(kHeaderNameEnd));
    out.add(LinePlace::HeaderVersion,
            std::string(kHeaderVersionStart) + info.headerVersion.value_or(versionText()));
    // The version line carries a line end of its own, so an empty line follows it.
    out.add(LinePlace::HeaderGap, "");
    if (layout == TextLayout::File) {
        out.add(LinePlace::HeaderGap2, "");
    }
    out.add(LinePlace::LevelKeyword, "LevelProperties");
    out.add(LinePlace::LevelOpen, "{");
    out.entry(LinePlace::MapName, "mapname", info.mapName);
    out.entry(LinePlace::LongName, "longmapname", info.longName);
    out.entry(LinePlace::Screenshot, "screenshot", info.screenshot);
    for (const std::string& gametype : info.gametypes) {
        out.entry(LinePlace::Gametype, "gametype", gametype,
                  indexOfKeyword(kGameTypeKeywords, gametype));
    }
    out.add(LinePlace::GametypesGap, "");
    for (const std::string& modifier : info.modifiers) {
        out.entry(LinePlace::Modifier, "modifier", modifier,
                  indexOfKeyword(kModifierKeywords, modifier));
    }
    if (info.specialties) {
        out.add(LinePlace::Specialties, "specialties");
    }
    out.add(LinePlace::ModifiersGap, "");
    if (info.recommendedPlayers) {
        out.entry(LinePlace::RecommendedPlayers, "recommendedplayers", *info.recommendedPlayers);
    }
    out.add(LinePlace::PlayersGap, "");
    for (const auto& bot : info.bots) {
        out.add(LinePlace::BotKeyword, std::string(kBlockIndent) + "BotAssignment", bot.row);
        out.add(LinePlace::BotOpen, std::string(kBlockIndent) + "{", bot.row);
        out.botEntry(LinePlace::BotName, "name", bot.name, bot.row);
        if (bot.team) {
            out.botEntry(LinePlace::BotTeam, "team", *bot.team, bot.row);
        }
        if (bot.speciality) {
            out.botEntry(LinePlace::BotSpeciality, "specialty", *bot.speciality, bot.row);
        }
        out.add(LinePlace::BotClose, std::string(kBlockIndent) + "}", bot.row);
    }
    out.add(LinePlace::LevelClose, "}");
    return lines;
}

std::string renderMapText(const MapInfo& info, TextLayout layout) {
    const std::vector<TaggedLine> lines = renderMapLines(info, layout);
    std::string out;
    std::size_t size = 0;
    for (const TaggedLine& line : lines) {
        size += line.text.size() + kLineEnd.size();
    }
    for (const KeptLine& kept : info.kept) {
        size += kept.text.size() + kLineEnd.size();
    }
    out.reserve(size);
    auto append = [&out](const std::string& text) { out.append(text).append(kLineEnd); };
    if (info.kept.empty()) {
        for (const TaggedLine& line : lines) {
            append(line.text);
        }
        return out;
    }

    // Which places are written, then which kept lines go after each: after their own line,
    // else before the "}" of their block, else at the end.
    constexpr int kSlots = kLinePlaceCount * kIndexesPerPlace;
    std::vector<bool> written(kSlots, false);
    written[slotOf({LinePlace::Start, 0})] = true;
    for (const TaggedLine& line : lines) {
        written[slotOf(line.tag)] = true;
    }
    // The preview has one empty line after the header: what follows the second goes after it.
    const auto placed = [&](LineTag tag) {
        if (tag.place == LinePlace::HeaderGap2 && !written[slotOf(tag)]) {
            return LineTag{LinePlace::HeaderGap, 0};
        }
        return tag;
    };
    std::vector<std::vector<const std::string*>> after(kSlots), beforeClose(kSlots);
    std::vector<const std::string*> atEnd;
    std::vector<const std::string*> inPlace(kSlots, nullptr);
    for (const KeptLine& kept : info.kept) {
        if (kept.inPlace) {
            // Only where its empty line is written: the preview has no second one after the
            // header.
            if (kept.after.index >= 0 && kept.after.index < kIndexesPerPlace &&
                written[slotOf(kept.after)]) {
                inPlace[slotOf(kept.after)] = &kept.text;
            }
            continue;
        }
        const LineTag tag = placed(kept.after);
        if (tag.index < 0 || tag.index >= kIndexesPerPlace) {
            if (isBlankOrComment(kept.text)) {
                atEnd.push_back(&kept.text);
            }
        } else if (written[slotOf(tag)]) {
            after[slotOf(tag)].push_back(&kept.text);
        } else if (isLevelPlace(tag.place)) {
            beforeClose[slotOf({LinePlace::LevelClose, 0})].push_back(&kept.text);
        } else if (isBotPlace(tag.place) && written[slotOf({LinePlace::BotClose, tag.index})]) {
            beforeClose[slotOf({LinePlace::BotClose, tag.index})].push_back(&kept.text);
        } else if (isBlankOrComment(kept.text)) {
            atEnd.push_back(&kept.text);
        }
        // Any other line of a bot block no longer written (a second team, an unknown keyword or
        // block) belongs to that bot and goes with it: past the end it would make the file
        // unreadable.
    }
    for (const std::string* text : after[slotOf({LinePlace::Start, 0})]) {
        append(*text);
    }
    // A place written twice (two words the program does not know) takes its kept lines once.
    const auto appendAll = [&append](std::vector<const std::string*>& texts) {
        for (const std::string* text : texts) {
            append(*text);
        }
        texts.clear();
    };
    for (const TaggedLine& line : lines) {
        appendAll(beforeClose[slotOf(line.tag)]);
        const std::string* const standIn = inPlace[slotOf(line.tag)];
        append(standIn != nullptr && line.text.empty() ? *standIn : line.text);
        appendAll(after[slotOf(line.tag)]);
    }
    for (const std::string* text : atEnd) {
        append(*text);
    }
    return out;
}

}  // namespace plinthor
