#pragma once

// What the program remembers from one run to the next, and how it is kept in a QSettings store:
// the keys, the recent files' list and the merging of two runs' settings.

#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>

namespace plinthor {

// How many map files the recent-files list keeps.
inline constexpr int kRecentFileLimit = 10;

// What the program remembers from one run to the next.
struct Settings {
    // Map information files written or opened, absolute, most recent first.
    QStringList recentFiles;
    // The folder the open dialog was last in; empty until it has been used.
    QString lastOpenFolder;
    // "Start in this output folder" (chkstartfolder) as the last run ended.
    bool startInOutputFolder = false;
    // The output folder (txtfolderpath) as the last run ended; kept only while the box is ticked.
    QString startOutputFolder;
    // The game data folder (txtgamefolder).
    QString gameFolder;

    bool operator==(const Settings& other) const;
};

using PathTest = std::function<bool(const QString& path)>;

// The list after path was written or opened: path first, once, then the others in their order,
// at most kRecentFileLimit.
QStringList withRecentFile(const QStringList& recent, const QString& path);

// The files of the list that are still there (isFile), each once, in their order, at most
// kRecentFileLimit.
QStringList presentRecentFiles(const QStringList& recent, const PathTest& isFile);

// What the store holds, as written: nothing when it could not be read or is not a settings file
// at all, and no value of the wrong kind.
Settings readStoredSettings(QSettings& store);

// What a run saves: the files it used on top of the recent files on disk, and each other setting
// as this run left it where it changed it from atStart, else as it is on disk. So a folder that
// is gone for now (a drive not plugged in) stays remembered, and two windows that end one after
// the other keep what each of them did.
Settings mergedSettings(const Settings& atStart, const Settings& now,
                        const QStringList& filesUsedNow, const Settings& onDisk);

// The recent files worth keeping: those still there, and those whose folder is not there now
// (a drive or share away for the moment); a file gone from a folder that is there was deleted.
QStringList rememberedRecentFiles(const QStringList& recent, const PathTest& isFile,
                                  const PathTest& isFolder);

// The settings that can still be used: files and folders that are gone are dropped (folders
// left empty), as isFile and isFolder say.
Settings usableSettings(Settings stored, const PathTest& isFile, const PathTest& isFolder);

// Writes every setting and flushes the store; false when it could not be written, in which case
// the file as it was is left alone. A damaged file is replaced by one holding only the settings.
bool writeSettings(QSettings& store, const Settings& settings);

// The folder a file lies in, absolute.
QString folderOf(const QString& filePath);

}  // namespace plinthor
