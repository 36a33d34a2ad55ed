// libzip is opened when the first archive is read, not when the program starts. Each case runs in
// a process of its own (gtest's death-test child, started afresh), since the library is opened
// once per process.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "gamedata/mapshotpicture.h"
#include "gamedata/ziparchive.h"
#include "gamedata/zipondemand.h"
#include "picturefixtures.h"

namespace plinthor {
namespace {

using testing::writeBytes;

// A stored archive holding mapshots/dm_quarry.tga, written beforehand: writing one through libzip
// here would load the library before the test looks.
const QByteArray kArchive = QByteArray::fromBase64(
    "UEsDBBQAAAAAAAAAIVDyJtiZDQAAAA0AAAAWAAAAbWFwc2hvdHMvZG1fcXVhcnJ5LnRnYW5vdCBhIHBpY3R1cmVQSwEC"
    "FAMUAAAAAAAAACFQ8ibYmQ0AAAANAAAAFgAAAAAAAAAAAAAAgAEAAAAAbWFwc2hvdHMvZG1fcXVhcnJ5LnRnYVBLBQYA"
    "AAAAAQABAEQAAABBAAAAAAA=");

class ZipOnDemandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ASSERT_TRUE(temp_.isValid());
        gameFolder_ = temp_.path().toStdString();
        writeBytes(gameFolder_ + "/pak0.pk3", kArchive);
    }

    QTemporaryDir temp_;
    std::string gameFolder_;
};

// A failed check in the child ends it with a code of its own, so the parent says which.
#define CHILD_CHECK(condition, code) \
    if (!(condition))                \
    std::_Exit(code)

TEST_F(ZipOnDemandTest, LoadedByTheFirstArchiveRead) {
    EXPECT_EXIT(
        {
            CHILD_CHECK(!zipLibraryLoaded(), 2);
            // A search that needs no archive leaves it unloaded.
            findMapshot(gameFolder_ + "/nowhere", "mapshots/dm_quarry.tga");
            CHILD_CHECK(!zipLibraryLoaded(), 3);
            const MapshotSearch search = findMapshot(gameFolder_, "mapshots/dm_quarry.tga");
            CHILD_CHECK(zipLibraryLoaded(), 4);
            CHILD_CHECK(search.outcome == MapshotOutcome::Found, 5);
            CHILD_CHECK(search.source.entry == "mapshots/dm_quarry.tga", 6);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ZipOnDemandTest, MissingLibraryMakesArchivesUnreadableWithItsName) {
    EXPECT_EXIT(
        {
            setZipLibraryNameForTesting("libplinthor-no-such-zip.so.0");
            std::string reason;
            const Archive archive =
                openArchive(QString::fromStdString(gameFolder_ + "/pak0.pk3"), &reason);
            CHILD_CHECK(!archive, 2);
            CHILD_CHECK(!zipLibraryLoaded(), 3);
            CHILD_CHECK(reason.find("libplinthor-no-such-zip.so.0 could not be loaded") !=
                            std::string::npos,
                        4);
            // The search goes on without it: the archive is named as unreadable.
            const MapshotSearch search = findMapshot(gameFolder_, "mapshots/dm_quarry.tga");
            CHILD_CHECK(search.outcome == MapshotOutcome::Missing, 5);
            CHILD_CHECK(search.unreadableArchives.size() == 1, 6);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace plinthor
