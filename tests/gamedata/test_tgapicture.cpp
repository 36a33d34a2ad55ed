// TGA pictures of every layout the game reads, written byte by byte, read loose and from an
// archive and checked pixel by pixel; damaged and hostile ones refused with a reason.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "gamedata/mapshotnote.h"
#include "gamedata/mapshotpicture.h"
#include "gamedata/tgapicture.h"
#include "picturefixtures.h"

namespace plinthor {
namespace {

using testing::TgaLayout;

// Rows start with a run of three equal pixels, for the run-length packets; every row differs
// from the others and no row reads the same backwards, so a picture upside down, mirrored or
// shifted shows. Colours stay few enough for an 8-bit colour map.
QImage variantPicture() {
    // Worked pixel: at y = 1, x < 3, k = 10 gives red 70, green 205, blue 150, alpha 225. The
    // largest k is 36 (y 3, x 6), which still leaves green 75 and alpha 147, so no channel wraps.
    // Each row holds one run value and four others, 20 colours in all.
    QImage image(7, 4, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int k = x < 3 ? y * 10 : y * 10 + x;
            image.setPixel(x, y, qRgba(k * 7 % 256, 255 - k * 5, (k * 11 + 40) % 256, 255 - k * 3));
        }
    }
    return image;
}

// Labels a layout for the failure trace. `type & 7` equal to 1 picks out types 1 and 9 (9 & 7 is
// 1), the colour-mapped ones, which are the only ones whose map bits are named.
std::string describe(const TgaLayout& layout) {
    std::string text =
        "type " + std::to_string(layout.type) + ", " + std::to_string(layout.bits) + " bits";
    if ((layout.type & 7) == 1) {
        text += ", map of " + std::to_string(layout.mapBits) + " bits";
    }
    text += layout.originTopLeft ? ", top-left" : ", bottom-left";
    if (layout.rightToLeft)
        text += ", right to left";
    if (layout.imageId)
        text += ", image ID";
    if (layout.unusedColourMap)
        text += ", unused colour map";
    if (layout.footer)
        text += ", footer";
    return text;
}

// The temporary folder holds every game folder a test writes. SetUp stops the test before any file
// is written if the folder could not be made.
class TgaPictureTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
    std::string path(const std::string& relative) const {
        return (temp_.path() + QLatin1Char('/') + QString::fromStdString(relative)).toStdString();
    }

    // The picture read as the window reads it, loose and, in a fresh game folder, from an archive.
    std::vector<MapshotPicture> readBothWays(const std::string& name, const QByteArray& bytes) {
        // The counter goes up once per call, and both folders share its value. Each call therefore
        // reads from folders no earlier picture of the same name was written to.
        const std::string looseGame = "loose" + std::to_string(++folders_);
        const std::string archiveGame = "archive" + std::to_string(folders_);
        // The same bytes go once into a loose file and once into pak0.pk3 as an entry of the same
        // relative path.
        testing::writeBytes(path(looseGame + "/mapshots/" + name), bytes);
        testing::writeArchive(path(archiveGame + "/pak0.pk3"), {{"mapshots/" + name, bytes}});
        std::vector<MapshotPicture> pictures;
        // Loose first, then archive. A picture is pushed even when the search fails, so callers
        // get two results either way and the failure shows through EXPECT_EQ.
        for (const std::string& game : {looseGame, archiveGame}) {
            const MapshotSearch search = findMapshot(path(game), "mapshots/" + name);
            EXPECT_EQ(search.outcome, MapshotOutcome::Found) << game;
            pictures.push_back(readMapshot(search));
        }
        return pictures;
    }

  private:
    QTemporaryDir temp_;
    int folders_ = 0;
};

TEST_F(TgaPictureTest, ReadsEveryLayoutPixelForPixelLooseAndFromAnArchive) {
    const QImage image = variantPicture();
    // Had the picture been symmetric, a decoder that flips rows or columns would still match.
    // These asserts rule that out before any layout is tried.
    ASSERT_NE(image, image.mirrored(false, true));
    ASSERT_NE(image, image.mirrored(true, false));
    // In TGA, types 1, 2 and 3 are colour-mapped, true-colour and grey pictures, and 9, 10 and 11
    // are their run-length forms.
    const TgaLayout layouts[] = {
        // type, bits, map bits, top-left, right to left, image ID, unused map, footer
        {2, 24, 24, false, false, false, false, false},
        {2, 24, 24, true, false, true, false, true},
        {2, 32, 24, false, false, false, true, false},
        {2, 32, 24, true, false, false, false, true},
        {2, 16, 24, false, false, true, false, false},
        {2, 15, 24, true, false, false, false, false},
        {2, 24, 24, false, true, false, false, false},
        {10, 24, 24, false, false, false, false, false},
        {10, 32, 24, true, false, true, true, true},
        {10, 16, 24, false, false, false, false, true},
        {10, 15, 24, true, true, false, false, false},
        {3, 8, 24, false, false, false, false, false},
        {3, 16, 24, true, false, true, false, true},
        {11, 8, 24, false, false, false, true, false},
        {11, 16, 24, true, false, false, false, false},
        {1, 8, 24, false, false, false, false, false},
        {1, 8, 32, true, false, true, false, true},
        {1, 16, 24, false, false, false, false, false},
        {1, 8, 16, true, false, false, false, false},
        {1, 8, 15, false, false, false, false, true},
        {9, 8, 24, false, false, false, false, false},
        {9, 16, 32, true, false, true, false, true},
        {9, 8, 16, false, false, false, false, false},
    };
    for (const TgaLayout& layout : layouts) {
        SCOPED_TRACE(describe(layout));
        // The expected picture is worked out per layout, since 15-bit, 16-bit and grey layouts can
        // not hold every colour of the source.
        const QImage expected = testing::tgaExpected(image, layout);
        for (const MapshotPicture& picture :
             readBothWays("dm_x.tga", testing::tga(image, layout))) {
            // Stops before a null image is compared and prints the decoder's reason.
            ASSERT_EQ(picture.outcome, MapshotOutcome::Found) << picture.reason;
            // Converting both to ARGB32 compares pixels whatever format the decoder chose.
            EXPECT_EQ(picture.image.convertToFormat(QImage::Format_ARGB32), expected);
        }
    }
}

// DM_X.TGA must be found and decoded both loose and inside the archive, like its lower-case name.
TEST_F(TgaPictureTest, TheNameOfTheFormatMayBeInAnyCase) {
    const QImage image = variantPicture();
    const TgaLayout layout{10, 24, 24, false, false, false, false, false};
    for (const MapshotPicture& picture : readBothWays("DM_X.TGA", testing::tga(image, layout))) {
        ASSERT_EQ(picture.outcome, MapshotOutcome::Found) << picture.reason;
        EXPECT_EQ(picture.image.convertToFormat(QImage::Format_ARGB32),
                  testing::tgaExpected(image, layout));
    }
}

// Builds the 18-byte TGA header with its 16-bit fields low byte first. Width 65535 becomes 0xff,
// 0xff in bytes 12 and 13. Byte 1, the colour-map type, is set only when a map length is given.
// The origin, image ID length and descriptor stay zero, giving a bottom-left picture with no ID.
QByteArray header(int type, int width, int height, int bits, int mapLength = 0, int mapBits = 0) {
    QByteArray bytes(18, char(0));
    bytes[1] = static_cast<char>(mapLength > 0 ? 1 : 0);
    bytes[2] = static_cast<char>(type);
    bytes[5] = static_cast<char>(mapLength & 0xff);
    bytes[6] = static_cast<char>(mapLength >> 8);
    bytes[7] = static_cast<char>(mapBits);
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = static_cast<char>(bits);
    return bytes;
}

TEST_F(TgaPictureTest, DamagedAndHostilePicturesAreRefusedWithAReason) {
    const QByteArray whole =
        testing::tga(variantPicture(), TgaLayout{2, 24, 24, false, false, false, false, true});
    const QByteArray wholeRunLength =
        testing::tga(variantPicture(), TgaLayout{10, 24, 24, false, false, false, false, false});
    // Worked cases. 65535 x 65535 is over 4e9, far past 16777216, and is refused from the header
    // alone. Packet byte 0x7f has its top bit clear, so it is a raw packet of 128 pixels where
    // only 9 bytes follow. 0x83 is a run of 4 pixels of index 2, and a map of 2 colours has
    // indices 0 and 1. 200 entries of 3 bytes need 600 bytes where 30 follow. The text's third
    // byte, 't', is read as type 116.
    const struct {
        std::string name;
        QByteArray bytes;
        std::string reason;
    } cases[] = {
        {"huge", header(2, 65535, 65535, 24) + QByteArray(64, char(1)),
         "The picture is 65535x65535 pixels, more than the 16777216 this program reads"},
        {"huge_run_length", header(10, 65535, 65535, 32) + QByteArray(64, char(0xff)),
         "The picture is 65535x65535 pixels, more than the 16777216 this program reads"},
        {"run_past_the_end", header(10, 4, 4, 24) + QByteArray(1, char(0x7f)) + QByteArray(9, 'x'),
         "The file ends before the TGA picture's last pixel"},
        {"runs_stop_early", wholeRunLength.left(wholeRunLength.size() - 2),
         "The file ends before the TGA picture's last pixel"},
        {"index_out_of_range",
         header(1, 2, 2, 8, 2, 24) + QByteArray(6, char(0x40)) + QByteArray("\x00\x01\x05\x01", 4),
         "A pixel names colour 5, past the colour map's 2 colours"},
        {"run_length_index_out_of_range",
         header(9, 2, 2, 8, 2, 24) + QByteArray(6, char(0x40)) + QByteArray("\x83\x02", 2),
         "A pixel names colour 2, past the colour map's 2 colours"},
        {"truncated", whole.left(whole.size() / 2),
         "The file ends before the TGA picture's last pixel"},
        {"truncated_map", header(1, 2, 2, 8, 200, 24) + QByteArray(30, char(0)),
         "The file ends inside the TGA picture's colour map"},
        {"header_only", whole.left(10), "The file is too short for a TGA picture"},
        {"no_pixels", header(2, 0, 5, 24), "The TGA picture has no pixels"},
        {"no_map", header(1, 2, 2, 8) + QByteArray(4, char(0)),
         "The TGA picture's colour map is missing or of an unknown kind"},
        {"odd_bits", header(2, 2, 2, 12) + QByteArray(12, char(0)),
         "The TGA picture's pixels are of 12 bits, not 15, 16, 24 or 32"},
        {"not_a_tga", QByteArray("a text file with a picture's name"),
         "This is no TGA picture, or a kind of TGA (type 116) that holds no pixels this program "
         "reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is read loose and from the archive, and both ways must refuse it with the same
        // reason, a null image and the note built on it.
        for (const MapshotPicture& picture : readBothWays(c.name + ".tga", c.bytes)) {
            EXPECT_EQ(picture.outcome, MapshotOutcome::Unreadable);
            EXPECT_TRUE(picture.image.isNull());
            EXPECT_EQ(picture.reason, c.reason);
            EXPECT_EQ(mapshotNote(picture), "Can not be read: " + c.reason);
        }
    }
}

TEST(TgaPictureLimit, APictureOverTheSetPixelCountIsRefusedBeforeDecoding) {
    const QByteArray bytes =
        testing::tga(variantPicture(), TgaLayout{2, 24, 24, false, false, false, false, false});
    std::string reason;
    // Exactly 7 x 4 = 28 pixels passes at a limit of 28, so the limit is inclusive. One fewer is
    // refused, with the count of the limit, 27, in the reason.
    EXPECT_TRUE(decodeTga(bytes, &reason, 7 * 4).width() == 7) << reason;
    EXPECT_TRUE(decodeTga(bytes, &reason, 7 * 4 - 1).isNull());
    EXPECT_EQ(reason, "The picture is 7x4 pixels, more than the 27 this program reads");
}

}  // namespace
}  // namespace plinthor
