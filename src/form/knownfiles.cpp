#include "form/knownfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <sstream>

#include "files/atomicwrite.h"
#include "form/formstate.h"
#include "mapfile/outputpath.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

// One line per file: its path as the system spells it out in full, a tab, and its stamp.
const std::string kKnownFiles = "known files";
constexpr std::string_view kReplaceTitle = PLINTHOR_TEXT("plinthor", "Make MNI File");

std::string fullPath(const std::string& path, bool windows) {
    QString full = QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    // Windows names a file in any case.
    if (windows) {
        full = full.toCaseFolded();
    }
    return full.toStdString();
}

std::string stampText(const FileVersionStamp& stamp) {
    std::ostringstream text;
    text << stamp.device << ' ' << stamp.inode << ' ' << stamp.size << ' ' << stamp.modified;
    return text.str();
}

// The stamps this window left, by full path.
struct KnownFile {
    std::string path;
    std::string stamp;
};

std::vector<KnownFile> knownFiles(const FormState& form) {
    std::vector<KnownFile> files;
    std::istringstream lines(form.memo(kKnownFiles));
    for (std::string line; std::getline(lines, line);) {
        const std::string::size_type tab = line.find('\t');
        if (tab != std::string::npos) {
            files.push_back({line.substr(0, tab), line.substr(tab + 1)});
        }
    }
    return files;
}

}  // namespace

void rememberKnownFile(FormState& form, const std::string& path) {
    const FileVersionStamp stamp = versionStampOf(path);
    if (!stamp.exists) {
        return;
    }
    const std::string full = fullPath(path, form.platform().windows);
    std::string kept;
    for (const KnownFile& file : knownFiles(form)) {
        if (file.path != full) {
            kept += file.path + '\t' + file.stamp + '\n';
        }
    }
    form.memo(kKnownFiles) = kept + full + '\t' + stampText(stamp) + '\n';
}

ReplaceCase replaceCaseOf(const FormState& form, const std::string& path) {
    const FileVersionStamp stamp = versionStampOf(path);
    if (!stamp.exists) {
        return ReplaceCase::None;
    }
    const std::string full = fullPath(path, form.platform().windows);
    const std::string now = stampText(stamp);
    bool changed = false;
    for (const KnownFile& file : knownFiles(form)) {
        // The same file, however the path reached it.
        if (file.stamp == now) {
            return ReplaceCase::None;
        }
        changed = changed || file.path == full;
    }
    return changed ? ReplaceCase::ChangedOnDisk : ReplaceCase::Unknown;
}

bool mayWriteOver(FormState& form, const std::string& path) {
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
    return false;
}

}  // namespace plinthor
