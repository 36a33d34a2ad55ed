#pragma once

// What the program remembers from one run to the next, and how it is kept in a QSettings store:
// one row a setting, which the store's reading, the merging of two runs' settings and the writing
// all go through, and the recent files' list.

#include <QByteArray>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace plinthor {

// How many map files the recent-files list keeps.
inline constexpr int kRecentFileLimit = 10;

using PathTest = std::function<bool(const QString& path)>;

// The kinds of setting, what a row says of each, and how two runs' values merge.
namespace setting {

// What becomes of a path, as a run ends, while the file or folder it names is absent:
// remembered for the day it is back (a drive not plugged in, a share away), or forgotten. A
// recent file is only absent while its folder is: gone from a folder that is there, it was
// deleted. Values that name nothing are never absent.
enum class WhenAbsent { remembered, forgotten };

// What the kinds that keep a single value under their key share.
struct SingleValue {
    // The INI section the key is kept in, "[Section]": the part of the key before its first
    // slash, or General.
    static QByteArray section(const QString& key);
    // A value that names nothing on disk is offered and remembered as it is.
    template <class Value>
    static Value usable(Value value, const PathTest& /*isFile*/, const PathTest& /*isFolder*/) {
        return value;
    }
    template <class Value>
    static Value remembered(Value value, WhenAbsent /*whenAbsent*/, const PathTest& /*isFile*/,
                            const PathTest& /*isFolder*/) {
        return value;
    }
};

// Yes or no, kept as true or false.
struct Switch : SingleValue {
    using Value = bool;
    // Nothing when the store holds no switch there; also read from the words a text file holds.
    static std::optional<bool> read(QSettings& store, const QString& key);
    static void write(QSettings& store, const QString& key, bool value);
};

// A text as the user left it.
struct Text : SingleValue {
    using Value = QString;
    // Nothing when the store holds no text there: a list, a number or a damaged file's bytes
    // are no value at all.
    static std::optional<QString> read(QSettings& store, const QString& key);
    static void write(QSettings& store, const QString& key, const QString& value);
};

// A folder's path, kept as a text.
struct Folder : Text {
    // Empty while the folder is not there.
    static QString usable(QString folder, const PathTest& isFile, const PathTest& isFolder);
    static QString remembered(QString folder, WhenAbsent whenAbsent, const PathTest& isFile,
                              const PathTest& isFolder);
};

// Map information files' paths, most recent first, at most kRecentFileLimit, kept as a list of
// "path" entries in a section of their own named by the key.
struct FileList {
    using Value = QStringList;
    // The entries that are texts; never more than the list keeps, whatever size a damaged file
    // claims.
    static std::optional<QStringList> read(QSettings& store, const QString& key);
    static void write(QSettings& store, const QString& key, const QStringList& files);
    static QByteArray section(const QString& key);
    // The files still there, each once (presentRecentFiles).
    static QStringList usable(const QStringList& files, const PathTest& isFile,
                              const PathTest& isFolder);
    // Remembered: the files still there and those whose folder is absent
    // (rememberedRecentFiles); forgotten: the files still there.
    static QStringList remembered(const QStringList& files, WhenAbsent whenAbsent,
                                  const PathTest& isFile, const PathTest& isFolder);
};

// How the value a run saves is made from the one it started with, the one it ends with and the
// one on disk, which another run may have saved since this one started.
struct ChangedByThisRun {
    // This run's where it changed it, else the one on disk: two windows that end one after the
    // other keep what each of them did, and a folder that is gone for now stays remembered.
    template <class Value>
    static Value merged(const Value& atStart, const Value& now, const Value& onDisk,
                        const QStringList& /*filesUsedNow*/) {
        return now != atStart ? now : onDisk;
    }
};
struct UsedByThisRunFirst {
    // The map files this run used on top of those on disk, each once, at most kRecentFileLimit:
    // neither window loses the other's.
    static QStringList merged(const QStringList& /*atStart*/, const QStringList& /*now*/,
                              const QStringList& onDisk, const QStringList& filesUsedNow);
};

}  // namespace setting

// The settings, one a row: ROW(field, kind, key, default, whenAbsent, merge, keptWhile).
//   field       the member of Settings that holds it
//   kind        a kind of setting::, which says how it is kept and what it names on disk
//   key         where the store keeps it; renaming one forgets what users have kept under it
//   default     its value before a run has kept one, and in place of a value of the wrong kind
//   whenAbsent  whether a path is remembered while what it names is absent (setting::WhenAbsent)
//   merge       a merge of setting::, how two runs' values make the one saved
//   keptWhile   the switch it is kept under: while that is off the setting is its default and is
//               not written; nullptr for most
// They are read, merged, checked and written in this order, each by the row alone.
//   recentFiles          the map information files written or opened, absolute, most recent first
//   lastOpenFolder       the folder the open dialog was last in; empty until it has been used
//   startInOutputFolder  "Start in this output folder" (chkstartfolder) as the last run ended
//   startOutputFolder    the output folder (txtfolderpath) as the last run ended
//   gameFolder           the game data folder (txtgamefolder)
//   packFolder           the folder the pack window last packed into (txtpackfolder)
// clang-format off
#define PLINTHOR_SETTING_ROWS(ROW)                                                                 \
    ROW(recentFiles,         FileList, "RecentFiles",          {},                                 \
        remembered, UsedByThisRunFirst, nullptr)                                                   \
    ROW(lastOpenFolder,      Folder,   "OpenDialog/folder",    {},                                 \
        remembered, ChangedByThisRun,   nullptr)                                                   \
    ROW(startInOutputFolder, Switch,   "Start/inOutputFolder", false,                              \
        remembered, ChangedByThisRun,   nullptr)                                                   \
    ROW(startOutputFolder,   Folder,   "Start/outputFolder",   {},                                 \
        remembered, ChangedByThisRun,   &Settings::startInOutputFolder)                            \
    ROW(gameFolder,          Folder,   "GameData/folder",      {},                                 \
        remembered, ChangedByThisRun,   nullptr)                                                   \
    ROW(packFolder,          Folder,   "Pack/folder",          {},                                 \
        remembered, ChangedByThisRun,   nullptr)
// clang-format on

// What the program remembers from one run to the next: a field a row.
struct Settings {
#define PLINTHOR_SETTING_FIELD(field, kind, key, defaultValue, ...) \
    setting::kind::Value field = defaultValue;
    PLINTHOR_SETTING_ROWS(PLINTHOR_SETTING_FIELD)
#undef PLINTHOR_SETTING_FIELD

    bool operator==(const Settings& other) const;
};

namespace setting {

// One row of PLINTHOR_SETTING_ROWS, for the code that goes through them all.
template <class KindOfRow, class MergeOfRow>
struct Row {
    using Kind = KindOfRow;
    using Merge = MergeOfRow;
    using Value = typename Kind::Value;

    Value Settings::*field;
    const char* key;
    Value defaultValue;
    WhenAbsent whenAbsent;
    bool Settings::*keptWhile;

    Value& of(Settings& settings) const { return settings.*field; }
    const Value& of(const Settings& settings) const { return settings.*field; }
    // False while the switch the setting is kept under is off.
    bool kept(const Settings& settings) const {
        return keptWhile == nullptr || settings.*keptWhile;
    }
};

}  // namespace setting

// Calls visit(row) with every row of PLINTHOR_SETTING_ROWS as a setting::Row, in their order.
template <class Visit>
void forEachSettingRow(Visit&& visit) {
#define PLINTHOR_VISIT_SETTING_ROW(field, kind, key, defaultValue, whenAbsent, merge, keptWhile) \
    visit(setting::Row<setting::kind, setting::merge>{                                           \
        &Settings::field, key, defaultValue, setting::WhenAbsent::whenAbsent, keptWhile});
    PLINTHOR_SETTING_ROWS(PLINTHOR_VISIT_SETTING_ROW)
#undef PLINTHOR_VISIT_SETTING_ROW
}

// The INI sections the rows' keys are kept in, "[Section]" as the file spells them.
QList<QByteArray> settingSections();

// The list after path was written or opened: path first, once, then the others in their order,
// at most kRecentFileLimit.
QStringList withRecentFile(const QStringList& recent, const QString& path);

// The files of the list that are still there (isFile), each once, in their order, at most
// kRecentFileLimit.
QStringList presentRecentFiles(const QStringList& recent, const PathTest& isFile);

// What the store holds, as written: nothing when it could not be read or is not a settings file
// at all, and no value of the wrong kind.
Settings readStoredSettings(QSettings& store);

// What a run saves: each setting merged as its row says from the settings this run started with
// (atStart), those it ends with (now, with filesUsedNow, the map files it used) and those on
// disk. So a folder that is gone for now (a drive not plugged in) stays remembered, and two
// windows that end one after the other keep what each of them did.
Settings mergedSettings(const Settings& atStart, const Settings& now,
                        const QStringList& filesUsedNow, const Settings& onDisk);

// The recent files worth keeping: those still there, and those whose folder is not there now
// (a drive or share away for the moment); a file gone from a folder that is there was deleted.
QStringList rememberedRecentFiles(const QStringList& recent, const PathTest& isFile,
                                  const PathTest& isFolder);

// What is kept for the next run of the settings a run saves: each path whose file or folder is
// absent as its row's whenAbsent says, as isFile and isFolder tell.
Settings rememberedSettings(Settings merged, const PathTest& isFile, const PathTest& isFolder);

// The settings that can still be used: files and folders that are gone are dropped (folders
// left empty), as isFile and isFolder say.
Settings usableSettings(Settings stored, const PathTest& isFile, const PathTest& isFolder);

// Writes every setting and flushes the store; false when it could not be written, in which case
// the file as it was is left alone. A damaged file is replaced by one holding only the settings.
bool writeSettings(QSettings& store, const Settings& settings);

// The folder a file lies in, absolute.
QString folderOf(const QString& filePath);

}  // namespace plinthor
