// plinthor-script and settings: none without --settings, whatever the user's own hold; with it,
// the replay starts and ends as the program would.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <map>
#include <string>

#include "app/settings.h"
#include "consoletext.h"
#include "formtest.h"
#include "script/scriptdriver.h"
#include "specialpaths.h"

namespace plinthor {
namespace {

using testing::readFile;

// A home of its own for the program: HOME, XDG_CONFIG_HOME and Windows' APPDATA point into the
// test's folder.
class ScriptHome {
  public:
    ScriptHome() {
        EXPECT_TRUE(root_.isValid());
        for (const char* folder : {"home/.config", "config", "appdata", "out", "game"}) {
            EXPECT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(folder)));
        }
    }
    QString path(const char* name) const { return root_.filePath(QString::fromLatin1(name)); }
    std::string text(const char* name) const { return path(name).toStdString(); }

    void write(const char* name, const std::string& contents) const {
        const QString file = path(name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(contents.data(), static_cast<qint64>(contents.size()));
    }

    // Every file below the folder with its contents.
    std::map<QString, std::string> files() const {
        std::map<QString, std::string> found;
        QDirIterator it(root_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            found[file] = readFile(file.toStdString());
        }
        return found;
    }

    struct Run {
        int status;
        std::string out;
        std::string errors;
    };
    Run run(const QStringList& arguments, const std::string& script) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), path("home"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("APPDATA"), QDir::toNativeSeparators(path("appdata")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(PLINTHOR_SCRIPT_BIN, arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(script.data(), static_cast<qint64>(script.size()));
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), testing::consoleText(process.readAllStandardOutput()),
                testing::consoleText(process.readAllStandardError())};
    }

  private:
    QTemporaryDir root_;
};

// Settings that tick the box and name both folders of the test's home.
std::string rememberedSettings(const ScriptHome& home) {
    return "[Start]\ninOutputFolder=true\noutputFolder=" + home.text("out") +
           "\n[GameData]\nfolder=" + home.text("game") + "\n";
}

// The output folder of a start without settings, as `show` quotes it: the home folder the program
// was given, or on Windows the root of drive C.
std::string defaultFolderShown(const ScriptHome& home) {
#ifdef _WIN32
    static_cast<void>(home);
    return quoted(testing::windowsPlatform().defaultOutputFolder());
#else
    return quoted(home.text("home") + "/");
#endif
}

// A settings file's text with its line ends read as "\n": QSettings writes Windows' own there.
std::string iniText(const std::string& path) {
    std::string text = readFile(path);
#ifdef _WIN32
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
#endif
    return text;
}

const char* const kShowStart =
    "show chkstartfolder\n"
    "show txtfolderpath\n"
    "show txtgamefolder\n";

std::string makeFileIn(const std::string& folder) {
    return "type txtMapName dm_jumpstation\n"
           "type txtLongName Jump Station Alpha\n"
           "type txtfilename dm_jumpstation.tga\n"
           "type txtfolderpath " +
           folder +
           "\n"
           "click cmdmakefile\n";
}

TEST(ScriptSettings, WithoutTheOptionNoSettingsAreReadOrWritten) {
    ScriptHome home;
    // The user's own settings, wherever the program or Qt would look for them on either system,
    // ask for a start elsewhere.
    home.write("config/Kestrune/Plinthor.conf", rememberedSettings(home));
    home.write("home/.config/Kestrune/Plinthor.conf", rememberedSettings(home));
    home.write("appdata/Kestrune/Plinthor.ini", rememberedSettings(home));
    const auto before = home.files();

    const ScriptHome::Run run = home.run(
        {}, std::string(kShowStart) + "click chkstartfolder\ntype txtgamefolder " +
                home.text("game") + "\n" + makeFileIn(home.text("out")) + "click cmdexit\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out.substr(0, run.out.find("message")),
              "chkstartfolder = 0\ntxtfolderpath = " + defaultFolderShown(home) +
                  "\ntxtgamefolder = \"\"\n");
    auto after = home.files();
    // The map file is the only file the replay made; no settings file changed or appeared.
    EXPECT_EQ(after.erase(home.path("out/dm_jumpstation.mni")), 1U);
    EXPECT_EQ(after, before);
}

TEST(ScriptSettings, WithTheOptionTheReplayStartsAndEndsAsTheProgram) {
    ScriptHome home;
    home.write("s/plinthor.ini", rememberedSettings(home));
    const QString settingsFile = home.path("s/plinthor.ini");

    ScriptHome::Run run = home.run({QStringLiteral("--settings"), settingsFile},
                                   std::string(kShowStart) + makeFileIn(home.text("out")) +
                                       "type txtgamefolder\nclick cmdexit\nshow txtMapName\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out.substr(0, run.out.find("message")),
              "chkstartfolder = 1\n"
              "txtfolderpath = \"" +
                  home.text("out") +
                  "\"\n"
                  "txtgamefolder = \"" +
                  home.text("game") + "\"\n");
    EXPECT_EQ(run.errors, "");

    const SettingsSession saved(iniSettingsStore(settingsFile));
    EXPECT_TRUE(saved.settings().startInOutputFolder);
    EXPECT_EQ(saved.settings().startOutputFolder, home.path("out"));
    EXPECT_EQ(saved.settings().gameFolder, QString());
    EXPECT_EQ(saved.recentFiles(), QStringList{home.path("out/dm_jumpstation.mni")});

    // The end of the input ends the replay as Exit does.
    run = home.run({QStringLiteral("--settings"), settingsFile}, "click chkstartfolder\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    run = home.run({QStringLiteral("--settings"), settingsFile}, kShowStart);
    EXPECT_EQ(run.out, "chkstartfolder = 0\ntxtfolderpath = " + defaultFolderShown(home) +
                           "\ntxtgamefolder = \"\"\n");
}

TEST(ScriptSettings, AReplayStoppedByABadLineLeavesTheSettingsAsTheyWere) {
    ScriptHome home;
    home.write("s/plinthor.ini", rememberedSettings(home));
    const std::string before = readFile(home.text("s/plinthor.ini"));
    const ScriptHome::Run run =
        home.run({QStringLiteral("--settings"), home.path("s/plinthor.ini")},
                 "click chkstartfolder\nfrobnicate\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(readFile(home.text("s/plinthor.ini")), before);
}

TEST(ScriptSettings, SettingsThatCanNotBeWrittenCostNothingElse) {
    ScriptHome home;
    // A plain file where the settings' folder should be.
    home.write("s", "not a folder");
    const ScriptHome::Run run =
        home.run({QStringLiteral("--settings"), home.path("s/plinthor.ini")},
                 makeFileIn(home.text("out")) + "show chkstartfolder\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("File Created!"), std::string::npos) << run.out;
    EXPECT_NE(run.errors.find(
                  "can not write the settings to " + home.text("s/plinthor.ini") + ": the folder " +
                  QDir::toNativeSeparators(home.path("s")).toStdString() + " can not be made"),
              std::string::npos)
        << run.errors;
    EXPECT_TRUE(QFileInfo(home.path("out/dm_jumpstation.mni")).isFile());
    EXPECT_EQ(readFile(home.text("s")), "not a folder");
}

// A settings file the program can not use, whatever it holds or is: the replay starts from the
// defaults, says why once, and leaves the file or node as it was found.
struct UnusedSettingsCase {
    const char* name;
    testing::PathKind kind;  // what lies at the settings' path
    std::string contents;    // of a regular file; {out} and {game} stand for the home's folders
    const char* said;        // on standard error, once
};

void PrintTo(const UnusedSettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class UnusedSettings : public ::testing::TestWithParam<UnusedSettingsCase> {};

TEST_P(UnusedSettings, StartFromTheDefaultsSayWhyOnceAndLeaveTheFileAlone) {
    const UnusedSettingsCase& c = GetParam();
    ScriptHome home;
    std::string contents = c.contents;
    for (const auto& [word, folder] :
         {std::pair<std::string, std::string>{"{out}", home.text("out")},
          {"{game}", home.text("game")}}) {
        for (std::size_t at = contents.find(word); at != std::string::npos;
             at = contents.find(word)) {
            contents.replace(at, word.size(), folder);
        }
    }
    const std::string settings = home.text("s.ini");
    if (const std::string skip = testing::makePath(
            c.kind, settings, QByteArray(contents.data(), qsizetype(contents.size())));
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    const auto before = testing::folderSnapshot(home.text("."));
    const std::string script = std::string(kShowStart) +
                               "click chkstartfolder\ntype txtgamefolder " + home.text("game") +
                               "\n";

    const ScriptHome::Run run =
        home.run({QStringLiteral("--settings"), home.path("s.ini")}, script);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, home.run({}, script).out) << "the defaults";
    const std::string said = "plinthor-script: the settings in " + settings +
                             " are not used, nor written: " + c.said + "\n";
    EXPECT_EQ(run.errors, said);
    EXPECT_EQ(testing::folderSnapshot(home.text(".")), before);
}

const UnusedSettingsCase kUnusedSettings[] = {
    {"LargerThanOneMebibyte", testing::PathKind::RegularFile,
     "[GameData]\nfolder={game}\n" + std::string(1024 * 1024, ';'),
     "it is larger than 1 MiB (1048576 bytes)"},
    {"NamedPipe", testing::PathKind::NamedPipe, "", "it is a named pipe, not a file"},
    {"LinkToADevice", testing::PathKind::LinkToDevice, "", "it is a device, not a file"},
    {"Folder", testing::PathKind::Folder, "", "it is a folder, not a file"},
};

INSTANTIATE_TEST_SUITE_P(Settings, UnusedSettings, ::testing::ValuesIn(kUnusedSettings),
                         [](const ::testing::TestParamInfo<UnusedSettingsCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// A damaged file, or one holding keys of others, is used for what it holds of the program's own
// and written back holding only those; a successful write says nothing.
TEST(ScriptSettings, OnlyTheProgramsOwnKeysAreWrittenBackAndSuccessSaysNothing) {
    struct Case {
        const char* name;
        std::string contents;
        bool startBox;
    };
    for (const Case& c :
         {Case{"damaged", std::string("\x01\xff[\x80\xfe=\n[Start\n\x7f\x00junk", 20), false},
          Case{"others' keys", "[Other]\nkey=value\n[Start]\ninOutputFolder=true\n", true}}) {
        ScriptHome home;
        home.write("s.ini", c.contents);
        const ScriptHome::Run run =
            home.run({QStringLiteral("--settings"), home.path("s.ini")},
                     "show chkstartfolder\ntype txtgamefolder " + home.text("game") + "\n");
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.out, std::string("chkstartfolder = ") + (c.startBox ? "1" : "0") + "\n")
            << c.name;
        EXPECT_EQ(run.errors, "") << c.name;
        const std::string written = iniText(home.text("s.ini"));
        EXPECT_NE(written.find("[GameData]\nfolder=" + home.text("game") + "\n"), std::string::npos)
            << c.name << ": " << written;
        EXPECT_NE(written.find(std::string("inOutputFolder=") + (c.startBox ? "true" : "false")),
                  std::string::npos)
            << c.name << ": " << written;
        for (const char* foreign : {"junk", "Other", "key=value"}) {
            EXPECT_EQ(written.find(foreign), std::string::npos) << c.name << ": " << written;
        }
    }
}

}  // namespace
}  // namespace plinthor
