#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include "app/settingsfile.h"
#include "app/settingsvalues.h"
#include "form/formstate.h"

namespace plinthor {

// Puts the settings into a form that has just been made, through its setters so that every
// reaction runs: the game data folder, the folder to pack into, and the start folder when the
// user asked for it.
void applySettings(const Settings& settings, FormState& form);

// Takes what the form decides from it as the program ends.
void takeSettingsFrom(const FormState& form, Settings& settings);

// Where the settings are kept: an INI file; none (empty) when the system names no folder for it,
// so that nothing is read or written.
struct SettingsStore {
    QString iniPath;
};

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
