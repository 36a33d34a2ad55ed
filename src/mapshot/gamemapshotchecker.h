#pragma once

#include "mainwindow/mapshotservices.h"

namespace plinthor {

// The form's mapshot note from findMapshot: a look-up only, the picture is not decoded.
class GameMapshotChecker : public MapshotChecker {
  public:
    std::string note(const std::string& gameFolder, const std::string& mapshotPath) override;
};

}  // namespace plinthor
