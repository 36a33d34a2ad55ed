#pragma once

// plinthor-cli needs: every file a compiled map needs, and where each one is.

#include <QStringList>

#include <ostream>
#include <string>

#include "cli/clicommands.h"
#include "gamedata/mapneeds.h"

namespace plinthor {

// "STATUS PATH  FOUND-IN  <- WHY; WHY": FOUND-IN is the archive, "loose" or "-" when missing.
std::string needLine(const NeededFile& file);
// "not followed FILE:LINE: WHAT"
std::string notFollowedLine(const NotFollowed& note);
// An array of {"path", "status", "found_in", "why": [...]}, the notes not followed among them as
// {"path", "status": "not followed", "found_in": "", "line", "why": [WHAT]}.
std::string needsJson(const MapNeeds& needs);

// What the commands that read a compiled map share: MAP, --game-folder and --stock.
class MapArguments {
  public:
    // Adds the options and MAP to the command's parser.
    explicit MapArguments(SubcommandLine& command);
    // Fills in the request from what was parsed: 0, or the exit status after a message.
    int read(SubcommandLine& command, MapNeedsRequest* request, std::ostream& err) const;

  private:
    QCommandLineOption gameFolder_;
    QCommandLineOption stock_;
};

// Runs "needs" with its arguments (the program's name and "needs" first); the exit status.
int runNeedsCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace plinthor
