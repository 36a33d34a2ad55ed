// The settings as rows: every row read from a file where its key is absent, present or garbled,
// merged and kept while what it names is absent as its row says, and the text the settings are
// written as. The row tables go through every row there is, so a setting added is checked too.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/settingsfile.h"
#include "app/settingsvalues.h"

namespace plinthor {
namespace {

template <class Row>
using KindOf = typename std::decay_t<Row>::Kind;

// Every setting as key=value, for the messages of failed checks.
std::string describe(const Settings& settings) {
    std::ostringstream text;
    forEachSettingRow([&](const auto& row) {
        text << row.key << '=';
        if constexpr (std::is_same_v<KindOf<decltype(row)>, setting::Switch>) {
            text << (row.of(settings) ? "true" : "false");
        } else if constexpr (std::is_same_v<KindOf<decltype(row)>, setting::FileList>) {
            text << '[' << row.of(settings).join(QStringLiteral(", ")).toStdString() << ']';
        } else {
            text << '"' << row.of(settings).toStdString() << '"';
        }
        text << ' ';
    });
    return text.str();
}

// A value of each kind that differs from any default, as the file spells it after "key=", or
// as the lines of a FileList's section.
struct Sample {
    QByteArray spelt;
    Settings settings;  // defaults but for the sample's row
};

template <class Row>
Sample sampleOf(const Row& row) {
    Sample sample;
    using Kind = KindOf<Row>;
    if constexpr (std::is_same_v<Kind, setting::Switch>) {
        row.of(sample.settings) = !row.defaultValue;
        sample.spelt = row.defaultValue ? "false" : "true";
    } else if constexpr (std::is_same_v<Kind, setting::FileList>) {
        row.of(sample.settings) = {QStringLiteral("/maps/b.mni"), QStringLiteral("/maps/a.mni")};
        sample.spelt = "size=2\n1\\path=/maps/b.mni\n2\\path=/maps/a.mni\n";
    } else {
        row.of(sample.settings) = QStringLiteral("/games/ef2/a base");
        sample.spelt = "/games/ef2/a base";
    }
    return sample;
}

// Spellings of each kind that are no value of it: a list, bytes, a word that is no switch, a
// list's entries that are no text and a size that is no number.
template <class Row>
std::vector<QByteArray> garbledOf(const Row& /*row*/) {
    using Kind = KindOf<Row>;
    if constexpr (std::is_same_v<Kind, setting::Switch>) {
        return {"maybe", "1", "true, false", "@ByteArray(true)"};
    } else if constexpr (std::is_same_v<Kind, setting::FileList>) {
        return {"size=1\n1\\path=/maps/a.mni, /maps/b.mni\n", "size=many\n1\\path=/maps/a.mni\n",
                "size=1\n1\\path=@ByteArray(/maps/a.mni)\n"};
    } else {
        return {"/games/a, /games/b", "@ByteArray(/games/ef2/base)"};
    }
}

// The lines that put the spelt value under a key of a single value.
QByteArray linesOf(const char* key, const QByteArray& spelt) {
    const QString name = QString::fromLatin1(key);
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    return setting::SingleValue::section(name) + '\n' + name.mid(slash + 1).toUtf8() + '=' + spelt +
           '\n';
}

// The lines that put the spelt value under the row's key.
template <class Row>
QByteArray linesOf(const Row& row, const QByteArray& spelt) {
    if constexpr (std::is_same_v<KindOf<Row>, setting::FileList>) {
        return setting::FileList::section(QString::fromLatin1(row.key)) + '\n' + spelt;
    } else {
        return linesOf(row.key, spelt);
    }
}

// The key of the switch a row is kept under, if any.
template <class Row>
const char* switchKeyOf(const Row& kept) {
    const char* key = nullptr;
    forEachSettingRow([&](const auto& row) {
        if constexpr (std::is_same_v<KindOf<decltype(row)>, setting::Switch>) {
            if (kept.keptWhile != nullptr && row.field == kept.keptWhile) {
                key = row.key;
            }
        }
    });
    return key;
}

// The settings read from a file of these bytes; fails the test when the file is refused.
Settings readFrom(const QByteArray& bytes) {
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plinthor.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const StoredSettings stored = readSettingsFile(path);
    EXPECT_EQ(stored.problem, "");
    EXPECT_TRUE(stored.settings);
    return stored.settings.value_or(Settings());
}

// Each row read from a file where its key is absent, present, or present with a value of
// another kind; the other rows stay at their defaults all the while.
TEST(SettingRows, AreReadWhenPresentAndTheirDefaultWhenAbsentOrGarbled) {
    // Another program's keys beside the rows' own do not count.
    const QByteArray others = "[Other]\nfolder=/elsewhere\n";
    forEachSettingRow([&](const auto& row) {
        SCOPED_TRACE(row.key);
        // Kept under a switch: read only while the switch is on.
        const char* const switchKey = switchKeyOf(row);
        const QByteArray switchedOn = switchKey ? linesOf(switchKey, "true") : QByteArray();
        Settings defaults;
        if (switchKey) {
            defaults.*row.keptWhile = true;
        }

        EXPECT_TRUE(readFrom(others + switchedOn) == defaults)
            << "absent: " << describe(readFrom(others + switchedOn));

        Sample sample = sampleOf(row);
        if (switchKey) {
            sample.settings.*row.keptWhile = true;
        }
        const QByteArray present = others + switchedOn + linesOf(row, sample.spelt);
        EXPECT_TRUE(readFrom(present) == sample.settings)
            << "present: " << describe(readFrom(present));
        if (switchKey) {
            const QByteArray switchedOff = others + linesOf(row, sample.spelt);
            EXPECT_TRUE(readFrom(switchedOff) == Settings())
                << "its switch off: " << describe(readFrom(switchedOff));
        }

        for (const QByteArray& garbled : garbledOf(row)) {
            const QByteArray lines = others + switchedOn + linesOf(row, garbled);
            EXPECT_TRUE(readFrom(lines) == defaults)
                << "garbled as " << garbled.toStdString() << ": " << describe(readFrom(lines));
        }
    });
}

// Each row's value as a run saves it: this run's where it changed it, else the one on disk;
// the list of files, the files this run used on top of those on disk.
TEST(SettingRows, MergeAsTheirRowsSay) {
    forEachSettingRow([&](const auto& row) {
        SCOPED_TRACE(row.key);
        using Merge = typename std::decay_t<decltype(row)>::Merge;
        const Sample sample = sampleOf(row);
        Settings switchedOn;
        if (row.keptWhile != nullptr) {
            switchedOn.*row.keptWhile = true;
        }
        Settings changed = sample.settings;
        if (row.keptWhile != nullptr) {
            changed.*row.keptWhile = true;
        }
        if constexpr (std::is_same_v<Merge, setting::ChangedByThisRun>) {
            // Changed by this run: its own value goes over the disk's.
            Settings merged = mergedSettings(switchedOn, changed, {}, switchedOn);
            EXPECT_TRUE(row.of(merged) == row.of(changed)) << describe(merged);
            // Changed by another run since this one started: the disk's stays.
            merged = mergedSettings(switchedOn, switchedOn, {}, changed);
            EXPECT_TRUE(row.of(merged) == row.of(changed)) << describe(merged);
        } else {
            static_assert(std::is_same_v<Merge, setting::UsedByThisRunFirst>);
            const QStringList used = {QStringLiteral("/maps/c.mni"), QStringLiteral("/maps/a.mni")};
            const Settings merged = mergedSettings(switchedOn, switchedOn, used, changed);
            EXPECT_EQ(row.of(merged),
                      QStringList({QStringLiteral("/maps/c.mni"), QStringLiteral("/maps/a.mni"),
                                   QStringLiteral("/maps/b.mni")}));
        }
        if (row.keptWhile != nullptr) {
            // With its switch off as the run saves, it is dropped whoever changed it.
            Settings off = changed;
            off.*row.keptWhile = false;
            EXPECT_TRUE(mergedSettings(changed, off, {}, changed) == Settings());
        }
    });
}

// What a path names is absent as a run starts and as it ends: it is not offered, and kept or
// dropped from the file as its row says. Values that name nothing are never absent.
TEST(SettingRows, AreOfferedOnlyWhilePresentAndRememberedAsTheirRowsSay) {
    const PathTest nothingThere = [](const QString&) { return false; };
    forEachSettingRow([&](const auto& row) {
        SCOPED_TRACE(row.key);
        using Kind = KindOf<decltype(row)>;
        const Settings sample = sampleOf(row).settings;
        const bool namesAPath =
            std::is_same_v<Kind, setting::Folder> || std::is_same_v<Kind, setting::FileList>;
        const bool remembered = !namesAPath || row.whenAbsent == setting::WhenAbsent::remembered;
        const Settings offered = usableSettings(sample, nothingThere, nothingThere);
        EXPECT_TRUE(offered == (namesAPath ? Settings() : sample)) << describe(offered);
        const Settings kept = rememberedSettings(sample, nothingThere, nothingThere);
        EXPECT_TRUE(kept == (remembered ? sample : Settings())) << describe(kept);
    });
}

// Both answers a row can give of what is absent as a run ends, whichever the rows use now.
TEST(SettingKinds, RememberOrForgetWhatIsAbsent) {
    const QString there = folderOf(QStringLiteral("/maps/a.mni"));
    const QString file = there + QStringLiteral("/a.mni");
    const QString deleted = there + QStringLiteral("/deleted.mni");
    const QString away = QStringLiteral("/drive/b.mni");
    const PathTest isFile = [&](const QString& path) { return path == file; };
    const PathTest isFolder = [&](const QString& path) { return path == there; };
    using setting::WhenAbsent;
    for (const WhenAbsent whenAbsent : {WhenAbsent::remembered, WhenAbsent::forgotten}) {
        const bool remembered = whenAbsent == WhenAbsent::remembered;
        SCOPED_TRACE(remembered ? "remembered" : "forgotten");
        EXPECT_EQ(setting::Folder::remembered(there, whenAbsent, isFile, isFolder), there);
        EXPECT_EQ(setting::Folder::remembered(QStringLiteral("/drive/base"), whenAbsent, isFile,
                                              isFolder),
                  remembered ? QStringLiteral("/drive/base") : QString());
        // A file gone from a folder that is there was deleted, and is forgotten either way.
        EXPECT_EQ(
            setting::FileList::remembered({away, file, deleted}, whenAbsent, isFile, isFolder),
            remembered ? QStringList({away, file}) : QStringList{file});
    }
}

Settings everythingSet() {
    Settings settings;
    settings.recentFiles = {QStringLiteral("/maps/b.mni"), QStringLiteral("/maps/a, b.mni")};
    settings.lastOpenFolder = QStringLiteral("/maps");
    settings.startInOutputFolder = true;
    settings.startOutputFolder = QStringLiteral("/maps/out/");
    settings.gameFolder = QStringLiteral("/games/ef2/base");
    settings.packFolder = QStringLiteral("/maps/releases");
    return settings;
}

Settings boxUnticked(bool withItsFolder) {
    Settings settings = everythingSet();
    settings.startInOutputFolder = false;
    if (!withItsFolder) {
        settings.startOutputFolder.clear();
    }
    return settings;
}

struct TextCase {
    const char* name;
    Settings settings;
    const char* text;
    Settings readBack;
};

// The file a run writes holds the program's own keys, in QSettings' order, and nothing else;
// read again, it gives back the settings, but for a start folder kept under an unticked box.
TEST(SettingsText, IsTheProgramsOwnKeysAndNothingElse) {
    const TextCase cases[] = {
        {"Defaults", Settings(),
         "[GameData]\nfolder=\n\n"
         "[OpenDialog]\nfolder=\n\n"
         "[Pack]\nfolder=\n\n"
         "[RecentFiles]\nsize=0\n\n"
         "[Start]\ninOutputFolder=false\n",
         Settings()},
        {"EverythingSet", everythingSet(),
         "[GameData]\nfolder=/games/ef2/base\n\n"
         "[OpenDialog]\nfolder=/maps\n\n"
         "[Pack]\nfolder=/maps/releases\n\n"
         "[RecentFiles]\n1\\path=/maps/b.mni\n2\\path=\"/maps/a, b.mni\"\nsize=2\n\n"
         "[Start]\ninOutputFolder=true\noutputFolder=/maps/out/\n",
         everythingSet()},
        {"BoxUntickedDropsTheStartFolder", boxUnticked(true),
         "[GameData]\nfolder=/games/ef2/base\n\n"
         "[OpenDialog]\nfolder=/maps\n\n"
         "[Pack]\nfolder=/maps/releases\n\n"
         "[RecentFiles]\n1\\path=/maps/b.mni\n2\\path=\"/maps/a, b.mni\"\nsize=2\n\n"
         "[Start]\ninOutputFolder=false\n",
         boxUnticked(false)},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<QByteArray> text = settingsText(c.settings, folder.path(), &error);
        ASSERT_TRUE(text) << error;
        EXPECT_TRUE(readFrom(*text) == c.readBack) << describe(readFrom(*text));
        // QSettings ends lines as the system does.
        EXPECT_EQ(text->replace("\r\n", "\n").toStdString(), c.text);
    }
}

}  // namespace
}  // namespace plinthor
