#include "app/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <optional>

#include "files/atomicwrite.h"
#include "files/filenamecase.h"
#include "files/regularfile.h"

namespace plinthor {

namespace {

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

void applySettings(const Settings& settings, FormState& form) {
    if (settings.startInOutputFolder) {
        form.setValue(Ctl::startFolderCheckBox, 1);
        if (!settings.startOutputFolder.isEmpty()) {
            form.setText(Ctl::outputFolderBox, settings.startOutputFolder.toStdString());
        }
    }
    if (!settings.gameFolder.isEmpty()) {
        form.setText(Ctl::gameFolderBox, settings.gameFolder.toStdString());
    }
    if (!settings.packFolder.isEmpty()) {
        form.setText(Ctl::packFolderBox, settings.packFolder.toStdString());
    }
}

void takeSettingsFrom(const FormState& form, Settings& settings) {
    settings.startInOutputFolder = form.value(Ctl::startFolderCheckBox) == 1;
    settings.startOutputFolder = settings.startInOutputFolder
                                     ? QString::fromStdString(form.text(Ctl::outputFolderBox))
                                     : QString();
    settings.gameFolder = QString::fromStdString(form.text(Ctl::gameFolderBox));
    settings.packFolder = QString::fromStdString(form.text(Ctl::packFolderBox));
}

QString xdgConfigHome(const QString& variable, const QString& home) {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules say:
    // it would put the settings wherever the program happened to be started.
    if (QDir::isAbsolutePath(variable)) {
        return QDir::cleanPath(variable);
    }
    return home + QStringLiteral("/.config");
}

SettingsStore userSettingsStore() {
    const QString name = QCoreApplication::organizationName() + QLatin1Char('/') +
                         QCoreApplication::applicationName();
#ifdef Q_OS_WIN
    // Where Windows programs keep their own files: the roaming application data folder, which
    // Windows names in APPDATA for every process (as QSettings' own INI files do). Else where Qt
    // finds it: AppDataLocation is that folder's <organisation>\<application>.
    const QString appData = qEnvironmentVariable("APPDATA");
    const QString path = QDir::isAbsolutePath(appData)
                             ? QDir::fromNativeSeparators(appData) + QLatin1Char('/') + name
                             : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty()) {
        return {};
    }
    return {QDir::toNativeSeparators(QDir::cleanPath(path) + QStringLiteral(".ini"))};
#else
    // Where QSettings keeps an application's own INI file here.
    return {xdgConfigHome(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath()) +
            QLatin1Char('/') + name + QStringLiteral(".conf")};
#endif
}

SettingsStore iniSettingsStore(const QString& path) {
    return {path};
}

SettingsSession::SettingsSession(SettingsStore store) : store_(std::move(store)) {
    if (store_.iniPath.isEmpty()) {
        return;
    }
    removeLeftOverScratch(folderOf(store_.iniPath));
    StoredSettings read = readSettingsFile(store_.iniPath);
    problem_ = std::move(read.problem);
    if (read.settings) {
        settings_ = usableSettings(*read.settings, isFile, isFolder);
    }
    atStart_ = settings_;
}

void SettingsSession::startForm(FormState& form) {
    applySettings(settings_, form);
    form_ = &form;
    // What the form shows now is what the user has not changed.
    takeSettingsFrom(form, atStart_);
}

void SettingsSession::noteMapFile(const std::string& path) {
    const QString full = absolutePath(path);
    settings_.recentFiles = withRecentFile(settings_.recentFiles, full);
    filesUsed_ = withRecentFile(filesUsed_, full);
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
    return store_.iniPath;
}

bool SettingsSession::save() {
    saveError_.clear();
    if (form_ != nullptr) {
        takeSettingsFrom(*form_, settings_);
    }
    if (!problem_.empty()) {
        saveError_ = "the file is left as it was found: " + problem_;
        return false;
    }
    if (store_.iniPath.isEmpty()) {
        saveError_ = "the system names no folder for them";
        return false;
    }
    const QString folder = folderOf(store_.iniPath);
    if (!QDir().mkpath(folder)) {
        saveError_ =
            "the folder " + QDir::toNativeSeparators(folder).toStdString() + " can not be made";
        return false;
    }
    // Another window of the program may save at the same time, or has saved since this one
    // started: what it wrote is read again under the lock, and only what this one changed goes
    // over it, so neither loses the other's recent files.
    QLockFile lock(store_.iniPath + QStringLiteral(".lock"));
    if (!lock.tryLock(5000)) {
        saveError_ =
            "another Plinthor holds " +
            QDir::toNativeSeparators(store_.iniPath + QStringLiteral(".lock")).toStdString();
        return false;
    }
    const StoredSettings onDisk = readSettingsFile(store_.iniPath);
    if (!onDisk.problem.empty()) {
        saveError_ = "the file is left as it is now: " + onDisk.problem;
        return false;
    }
    Settings merged =
        mergedSettings(atStart_, settings_, filesUsed_, onDisk.settings.value_or(atStart_));
    merged = rememberedSettings(merged, isFile, isFolder);
    const std::optional<QByteArray> text = settingsText(merged, folder, &saveError_);
    if (!text) {
        return false;
    }
    const WriteResult written = writeFileAtomically(
        store_.iniPath.toStdString(),
        std::string_view(text->constData(), static_cast<std::size_t>(text->size())));
    saveError_ = written.error;
    return written.ok;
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
        // A file not used at start was said so then, and is left alone on purpose.
        if (!session->save() && !session->leftAsFound()) {
            qWarning("The settings could not be saved to %s: %s", qPrintable(session->location()),
                     session->saveError().c_str());
        }
        if (exit) {
            exit();
        }
    };
}

}  // namespace plinthor
