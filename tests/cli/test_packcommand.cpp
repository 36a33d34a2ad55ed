// plinthor-cli pack: the map's release archive written, or with --dry-run only listed; nothing
// written with a file missing, nor over an archive already there without --force.

#include <gtest/gtest.h>

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "clirun.h"
#include "packfixtures.h"
#include "picturefixtures.h"

namespace plinthor {
namespace {

using testing::runCliHere;

// Collects every entry name of the zip at path, in the archive's own order, using libzip. When the
// file does not open, it records a non-fatal failure and returns an empty list, so any comparison
// against an expected list then fails as well.
std::vector<std::string> archiveNames(const QString& path) {
    std::vector<std::string> names;
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        ADD_FAILURE() << path.toStdString() << " does not open";
        return names;
    }
    // With flags 0, zip_get_num_entries counts the entries as the archive holds them. The index is
    // cast because zip_get_name takes an unsigned 64-bit index.
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    // zip_discard closes the read-only archive without writing anything back to it.
    zip_discard(archive);
    return names;
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing file never
// equals any expected non-empty text.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Works on the pack fixtures' game folder, and each test gets its own temporary output folder in
// out_, which is removed with the fixture.
class PackCommand : public testing::PackFolderTest {
  protected:
    static QString game() { return gameFolder(); }
    // The output name release.pk3 differs from every map name, so tests passing it also show that
    // --output overrides the default name.
    QString output() const { return out_.path() + QStringLiteral("/release.pk3"); }

    // Runs the pack subcommand with the fixture's game folder; the extra arguments follow, and
    // every test here puts the map name last.
    testing::CliRun pack(QStringList more) const {
        QStringList arguments = {QStringLiteral("pack"), QStringLiteral("--game-folder"), game()};
        arguments += more;
        return runCliHere(arguments);
    }

    QTemporaryDir out_;
};

// These are the exact entries of the dm_full archive, in alphabetical order, since archiveNames is
// compared as a whole list. The last entry comes from another archive, which is why one test drops
// it with pop_back.
const std::vector<std::string> kFullArchive = {
    "maps/dm_full.bsp",        "maps/dm_full.mni",        "mapshots/dm_full.jpg",
    "music/full.mp3",          "scripts/full.shader",     "sound/full/hum.wav",
    "textures/full/glow.tga",  "textures/full/noise.tga", "textures/full/wall.tga",
    "textures/other/metal.jpg"};

TEST_F(PackCommand, WritesTheArchiveAndListsWhatItHolds) {
    const testing::CliRun run =
        pack({QStringLiteral("--output"), output(), QStringLiteral("dm_full")});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::vector<std::string> lines = run.lines();
    ASSERT_EQ(lines.size(), 15u) << run.out;
    EXPECT_EQ(lines[2], "pack mapshots/dm_full.jpg  loose  40000");
    // Files from the game's own archives are listed with a dash for size and are not packed, which
    // is how 13 listed files become 10 written ones.
    EXPECT_EQ(lines[4], "stock scripts/base.shader  pak0.pk3  -");
    EXPECT_EQ(lines[12], "elsewhere textures/other/metal.jpg  dm_other.pk3  70000");
    EXPECT_EQ(lines[13],
              "warning: textures/other/metal.jpg: taken from another archive, "
              "dm_other.pk3, which players may not have");
    // The summary is checked only by its prefix and by the archive size it reports, which must
    // equal the size of the file on disk; the uncompressed total in between is left unchecked.
    const std::string wrote = "wrote " + output().toStdString() + ": 10 files, ";
    EXPECT_EQ(lines[14].rfind(wrote, 0), 0u) << lines[14];
    EXPECT_NE(lines[14].find(" bytes in " + std::to_string(QFileInfo(output()).size()) + " bytes"),
              std::string::npos)
        << lines[14];
    EXPECT_EQ(archiveNames(output()), kFullArchive);
}

TEST_F(PackCommand, WritesNameDotPk3InTheCurrentFolderByDefault) {
    const QString before = QDir::currentPath();
    // Without --output the archive goes to the current folder, so the test moves there. If
    // setCurrent fails, nothing has changed and the test stops.
    ASSERT_TRUE(QDir::setCurrent(out_.path()));
    const testing::CliRun run = pack({QStringLiteral("dm_rel")});
    // The folder is restored before any EXPECT, so a failing check cannot leave later tests
    // running in the temporary folder.
    QDir::setCurrent(before);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(archiveNames(out_.path() + QStringLiteral("/dm_rel.pk3")),
              (std::vector<std::string>{"maps/dm_rel.bsp", "maps/dm_rel.mni", "mapshots/dm_rel.tga",
                                        "textures/rel/old.tga"}));
}

TEST_F(PackCommand, AnArchiveAlreadyThereIsReplacedOnlyWithForce) {
    // A non-archive file at the output path; its bytes must come through the refused run
    // unchanged.
    testing::writeBytes(output().toStdString(), "the earlier archive");
    const testing::CliRun refused =
        pack({QStringLiteral("--output"), output(), QStringLiteral("dm_rel")});
    // Refusing to overwrite exits with 2, the usage-error status, and prints nothing on standard
    // output.
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.errors, "plinthor-cli pack: " + output().toStdString() +
                                  " is already there: --force replaces it\n");
    EXPECT_EQ(bytesOf(output()), "the earlier archive");

    const testing::CliRun forced = pack({QStringLiteral("--output"), output(),
                                         QStringLiteral("--force"), QStringLiteral("dm_rel")});
    EXPECT_EQ(forced.status, 0) << forced.errors;
    // Four entries, the same as dm_rel written under its default name, shows that a real archive
    // replaced the plain text file.
    EXPECT_EQ(archiveNames(output()).size(), 4u);
}

TEST_F(PackCommand, ADryRunListsWhatWouldBePackedAndWritesNothing) {
    const testing::CliRun run = pack({QStringLiteral("--output"), output(),
                                      QStringLiteral("--dry-run"), QStringLiteral("dm_rel")});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = run.lines();
    // Four file lines plus the "would write" summary; the summary still names the output path and
    // a file count.
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[3], "pack textures/rel/old.tga  dm_rel.pk3  90000");
    EXPECT_EQ(lines[4].rfind("would write " + output().toStdString() + ": 4 files, ", 0), 0u)
        << lines[4];
    EXPECT_FALSE(QFile::exists(output()));
}

TEST_F(PackCommand, WithAFileMissingItNamesEveryOneWithWhyAndWritesNothing) {
    // dm_gone lacks two files, so the run exits with 1, unlike the status 2 of usage errors.
    const testing::CliRun run =
        pack({QStringLiteral("--output"), output(), QStringLiteral("dm_gone")});
    EXPECT_EQ(run.status, 1);
    // Missing files come before the packed ones, and each carries its reason after "<-". The map's
    // own size is read from the game folder rather than fixed in the test.
    const std::vector<std::string> expected = {
        "missing maps/dm_gone.mni  -  -  <- the map's information file",
        "missing textures/gone/away.tga  -  -  <- shader textures/gone/away, which no script "
        "defines, for maps/dm_gone.bsp: surface 0",
        "pack maps/dm_gone.bsp  loose  " +
            std::to_string(QFileInfo(game() + QStringLiteral("/maps/dm_gone.bsp")).size()),
        "pack textures/full/wall.tga  loose  600000",
    };
    EXPECT_EQ(run.lines(), expected);
    EXPECT_EQ(run.errors, "plinthor-cli pack: nothing is written: 2 files are missing\n");
    EXPECT_FALSE(QFile::exists(output()));
}

TEST_F(PackCommand, PrintsJsonForPrograms) {
    const testing::CliRun run = pack({QStringLiteral("--output"), output(),
                                      QStringLiteral("--json"), QStringLiteral("dm_full")});
    EXPECT_EQ(run.status, 0) << run.errors;
    // Without --json the first line would not parse, and object() of a failed parse is empty, so
    // every following check would fail.
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(report.value(QStringLiteral("map")).toString(), QStringLiteral("dm_full"));
    EXPECT_TRUE(report.value(QStringLiteral("written")).toBool());
    EXPECT_EQ(report.value(QStringLiteral("archive_bytes")).toDouble(),
              static_cast<double>(QFileInfo(output()).size()));
    const QJsonArray files = report.value(QStringLiteral("files")).toArray();
    // Holds the same 13 entries as the text listing, in the same order: index 12 is the file taken
    // from dm_other.pk3, like lines[12] there.
    ASSERT_EQ(files.size(), 13);
    const QJsonObject metal = files.at(12).toObject();
    EXPECT_EQ(metal.value(QStringLiteral("path")).toString(),
              QStringLiteral("textures/other/metal.jpg"));
    EXPECT_EQ(metal.value(QStringLiteral("status")).toString(), QStringLiteral("elsewhere"));
    EXPECT_EQ(metal.value(QStringLiteral("found_in")).toString(), QStringLiteral("dm_other.pk3"));
    EXPECT_EQ(metal.value(QStringLiteral("size")).toDouble(), 70000.0);
    // A file found in another archive is still packed; it only adds the single warning counted
    // below.
    EXPECT_TRUE(metal.value(QStringLiteral("packed")).toBool());
    EXPECT_EQ(report.value(QStringLiteral("warnings")).toArray().size(), 1);
}

TEST_F(PackCommand, TheGamesOwnArchivesAreAsNamed) {
    // dm_other.pk3 taken for one of the game's own: its picture is left out.
    const testing::CliRun run =
        pack({QStringLiteral("--output"), output(), QStringLiteral("--stock"),
              QStringLiteral("pak*.pk3"), QStringLiteral("--stock"), QStringLiteral("DM_OTHER.pk3"),
              QStringLiteral("dm_full")});
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> expected = kFullArchive;
    expected.pop_back();
    EXPECT_EQ(archiveNames(output()), expected);
}

TEST_F(PackCommand, UsageErrorsAndMapsThatCanNotBeRead) {
    // A map whose bsp is absent from the game folder is a usage error, status 2.
    const testing::CliRun nowhere = pack({QStringLiteral("dm_nowhere")});
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_EQ(nowhere.errors,
              "plinthor-cli pack: maps/dm_nowhere.bsp: not in the game data folder\n");
    // Without --game-folder a bare map name cannot be resolved, and the error begins with that
    // advice.
    const testing::CliRun none = runCliHere({QStringLiteral("pack"), QStringLiteral("dm_full")});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.errors.rfind("plinthor-cli pack: MAP is a name: name the game data folder with "
                                "--game-folder.",
                                0),
              0u)
        << none.errors;
    const testing::CliRun help = runCliHere({QStringLiteral("pack"), QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    // --help exits with 0, prints usage on standard output, and mentions --force.
    EXPECT_EQ(help.out.rfind("Usage: plinthor-cli pack [options] MAP", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--force"), std::string::npos);
}

}  // namespace
}  // namespace plinthor
