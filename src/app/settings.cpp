#include "app/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <optional>

#include "files/filenamecase.h"
#include "files/regularfile.h"
#include "mapfile/mapwriter.h"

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

// QSettings reads and writes only files it is given by name: the program's own text goes through
// one of its own, in a folder made for it and removed with it. Not a QTemporaryFile: that keeps
// its file open until it is destroyed (its close() only rewinds), and Windows refuses to replace
// an open file, which is how QSettings writes.
class ScratchIni {
  public:
    bool isValid() const { return folder_.isValid(); }
    QString errorString() const { return folder_.errorString(); }
    QString path() const { return folder_.filePath(QStringLiteral("settings.ini")); }

  private:
    QTemporaryDir folder_;
};

// Parsed by QSettings from a private copy, so that the file is opened once, by the rule above.
Settings parsedSettings(const QByteArray& fileBytes) {
    const QByteArray bytes = ownSections(fileBytes);
    const ScratchIni scratch;
    if (!scratch.isValid()) {
        return {};
    }
    {
        QFile copy(scratch.path());
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()) {
            return {};
        }
    }
    QSettings store(scratch.path(), QSettings::IniFormat);
    return readStoredSettings(store);
}

// The settings file's text holding only the program's own keys, or nothing with *error set.
std::optional<QByteArray> settingsText(const Settings& settings, std::string* error) {
    const ScratchIni scratch;
    if (!scratch.isValid()) {
        *error = "no temporary folder can be made: " + scratch.errorString().toStdString();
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

QStringList withRecentFile(const QStringList& recent, const QString& path) {
    QStringList result{path};
    for (const QString& other : recent) {
        if (result.size() == kRecentFileLimit) {
            break;
        }
        if (!result.contains(other, kFileNameCase)) {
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
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QLatin1Char('/') + name + QStringLiteral(".conf")};
#endif
}

SettingsStore iniSettingsStore(const QString& path) {
    return {path};
}

SettingsSession::SettingsSession(SettingsStore store) : store_(std::move(store)) {
    SettingsBytes read = readSettingsBytes(store_.iniPath);
    problem_ = std::move(read.problem);
    if (read.bytes) {
        settings_ = usableSettings(parsedSettings(*read.bytes), isFile, isFolder);
    }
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
    return store_.iniPath;
}

bool SettingsSession::save() {
    saveError_.clear();
    if (form_ != nullptr) {
        takeSettingsFrom(*form_, settings_);
    }
    settings_.recentFiles = recentFiles();
    if (!problem_.empty()) {
        saveError_ = "the file is left as it was found: " + problem_;
        return false;
    }
    if (store_.iniPath.isEmpty()) {
        saveError_ = "the system names no folder for them";
        return false;
    }
    const std::optional<QByteArray> text = settingsText(settings_, &saveError_);
    if (!text) {
        return false;
    }
    const QString folder = QFileInfo(store_.iniPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        saveError_ =
            "the folder " + QDir::toNativeSeparators(folder).toStdString() + " can not be made";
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
