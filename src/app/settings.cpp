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

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString absolutePath(const std::string& path) {
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
}

// The bytes of the settings file, or why it is not used; neither when there is no file.
struct SettingsBytes {
    std::optional<QByteArray> bytes;
    std::string problem;
};

SettingsBytes readSettingsBytes(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return {};
    }
    QFile file(path);
    std::string refusal;
    if (!openForReading(file, &refusal)) {
        return {std::nullopt, std::move(refusal)};
    }
    const std::string tooLarge =
        "it is larger than 1 MiB (" + std::to_string(kMaxSettingsBytes) + " bytes)";
    // Told by its size first, so a huge file is not even read.
    if (file.size() > kMaxSettingsBytes) {
        return {std::nullopt, tooLarge};
    }
    QByteArray bytes = file.read(kMaxSettingsBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return {std::nullopt, file.errorString().toStdString()};
    }
    if (bytes.size() > kMaxSettingsBytes) {
        return {std::nullopt, tooLarge};
    }
    return {std::move(bytes), {}};
}

// The lines of the sections the program keeps its keys in, without comments: a file padded with
// others' sections or comments costs a scan, not a parse.
QByteArray ownSections(const QByteArray& bytes) {
    constexpr std::array<QByteArrayView, 4> own = {"[RecentFiles]", "[OpenDialog]", "[Start]",
                                                   "[GameData]"};
    QByteArray kept;
    bool inOwn = false;
    const QByteArrayView all(bytes);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0) {
            end = all.size();
        }
        const QByteArrayView line = all.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.startsWith('[')) {
            inOwn = std::find(own.begin(), own.end(), line) != own.end();
        }
        if (inOwn && !line.startsWith(';')) {
            kept += line;
            kept += '\n';
        }
    }
    return kept;
}

// The scratch folders' names; one left by a process that was killed is removed at a later start.
const QString kScratchPattern = QStringLiteral(".plinthor-settings-");

// QSettings reads and writes only files it is given by name: the program's own text goes through
// one of its own, in a folder made for it beside the settings file and removed with it, never in
// the system's temporary folder, whose trouble must not cost the user their settings. Not a
// QTemporaryFile: that keeps its file open until it is destroyed (its close() only rewinds), and
// Windows refuses to replace an open file, which is how QSettings writes.
class ScratchIni {
  public:
    explicit ScratchIni(const QString& besideFolder)
        : folder_(besideFolder + QLatin1Char('/') + kScratchPattern + QStringLiteral("XXXXXX")) {}
    bool isValid() const { return folder_.isValid(); }
    QString errorString() const { return folder_.errorString(); }
    QString path() const { return folder_.filePath(QStringLiteral("settings.ini")); }

  private:
    QTemporaryDir folder_;
};

// The folder a file lies in, absolute.
QString folderOf(const QString& filePath) {
    return QFileInfo(filePath).absolutePath();
}

// Parsed by QSettings from a private copy, so that the file is opened once, by the rule above;
// nothing, with *problem set, when no copy could be made.
std::optional<Settings> parsedSettings(const QByteArray& fileBytes, const QString& besideFolder,
                                       std::string* problem) {
    const QByteArray bytes = ownSections(fileBytes);
    const ScratchIni scratch(besideFolder);
    if (!scratch.isValid()) {
        *problem = "no scratch folder can be made beside it to read it: " +
                   scratch.errorString().toStdString();
        return std::nullopt;
    }
    {
        QFile copy(scratch.path());
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() ||
            !copy.flush()) {
            *problem =
                "its copy could not be written to read it: " + copy.errorString().toStdString();
            return std::nullopt;
        }
    }
    QSettings store(scratch.path(), QSettings::IniFormat);
    return readStoredSettings(store);
}

// What the settings file holds now: its settings, or why it is not used; neither when there is
// no file.
struct StoredSettings {
    std::optional<Settings> settings;
    std::string problem;
};

StoredSettings readSettingsFile(const QString& iniPath) {
    SettingsBytes read = readSettingsBytes(iniPath);
    if (!read.bytes) {
        return {std::nullopt, std::move(read.problem)};
    }
    std::string problem;
    std::optional<Settings> settings = parsedSettings(*read.bytes, folderOf(iniPath), &problem);
    return {std::move(settings), std::move(problem)};
}

// Scratch folders more than a few minutes old are left over from a process that was killed
// while it read or wrote the settings.
void removeLeftOverScratch(const QString& folder) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {kScratchPattern + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink() && entry.lastModified().toUTC().secsTo(now) > 10 * 60) {
            QDir(entry.absoluteFilePath()).removeRecursively();
        }
    }
}

// The settings file's text holding only the program's own keys, or nothing with *error set.
std::optional<QByteArray> settingsText(const Settings& settings, const QString& besideFolder,
                                       std::string* error) {
    const ScratchIni scratch(besideFolder);
    if (!scratch.isValid()) {
        *error =
            "no scratch folder can be made beside them: " + scratch.errorString().toStdString();
        return std::nullopt;
    }
    {
        QSettings fresh(scratch.path(), QSettings::IniFormat);
        if (!writeSettings(fresh, settings)) {
            *error = "the temporary file " +
                     QDir::toNativeSeparators(scratch.path()).toStdString() + " can not be written";
            return std::nullopt;
        }
    }
    QFile text(scratch.path());
    if (!text.open(QIODevice::ReadOnly)) {
        *error = text.errorString().toStdString();
        return std::nullopt;
    }
    return text.readAll();
}

}  // namespace

bool Settings::operator==(const Settings& other) const {
    return recentFiles == other.recentFiles && lastOpenFolder == other.lastOpenFolder &&
           startInOutputFolder == other.startInOutputFolder &&
           startOutputFolder == other.startOutputFolder && gameFolder == other.gameFolder;
}

namespace {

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
}

void takeSettingsFrom(const FormState& form, Settings& settings) {
    settings.startInOutputFolder = form.value(Ctl::startFolderCheckBox) == 1;
    settings.startOutputFolder = settings.startInOutputFolder
                                     ? QString::fromStdString(form.text(Ctl::outputFolderBox))
                                     : QString();
    settings.gameFolder = QString::fromStdString(form.text(Ctl::gameFolderBox));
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
    merged.recentFiles = rememberedRecentFiles(merged.recentFiles, isFile, isFolder);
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
