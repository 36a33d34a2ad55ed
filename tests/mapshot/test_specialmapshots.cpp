// The mapshot, loose or in an archive, over every kind of thing its path can name: only a regular
// file, or a link to one, is found and read; anything else is passed over by the search and
// refused by the reader, which never blocks on it, and nothing is changed.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "mapshot/mapshotnote.h"
#include "mapshot/mapshotpicture.h"
#include "picturefixtures.h"
#include "specialpaths.h"

namespace plinthor {
namespace {

using testing::kPathCases;
using testing::PathCase;

enum class Where { Loose, Archive };

class SpecialMapshot : public ::testing::TestWithParam<std::tuple<PathCase, Where>> {};

TEST_P(SpecialMapshot, OnlyAFileIsFoundAndReadAndNothingElseBlocksOrChanges) {
    const auto& [c, where] = GetParam();
    QTemporaryDir root;
    const std::string game = root.path().toStdString();
    const QImage picture = testing::pattern(8, 4, false);
    QByteArray contents;
    std::string path;
    if (where == Where::Loose) {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("textures/mapshots")));
        path = game + "/textures/mapshots/dm_x.tga";
        contents = testing::tga(picture, 24, true);
    } else {
        path = game + "/pak0.pk3";
        const std::string made = root.path().toStdString() + "/made.pk3";
        testing::writeArchive(made,
                              {{"textures/mapshots/dm_x.tga", testing::tga(picture, 24, true)}});
        QFile archive(QString::fromStdString(made));
        ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
        contents = archive.readAll();
        archive.close();
        ASSERT_TRUE(archive.remove());
    }
    if (const std::string skip = testing::makePath(c.kind, path, contents); !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    const std::string folder = where == Where::Loose ? game + "/textures/mapshots" : game;
    const auto before = testing::folderSnapshot(folder);

    const MapshotSearch search = findMapshot(game, "textures/mapshots/dm_x.tga");
    const bool usable = std::string(c.readRefusal).empty();
    if (usable) {
        ASSERT_EQ(search.outcome, MapshotOutcome::Found);
        EXPECT_EQ(search.source.file, path);
        const MapshotPicture read = readMapshot(search);
        EXPECT_EQ(read.outcome, MapshotOutcome::Found) << read.reason;
        EXPECT_EQ(read.image.size(), picture.size());
    } else {
        EXPECT_EQ(search.outcome, MapshotOutcome::Missing);
        // Found a moment before, then swapped: the reader refuses it all the same.
        MapshotSearch swapped;
        swapped.outcome = MapshotOutcome::Found;
        swapped.source.file = path;
        if (where == Where::Archive) {
            swapped.source.entry = "textures/mapshots/dm_x.tga";
        }
        const MapshotPicture read = readMapshot(swapped);
        EXPECT_EQ(read.outcome, MapshotOutcome::Unreadable);
        EXPECT_EQ(read.reason, c.readRefusal);
        EXPECT_EQ(mapshotNote(read), std::string("Can not be read: ") + c.readRefusal);
    }
    EXPECT_EQ(testing::folderSnapshot(folder), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPath, SpecialMapshot,
                         ::testing::Combine(::testing::ValuesIn(kPathCases),
                                            ::testing::Values(Where::Loose, Where::Archive)),
                         [](const ::testing::TestParamInfo<std::tuple<PathCase, Where>>& caseInfo) {
                             return std::string(std::get<0>(caseInfo.param).name) +
                                    (std::get<1>(caseInfo.param) == Where::Loose ? "_Loose"
                                                                                 : "_Archive");
                         });

}  // namespace
}  // namespace plinthor
