#include "app/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <QtGlobal>

#include <algorithm>
#include <optional>

namespace plinthor {

namespace {

// The keys of the store. Renaming one forgets what users have kept under it.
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

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString absolutePath(const std::string& path) {
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
}

}  // namespace

bool Settings::operator==(const Settings& other) const {
    return recentFiles == other.recentFiles && lastOpenFolder == other.lastOpenFolder &&
           startInOutputFolder == other.startInOutputFolder &&
           startOutputFolder == other.startOutputFolder && gameFolder == other.gameFolder;
}

QStringList withRecentFile(const QStringList& recent, const QString& path) {
    QStringList result{path};
    for (const QString& other : recent) {
        if (result.size() == kRecentFileLimit) {
            break;
        }
        if (!result.contains(other)) {
            result.append(other);
        }
    }
    return result;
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

void applySettings(const Settings& settings, FormState& form) {
    if (settings.startInOutputFolder) {
        form.setValue(Ctl::chkstartfolder, 1);
        if (!settings.startOutputFolder.isEmpty()) {
            form.setText(Ctl::txtfolderpath, settings.startOutputFolder.toStdString());
        }
    }
    if (!settings.gameFolder.isEmpty()) {
        form.setText(Ctl::txtgamefolder, settings.gameFolder.toStdString());
    }
}

void takeSettingsFrom(const FormState& form, Settings& settings) {
    settings.startInOutputFolder = form.value(Ctl::chkstartfolder) == 1;
    settings.startOutputFolder = settings.startInOutputFolder
                                     ? QString::fromStdString(form.text(Ctl::txtfolderpath))
                                     : QString();
    settings.gameFolder = QString::fromStdString(form.text(Ctl::txtgamefolder));
}

SettingsStore userSettingsStore() {
    return [] {
        return std::make_unique<QSettings>(QCoreApplication::organizationName(),
                                           QCoreApplication::applicationName());
    };
}

SettingsStore iniSettingsStore(const QString& path) {
    return [path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
}

SettingsSession::SettingsSession(SettingsStore store) : store_(std::move(store)) {
    const std::unique_ptr<QSettings> opened = store_();
    settings_ = usableSettings(readStoredSettings(*opened), isFile, isFolder);
}

void SettingsSession::startForm(FormState& form) {
    applySettings(settings_, form);
    form_ = &form;
}

void SettingsSession::noteMapFile(const std::string& path) {
    settings_.recentFiles = withRecentFile(settings_.recentFiles, absolutePath(path));
}

QStringList SettingsSession::recentFiles() const {
    return presentRecentFiles(settings_.recentFiles, isFile);
}

QString SettingsSession::openDialogFolder() const {
    return isFolder(settings_.lastOpenFolder) ? settings_.lastOpenFolder : QString();
}

void SettingsSession::setOpenDialogFolder(const QString& folder) {
    settings_.lastOpenFolder = folder;
}

QString SettingsSession::location() const {
    return store_()->fileName();
}

bool SettingsSession::save() {
    if (form_ != nullptr) {
        takeSettingsFrom(*form_, settings_);
    }
    settings_.recentFiles = recentFiles();
    const std::unique_ptr<QSettings> opened = store_();
    return writeSettings(*opened, settings_);
}

void rememberThrough(const std::shared_ptr<SettingsSession>& session, FormServices& services) {
    services.mapFileUsed = [session,
                            before = std::move(services.mapFileUsed)](const std::string& path) {
        if (before) {
            before(path);
        }
        session->noteMapFile(path);
    };
    services.exitProgram = [session, exit = std::move(services.exitProgram)] {
        // Nothing the user made depends on the settings: a store that can not be written only
        // means the next start will not remember this one, which is no reason to stop the exit.
        if (!session->save()) {
            qWarning("The settings could not be saved to %s", qPrintable(session->location()));
        }
        if (exit) {
            exit();
        }
    };
}

}  // namespace plinthor
