// Finding the mapshot picture where the game would look (loose files, then .pk3 archives, the
// preferred archive first) and reading its pixels, from fixtures each test makes itself.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <zip.h>
#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gamedata/mapshotnote.h"
#include "gamedata/mapshotpicture.h"
#include "picturefixtures.h"
#include "specialpaths.h"

namespace plinthor {
namespace {

using testing::encoded;
using testing::Entries;
using testing::pattern;
using testing::tga;

// Large flat blocks survive JPEG's losses well enough to be recognised.
QImage blocks(int width, int height) {
    // Blue fills the whole image first, then only the top-left quarter is painted red; for
    // blocks(64, 32) that is x < 32 and y < 16, so the JPEG tests sample (8, 8) inside the red
    // block and (56, 24) inside the blue one, both well away from the lossy edge between them.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(Qt::blue));
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width / 2; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    return image;
}

// Each test gets a fresh temporary root holding an empty "base" folder that serves as the game
// data folder, so fixtures written by one test can never be found by another.
class MapshotPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp stops the test before its body runs, so no test ever writes
        // into a folder that does not exist.
        ASSERT_TRUE(temp_.isValid());
        ASSERT_TRUE(QDir(temp_.path()).mkpath(QStringLiteral("base")));
    }

    std::string game() const { return path("base"); }
    // Joins with '/' onto the temporary root, so every path handed to the code under test and
    // every expected "where" string share one spelling.
    std::string path(const std::string& relative) const {
        return (temp_.path() + QLatin1Char('/') + QString::fromStdString(relative)).toStdString();
    }

    void writeFile(const std::string& relative, const QByteArray& bytes) const {
        testing::writeBytes(path(relative), bytes);
    }

    void writeArchive(const std::string& relative, const Entries& entries,
                      bool stored = false) const {
        testing::writeArchive(path(relative), entries, stored);
    }

    // Runs the two steps the program keeps apart, finding and then reading, for tests that only
    // care about the final picture.
    MapshotPicture check(const std::string& mapshotPath) const {
        return readMapshot(findMapshot(game(), mapshotPath));
    }

  private:
    // QTemporaryDir removes the whole tree when the fixture is destroyed, taking every file and
    // archive the test wrote with it.
    QTemporaryDir temp_;
};

void expectFound(const MapshotPicture& picture, const std::string& where, int width, int height) {
    // ASSERT rather than EXPECT, so a picture that was not found stops here with its reason
    // streamed out, instead of also failing on a null image's size; the expected line reads, for
    // example, mapshot = found "<root>/base/mapshots/dm_x.png" 4x4.
    ASSERT_EQ(picture.outcome, MapshotOutcome::Found) << picture.reason;
    EXPECT_EQ(picture.source.where(), where);
    EXPECT_EQ(picture.width(), width);
    EXPECT_EQ(picture.height(), height);
    EXPECT_EQ(mapshotLine(picture), "mapshot = found \"" + where + "\" " + std::to_string(width) +
                                        "x" + std::to_string(height));
}

TEST_F(MapshotPictureTest, NothingIsCheckedWithoutAGameFolderOrAPath) {
    // A real picture lies where the path would lead, so only the empty folder or the empty path
    // can explain a NotChecked outcome.
    writeFile("base/mapshots/dm_x.png", encoded(pattern(4, 4, false), "PNG"));
    for (const auto& [folder, mapshotPath] :
         {std::pair<std::string, std::string>{"", "mapshots/dm_x.png"}, {game(), ""}, {"", ""}}) {
        const MapshotSearch search = findMapshot(folder, mapshotPath);
        EXPECT_EQ(search.outcome, MapshotOutcome::NotChecked) << folder << " " << mapshotPath;
        EXPECT_EQ(mapshotNote(search), "");
        const MapshotPicture picture = readMapshot(search);
        EXPECT_EQ(picture.outcome, MapshotOutcome::NotChecked);
        EXPECT_TRUE(picture.image.isNull());
        EXPECT_EQ(mapshotLine(picture), "mapshot = not checked");
        EXPECT_EQ(mapshotNote(picture), "");
    }
}

// Files differ in name and folder, so each case can only be found through its own path; the cases
// cover mapshots, levelshots and the top of the game folder.
TEST_F(MapshotPictureTest, ReadsLoosePicturesOfEveryFormatPixelForPixel) {
    const QImage opaque = pattern(37, 21, false);
    const QImage translucent = pattern(19, 11, true);
    const struct {
        std::string file;
        QByteArray bytes;
        QImage expected;
    } cases[] = {
        {"mapshots/dm_a.png", encoded(opaque, "PNG"), opaque},
        {"mapshots/dm_b.tga", tga(opaque, 24, false), opaque},
        {"mapshots/dm_c.tga", tga(opaque, 24, true), opaque},
        {"levelshots/dm_d.tga", tga(translucent, 32, false), translucent},
        {"dm_e.png", encoded(translucent, "PNG"), translucent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile("base/" + c.file, c.bytes);
        const MapshotSearch search = findMapshot(game(), c.file);
        ASSERT_EQ(search.outcome, MapshotOutcome::Found);
        EXPECT_EQ(mapshotNote(search), "Found in the game data folder");
        const MapshotPicture picture = readMapshot(search);
        expectFound(picture, path("base/" + c.file), c.expected.width(), c.expected.height());
        // Converting to ARGB32 makes the comparison independent of whichever format the decoder
        // returns; the expected images come straight from pattern(), and the test compares against
        // them in that form.
        EXPECT_EQ(picture.image.convertToFormat(QImage::Format_ARGB32), c.expected);
        EXPECT_EQ(mapshotNote(picture), "Found in the game data folder");
    }
}

TEST_F(MapshotPictureTest, ReadsAJpegPicture) {
    writeFile("base/mapshots/dm_x.jpg", encoded(blocks(64, 32), "JPG"));
    const MapshotPicture picture = check("mapshots/dm_x.jpg");
    expectFound(picture, path("base/mapshots/dm_x.jpg"), 64, 32);
    const QColor topLeft = picture.image.pixelColor(8, 8),
                 bottomRight = picture.image.pixelColor(56, 24);
    // JPEG cannot round-trip pixels exactly, so the test only checks that each sampled colour
    // stays close to pure red or pure blue.
    EXPECT_GT(topLeft.red(), 230);
    EXPECT_LT(topLeft.blue(), 25);
    EXPECT_GT(bottomRight.blue(), 230);
    EXPECT_LT(bottomRight.red(), 25);
}

TEST_F(MapshotPictureTest, FindsThePictureInAnArchiveAndNamesTheEntry) {
    const QImage image = pattern(23, 17, false);
    // An unrelated texture entry comes first, so a match must be made by entry name and not by
    // position in the archive.
    writeArchive("base/pak3.pk3", {{"textures/wall.tga", tga(pattern(2, 2, false), 24, false)},
                                   {"mapshots/dm_x.tga", tga(image, 24, false)},
                                   {"mapshots/dm_y.png", encoded(image, "PNG")}});
    for (const std::string& entry :
         std::vector<std::string>{"mapshots/dm_x.tga", "mapshots/dm_y.png"}) {
        const MapshotSearch search = findMapshot(game(), entry);
        ASSERT_EQ(search.outcome, MapshotOutcome::Found) << entry;
        EXPECT_EQ(search.source.file, path("base/pak3.pk3"));
        EXPECT_EQ(search.source.entry, entry);
        // The note names only the archive's file name, while where() joins the full archive path
        // and the entry with a colon.
        EXPECT_EQ(mapshotNote(search), "Found in pak3.pk3");
        const MapshotPicture picture = readMapshot(search);
        expectFound(picture, path("base/pak3.pk3") + ":" + entry, 23, 17);
        EXPECT_EQ(picture.image.convertToFormat(QImage::Format_ARGB32), image);
        EXPECT_EQ(mapshotNote(picture), "Found in pak3.pk3");
    }
}

// Each archive holds the same entry with a picture of its own width, so the width tells which
// archive was read.
TEST_F(MapshotPictureTest, ThePreferredArchiveWins) {
    // Traced from the cases, names compare letter by letter without regard to case, and the name
    // that sorts last wins: PAK2 beats pak10 because '2' follows '1', zz_mine beats Zoo because
    // 'Z' follows 'O', and an upper-case extension still counts as .pk3.
    const struct {
        std::vector<std::string> archives;
        std::string winner;
    } cases[] = {
        {{"pak0.pk3", "pak1.pk3"}, "pak1.pk3"},
        {{"pak1.pk3", "pak0.pk3"}, "pak1.pk3"},
        {{"pak10.pk3", "PAK2.pk3", "pak1.pk3"}, "PAK2.pk3"},
        {{"zz_mine.pk3", "pak9.pk3", "Zoo.pk3"}, "zz_mine.pk3"},
        // Letters compare as upper case, so an underscore comes after every letter.
        {{"paka.pk3", "pak_a.pk3"}, "pak_a.pk3"},
        {{"pak0.pk3", "PAK1.PK3"}, "PAK1.PK3"},
    };
    int round = 0;
    for (const auto& c : cases) {
        // Each case gets its own game folder, so archives from earlier cases cannot take part in
        // later ones.
        const std::string folder = "game" + std::to_string(++round);
        for (std::size_t k = 0; k < c.archives.size(); ++k) {
            // The k-th archive written holds a picture 10 + k pixels wide; for the third case
            // PAK2.pk3 is index 1, so a width of 11 shows it was the one read.
            const QImage image = pattern(10 + static_cast<int>(k), 5, false);
            writeArchive(folder + "/" + c.archives[k],
                         {{"mapshots/dm_x.tga", tga(image, 24, false)}});
        }
        const MapshotPicture picture = readMapshot(findMapshot(path(folder), "mapshots/dm_x.tga"));
        const auto winner = std::find(c.archives.begin(), c.archives.end(), c.winner);
        // The expected width is recovered from the winner's index in the list, not from its rank
        // among the names, so the order in which archives were written does not matter.
        expectFound(picture, path(folder + "/" + c.winner) + ":mapshots/dm_x.tga",
                    10 + static_cast<int>(winner - c.archives.begin()), 5);
    }
}

TEST_F(MapshotPictureTest, ALooseFileComesBeforeArchivesAndBrokenArchivesAreLeftOut) {
    writeArchive("base/pak0.pk3", {{"mapshots/dm_x.tga", tga(pattern(8, 8, false), 24, false)}});
    // zz_broken.pk3 would sort last and so be preferred, and the .zip holds nothing readable
    // either; finding the picture in pak0.pk3 shows the broken archive is skipped and .zip files
    // are not searched.
    writeFile("base/zz_broken.pk3", "not a zip archive");
    writeFile("base/mapshots.zip", "an archive the game does not read");
    expectFound(check("mapshots/dm_x.tga"), path("base/pak0.pk3") + ":mapshots/dm_x.tga", 8, 8);

    // The same entry name now also exists as a loose file, which must take over even though the
    // archive still holds it.
    writeFile("base/mapshots/dm_x.tga", tga(pattern(6, 3, false), 24, false));
    expectFound(check("mapshots/dm_x.tga"), path("base/mapshots/dm_x.tga"), 6, 3);
}

TEST_F(MapshotPictureTest, NamesMatchWhateverTheirCaseAndSlashes) {
    writeArchive("base/pak0.pk3", {{"MapShots/DM_Arch.TGA", tga(pattern(9, 4, false), 24, false)}});
    writeFile("base/LevelShots/DM_Loose.Png", encoded(pattern(7, 5, false), "PNG"));
    const struct {
        std::string mapshotPath;
        std::string where;
        int width;
    } cases[] = {
        {"mapshots/dm_arch.tga", path("base/pak0.pk3") + ":MapShots/DM_Arch.TGA", 9},
        {"MAPSHOTS\\DM_ARCH.tga", path("base/pak0.pk3") + ":MapShots/DM_Arch.TGA", 9},
        {"levelshots/dm_loose.png", path("base/LevelShots/DM_Loose.Png"), 7},
        {"levelshots\\DM_LOOSE.PNG", path("base/LevelShots/DM_Loose.Png"), 7},
        {"./levelshots//dm_loose.png", path("base/LevelShots/DM_Loose.Png"), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapshotPath);
        const MapshotPicture picture = check(c.mapshotPath);
        // Only two pictures exist, so the width alone picks the height: 9 is the archive's 9x4, 7
        // the loose 7x5.
        expectFound(picture, c.where, c.width, c.width == 9 ? 4 : 5);
    }
}

TEST_F(MapshotPictureTest, PathsThatLeaveTheGameFolderOrNameNoPictureAreMissing) {
    const QByteArray picture = encoded(pattern(4, 4, false), "PNG");
    writeFile("outside.png", picture);
    writeFile("base/mapshots/dm_x.png", picture);
    // The archive also holds an entry named outside.png, so a path like ../outside.png must be
    // refused outright rather than reduced to that entry.
    writeArchive("base/pak0.pk3", {{"mapshots/dm_y.png", picture}, {"outside.png", picture}});
    const std::string cases[] = {
        "../outside.png",
        "..\\outside.png",
        "mapshots/../../outside.png",
        "mapshots/../mapshots/dm_x.png",  // stays inside, but the game refuses ".." too
        path("outside.png"),              // absolute
        path("base/mapshots/dm_x.png"),   // absolute, even inside the game folder
        "C:/outside.png",
        "mapshots/",  // the composed path before a file name is typed
        "mapshots",   // a folder
        "mapshots/dm_z.png",
        "dm_x.png",
    };
    for (const std::string& mapshotPath : cases) {
        SCOPED_TRACE(mapshotPath);
        const MapshotSearch search = findMapshot(game(), mapshotPath);
        EXPECT_EQ(search.outcome, MapshotOutcome::Missing);
        EXPECT_EQ(mapshotNote(search), "Not found under the game data folder");
        const MapshotPicture read = readMapshot(search);
        EXPECT_EQ(read.outcome, MapshotOutcome::Missing);
        EXPECT_EQ(mapshotLine(read), "mapshot = missing");
    }
    // A game folder that does not exist is reported as Missing, not as NotChecked.
    EXPECT_EQ(findMapshot(path("no such folder"), "mapshots/dm_x.png").outcome,
              MapshotOutcome::Missing);
}

TEST_F(MapshotPictureTest, APictureThatCanNotBeDecodedIsUnreadableWithQtsReason) {
    const QByteArray png = encoded(pattern(40, 30, false), "PNG");
    // Half a PNG keeps its header, so the file looks like a picture until its pixels are decoded.
    const QByteArray truncated = png.left(png.size() / 2);
    writeFile("base/mapshots/cut.png", truncated);
    writeFile("base/mapshots/text.tga", "a text file with a picture's name");
    writeArchive("base/pak0.pk3", {{"mapshots/cut_in_archive.png", truncated}});
    const struct {
        std::string mapshotPath;
        std::string where;
    } cases[] = {
        {"mapshots/cut.png", path("base/mapshots/cut.png")},
        {"mapshots/text.tga", path("base/mapshots/text.tga")},
        {"mapshots/cut_in_archive.png", path("base/pak0.pk3") + ":mapshots/cut_in_archive.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapshotPath);
        const MapshotSearch search = findMapshot(game(), c.mapshotPath);
        // findMapshot only locates the file or entry and does not decode it, so decoding problems
        // appear only in readMapshot's outcome.
        ASSERT_EQ(search.outcome, MapshotOutcome::Found);  // found at once; the pixels tell
        const MapshotPicture picture = readMapshot(search);
        EXPECT_EQ(picture.outcome, MapshotOutcome::Unreadable);
        EXPECT_TRUE(picture.image.isNull());
        EXPECT_EQ(picture.source.where(), c.where);
        EXPECT_EQ(mapshotLine(picture), "mapshot = unreadable \"" + c.where + "\"");
        EXPECT_FALSE(picture.reason.empty());
        // The reason comes from the decoder and is not fixed by this test, so only its presence
        // and the note's wording around it are checked.
        EXPECT_EQ(mapshotNote(picture), "Can not be read: " + picture.reason);
    }
}

TEST_F(MapshotPictureTest, APictureLargerThanTheLimitIsNotReadFromAnArchiveOrLoose) {
    // 600 × 600 × 3 bytes is 1,080,000 pixel bytes, above the 1,048,576 of 1 << 20, before any
    // header is counted.
    const QByteArray image = tga(pattern(600, 600, false), 24, false);  // just over 1 MiB
    ASSERT_GT(image.size(), 1 << 20);
    writeArchive("base/pak0.pk3", {{"mapshots/dm_big.tga", image}});
    writeFile("base/mapshots/dm_loose_big.tga", image);
    for (const char* path : {"mapshots/dm_big.tga", "mapshots/dm_loose_big.tga"}) {
        SCOPED_TRACE(path);
        const MapshotSearch search = findMapshot(game(), path);
        ASSERT_EQ(search.outcome, MapshotOutcome::Found);

        // The limit is measured against the picture's bytes whether they come from a loose file or
        // an archive entry.
        const MapshotPicture refused = readMapshot(search, 1 << 20);
        EXPECT_EQ(refused.outcome, MapshotOutcome::Unreadable);
        EXPECT_EQ(mapshotNote(refused), "Can not be read: The picture is larger than 1 MiB");

        // The limit is inclusive: exactly the picture's size is read, and one byte less is
        // refused.
        expectFound(readMapshot(search, image.size()), search.source.where(), 600, 600);
        EXPECT_EQ(readMapshot(search, image.size() - 1).outcome, MapshotOutcome::Unreadable);
    }
}

TEST_F(MapshotPictureTest, APictureGoneBetweenFindingAndReadingIsUnreadable) {
    writeFile("base/mapshots/dm_x.png", encoded(pattern(4, 4, false), "PNG"));
    writeArchive("base/pak0.pk3", {{"mapshots/dm_y.png", encoded(pattern(4, 4, false), "PNG")}});
    const MapshotSearch loose = findMapshot(game(), "mapshots/dm_x.png");
    const MapshotSearch archived = findMapshot(game(), "mapshots/dm_y.png");
    ASSERT_EQ(loose.outcome, MapshotOutcome::Found);
    ASSERT_EQ(archived.outcome, MapshotOutcome::Found);
    // The loose picture is deleted and the archive is rewritten without its entry after both
    // searches succeeded, so each stale search now names something that is gone.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path("base/mapshots/dm_x.png"))));
    writeArchive("base/pak0.pk3", {{"mapshots/other.png", encoded(pattern(4, 4, false), "PNG")}});

    for (const MapshotSearch& search : {loose, archived}) {
        const MapshotPicture picture = readMapshot(search);
        EXPECT_EQ(picture.outcome, MapshotOutcome::Unreadable) << search.source.where();
        // The refused picture keeps the source that was searched, so the message can still say
        // which file or entry failed.
        EXPECT_EQ(picture.source.where(), search.source.where());
        EXPECT_FALSE(picture.reason.empty());
    }
}

// A changed byte in a stored entry still decodes to a picture; only the entry's checksum tells.
TEST_F(MapshotPictureTest, ADamagedArchiveEntryIsUnreadable) {
    const QByteArray image = tga(pattern(16, 16, false), 24, false);
    // The entry is stored uncompressed, so its bytes appear verbatim in the archive file and can
    // be found and altered directly.
    writeArchive("base/pak0.pk3", {{"mapshots/dm_x.tga", image}}, true);
    const QString archivePath = QString::fromStdString(path("base/pak0.pk3"));
    QFile archive(archivePath);
    ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
    QByteArray bytes = archive.readAll();
    // The first 18 bytes of the TGA are its header; the next 64 are pixel data, a run distinctive
    // enough to locate the entry's contents.
    const qsizetype pixels = bytes.indexOf(image.mid(18, 64));
    ASSERT_GE(pixels, 0);
    // Any non-zero XOR changes the byte; one altered pixel byte leaves a decodable image but
    // breaks the entry's CRC-32.
    bytes[pixels + 10] = static_cast<char>(bytes[pixels + 10] ^ 0x55);
    ASSERT_TRUE(archive.seek(0));
    // Same length written over the same offset, so the archive keeps its layout and only the
    // entry's contents differ.
    ASSERT_EQ(archive.write(bytes), bytes.size());
    archive.close();

    const MapshotPicture picture = check("mapshots/dm_x.tga");
    EXPECT_EQ(picture.outcome, MapshotOutcome::Unreadable);
    EXPECT_EQ(picture.source.where(), path("base/pak0.pk3") + ":mapshots/dm_x.tga");
    EXPECT_EQ(picture.reason, "CRC error");
}

// The window finds at once and decodes on a worker thread; the script driver has no GUI at all.
TEST_F(MapshotPictureTest, FindsAndDecodesOnAWorkerThreadWithoutAGuiApplication) {
    // The test runner must provide a plain QCoreApplication; the second check fails if a GUI
    // application was created instead.
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    const QImage image = pattern(64, 48, true);
    writeArchive("base/pak0.pk3", {{"mapshots/dm_x.tga", tga(image, 32, true)}});
    writeFile("base/mapshots/dm_y.jpg", encoded(blocks(32, 32), "JPG"));

    MapshotPicture archived, loose;
    // Both results are written by reference on the worker and read only after join(), which orders
    // those writes before the checks.
    std::thread worker([&] {
        archived = check("mapshots/dm_x.tga");
        loose = check("mapshots/dm_y.jpg");
    });
    worker.join();
    expectFound(archived, path("base/pak0.pk3") + ":mapshots/dm_x.tga", 64, 48);
    EXPECT_EQ(archived.image.convertToFormat(QImage::Format_ARGB32), image);
    expectFound(loose, path("base/mapshots/dm_y.jpg"), 32, 32);
}

TEST(MapshotTimeZone, SettlingSetsAnUnsetTimeZoneAndKeepsAChosenOne) {
    // The previous TZ, and whether it was set at all, is saved so the environment can be put back
    // exactly for later tests.
    const QByteArray before = qgetenv("TZ");
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    qunsetenv("TZ");
    settleTimeZoneForArchives();
    // With TZ unset, settling points it at the system's local time file.
    EXPECT_EQ(qgetenv("TZ"), ":/etc/localtime");
    qputenv("TZ", "Europe/Paris");
    // A TZ already chosen is left as it is.
    settleTimeZoneForArchives();
    EXPECT_EQ(qgetenv("TZ"), "Europe/Paris");
    if (wasSet) {
        qputenv("TZ", before);
    } else {
        qunsetenv("TZ");
    }
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

TEST_F(MapshotPictureTest, ArchivesThatCouldNotBeReadAreNamedInTheNote) {
    const QByteArray picture = tga(pattern(4, 4, false), 24, false);
    const struct {
        std::vector<std::string> broken;
        // Broken archives named zz.pk3 and pak9.pk3 sort after pak0.pk3 and so are searched first.
        bool inArchive;  // the picture lies in pak0.pk3, searched last
        std::string note;
    } cases[] = {
        {{}, false, "Not found under the game data folder"},
        {{"zz.pk3"}, false, "Not found under the game data folder; zz.pk3 could not be read"},
        {{"zz.pk3", "pak9.pk3"},
         false,
         "Not found under the game data folder; 2 archives could not be read: zz.pk3, pak9.pk3"},
        {{"zz.pk3"}, true, "Found in pak0.pk3; zz.pk3 could not be read"},
    };
    int round = 0;
    for (const auto& c : cases) {
        const std::string folder = "game" + std::to_string(++round);
        for (const std::string& name : c.broken) {
            writeFile(folder + "/" + name, "not a zip archive");
        }
        writeArchive(folder + "/pak0.pk3",
                     {{c.inArchive ? "mapshots/dm_x.tga" : "mapshots/other.tga", picture}});
        const MapshotSearch search = findMapshot(path(folder), "mapshots/dm_x.tga");
        EXPECT_EQ(mapshotNote(search), c.note);
        // The note from the read carries the same list of unreadable archives as the note from the
        // search.
        EXPECT_EQ(mapshotNote(readMapshot(search)), c.note);
    }
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

// The sizes an archive states for an entry, in its local header and its central directory.
void stateEntrySize(QByteArray& archive, quint32 size) {
    // Writes the 32-bit value least significant byte first, as ZIP stores its fields; 0x00000A1B
    // becomes the bytes 1B 0A 00 00.
    const auto put32 = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i) {
            archive[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        }
    };
    // Only the first local header and the first central directory record are found, so this suits
    // a single-entry archive.
    const qsizetype local = archive.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = archive.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GE(local, 0);
    ASSERT_GE(central, 0);
    // In the ZIP format the uncompressed size sits 22 bytes into a local header and 24 bytes into
    // a central directory record; both are changed so the two records agree.
    put32(local + 22);
    put32(central + 24);
}

TEST_F(MapshotPictureTest, AnEntryThatUnpacksPastItsStatedSizeSaysSo) {
    const QByteArray image = tga(pattern(16, 16, false), 24, false);
    writeArchive("base/pak0.pk3", {{"mapshots/dm_x.tga", image}});
    QFile file(QString::fromStdString(path("base/pak0.pk3")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Claiming 100 bytes fewer than the entry really holds makes unpacking run past the stated
    // size.
    stateEntrySize(bytes, static_cast<quint32>(image.size() - 100));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    const MapshotPicture picture = check("mapshots/dm_x.tga");
    EXPECT_EQ(picture.outcome, MapshotOutcome::Unreadable);
    EXPECT_EQ(picture.reason, "The entry unpacks to more than its stated size of " +
                                  std::to_string(image.size() - 100) + " bytes");
}

}  // namespace
}  // namespace plinthor

// The mapshot, loose or in an archive, over every kind of thing its path can name: only a regular
// file, or a link to one, is found and read; anything else is passed over by the search and
// refused by the reader, which never blocks on it, and nothing is changed.
namespace plinthor {
namespace {

using testing::kPathCases;
using testing::PathCase;

// Whether the special path stands in for the loose picture itself or for the archive that should
// hold it.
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
        // The archive is built under another name and then deleted, so only its bytes remain for
        // makePath to place at pak0.pk3 in whatever form the case asks for.
        const std::string made = root.path().toStdString() + "/made.pk3";
        testing::writeArchive(made,
                              {{"textures/mapshots/dm_x.tga", testing::tga(picture, 24, true)}});
        QFile archive(QString::fromStdString(made));
        ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
        contents = archive.readAll();
        archive.close();
        ASSERT_TRUE(archive.remove());
    }
    // makePath returns a reason when this kind of path can not be made here, and the case is then
    // skipped rather than failed.
    if (const std::string skip = testing::makePath(c.kind, path, contents); !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    // The snapshot covers the folder that holds the special path; the scratch archive was already
    // removed, so it cannot show up as a change.
    const std::string folder = where == Where::Loose ? game + "/textures/mapshots" : game;
    const auto before = testing::folderSnapshot(folder);

    const MapshotSearch search = findMapshot(game, "textures/mapshots/dm_x.tga");
    // An empty refusal marks a case that is a regular file or a link to one, and so must be found
    // and read.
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
    // Neither the search nor the read may create, remove or alter anything in the folder.
    EXPECT_EQ(testing::folderSnapshot(folder), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPath, SpecialMapshot,
                         ::testing::Combine(::testing::ValuesIn(kPathCases),
                                            ::testing::Values(Where::Loose, Where::Archive)),
                         [](const ::testing::TestParamInfo<std::tuple<PathCase, Where>>& caseInfo) {
                             // Appending _Loose or _Archive keeps the generated test names unique
                             // across the two placements of each path kind.
                             return std::string(std::get<0>(caseInfo.param).name) +
                                    (std::get<1>(caseInfo.param) == Where::Loose ? "_Loose"
                                                                                 : "_Archive");
                         });

}  // namespace
}  // namespace plinthor
