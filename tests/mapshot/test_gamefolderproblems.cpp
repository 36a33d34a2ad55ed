// The problems of the map and its mapshot not being where the game looks, as the script driver
// prints them once the game-folder look-ups have answered.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "formtest.h"
#include "gamefolderform.h"
#include "picturefixtures.h"
#include "script/scriptdriver.h"

namespace plinthor {
namespace {

// Builds a game folder where maps/dm_loose.bsp lies loose and mapshots/dm_packed.tga lies only
// inside pak1.pk3, so changing names moves each file between missing, loose and packed.
class GameFolderProblems : public testing::GameFolderForm {
  protected:
    void SetUp() override {
        // A fatal assertion here ends the test before anything is written into a folder that was
        // not made.
        ASSERT_TRUE(folderMade());
        testing::writeBytes(path("base/maps/dm_loose.bsp"), "IBSP");
        testing::writeArchive(path("base/pak1.pk3"), {{"mapshots/dm_packed.tga", "TGA"}});
    }
};

// Traced: before the game folder is typed there is nothing to look in, so "problems none"; with
// it, dm_gone is neither loose nor packed, giving two warnings, the mapshot's path being mapshots/
// plus the file name; then dm_loose is found loose and dm_packed.tga in pak1.pk3, so none again.
TEST_F(GameFolderProblems, TheScriptShowsTheMapAndMapshotMissingUntilTheyAreThere) {
    std::ostringstream out, errors;
    ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
    std::istringstream script(
        "type txtMapName dm_gone\n"
        "type txtLongName Gone\n"
        "type txtfilename dm_gone.tga\n"
        "type txtfolderpath /tmp\n"
        "show problems\n"
        "type txtgamefolder " +
        game() +
        "\n"
        "show problems\n"
        "type txtMapName dm_loose\n"
        "type txtfilename dm_packed.tga\n"
        "show problems\n");
    // On failure the driver's error stream is printed beside the status.
    ASSERT_EQ(driver.run(script), 0) << errors.str();
    EXPECT_EQ(out.str(),
              "problems none\n"
              "problem warning txtMapName maps/dm_gone.bsp is not in the game data folder.\n"
              "problem warning txtcompletepath The mapshot mapshots/dm_gone.tga is not in the game "
              "data folder.\n"
              "problems none\n");
}

}  // namespace
}  // namespace plinthor
