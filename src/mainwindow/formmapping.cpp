/*
 * Turns the form's controls into the MapInfo that the map text is rendered from, and composes the
 * path the file is written to. Game types and modifiers are listed in keyword order, bots come
 * only from checked rows, and an opened file's header version is kept only while the rendered
 * preview still equals what the file held when it was opened.
 */
#include "mainwindow/formmapping.h"

#include "mainwindow/formstate.h"
#include "mainwindow/optionboxes.h"
#include "mapfile/maptext.h"
#include "mapfile/outputpath.h"

namespace plinthor {

MapInfo mapInfoOf(const FormState& form) {
    MapInfo info;
    info.mapName = form.text(Ctl::txtMapName);
    info.longName = form.text(Ctl::txtLongName);
    info.screenshot = form.text(Ctl::txtcompletepath);
    // In the file's order, which is not the window's.
    for (std::size_t i = 0; i < kGameTypeKeywords.size(); ++i) {
        // This cast assumes the enum's values run from 0 in the keyword array's order. Each
        // checked row of that game type adds the keyword once, so two such rows would add it
        // twice.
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
    info.specialties = form.value(Ctl::chkSPEC) == 1;
    // Two tests, each on its own: the option buttons decide, not a single if-else.
    if (form.value(Ctl::optbotnumber) == 1) {
        info.recommendedPlayers = form.text(Ctl::cmbbotnumber);
    }
    // When both buttons read 1, the range wins because it is set last. For example, counts 8 and
    // 12 give "8-12".
    if (form.value(Ctl::optbotrange) == 1) {
        info.recommendedPlayers =
            form.text(Ctl::cmbbotnumber) + "-" + form.text(Ctl::cmbbotnumber2);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        if (form.value(chkbot(k)) != 1) {
            continue;
        }
        BotEntry bot;
        bot.row = k;
        bot.name = form.text(cmbbotname(k));
        // A disabled team or speciality list leaves that field at BotEntry's default.
        if (form.enabled(cmbbotteam(k))) {
            bot.team = form.text(cmbbotteam(k));
        }
        if (form.enabled(cmbbotspec(k))) {
            bot.speciality = form.text(cmbbotspec(k));
        }
        info.bots.push_back(std::move(bot));
    }
    const OpenedFile& opened = form.openedFile();
    // The header version is carried over only while the form renders exactly the entries the
    // opened file held.
    if (opened.headerVersion && renderMapText(info, TextLayout::Preview) == opened.entriesAtOpen) {
        info.headerVersion = opened.headerVersion;
    }
    info.kept = opened.kept;
    return info;
}

std::string outputPathOf(const FormState& form) {
    return joinOutputPath(form.text(Ctl::txtfolderpath), form.text(Ctl::txtMapName) + ".mni",
                          form.platform().windows);
}

}  // namespace plinthor
