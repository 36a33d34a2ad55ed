#include "app/settingsfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "files/regularfile.h"

namespace plinthor {

namespace {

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
    static const QList<QByteArray> own = settingSections();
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
            inOwn = own.contains(line);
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

}  // namespace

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

}  // namespace plinthor
