/*
 * Builds the MapInfo the file writer takes, and the output path, from the window's current values;
 * the form is only read.
 */
#include "mapfile/formmapping.h"

#include "mainwindow/formstate.h"
#include "mapfile/keywords.h"
#include "mapfile/outputpath.h"

namespace plinthor {

MapInfo mapInfoOf(const FormState& form) {
    MapInfo info;
    info.mapName = form.text(Ctl::txtMapName);
    info.longName = form.text(Ctl::txtLongName);
    info.screenshot = form.text(Ctl::txtcompletepath);
    // Keywords go in table order, not in the order the boxes were ticked.
    for (const Keyword& entry : kGametypeKeywords) {
        if (form.value(entry.box) == 1) {
            info.gametypes.emplace_back(entry.keyword);
        }
    }
    for (const Keyword& entry : kModifierKeywords) {
        if (form.value(entry.box) == 1) {
            info.modifiers.emplace_back(entry.keyword);
        }
    }
    info.specialties = form.value(Ctl::chkSPEC) == 1;
    // Two tests, each on its own: the option buttons decide, not a single if-else.
    if (form.value(Ctl::optbotnumber) == 1) {
        info.recommendedPlayers = form.text(Ctl::cmbbotnumber);
    }
    // If both option buttons read 1, this later assignment wins; with neither, recommendedPlayers
    // stays empty. Example: "4" and "8" give "4-8".
    if (form.value(Ctl::optbotrange) == 1) {
        info.recommendedPlayers =
            form.text(Ctl::cmbbotnumber) + "-" + form.text(Ctl::cmbbotnumber2);
    }
    // Rows count from 1 to kBotRows, and each bot keeps its row number, so gaps left by unticked
    // rows survive.
    for (int k = 1; k <= kBotRows; ++k) {
        if (form.value(chkbot(k)) != 1) {
            continue;
        }
        BotEntry bot;
        bot.row = k;
        bot.name = form.text(cmbbotname(k));
        if (form.enabled(cmbbotteam(k))) {
            bot.team = form.text(cmbbotteam(k));
        }
        if (form.enabled(cmbbotspec(k))) {
            bot.speciality = form.text(cmbbotspec(k));
        }
        info.bots.push_back(std::move(bot));
    }
    return info;
}

std::string outputPathOf(const FormState& form) {
    // Example: folder "maps" and map name "dm1" on Windows give "maps\dm1.mni".
    return joinOutputPath(form.text(Ctl::txtfolderpath), form.text(Ctl::txtMapName) + ".mni",
                          form.platform().windows);
}

}  // namespace plinthor
