#include "mapshot/gamemapshotchecker.h"

#include "mapshot/mapshotpicture.h"

namespace plinthor {

std::string GameMapshotChecker::note(const std::string& gameFolder,
                                     const std::string& mapshotPath) {
    return mapshotNote(findMapshot(gameFolder, mapshotPath));
}

}  // namespace plinthor
