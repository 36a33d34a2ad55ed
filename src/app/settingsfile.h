#pragma once

// The settings file: read once, by the program's rule for opening files, and written whole; both
// through a private copy that QSettings parses and writes, beside the file.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

#include "app/settingsvalues.h"

namespace plinthor {

// A settings file larger than this is not read: the program's own take a few KiB at most.
inline constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

// What the settings file holds now: its settings, or why it is not used; neither when there is
// no file.
struct StoredSettings {
    std::optional<Settings> settings;
    std::string problem;
};

// Reads the settings file at iniPath.
StoredSettings readSettingsFile(const QString& iniPath);

// Scratch folders more than a few minutes old are left over from a process that was killed
// while it read or wrote the settings.
void removeLeftOverScratch(const QString& folder);

// The settings file's text holding only the program's own keys, or nothing with *error set.
std::optional<QByteArray> settingsText(const Settings& settings, const QString& besideFolder,
                                       std::string* error);

}  // namespace plinthor
