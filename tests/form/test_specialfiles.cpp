// Every place that opens or writes a path, over every kind of thing the path can name: only a
// regular file, or a link to one, is read or written; anything else is refused at once, with a
// message naming the path and what it is, and the form and every file and node stay as they were.
// A test that blocked would be stopped by its time limit.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "app/settings.h"
#include "files/regularfile.h"
#include "form/formmapping.h"
#include "form/loadfile.h"
#include "formrules.h"
#include "formtest.h"
#include "specialpaths.h"

namespace plinthor {
namespace {

using testing::Form;
using testing::kPathCases;
using testing::PathCase;

std::string dataFile(const char* name) {
    return std::string(PLINTHOR_TEST_DATA) + "/" + name;
}

QByteArray bytesOf(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isLink(const std::string& path) {
#ifdef _WIN32
    static_cast<void>(path);
    return false;
#else
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
#endif
}

std::string caseName(const ::testing::TestParamInfo<PathCase>& caseInfo) {
    return caseInfo.param.name;
}

// A temporary folder holding the case's path under the name given.
struct CaseFolder {
    explicit CaseFolder(const PathCase& c, const std::string& name, const QByteArray& contents)
        : path(folder.path().toStdString() + "/" + name) {
        skipReason = testing::makePath(c.kind, path, contents);
        before = testing::folderSnapshot(folder.path().toStdString());
    }
    std::map<std::string, std::string> now() const {
        return testing::folderSnapshot(folder.path().toStdString());
    }

    QTemporaryDir folder;
    std::string path;
    std::string skipReason;
    std::map<std::string, std::string> before;
};

class OpeningAMapFile : public ::testing::TestWithParam<PathCase> {};

TEST_P(OpeningAMapFile, ReadsOnlyAFileAndRefusesAnythingElseUnchanged) {
    const PathCase& c = GetParam();
    const CaseFolder at(c, "dm_other.mni", bytesOf(dataFile("dm_jumpstation.mni")));
    if (!at.skipReason.empty()) {
        GTEST_SKIP() << at.skipReason;
    }
    Form form;
    const std::vector<Control> before = testing::controlsOf(*form);

    EXPECT_EQ(openMapFile(*form, at.path), UserAction::Done);

    if (std::string(c.readRefusal).empty()) {
        EXPECT_EQ(form->text(Ctl::mapNameBox), "dm_jumpstation");
        EXPECT_TRUE(form.messages.messages.empty());
    } else {
        ASSERT_EQ(form.messages.messages.size(), 1u);
        const std::string& text = form.messages.messages.front().text;
        EXPECT_EQ(text, "The file " + at.path + " can not be read: " + c.readRefusal +
                            "\r\nThe form has not been changed.");
        EXPECT_EQ(testing::controlDifferences(before, testing::controlsOf(*form)),
                  std::vector<std::string>());
    }
    EXPECT_EQ(at.now(), at.before);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPath, OpeningAMapFile, ::testing::ValuesIn(kPathCases),
                         caseName);

class WritingAMapFile : public ::testing::TestWithParam<PathCase> {};

TEST_P(WritingAMapFile, WritesOnlyAFileOrThroughALinkToOneAndRefusesAnythingElseUnchanged) {
    const PathCase& c = GetParam();
    const QByteArray old = "old contents\n";
    const CaseFolder at(c, "dm_jumpstation.mni", old);
    if (!at.skipReason.empty()) {
        GTEST_SKIP() << at.skipReason;
    }
    Form form;
    testing::fillRequiredEntries(*form, at.folder.path().toStdString() + "/");
    ASSERT_EQ(outputPathOf(*form), at.path);
    const std::vector<Control> before = testing::controlsOf(*form);

    form->click(Ctl::makeFileButton);

    ASSERT_EQ(form.messages.messages.size(), 1u);
    const testing::Message& shown = form.messages.messages.front();
    if (std::string(c.writeRefusal).empty()) {
        EXPECT_EQ(shown.title, "File Created!") << shown.text;
        const QByteArray written = bytesOf(at.path);
        EXPECT_NE(written, old);
        EXPECT_TRUE(written.startsWith("// dm_jumpstation.mni")) << written.constData();
        if (c.kind == testing::PathKind::LinkToFile) {
            EXPECT_TRUE(isLink(at.path)) << "the link is kept, its target written";
            EXPECT_EQ(bytesOf(at.path + ".target"), written);
        }
    } else {
        // Refused at once: replacing it is never asked about.
        EXPECT_TRUE(form.messages.questions.empty()) << form.messages.questions.front().text;
        EXPECT_EQ(shown.title, "Error!");
        EXPECT_EQ(shown.text, "The File " + at.path + " could not be written: " + c.writeRefusal +
                                  "\r\nFile Creation Aborted!");
        EXPECT_EQ(testing::controlDifferences(before, testing::controlsOf(*form)),
                  std::vector<std::string>());
        EXPECT_EQ(at.now(), at.before);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPath, WritingAMapFile, ::testing::ValuesIn(kPathCases),
                         caseName);

class SettingsAtPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsAtPath, UsesAndWritesOnlyAFileAndLeavesAnythingElseAsFound) {
    const PathCase& c = GetParam();
    QTemporaryDir games;
    const QByteArray contents = "[GameData]\nfolder=" + games.path().toUtf8() + "\n";
    const CaseFolder at(c, "plinthor.ini", contents);
    if (!at.skipReason.empty()) {
        GTEST_SKIP() << at.skipReason;
    }
    SettingsSession session(iniSettingsStore(QString::fromStdString(at.path)));
    const bool missing = c.kind == testing::PathKind::Missing;
    const bool usable = std::string(c.readRefusal).empty() || missing;

    if (usable) {
        EXPECT_EQ(session.problem(), "");
        EXPECT_EQ(session.settings().gameFolder, missing ? QString() : games.path());
    } else {
        EXPECT_EQ(session.problem(), c.readRefusal);
        EXPECT_EQ(session.settings(), Settings());
    }
    EXPECT_EQ(session.save(), usable) << session.saveError();
    if (usable) {
        EXPECT_EQ(session.saveError(), "");
        const QByteArray written = bytesOf(at.path);
        EXPECT_TRUE(written.contains("[GameData]")) << written.constData();
        if (c.kind == testing::PathKind::LinkToFile) {
            EXPECT_TRUE(isLink(at.path)) << "the link is kept, its target written";
        }
    } else {
        EXPECT_NE(session.saveError().find(c.readRefusal), std::string::npos)
            << session.saveError();
        EXPECT_EQ(at.now(), at.before);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPath, SettingsAtPath, ::testing::ValuesIn(kPathCases),
                         caseName);

#ifdef _WIN32
// A device's reserved name opens the device in every folder: the map file, the settings and the
// rule itself refuse it as a device.
TEST(ReservedDeviceName, IsNeitherReadNorWritten) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"NUL", "con", "COM1"}) {
        SCOPED_TRACE(name);
        const std::string path =
            QDir::toNativeSeparators(folder.filePath(QString::fromLatin1(name))).toStdString();
        const OpenedForReading opened = openRegularFileForReading(path);
        EXPECT_LT(opened.descriptor, 0);
        EXPECT_EQ(opened.error, "it is a device, not a file");
        EXPECT_EQ(refusalToWrite(path), "it is a device, not a file");
    }
}

// Reserved in any case and with any extension; a name that only begins like one is an ordinary
// file's.
TEST(ReservedDeviceName, IsKnownByTheWholeName) {
    struct Case {
        const char* name;
        const char* refusal;
    };
    const Case cases[] = {
        {"PRN", "it is a device, not a file"},
        {"aux.mni", "it is a device, not a file"},
        {"Lpt9.txt", "it is a device, not a file"},
        {"com5", "it is a device, not a file"},
        {"COM0", ""},
        {"LPT10", ""},
        {"CONSOLE", ""},
        {"NULL.mni", ""},
        {"xnul", ""},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        const std::string path =
            QDir::toNativeSeparators(folder.filePath(QString::fromLatin1(c.name))).toStdString();
        EXPECT_EQ(refusalToWrite(path), c.refusal) << c.name;
    }
}
#endif

}  // namespace
}  // namespace plinthor
