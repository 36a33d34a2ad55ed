/*
 * Gives every settings row the same generic handling: forEachSettingRow visits each row, the row's
 * Kind reads, writes, checks and names the INI section of its value, and its Merge picks the value
 * that is saved. Values go through readStoredSettings when the file is read, usableSettings at
 * start, mergedSettings and then rememberedSettings before a save, and writeSettings into a
 * QSettings. After reading and merging, dropWhatIsSwitchedOff resets every value whose switch is
 * off. Recent-file lists are capped at kRecentFileLimit wherever they are built.
 */
#include "app/settingsvalues.h"

#include <QFileInfo>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "files/filenamecase.h"

namespace plinthor {

namespace {

// The key of each entry of a FileList.
const QString kFileListEntry = QStringLiteral("path");

// The paths in their order, each once as the system tells names apart, at most kRecentFileLimit.
QStringList distinctRecentFiles(const QStringList& paths) {
    // Duplicates keep their first place under kFileNameCase. With a case-insensitive
    // kFileNameCase, ["/m/a", "/m/A", "/m/b"] gives ["/m/a", "/m/b"].
    QStringList result;
    for (const QString& path : paths) {
        // Checked before each append, so the scan stops as soon as the list is full.
        if (result.size() == kRecentFileLimit) {
            break;
        }
        if (!result.contains(path, kFileNameCase)) {
            result.append(path);
        }
    }
    return result;
}

// decltype(row) is a const reference inside the generic lambdas; decay_t strips it so that ::Kind
// can be named.
template <class Row>
using KindOf = typename std::decay_t<Row>::Kind;

QString keyOf(const char* key) {
    return QString::fromLatin1(key);
}

// Settings kept under a switch that is off are their default.
void dropWhatIsSwitchedOff(Settings& settings) {
    // row.kept decides per row, so a value under a switch that is off can never reach a comparison
    // or a file.
    forEachSettingRow([&](const auto& row) {
        if (!row.kept(settings)) {
            row.of(settings) = row.defaultValue;
        }
    });
}

}  // namespace

namespace setting {

QByteArray SingleValue::section(const QString& key) {
    // A key without a slash lives in QSettings' [General] section; "Paths/game" gives "[Paths]".
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    return '[' + (slash < 0 ? QByteArray("General") : key.left(slash).toUtf8()) + ']';
}

std::optional<bool> Switch::read(QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    // INI text gives strings, not bools, so the words are checked as well. Anything else, such as
    // "1", reads as absent, and the row's default is used.
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    // Text files keep switches as words.
    const std::optional<QString> word = Text::read(store, key);
    if (word == QStringLiteral("true")) {
        return true;
    }
    if (word == QStringLiteral("false")) {
        return false;
    }
    return std::nullopt;
}

void Switch::write(QSettings& store, const QString& key, bool value) {
    store.setValue(key, value);
}

std::optional<QString> Text::read(QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    // A value of any other type, such as a list, counts as absent.
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

void Text::write(QSettings& store, const QString& key, const QString& value) {
    store.setValue(key, value);
}

// At start, a folder that no longer exists becomes empty; an empty folder stays empty.
QString Folder::usable(QString folder, const PathTest& /*isFile*/, const PathTest& isFolder) {
    if (!folder.isEmpty() && !isFolder(folder)) {
        folder.clear();
    }
    return folder;
}

QString Folder::remembered(QString folder, WhenAbsent whenAbsent, const PathTest& isFile,
                           const PathTest& isFolder) {
    // With WhenAbsent::remembered, the folder is saved even if it is missing now.
    return whenAbsent == WhenAbsent::remembered ? folder : usable(folder, isFile, isFolder);
}

std::optional<QStringList> FileList::read(QSettings& store, const QString& key) {
    QStringList files;
    // The program never writes more entries than the list keeps; a damaged size must not make
    // reading take long.
    const int count = std::min(store.beginReadArray(key), kRecentFileLimit);
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        if (const std::optional<QString> path = Text::read(store, kFileListEntry)) {
            files.append(*path);
        }
    }
    store.endArray();
    return files;
}

void FileList::write(QSettings& store, const QString& key, const QStringList& files) {
    // Removing the old array first stops stale entries from lingering: 8 entries stored and 3
    // written would otherwise leave entries 4 to 8 in the file.
    store.remove(key);
    const int count = std::min(static_cast<int>(files.size()), kRecentFileLimit);
    store.beginWriteArray(key, count);
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        store.setValue(kFileListEntry, files.at(i));
    }
    store.endArray();
}

// The array's keys all start with key/, which the INI format stores in a section of that name, so
// ownSections has to keep that section.
QByteArray FileList::section(const QString& key) {
    return '[' + key.toUtf8() + ']';
}

QStringList FileList::usable(const QStringList& files, const PathTest& isFile,
                             const PathTest& /*isFolder*/) {
    return presentRecentFiles(files, isFile);
}

QStringList FileList::remembered(const QStringList& files, WhenAbsent whenAbsent,
                                 const PathTest& isFile, const PathTest& isFolder) {
    // rememberedRecentFiles keeps entries whose folder is missing as well.
    if (whenAbsent == WhenAbsent::remembered) {
        return rememberedRecentFiles(files, isFile, isFolder);
    }
    // Otherwise, only files that exist now are saved.
    QStringList present;
    std::copy_if(files.begin(), files.end(), std::back_inserter(present), isFile);
    return present;
}

QStringList UsedByThisRunFirst::merged(const QStringList& /*atStart*/, const QStringList& /*now*/,
                                       const QStringList& onDisk, const QStringList& filesUsedNow) {
    // This run's files go first, then what is on disk now: used [b] and on disk [a, b] give [b,
    // a]. The start and current values are not consulted.
    return distinctRecentFiles(filesUsedNow + onDisk);
}

}  // namespace setting

bool Settings::operator==(const Settings& other) const {
    bool equal = true;
    // Once a row differs, the && stops comparing the remaining rows.
    forEachSettingRow([&](const auto& row) { equal = equal && row.of(*this) == row.of(other); });
    return equal;
}

QList<QByteArray> settingSections() {
    QList<QByteArray> sections;
    // Each distinct section appears once, in row order, for the filter that ownSections applies
    // when reading.
    forEachSettingRow([&](const auto& row) {
        const QByteArray section = KindOf<decltype(row)>::section(keyOf(row.key));
        if (!sections.contains(section)) {
            sections.append(section);
        }
    });
    return sections;
}

// The folder a file lies in, absolute.
QString folderOf(const QString& filePath) {
    return QFileInfo(filePath).absolutePath();
}

QStringList withRecentFile(const QStringList& recent, const QString& path) {
    return distinctRecentFiles(QStringList{path} + recent);
}

// Unlike distinctRecentFiles, duplicates are compared exactly, and missing files take no slot, so
// the cap counts only the files kept.
QStringList presentRecentFiles(const QStringList& recent, const PathTest& isFile) {
    QStringList result;
    for (const QString& path : recent) {
        if (result.size() == kRecentFileLimit) {
            break;
        }
        if (!result.contains(path) && isFile(path)) {
            result.append(path);
        }
    }
    return result;
}

Settings readStoredSettings(QSettings& store) {
    Settings settings;
    // A file that could not be read, or not as settings, counts as no file.
    if (store.status() != QSettings::NoError) {
        return settings;
    }
    forEachSettingRow([&](const auto& row) {
        row.of(settings) =
            KindOf<decltype(row)>::read(store, keyOf(row.key)).value_or(row.defaultValue);
    });
    dropWhatIsSwitchedOff(settings);
    return settings;
}

Settings mergedSettings(const Settings& atStart, const Settings& now,
                        const QStringList& filesUsedNow, const Settings& onDisk) {
    Settings merged;
    forEachSettingRow([&](const auto& row) {
        using Merge = typename std::decay_t<decltype(row)>::Merge;
        // Each row's Merge policy chooses among the value at start, the current value and the
        // value on disk.
        row.of(merged) = Merge::merged(row.of(atStart), row.of(now), row.of(onDisk), filesUsedNow);
    });
    dropWhatIsSwitchedOff(merged);
    return merged;
}

QStringList rememberedRecentFiles(const QStringList& recent, const PathTest& isFile,
                                  const PathTest& isFolder) {
    QStringList kept;
    for (const QString& path : recent) {
        // Only a file whose folder exists while the file does not is dropped. "/x/y" is kept when
        // "/x" is missing.
        if (isFile(path) || !isFolder(folderOf(path))) {
            kept.append(path);
        }
    }
    return kept;
}

Settings rememberedSettings(Settings merged, const PathTest& isFile, const PathTest& isFolder) {
    forEachSettingRow([&](const auto& row) {
        row.of(merged) =
            KindOf<decltype(row)>::remembered(row.of(merged), row.whenAbsent, isFile, isFolder);
    });
    return merged;
}

Settings usableSettings(Settings stored, const PathTest& isFile, const PathTest& isFolder) {
    forEachSettingRow([&](const auto& row) {
        row.of(stored) = KindOf<decltype(row)>::usable(row.of(stored), isFile, isFolder);
    });
    return stored;
}

bool writeSettings(QSettings& store, const Settings& settings) {
    // A damaged file (FormatError) is replaced by a clean one. QSettings keeps only the first
    // error it met, so a failed replacement of a damaged file goes unnoticed.
    const QSettings::Status beforeWriting = store.status();
    // Clearing a damaged store means none of its unreadable content is written again.
    if (beforeWriting == QSettings::FormatError) {
        store.clear();
    }
    forEachSettingRow([&](const auto& row) {
        if (row.kept(settings)) {
            KindOf<decltype(row)>::write(store, keyOf(row.key), row.of(settings));
        } else {
            // A switched-off key is removed, so an older value does not remain in the file.
            store.remove(keyOf(row.key));
        }
    });
    store.sync();
    // FormatError both before and after the sync counts as written; NoError before and AccessError
    // after does not.
    return store.status() == QSettings::NoError ||
           (beforeWriting == QSettings::FormatError && store.status() == beforeWriting);
}

}  // namespace plinthor
