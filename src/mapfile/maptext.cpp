#include "mapfile/maptext.h"

#include <string_view>

#include "mapfile/appidentity.h"

namespace plinthor {

namespace {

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
    out.append(keyword).append(kEntryGap).append("\"").append(value).append("\"");
    out.append(kLineEnd);
}

void appendBotEntry(std::string& out, std::string_view keyword, std::string_view value) {
    out.append(kBotIndent).append(keyword).append(kBotGap);
    out.append("\"").append(value).append("\"");
    out.append(kLineEnd);
}

}  // namespace

std::string renderMapText(const MapInfo& info, TextLayout layout) {
    std::string out;
    out.reserve(1024);
    appendLine(out, "// " + info.mapName + ".mni Created By Kestrune's EF2 Plinthor.");
    // The second header line carries a line end of its own, so an empty line follows it.
    appendLine(out, std::string("// Created with Kestrune's ") + AppIdentity::title + ", Version " +
                        versionText() + std::string(kLineEnd));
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

}  // namespace plinthor
