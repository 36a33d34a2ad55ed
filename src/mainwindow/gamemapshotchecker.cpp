/*
 * Turns a game folder and a mapshot path into a note by finding the mapshot and describing what
 * was found.
 */
#include "mainwindow/gamemapshotchecker.h"

#include "mainwindow/mapshotpicture.h"

namespace plinthor {

std::string GameMapshotChecker::note(const std::string& gameFolder,
                                     const std::string& mapshotPath) {
    return mapshotNote(findMapshot(gameFolder, mapshotPath));
}

}  // namespace plinthor
