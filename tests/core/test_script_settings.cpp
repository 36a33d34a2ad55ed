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
#include "formtest.h"

namespace plinthor {
namespace {

using testing::readFile;

// A home of its own for the program: HOME and XDG_CONFIG_HOME point into the test's folder.
class ScriptHome {
  public:
    ScriptHome() {
        EXPECT_TRUE(root_.isValid());
        for (const char* folder : {"home/.config", "config", "out", "game"}) {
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
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(PLINTHOR_SCRIPT_BIN, arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(script.data(), static_cast<qint64>(script.size()));
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

  private:
    QTemporaryDir root_;
};

// Settings that tick the box and name both folders of the test's home.
std::string rememberedSettings(const ScriptHome& home) {
    return "[Start]\ninOutputFolder=true\noutputFolder=" + home.text("out") +
           "\n[GameData]\nfolder=" + home.text("game") + "\n";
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
    // The user's own settings, wherever Qt would look for them, ask for a start elsewhere.
    home.write("config/Kestrune/Plinthor.conf", rememberedSettings(home));
    home.write("home/.config/Kestrune/Plinthor.conf", rememberedSettings(home));
    const auto before = home.files();

    const ScriptHome::Run run = home.run(
        {}, std::string(kShowStart) + "click chkstartfolder\ntype txtgamefolder " +
                home.text("game") + "\n" + makeFileIn(home.text("out")) + "click cmdexit\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out.substr(0, run.out.find("message")),
              "chkstartfolder = 0\n"
              "txtfolderpath = \"" +
                  home.text("home") +
                  "/\"\n"
                  "txtgamefolder = \"\"\n");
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
    EXPECT_EQ(run.out, "chkstartfolder = 0\ntxtfolderpath = \"" + home.text("home") +
                           "/\"\ntxtgamefolder = \"\"\n");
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
    EXPECT_NE(run.errors.find("can not write the settings to " + home.text("s/plinthor.ini")),
              std::string::npos)
        << run.errors;
    EXPECT_TRUE(QFileInfo(home.path("out/dm_jumpstation.mni")).isFile());
    EXPECT_EQ(readFile(home.text("s")), "not a folder");
}

}  // namespace
}  // namespace plinthor
