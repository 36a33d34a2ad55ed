#include "app/settingsvalues.h"

#include <QFileInfo>
#include <QVariant>

#include <algorithm>
#include <optional>

#include "files/filenamecase.h"

namespace plinthor {

namespace {

// The keys of the store. Renaming one forgets what users have kept under it; their sections are
// the ones ownSections passes to the parser.
const QString kRecentFiles = QStringLiteral("RecentFiles");
const QString kRecentFilePath = QStringLiteral("path");
const QString kOpenDialogFolder = QStringLiteral("OpenDialog/folder");
const QString kStartInOutputFolder = QStringLiteral("Start/inOutputFolder");
const QString kStartOutputFolder = QStringLiteral("Start/outputFolder");
const QString kGameFolder = QStringLiteral("GameData/folder");

// A value of another kind than the one written (a list, a number, bytes of a damaged file) is no
// value at all.
std::optional<QString> storedText(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<bool> storedSwitch(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    // Text files keep switches as words.
    const std::optional<QString> word = storedText(store, key);
    if (word == QStringLiteral("true")) {
        return true;
    }
    if (word == QStringLiteral("false")) {
        return false;
    }
    return std::nullopt;
}

// The paths in their order, each once as the system tells names apart, at most kRecentFileLimit.
QStringList distinctRecentFiles(const QStringList& paths) {
    QStringList result;
    for (const QString& path : paths) {
        if (result.size() == kRecentFileLimit) {
            break;
        }
        if (!result.contains(path, kFileNameCase)) {
            result.append(path);
        }
    }
    return result;
}

}  // namespace

bool Settings::operator==(const Settings& other) const {
    return recentFiles == other.recentFiles && lastOpenFolder == other.lastOpenFolder &&
           startInOutputFolder == other.startInOutputFolder &&
           startOutputFolder == other.startOutputFolder && gameFolder == other.gameFolder;
}

// The folder a file lies in, absolute.
QString folderOf(const QString& filePath) {
    return QFileInfo(filePath).absolutePath();
}

QStringList withRecentFile(const QStringList& recent, const QString& path) {
    return distinctRecentFiles(QStringList{path} + recent);
}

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
    // The program never writes more entries than the list keeps; a damaged size must not make
    // reading take long.
    const int count = std::min(store.beginReadArray(kRecentFiles), kRecentFileLimit);
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        if (const std::optional<QString> path = storedText(store, kRecentFilePath)) {
            settings.recentFiles.append(*path);
        }
    }
    store.endArray();
    settings.lastOpenFolder = storedText(store, kOpenDialogFolder).value_or(QString());
    settings.startInOutputFolder = storedSwitch(store, kStartInOutputFolder).value_or(false);
    if (settings.startInOutputFolder) {
        settings.startOutputFolder = storedText(store, kStartOutputFolder).value_or(QString());
    }
    settings.gameFolder = storedText(store, kGameFolder).value_or(QString());
    return settings;
}

Settings mergedSettings(const Settings& atStart, const Settings& now,
                        const QStringList& filesUsedNow, const Settings& onDisk) {
    Settings merged;
    merged.recentFiles = distinctRecentFiles(filesUsedNow + onDisk.recentFiles);
    auto taken = [](const auto& start, const auto& mine, const auto& theirs) {
        return mine != start ? mine : theirs;
    };
    merged.lastOpenFolder =
        taken(atStart.lastOpenFolder, now.lastOpenFolder, onDisk.lastOpenFolder);
    merged.startInOutputFolder =
        taken(atStart.startInOutputFolder, now.startInOutputFolder, onDisk.startInOutputFolder);
    merged.startOutputFolder =
        taken(atStart.startOutputFolder, now.startOutputFolder, onDisk.startOutputFolder);
    merged.gameFolder = taken(atStart.gameFolder, now.gameFolder, onDisk.gameFolder);
    if (!merged.startInOutputFolder) {
        merged.startOutputFolder.clear();
    }
    return merged;
}

QStringList rememberedRecentFiles(const QStringList& recent, const PathTest& isFile,
                                  const PathTest& isFolder) {
    QStringList kept;
    for (const QString& path : recent) {
        if (isFile(path) || !isFolder(folderOf(path))) {
            kept.append(path);
        }
    }
    return kept;
}

Settings usableSettings(Settings stored, const PathTest& isFile, const PathTest& isFolder) {
    auto keepFolder = [&](QString& folder) {
        if (!folder.isEmpty() && !isFolder(folder)) {
            folder.clear();
        }
    };
    stored.recentFiles = presentRecentFiles(stored.recentFiles, isFile);
    keepFolder(stored.lastOpenFolder);
    keepFolder(stored.startOutputFolder);
    keepFolder(stored.gameFolder);
    return stored;
}

bool writeSettings(QSettings& store, const Settings& settings) {
    // A damaged file (FormatError) is replaced by a clean one. QSettings keeps only the first
    // error it met, so a failed replacement of a damaged file goes unnoticed.
    const QSettings::Status beforeWriting = store.status();
    if (beforeWriting == QSettings::FormatError) {
        store.clear();
    }
    store.remove(kRecentFiles);
    const int count = std::min(static_cast<int>(settings.recentFiles.size()), kRecentFileLimit);
    store.beginWriteArray(kRecentFiles, count);
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        store.setValue(kRecentFilePath, settings.recentFiles.at(i));
    }
    store.endArray();
    store.setValue(kOpenDialogFolder, settings.lastOpenFolder);
    store.setValue(kStartInOutputFolder, settings.startInOutputFolder);
    if (settings.startInOutputFolder) {
        store.setValue(kStartOutputFolder, settings.startOutputFolder);
    } else {
        store.remove(kStartOutputFolder);
    }
    store.setValue(kGameFolder, settings.gameFolder);
    store.sync();
    return store.status() == QSettings::NoError ||
           (beforeWriting == QSettings::FormatError && store.status() == beforeWriting);
}

}  // namespace plinthor
