/*
 * Reads the form's controls into the MapInfo that a map information file is written from, and
 * builds that file's path. Game types and modifiers are gathered by walking each keyword enum in
 * order and, for each keyword, every option box row naming it. The file's order therefore follows
 * the enums, and a keyword appears once per checked box that carries it. The header's version and
 * the kept lines of the last opened file are carried over from the form's opened-file record.
 */
#include "form/formmapping.h"

#include "form/formstate.h"
#include "form/optionboxes.h"
#include "mapfile/maptext.h"
#include "mapfile/outputpath.h"

namespace plinthor {

MapInfo mapInfoOf(const FormState& form) {
    MapInfo info;
    info.mapName = form.text(Ctl::mapNameBox);
    info.longName = form.text(Ctl::longNameBox);
    info.screenshot = form.text(Ctl::mapshotPathBox);
    // In the file's order, which is not the window's.
    for (std::size_t i = 0; i < kGameTypeKeywords.size(); ++i) {
        const auto gameType = static_cast<GameTypeKeyword>(i);
        for (const OptionBox& row : kOptionBoxes) {
            if (row.gameType == gameType && form.value(row.box) == 1) {
                info.gametypes.emplace_back(keywordOf(gameType));
            }
        }
    }
    for (std::size_t i = 0; i < kModifierKeywords.size(); ++i) {
        const auto modifier = static_cast<ModifierKeyword>(i);
        for (const OptionBox& row : kOptionBoxes) {
            if (row.modifier == modifier && form.value(row.box) == 1) {
                info.modifiers.emplace_back(keywordOf(modifier));
            }
        }
    }
    info.specialties = form.value(Ctl::specialitiesCheckBox) == 1;
    // Two tests, each on its own: the option buttons decide, not a single if-else.
    if (form.value(Ctl::playerNumberOption) == 1) {
        info.recommendedPlayers = form.text(Ctl::playerCountList);
    }
    // With both options set, the range overwrites the single number. Example: counts 4 and 8 give
    // "4-8".
    if (form.value(Ctl::playerRangeOption) == 1) {
        info.recommendedPlayers =
            form.text(Ctl::playerCountList) + "-" + form.text(Ctl::lastPlayerCountList);
    }
    // Rows run from 1 to kBotRows, and each bot keeps its row number, so rows 2 and 5 checked give
    // two entries with rows 2 and 5.
    for (int k = 1; k <= kBotRows; ++k) {
        if (form.value(botCheckBox(k)) != 1) {
            continue;
        }
        BotEntry bot;
        bot.row = k;
        bot.name = form.text(botNameBox(k));
        if (form.enabled(botTeamBox(k))) {
            bot.team = form.text(botTeamBox(k));
        }
        if (form.enabled(botSpecialityBox(k))) {
            bot.speciality = form.text(botSpecialityBox(k));
        }
        info.bots.push_back(std::move(bot));
    }
    const OpenedFile& opened = form.openedFile();
    // The preview is rendered before headerVersion is set. Any change that alters the rendered
    // entries drops the version, and restoring them brings it back.
    if (opened.headerVersion && renderMapText(info, TextLayout::Preview) == opened.entriesAtOpen) {
        info.headerVersion = opened.headerVersion;
    }
    // Kept lines are copied whether or not the entries changed.
    info.kept = opened.kept;
    return info;
}

std::string outputPathOf(const FormState& form) {
    // The file name is the map name plus ".mni", so "dm1" becomes "dm1.mni", joined to the folder
    // by the platform's rules.
    return joinOutputPath(form.text(Ctl::outputFolderBox), form.text(Ctl::mapNameBox) + ".mni",
                          form.platform().windows);
}

}  // namespace plinthor
