// What the program remembers between runs: the recent-files rules, settings files good and bad,
// the round trip of a run's end and the next start, and the hook that tells of written files.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/settings.h"
#include "formtest.h"

namespace plinthor {
namespace {

// The output folder box's text when nothing usable is remembered, and again after Reset Fields.
// The start cases, the round trips and the reset test all compare against it.
constexpr const char* kDefaultFolder = "/home/mapper/";

// Turns Latin-1 literals into a QStringList so that case tables can spell their lists inline. An
// empty brace list gives an empty QStringList.
QStringList files(std::initializer_list<const char*> names) {
    QStringList result;
    for (const char* name : names) {
        result.append(QString::fromLatin1(name));
    }
    return result;
}

// "/maps/f1.mni" to "/maps/fN.mni".
QStringList numberedFiles(int first, int last) {
    // Gives last - first + 1 paths in rising order, and an empty list when first > last. For
    // example, numberedFiles(1, 10) is f1 to f10, exactly a full list of ten.
    QStringList result;
    for (int i = first; i <= last; ++i) {
        result.append(QStringLiteral("/maps/f%1.mni").arg(i));
    }
    return result;
}

// One row for withRecentFile: the list before, the path added and the list expected afterwards;
// name only labels the instance.
struct AddCase {
    const char* name;
    QStringList before;
    const char* added;
    QStringList after;
};

// Makes gtest show a row by its name in failure output rather than as raw bytes.
void PrintTo(const AddCase& c, std::ostream* out) {
    *out << c.name;
}

class RecentFileAdded : public ::testing::TestWithParam<AddCase> {};

// Tests the list rule on its own, with no file system involved: the added path must come first,
// appear once, and the list must stay within ten.
TEST_P(RecentFileAdded, GoesFirstOnceAndTheListKeepsTen) {
    const AddCase& c = GetParam();
    EXPECT_EQ(withRecentFile(c.before, QString::fromLatin1(c.added)), c.after);
}

// The last two rows probe the cap of ten. Adding f0 to f1..f10 pushes f10 off the end, giving
// f0..f9. Adding f10, which is already last, only moves it to the front, giving f10 then f1..f9.
// The count stays ten, so nothing is dropped. The lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Rules, RecentFileAdded,
    ::testing::Values(AddCase{"IntoAnEmptyList", {}, "/maps/a.mni", files({"/maps/a.mni"})},
                      AddCase{"NewFileFirst", files({"/maps/a.mni", "/maps/b.mni"}), "/maps/c.mni",
                              files({"/maps/c.mni", "/maps/a.mni", "/maps/b.mni"})},
                      AddCase{"KnownFileMovesUpOnce",
                              files({"/maps/a.mni", "/maps/b.mni", "/maps/c.mni"}), "/maps/c.mni",
                              files({"/maps/c.mni", "/maps/a.mni", "/maps/b.mni"})},
                      AddCase{"AlreadyFirstStaysAlone", files({"/maps/a.mni", "/maps/b.mni"}),
                              "/maps/a.mni", files({"/maps/a.mni", "/maps/b.mni"})},
                      AddCase{"FullListDropsTheOldest", numberedFiles(1, 10), "/maps/f0.mni",
                              numberedFiles(0, 9)},
                      AddCase{"FullListMovingItsLastLosesNone", numberedFiles(1, 10),
                              "/maps/f10.mni",
                              QStringList{QStringLiteral("/maps/f10.mni")} + numberedFiles(1, 9)}),
    [](const auto& row) { return std::string(row.param.name); });

// One row for presentRecentFiles: the stored list, the paths that count as files on disk, and the
// list expected to be offered.
struct PresentCase {
    const char* name;
    QStringList stored;
    std::set<QString> onDisk;
    QStringList offered;
};

// Shows a PresentCase by its name, as is done for AddCase.
void PrintTo(const PresentCase& c, std::ostream* out) {
    *out << c.name;
}

class RecentFilesPresent : public ::testing::TestWithParam<PresentCase> {};

TEST_P(RecentFilesPresent, KeepsTheFilesStillThereInTheirOrder) {
    const PresentCase& c = GetParam();
    // Stands in for the disk: a path is a file only when it is in the row's onDisk set, so these
    // cases need no real files.
    const auto isFile = [&](const QString& path) { return c.onDisk.count(path) == 1; };
    EXPECT_EQ(presentRecentFiles(c.stored, isFile), c.offered);
}

// Copies a list into a set so a row can say that every numbered file exists.
std::set<QString> asSet(const QStringList& list) {
    return {list.begin(), list.end()};
}

// The rows expect stored order to be kept and missing paths to be dropped. A hand-made duplicate
// is kept once, at its first place. The cap applies after dropping: with all twelve present only
// f1..f10 are offered, but with f1 and f2 gone, f3..f12 are exactly ten and are all offered.
INSTANTIATE_TEST_SUITE_P(
    Rules, RecentFilesPresent,
    ::testing::Values(PresentCase{"AllThere",
                                  files({"/m/b.mni", "/m/a.mni"}),
                                  {"/m/a.mni", "/m/b.mni"},
                                  files({"/m/b.mni", "/m/a.mni"})},
                      PresentCase{
                          "VanishedDropped",
                          files({"/m/a.mni", "/m/gone.mni", "/m/b.mni", "/m/also-gone.mni"}),
                          {"/m/a.mni", "/m/b.mni"},
                          files({"/m/a.mni", "/m/b.mni"})},
                      PresentCase{"NoneLeft", files({"/m/gone.mni"}), {}, {}},
                      PresentCase{"HandMadeDuplicatesOnce",
                                  files({"/m/a.mni", "/m/b.mni", "/m/a.mni"}),
                                  {"/m/a.mni", "/m/b.mni"},
                                  files({"/m/a.mni", "/m/b.mni"})},
                      PresentCase{"AtMostTen", numberedFiles(1, 12), asSet(numberedFiles(1, 12)),
                                  numberedFiles(1, 10)},
                      PresentCase{"VanishedMakeRoomForLaterOnes", numberedFiles(1, 12),
                                  asSet(numberedFiles(3, 12)), numberedFiles(3, 12)}),
    [](const auto& row) { return std::string(row.param.name); });

// A folder with what settings files point at: an output folder, a game data folder, two map
// files; the settings file itself is made by each case.
class SettingsFolder {
  public:
    // Lays out what the cases point at: the out and game folders and the two map files. Checks use
    // EXPECT, so a failed step is reported and the test still runs.
    SettingsFolder() {
        EXPECT_TRUE(root_.isValid());
        EXPECT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("out")));
        EXPECT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("game")));
        for (const char* name : {"a.mni", "b.mni"}) {
            // Opening for writing creates an empty file, and QFile closes it at the end of each
            // turn. Only the file's existence matters to the cases.
            QFile file(path(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // Joins a name under the temporary root. text gives the same path as std::string for the form
    // calls that take one.
    QString path(const char* name) const { return root_.filePath(QString::fromLatin1(name)); }
    std::string text(const char* name) const { return path(name).toStdString(); }
    // {root} in text stands for the folder.
    QByteArray fill(const char* text) const {
        // Replaces each "{root}" with the root path in UTF-8, so "{root}/out/" becomes the
        // temporary folder followed by "/out/". Text without the marker comes back unchanged,
        // which is how kDefaultFolder passes through.
        return QByteArray(text).replace("{root}", root_.path().toUtf8());
    }
    // Lies in a "settings" subfolder that the constructor does not make. Each case decides whether
    // that folder exists, is a plain file, or holds a folder in the file's place.
    QString settingsFile() const { return path("settings/plinthor.ini"); }

  private:
    // QTemporaryDir removes the folder and everything in it when it is destroyed, so each case
    // starts with an empty root.
    QTemporaryDir root_;
};

// A form made as the program makes it: the session hooked into its services before it exists,
// the settings put into it once it does.
struct RememberingForm {
    // Order matters. The session is built from the ini store first. rememberThrough hooks it into
    // the services before they are moved into the FormState. Only after that does startForm put
    // the settings it read into the form. exitProgram just counts calls, so Exit does not end the
    // test process.
    explicit RememberingForm(const QString& settingsFile)
        : session(std::make_shared<SettingsSession>(iniSettingsStore(settingsFile))) {
        FormServices services;
        services.messages = &messages;
        services.platform = testing::unixPlatform();
        // Captures this, so the struct must stay where it is while the form can still call the
        // lambda.
        services.exitProgram = [this] { ++exits; };
        rememberThrough(session, services);
        form = std::make_unique<FormState>(std::move(services), formReactions());
        session->startForm(*form);
    }
    // Lets tests write run->click(...) as they would on a testing::Form.
    FormState* operator->() { return form.get(); }

    // Declared before form, so it is built before services.messages points at it. Since members
    // are destroyed in reverse order, it is also destroyed after form.
    testing::RecordedMessages messages;
    int exits = 0;
    std::shared_ptr<SettingsSession> session;
    std::unique_ptr<FormState> form;
};

// How a case prepares the settings file: leaves it missing, writes the row's contents into it, or
// makes a folder at its path.
enum class Setup { Missing, Contents, FolderInItsPlace };

struct StartCase {
    const char* name;
    Setup setup;
    const char* contents;  // {root} stands for the test's folder
    // What the form starts with; {root} as above.
    const char* outputFolder;
    // Expected value of startFolderCheckBox: 1 ticked, 0 unticked.
    int startBox;
    const char* gameFolder;
    // Bare file names; the test joins each one under the folder before comparing.
    QStringList recent;  // names in the test's folder
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsFileAtStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SettingsFileAtStart, StartsTheFormFromWhatCanBeUsed) {
    const StartCase& c = GetParam();
    SettingsFolder folder;
    const QString settingsFile = folder.settingsFile();
    // The settings subfolder is made in every case, so Missing lacks only the file itself.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
    if (c.setup == Setup::Contents) {
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(folder.fill(c.contents));
    } else if (c.setup == Setup::FolderInItsPlace) {
        // mkpath on the file's own path makes a folder named as the file.
        ASSERT_TRUE(QDir().mkpath(settingsFile));
    }

    // Settings are read inside RememberingForm's constructor, so the form can be checked straight
    // away.
    RememberingForm form(settingsFile);
    EXPECT_EQ(form->text(Ctl::outputFolderBox), folder.fill(c.outputFolder).toStdString());
    EXPECT_EQ(form->value(Ctl::startFolderCheckBox), c.startBox);
    EXPECT_EQ(form->text(Ctl::gameFolderBox), folder.fill(c.gameFolder).toStdString());
    QStringList recent;
    for (const QString& name : c.recent) {
        // Converted back to a C string because SettingsFolder::path takes const char*.
        recent.append(folder.path(name.toLatin1().constData()));
    }
    EXPECT_EQ(form.session->recentFiles(), recent);
    // No case, however damaged its file, may show the user a message at start.
    EXPECT_TRUE(form.messages.messages.empty());
    // The rest of the form is as on any start.
    EXPECT_EQ(form->text(Ctl::mapNameBox), "");
    EXPECT_EQ(form->value(Ctl::holomatchCheckBox), 1);
}

// Everything remembered, every path still there.
const char* const kRemembered =
    "[Start]\ninOutputFolder=true\noutputFolder={root}/out/\n"
    "[GameData]\nfolder={root}/game\n"
    "[OpenDialog]\nfolder={root}/game\n"
    "[RecentFiles]\nsize=2\n1\\path={root}/b.mni\n2\\path={root}/a.mni\n";

// Remembered keeps the ticked box, out folder, game folder and the stored order b then a. In
// VanishedFoldersAndFiles the box stays ticked, but the missing output folder falls back to the
// default and the missing game folder becomes empty. The recent list keeps only a.mni, since out
// is a folder and not a file. ValuesOfTheWrongKind takes none of its values. In DamagedListSize
// the huge size still offers only entry 1, not entry 11.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileAtStart,
    ::testing::Values(
        StartCase{"Missing", Setup::Missing, "", kDefaultFolder, 0, "", {}},
        StartCase{"Empty", Setup::Contents, "", kDefaultFolder, 0, "", {}},
        StartCase{"GarbageBytes",
                  Setup::Contents,
                  "\x01\xff[\x80\xfe=\n[Start\ninOutputFolder=true\noutputFolder={root}/out/\n\x00",
                  kDefaultFolder,
                  0,
                  "",
                  {}},
        StartCase{"NotASettingsFileAtAll",
                  Setup::Contents,
                  "<?xml version=\"1.0\"?>\n<plinthor start=\"{root}/out\"/>\n",
                  kDefaultFolder,
                  0,
                  "",
                  {}},
        StartCase{
            "AFolderWhereTheFileShouldBe", Setup::FolderInItsPlace, "", kDefaultFolder, 0, "", {}},
        StartCase{"Remembered", Setup::Contents, kRemembered, "{root}/out/", 1, "{root}/game",
                  files({"b.mni", "a.mni"})},
        StartCase{"BoxUntickedKeepsTheDefaultFolder",
                  Setup::Contents,
                  "[Start]\ninOutputFolder=false\noutputFolder={root}/out/\n"
                  "[GameData]\nfolder={root}/game\n",
                  kDefaultFolder,
                  0,
                  "{root}/game",
                  {}},
        StartCase{"VanishedFoldersAndFiles", Setup::Contents,
                  "[Start]\ninOutputFolder=true\noutputFolder={root}/gone/\n"
                  "[GameData]\nfolder={root}/game/gone\n"
                  "[RecentFiles]\nsize=3\n1\\path={root}/gone.mni\n2\\path={root}/a.mni\n"
                  "3\\path={root}/out\n",
                  kDefaultFolder, 1, "", files({"a.mni"})},
        StartCase{"ValuesOfTheWrongKind",
                  Setup::Contents,
                  "[Start]\ninOutputFolder=maybe\noutputFolder={root}/out/\n"
                  "[GameData]\nfolder={root}/game, {root}/out\n"
                  "[RecentFiles]\nsize=many\n1\\path={root}/a.mni\n",
                  kDefaultFolder,
                  0,
                  "",
                  {}},
        StartCase{"DamagedListSize", Setup::Contents,
                  "[RecentFiles]\nsize=2000000000\n1\\path={root}/a.mni\n11\\path={root}/b.mni\n",
                  kDefaultFolder, 0, "", files({"a.mni"})}),
    [](const auto& row) { return std::string(row.param.name); });

// Ticks the box, picks a folder and a game folder, writes a map file, and ends the program.
void useAndExit(RememberingForm& run, const SettingsFolder& folder) {
    // Ticks the box first so the exit save keeps the output folder filled in next.
    run->click(Ctl::startFolderCheckBox);
    testing::fillRequiredEntries(*run.form, folder.text("out"));
    run->type(Ctl::gameFolderBox, folder.text("game"));
    run->click(Ctl::makeFileButton);
    // Exactly one message, titled "File Created!", means the map was written. A failure here
    // returns from this helper only, not from the calling test.
    ASSERT_EQ(run.messages.titles(), std::vector<std::string>{"File Created!"});
    run->click(Ctl::exitButton);
    EXPECT_EQ(run.exits, 1);
}

// Three runs share one settings file. Each block ends its form, so the next run reads what the
// previous one saved on exit. The recent list holds the map that useAndExit wrote into out. The
// second run unticks the box and closes the window. The third run then starts in the default
// folder but still keeps the game folder and the recent file.
TEST(SettingsRoundTrip, TickedBoxStartsInTheOutputFolderUntickedAsAlways) {
    SettingsFolder folder;
    {
        RememberingForm first(folder.settingsFile());
        useAndExit(first, folder);
    }
    {
        RememberingForm second(folder.settingsFile());
        EXPECT_EQ(second->value(Ctl::startFolderCheckBox), 1);
        EXPECT_EQ(second->text(Ctl::outputFolderBox), folder.text("out"));
        EXPECT_EQ(second->text(Ctl::gameFolderBox), folder.text("game"));
        EXPECT_EQ(second.session->recentFiles(),
                  QStringList{folder.path("out/dm_jumpstation.mni")});
        // Unticking here is what the third run is expected to see.
        second->click(Ctl::startFolderCheckBox);
        // Closing the window ends the program as Exit does.
        second->closeWindow(Ctl::mainWindow);
        EXPECT_EQ(second.exits, 1);
    }
    RememberingForm third(folder.settingsFile());
    EXPECT_EQ(third->value(Ctl::startFolderCheckBox), 0);
    EXPECT_EQ(third->text(Ctl::outputFolderBox), kDefaultFolder);
    EXPECT_EQ(third->text(Ctl::gameFolderBox), folder.text("game"));
    EXPECT_EQ(third.session->recentFiles(), QStringList{folder.path("out/dm_jumpstation.mni")});
}

// The open-dialog folder is given only while it exists. Removing it mid-run makes the next call
// return empty at once, so the check happens on each call rather than only at start.
TEST(SettingsRoundTrip, TheOpenDialogFolderIsKeptWhileItExists) {
    SettingsFolder folder;
    {
        RememberingForm first(folder.settingsFile());
        // A fresh settings file has no open-dialog folder.
        EXPECT_EQ(first.session->openDialogFolder(), QString());
        first.session->setOpenDialogFolder(folder.path("game"));
        // Only the Exit click saves; there is no explicit save call here.
        first->click(Ctl::exitButton);
    }
    {
        RememberingForm second(folder.settingsFile());
        EXPECT_EQ(second.session->openDialogFolder(), folder.path("game"));
        ASSERT_TRUE(QDir(folder.path("game")).removeRecursively());
        EXPECT_EQ(second.session->openDialogFolder(), QString());
    }
}

// The second run exits after out is gone, so it saves while the folder is absent. The third run
// does not offer it. Once out is made again, the fourth run offers it, so the absent folder stayed
// in the file through both of those runs.
TEST(SettingsRoundTrip, TheFolderToPackIntoIsKeptAndOfferedWhileItExists) {
    SettingsFolder folder;
    {
        RememberingForm first(folder.settingsFile());
        EXPECT_EQ(first->text(Ctl::packFolderBox), "");
        // As the pack window's "..." leaves it.
        first->setText(Ctl::packFolderBox, folder.text("out"));
        first->click(Ctl::exitButton);
    }
    {
        RememberingForm second(folder.settingsFile());
        EXPECT_EQ(second->text(Ctl::packFolderBox), folder.text("out"));
        ASSERT_TRUE(QDir(folder.path("out")).removeRecursively());
        second->click(Ctl::exitButton);
    }
    RememberingForm third(folder.settingsFile());
    EXPECT_EQ(third->text(Ctl::packFolderBox), "");
    // Gone for now, it stays remembered for the day it is back.
    ASSERT_TRUE(QDir(folder.path("")).mkpath(QStringLiteral("out")));
    RememberingForm fourth(folder.settingsFile());
    EXPECT_EQ(fourth->text(Ctl::packFolderBox), folder.text("out"));
}

// Removing b.mni mid-run drops it from recentFiles at once. The exit save then writes a list of
// one.
TEST(SettingsRoundTrip, AFileGoneSinceStartIsNoLongerOfferedNorSaved) {
    SettingsFolder folder;
    {
        RememberingForm first(folder.settingsFile());
        first.session->noteMapFile(folder.text("a.mni"));
        first.session->noteMapFile(folder.text("b.mni"));
        first->click(Ctl::exitButton);
    }
    RememberingForm second(folder.settingsFile());
    EXPECT_EQ(second.session->recentFiles(),
              QStringList({folder.path("b.mni"), folder.path("a.mni")}));
    ASSERT_TRUE(QFile::remove(folder.path("b.mni")));
    EXPECT_EQ(second.session->recentFiles(), QStringList{folder.path("a.mni")});
    second->click(Ctl::exitButton);
    // Reads the saved file directly with QSettings to check the stored count without going through
    // the session.
    QSettings stored(folder.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("RecentFiles/size")).toInt(), 1);
}

// Three spellings are noted. out/../a.mni and a.mni must become one entry. A path relative to the
// current folder names b.mni. b comes first because it was noted last.
TEST(SettingsRoundTrip, RelativeAndUntidyPathsAreRememberedAsOneAbsolutePath) {
    SettingsFolder folder;
    RememberingForm run(folder.settingsFile());
    run.session->noteMapFile(folder.text("out") + "/../a.mni");
    run.session->noteMapFile(folder.text("a.mni"));
    // Depends on the test process's current folder, which this test does not change.
    const QString relative = QDir::current().relativeFilePath(folder.path("b.mni"));
    run.session->noteMapFile(relative.toStdString());
    EXPECT_EQ(run.session->recentFiles(),
              QStringList({folder.path("b.mni"), folder.path("a.mni")}));
}

// A plain file named "settings" stops the settings folder from being made. The run starts with
// defaults and works. Saving fails with a message naming that path in native separators. The
// written map stays, and the blocking file keeps its text.
TEST(SettingsUnwritable, TheProgramEndsAndTheMapFileStaysWhenSettingsCanNotBeSaved) {
    SettingsFolder folder;
    // A plain file where the settings' folder should be: nothing can be written below it, even
    // by root.
    {
        QFile blocker(folder.path("settings"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
    }
    RememberingForm run(folder.settingsFile());
    EXPECT_EQ(run->text(Ctl::outputFolderBox), kDefaultFolder);
    useAndExit(run, folder);
    // save returns false and saveError holds the reason checked below.
    EXPECT_FALSE(run.session->save());
    EXPECT_EQ(run.session->saveError(),
              "the folder " + QDir::toNativeSeparators(folder.path("settings")).toStdString() +
                  " can not be made");
    EXPECT_TRUE(QFileInfo(folder.path("out/dm_jumpstation.mni")).isFile());
    EXPECT_EQ(testing::readFile(folder.text("settings")), "not a folder");
}

// A folder in the settings file's place makes save fail. problem tells what was found, and
// saveError wraps it. The folder is left a folder, and empty.
TEST(SettingsUnwritable, AFolderInTheFilesPlaceIsLeftAsItWas) {
    SettingsFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.settingsFile()));
    RememberingForm run(folder.settingsFile());
    run->click(Ctl::startFolderCheckBox);
    EXPECT_FALSE(run.session->save());
    EXPECT_EQ(run.session->problem(), "it is a folder, not a file");
    EXPECT_EQ(run.session->saveError(),
              "the file is left as it was found: it is a folder, not a file");
    EXPECT_TRUE(QFileInfo(folder.settingsFile()).isDir());
    EXPECT_TRUE(QDir(folder.settingsFile()).isEmpty());
}

// The garbage is written into an existing settings folder. A run that ticks the box and sets the
// output folder saves over it, and the next run reads both values back.
TEST(SettingsDamaged, ADamagedFileIsReplacedByACleanOne) {
    SettingsFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.path("settings")));
    {
        QFile file(folder.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x01\xff[\x80\xfe=\n[Start\n");
    }
    {
        RememberingForm run(folder.settingsFile());
        run->click(Ctl::startFolderCheckBox);
        run->type(Ctl::outputFolderBox, folder.text("out"));
        run->click(Ctl::exitButton);
    }
    RememberingForm next(folder.settingsFile());
    EXPECT_EQ(next->value(Ctl::startFolderCheckBox), 1);
    EXPECT_EQ(next->text(Ctl::outputFolderBox), folder.text("out"));
}

// The user's own file lies where the system keeps programs' own files, as the variable that names
// that folder says: XDG_CONFIG_HOME on Linux, APPDATA (Roaming AppData) on Windows, where it is
// spelt with backslashes. Saving makes its folder.
TEST(UserSettings, AreKeptWhereTheSystemKeepsProgramsOwnFiles) {
    // Points the config-folder variable at a temporary folder and sets the organisation and
    // application names, so userSettingsStore's path can be predicted: a .ini with native
    // separators on Windows, a .conf elsewhere. Saving must make the organisation subfolder. Only
    // EXPECT checks follow the folder check, so the restoring steps at the end always run.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
#ifdef _WIN32
    const char* const variable = "APPDATA";
    const QString expected =
        QDir::toNativeSeparators(folder.filePath(QStringLiteral("Kestrune/Plinthor.ini")));
#else
    const char* const variable = "XDG_CONFIG_HOME";
    const QString expected = folder.filePath(QStringLiteral("Kestrune/Plinthor.conf"));
#endif
    // Records whether the variable was set, because unset and set-to-empty differ; an unset one is
    // restored with qunsetenv.
    const bool variableWasSet = qEnvironmentVariableIsSet(variable);
    const QByteArray variableBefore = qgetenv(variable);
    const QString organisationBefore = QCoreApplication::organizationName();
    const QString applicationBefore = QCoreApplication::applicationName();
    qputenv(variable, QDir::toNativeSeparators(folder.path()).toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrune"));
    QCoreApplication::setApplicationName(QStringLiteral("Plinthor"));

    const SettingsStore store = userSettingsStore();
    EXPECT_EQ(store.iniPath, expected);
    SettingsSession session(store);
    session.setOpenDialogFolder(folder.path());
    EXPECT_TRUE(session.save()) << session.saveError();
    // A second session built from a fresh store reads back what the first one saved.
    EXPECT_EQ(SettingsSession(userSettingsStore()).openDialogFolder(), folder.path());

    QCoreApplication::setOrganizationName(organisationBefore);
    QCoreApplication::setApplicationName(applicationBefore);
    if (variableWasSet) {
        qputenv(variable, variableBefore);
    } else {
        qunsetenv(variable);
    }
}

TEST(SettingsAndReset, ResetFieldsSetsTheDefaultFolderAndLeavesTheBoxAlone) {
    // Runs with the box unticked and ticked. Reset Fields must bring back the default folder but
    // leave the box as it was. SCOPED_TRACE labels failures with the state.
    for (const int ticked : {0, 1}) {
        SCOPED_TRACE(ticked);
        testing::Form form;
        if (ticked == 1) {
            form->click(Ctl::startFolderCheckBox);
        }
        form->type(Ctl::outputFolderBox, "/srv/maps/");
        form->click(Ctl::resetFieldsButton);
        EXPECT_EQ(form->text(Ctl::outputFolderBox), kDefaultFolder);
        EXPECT_EQ(form->value(Ctl::startFolderCheckBox), ticked);
    }
}

// Counts what the form reports through FormServices::mapFileUsed.
struct HookedForm {
    // No settings session is involved. mapFileUsed appends each reported path, so used lists every
    // report in order. exitProgram is left unset.
    HookedForm() {
        FormServices services;
        services.messages = &messages;
        services.platform = testing::unixPlatform();
        services.mapFileUsed = [this](const std::string& path) { used.push_back(path); };
        form = std::make_unique<FormState>(std::move(services), formReactions());
    }
    testing::RecordedMessages messages;
    std::vector<std::string> used;
    std::unique_ptr<FormState> form;
};

TEST(MapFileUsed, OnlyAFileWrittenIsReported) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Trailing slash so that output plus a file name forms the expected path.
    const std::string output = folder.path().toStdString() + "/";
    struct Case {
        const char* name;
        std::string outputFolder;
        bool fillLongName;
        std::vector<std::string> used;
    };
    // Written reports the full path once. Emptying the long name makes the checks refuse, so
    // nothing is reported. A missing subfolder means no file is written, so nothing is reported
    // either.
    const Case cases[] = {
        {"Written", output, true, {output + "dm_jumpstation.mni"}},
        {"RefusedByTheChecks", output, false, {}},
        {"FolderMissing", output + "missing/", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookedForm hooked;
        testing::fillRequiredEntries(*hooked.form, c.outputFolder);
        if (!c.fillLongName) {
            // Clears the long name after fillRequiredEntries has filled it.
            hooked.form->type(Ctl::longNameBox, "");
        }
        hooked.form->click(Ctl::makeFileButton);
        EXPECT_EQ(hooked.used, c.used);
    }
}

TEST(MapFileUsed, WritingFromThePreviewIsReportedToo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HookedForm hooked;
    // The folder is passed without a trailing slash, yet the reported path joins it with a single
    // slash.
    testing::fillRequiredEntries(*hooked.form, folder.path().toStdString());
    hooked.form->click(Ctl::viewCodeButton);
    hooked.form->click(Ctl::previewWriteButton);
    EXPECT_EQ(hooked.used,
              std::vector<std::string>{folder.path().toStdString() + "/dm_jumpstation.mni"});
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

// Two windows open at once, ending one after the other: neither loses the files the other used,
// and each keeps the settings it changed.
TEST(SettingsTwoWindows, KeepWhatEachOfThemDid) {
    // Both forms read the file before either saves. The first notes a and sets the game folder;
    // the second notes b. Each exit merges its run into what is on disk. The second exit therefore
    // puts its own b ahead of the first's a and keeps the game folder, which the second run did
    // not change.
    SettingsFolder folder;
    RememberingForm first(folder.settingsFile());
    RememberingForm second(folder.settingsFile());
    first.session->noteMapFile(folder.text("a.mni"));
    first->type(Ctl::gameFolderBox, folder.text("game"));
    second.session->noteMapFile(folder.text("b.mni"));
    first->click(Ctl::exitButton);
    second->click(Ctl::exitButton);
    ASSERT_EQ(first.exits + second.exits, 2);

    RememberingForm third(folder.settingsFile());
    EXPECT_EQ(third.session->recentFiles(),
              QStringList({folder.path("b.mni"), folder.path("a.mni")}));
    EXPECT_EQ(third->text(Ctl::gameFolderBox), folder.text("game"))
        << "the second window wiped the game folder the first one set";
}

TEST(SettingsMerge, TakesWhatThisRunChangedAndOtherwiseWhatIsOnDisk) {
    // gameFolder is the same at start and now, so the disk's value wins. lastOpenFolder was
    // changed by this run, so "now" wins. The recent list puts the used a first, then the disk's
    // b, without repeating the disk's a.
    Settings atStart;
    atStart.gameFolder = QStringLiteral("/games/ef2/base");
    atStart.lastOpenFolder = QStringLiteral("/maps");
    Settings now = atStart;
    now.lastOpenFolder = QStringLiteral("/maps/new");
    Settings onDisk = atStart;
    onDisk.gameFolder = QStringLiteral("/other/base");
    onDisk.lastOpenFolder = QStringLiteral("/elsewhere");
    onDisk.recentFiles = {QStringLiteral("/maps/b.mni"), QStringLiteral("/maps/a.mni")};

    const Settings merged = mergedSettings(atStart, now, {QStringLiteral("/maps/a.mni")}, onDisk);
    EXPECT_EQ(merged.gameFolder, QStringLiteral("/other/base"));
    EXPECT_EQ(merged.lastOpenFolder, QStringLiteral("/maps/new"));
    EXPECT_EQ(merged.recentFiles,
              QStringList({QStringLiteral("/maps/a.mni"), QStringLiteral("/maps/b.mni")}));
}

// A drive that is not plugged in, a share that is away: its folders and files are not offered,
// but they are remembered for the day they are back.
TEST(SettingsAbsentFolders, AreRememberedAsTheyWere) {
    // Renaming the drive folder away and back simulates unplugging it. The away run offers neither
    // path and still exits, which saves. The back run offers both, so that save kept them.
    SettingsFolder folder;
    // mkpath makes drive and base together.
    QDir(folder.path("drive")).mkpath(QStringLiteral("base"));
    {
        QFile map(folder.path("drive/dm_away.mni"));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    }
    {
        RememberingForm first(folder.settingsFile());
        first.session->noteMapFile(folder.text("drive/dm_away.mni"));
        first->type(Ctl::gameFolderBox, folder.text("drive/base"));
        first->click(Ctl::exitButton);
    }
    const QString drive = folder.path("drive");
    ASSERT_TRUE(QDir().rename(drive, folder.path("unplugged")));
    {
        RememberingForm away(folder.settingsFile());
        EXPECT_TRUE(away.session->recentFiles().isEmpty());
        EXPECT_EQ(away->text(Ctl::gameFolderBox), "");
        away->click(Ctl::exitButton);
    }
    ASSERT_TRUE(QDir().rename(folder.path("unplugged"), drive));
    RememberingForm back(folder.settingsFile());
    EXPECT_EQ(back.session->recentFiles(), QStringList{folder.path("drive/dm_away.mni")});
    EXPECT_EQ(back->text(Ctl::gameFolderBox), folder.text("drive/base"));
}

// The system's temporary folder plays no part: settings are read and saved with it unusable.
TEST(SettingsScratch, NeedsNoTemporaryFolder) {
#ifdef _WIN32
    const char* const variable = "TMP";
#else
    const char* const variable = "TMPDIR";
#endif
    // Points the temporary-folder variable at a folder that is never made. The variable is
    // restored before the final check, and nothing between uses ASSERT, so the restore always
    // runs.
    SettingsFolder folder;
    const QByteArray before = qgetenv(variable);
    const bool wasSet = qEnvironmentVariableIsSet(variable);
    qputenv(variable, folder.fill("{root}/no such folder"));
    {
        RememberingForm first(folder.settingsFile());
        first.session->noteMapFile(folder.text("a.mni"));
        first->click(Ctl::exitButton);
        // An empty saveError after Exit shows the save succeeded without a temporary folder.
        EXPECT_TRUE(first.session->saveError().empty()) << first.session->saveError();
    }
    RememberingForm second(folder.settingsFile());
    EXPECT_EQ(second.session->recentFiles(), QStringList{folder.path("a.mni")});
    if (wasSet) {
        qputenv(variable, before);
    } else {
        qunsetenv(variable);
    }
    // Hidden is included so that dot-named scratch folders or lock files would be listed.
    EXPECT_EQ(QDir(folder.path("settings"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plinthor.ini")})
        << "a scratch file or lock was left beside the settings";
}

TEST(SettingsLocation, ARelativeXdgConfigHomeIsIgnored) {
    // An absolute value is used as given. Each relative value, and the empty one, gives home plus
    // "/.config" instead.
    EXPECT_EQ(xdgConfigHome(QStringLiteral("/home/mapper/conf"), QStringLiteral("/home/mapper")),
              QStringLiteral("/home/mapper/conf"));
    for (const char* relative : {"conf", "./conf", "../conf", ""}) {
        EXPECT_EQ(xdgConfigHome(QString::fromLatin1(relative), QStringLiteral("/home/mapper")),
                  QStringLiteral("/home/mapper/.config"))
            << relative;
    }
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

// A scratch folder left beside the settings by a run that was killed is removed by a later one,
// once it is old enough that no run can still be using it.
TEST(SettingsScratch, OneLeftByAKilledRunIsRemovedLater) {
    // Two dot-named folders sit beside the settings, and only one is aged by an hour. Merely
    // constructing a session removes the aged one and keeps the new one.
    SettingsFolder folder;
    const QString settingsFolder = folder.path("settings");
    ASSERT_TRUE(QDir().mkpath(settingsFolder + QStringLiteral("/.plinthor-settings-old123")));
    ASSERT_TRUE(QDir().mkpath(settingsFolder + QStringLiteral("/.plinthor-settings-new456")));
    const std::filesystem::path old =
        (settingsFolder + QStringLiteral("/.plinthor-settings-old123")).toStdString();
    // The error_code overload reports a failure instead of throwing, so the test can skip.
    std::error_code aged;
    std::filesystem::last_write_time(
        old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1), aged);
    if (aged) {
        // Windows' C library sets the times of files only.
        GTEST_SKIP() << "a folder's time can not be set here: " << aged.message();
    }
    // Nothing is saved and no form is made; construction alone must do the clearing.
    const SettingsSession session(iniSettingsStore(folder.settingsFile()));
    const QStringList left =
        QDir(settingsFolder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral(".plinthor-settings-new456")});
}

}  // namespace
}  // namespace plinthor
