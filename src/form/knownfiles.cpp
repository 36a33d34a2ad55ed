/*
 * Keeps the form's list of map information files this window opened or wrote, each with its full
 * path and version stamp as last seen, and checks a file on disk against that list before it is
 * written over. rememberKnownFile replaces any entry for the same path with the current stamp, so
 * each path is listed once. replaceCaseOf matches first by stamp, then by path, and mayWriteOver
 * turns the result into a question to the user. Paths are made absolute and cleaned, and
 * case-folded on Windows, so two spellings of one file compare equal.
 */
#include "form/knownfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <vector>

#include "form/formstate.h"
#include "mapfile/outputpath.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

constexpr std::string_view kReplaceTitle = PLINTHOR_TEXT("plinthor", "Make MNI File");

std::string fullPath(const std::string& path, bool windows) {
    QString full = QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    // Windows names a file in any case.
    if (windows) {
        full = full.toCaseFolded();
    }
    return full.toStdString();
}

}  // namespace

void rememberKnownFile(FormState& form, const std::string& path) {
    const FileVersionStamp stamp = versionStampOf(path);
    // A path with nothing on disk is not remembered, since it has no stamp to compare later.
    if (!stamp.exists) {
        return;
    }
    std::string full = fullPath(path, form.platform().windows);
    std::vector<KnownFile>& files = form.knownFiles();
    // Drops the older entry for this path, so a file written after it was opened keeps only its
    // newest stamp.
    files.erase(std::remove_if(files.begin(), files.end(),
                               [&full](const KnownFile& file) { return file.path == full; }),
                files.end());
    files.push_back({std::move(full), stamp});
}

ReplaceCase replaceCaseOf(const FormState& form, const std::string& path) {
    const FileVersionStamp stamp = versionStampOf(path);
    if (!stamp.exists) {
        return ReplaceCase::None;
    }
    const std::string full = fullPath(path, form.platform().windows);
    bool changed = false;
    for (const KnownFile& file : form.knownFiles()) {
        // The same file, however the path reached it.
        if (file.stamp == stamp) {
            return ReplaceCase::None;
        }
        // A matching path with a different stamp means the file changed since. Scanning goes on,
        // since another entry, reached by another spelling, may still match the stamp. For
        // example, a path known with stamp A that now has stamp B gives ChangedOnDisk, while a
        // path absent from the list gives Unknown.
        changed = changed || file.path == full;
    }
    return changed ? ReplaceCase::ChangedOnDisk : ReplaceCase::Unknown;
}

bool mayWriteOver(FormState& form, const std::string& path) {
    // The name and folder only fill in the question's text; the case itself is decided from path
    // alone.
    const std::string file = form.text(Ctl::mapNameBox) + ".mni";
    const std::string folder =
        folderWithSeparator(form.text(Ctl::outputFolderBox), form.platform().windows);
    switch (replaceCaseOf(form, path)) {
        case ReplaceCase::None:
            return true;
        case ReplaceCase::Unknown:
            return form.ask(
                std::string(kReplaceTitle),
                fillIn(PLINTHOR_TEXT("plinthor", "%1 already exists in %2. Replace it?"),
                       {file, folder}));
        case ReplaceCase::ChangedOnDisk:
            return form.ask(
                std::string(kReplaceTitle),
                fillIn(PLINTHOR_TEXT("plinthor",
                                     "%1 in %2 has been changed by another program since Plinthor "
                                     "opened or wrote it. Replace it?"),
                       {file, folder}));
    }
    // Reached only by a value outside the three cases, and then the file is not written.
    return false;
}

}  // namespace plinthor
