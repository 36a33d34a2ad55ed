#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include "mainwindow/formstate.h"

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

// Puts the settings into a form that has just been made, through its setters so that every
// reaction runs: the game data folder, and the start folder when the user asked for it.
void applySettings(const Settings& settings, FormState& form);

// Takes what the form decides from it as the program ends.
void takeSettingsFrom(const FormState& form, Settings& settings);

// Where the settings are kept: an INI file; none (empty) when the system names no folder for it,
// so that nothing is read or written.
struct SettingsStore {
    QString iniPath;
};

// A settings file larger than this is not read: the program's own take a few KiB at most.
inline constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

// The user's own settings, named after the application's organisation and name: on Linux
// $XDG_CONFIG_HOME/ORGANISATION/APPLICATION.conf (~/.config when unset), on Windows
// %APPDATA%\ORGANISATION\APPLICATION.ini, spelt with backslashes.
SettingsStore userSettingsStore();

// The folder of the user's own configuration files: XDG_CONFIG_HOME when it names one by an
// absolute path, else home's .config.
QString xdgConfigHome(const QString& variable, const QString& home);

// An INI file of the caller's choice (plinthor-script --settings, tests).
SettingsStore iniSettingsStore(const QString& path);

// The settings of one run of the program: read at start, put into the form, kept up to date
// while it runs, and written back when it ends.
class SettingsSession {
  public:
    // Reads the store at once; whatever can not be used is left at its default. A file that is
    // not a regular file, is larger than kMaxSettingsBytes or can not be read is not used, and
    // is left as it is when the program ends.
    explicit SettingsSession(SettingsStore store);

    const Settings& settings() const { return settings_; }

    // Why the settings file is not used, for the user, once; empty when it is (or is not there).
    const std::string& problem() const { return problem_; }

    // Applies the settings to the form, and remembers it for save().
    void startForm(FormState& form);

    // A map information file was written or opened: it goes to the top of the recent files.
    void noteMapFile(const std::string& path);

    // The recent files still on disk, most recent first.
    QStringList recentFiles() const;

    // The folder the open dialog should start in: where it was last, if that still exists;
    // empty otherwise.
    QString openDialogFolder() const;
    // The folder the open dialog ended in, once the user picked a file there.
    void setOpenDialogFolder(const QString& folder);

    // Writes the program's own settings back, with the form's values of this moment, in place
    // of the file, merged with what another run may have saved since (mergedSettings), under a
    // lock; false, with saveError() saying why, when it was not written. A file that was not
    // used at start, or can not be read now, is never written.
    bool save();
    const std::string& saveError() const { return saveError_; }
    // True when the file was not used at start, so not writing it is no news.
    bool leftAsFound() const { return !problem_.empty(); }

    // The file the settings are kept in, for messages.
    QString location() const;

  private:
    SettingsStore store_;
    Settings settings_;
    // The settings as this run found them and put them into the form.
    Settings atStart_;
    // The map files this run wrote or opened, most recent first.
    QStringList filesUsed_;
    std::string problem_;
    std::string saveError_;
    const FormState* form_ = nullptr;
};

// Ties a session into a form's services before the form is made: every map file the form writes
// or loads joins the recent files, and the settings are saved before the program's own exit runs.
void rememberThrough(const std::shared_ptr<SettingsSession>& session, FormServices& services);

}  // namespace plinthor
