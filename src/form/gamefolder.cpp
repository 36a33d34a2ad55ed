#include "form/gamefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <optional>

#include "form/formstate.h"
#include "form/mapshotpath.h"
#include "form/packrules.h"
#include "form/startvalues.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

constexpr const char* kDropTitle = PLINTHOR_TEXT("plinthor", "Mapshot");

// The path of folder relative to base with forward slashes and a trailing slash ("" for base
// itself), or nothing when folder is not base or inside it.
std::optional<QString> relativeFolder(const QString& base, const QString& folder) {
    const QString relative = QDir(base).relativeFilePath(folder);
    if (relative == QLatin1String(".")) {
        return QString();
    }
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        QDir::isAbsolutePath(relative)) {
        return std::nullopt;
    }
    return relative + QLatin1Char('/');
}

// Where the picture's folder lies under the game data folder, as the mapshot path names it;
// through symbolic links too, when both exist.
std::optional<std::string> folderUnderGameFolder(const std::string& gameFolder,
                                                 const QFileInfo& picture) {
    const QString game = QDir::cleanPath(
        QDir(QDir::fromNativeSeparators(QString::fromStdString(gameFolder))).absolutePath());
    std::optional<QString> relative = relativeFolder(game, QDir::cleanPath(picture.absolutePath()));
    if (!relative) {
        const QString canonicalGame = QFileInfo(game).canonicalFilePath();
        const QString canonicalFolder = QFileInfo(picture.absolutePath()).canonicalFilePath();
        if (!canonicalGame.isEmpty() && !canonicalFolder.isEmpty()) {
            relative = relativeFolder(canonicalGame, canonicalFolder);
        }
    }
    if (!relative) {
        return std::nullopt;
    }
    return relative->toStdString();
}

// The label that notes the file, and the control holding the name it is looked up by.
Ctl noteOf(GameFile file) {
    return file == GameFile::Map ? Ctl::mapNote : Ctl::mapshotNote;
}
Ctl nameOf(GameFile file) {
    return file == GameFile::Map ? Ctl::mapNameBox : Ctl::mapshotPathBox;
}

void setNote(FormState& form, GameFile file, GameFileNote note) {
    std::string text = noteText(file, note);
    form.setGameFileNote(file, std::move(note));
    // A label runs no reaction, so the note is set in place while the change is delivered.
    if (form.text(noteOf(file)) != text) {
        form.editWithoutReaction(noteOf(file)).text = std::move(text);
    }
    if (file == GameFile::Map) {
        offerPacking(form);
    }
}

void updateNote(FormState& form, GameFile file) {
    GameFileChecker* const checker = form.services().gameFiles;
    setNote(form, file,
            checker != nullptr
                ? checker->note(file, form.text(Ctl::gameFolderBox), form.text(nameOf(file)))
                : GameFileNote{});
}

void updateMapshotNote(FormState& form) {
    updateNote(form, GameFile::Mapshot);
}

void updateMapNote(FormState& form) {
    updateNote(form, GameFile::Map);
}

}  // namespace

void onGameFolderClick(FormState& form) {
    FolderPicker* const picker = form.services().folderPicker;
    if (picker == nullptr) {
        return;
    }
    const std::string chosen =
        picker->pickFolder(form.text(Ctl::gameFolderCaption), form.text(Ctl::gameFolderBox));
    if (!chosen.empty()) {
        form.setText(Ctl::gameFolderBox, chosen);
    }
}

void onViewMapshotClick(FormState& form) {
    if (form.services().viewMapshot) {
        form.services().viewMapshot();
    }
}

void onMapshotPlaceChange(FormState& form) {
    form.runWhenDone(&updateMapshotNote);
    onPackedNamesChange(form);
}

void onMapNameChange(FormState& form) {
    form.runWhenDone(&updateMapNote);
    onPackedNamesChange(form);
}

void onGameFolderChange(FormState& form) {
    form.runWhenDone(&updateMapshotNote);
    form.runWhenDone(&updateMapNote);
    onPackedNamesChange(form);
}

void listenForGameFileNotes(FormState& form) {
    if (GameFileChecker* const checker = form.services().gameFiles) {
        checker->onAnswer(
            [&form](const GameFileAnswer& answer) { applyGameFileNote(form, answer); });
    }
}

void applyGameFileNote(FormState& form, const GameFileAnswer& answer) {
    if (answer.gameFolder != form.text(Ctl::gameFolderBox) ||
        answer.name != form.text(nameOf(answer.file))) {
        return;
    }
    FormState::Batch batch(form);
    setNote(form, answer.file, answer.note);
}

bool dropMapshotPicture(FormState& form, const std::string& picturePath) {
    if (!isMapshotPictureName(picturePath) || form.reach(Ctl::mapshotFileBox) != UserAction::Done) {
        return false;
    }
    FormState::Batch batch(form);
    const QFileInfo picture(QDir::fromNativeSeparators(QString::fromStdString(picturePath)));
    form.setText(Ctl::mapshotFileBox, picture.fileName().toStdString());
    const std::string gameFolder = form.text(Ctl::gameFolderBox);
    if (gameFolder.empty()) {
        form.showMessage(MessageIcon::Information, kDropTitle,
                         PLINTHOR_TEXT("plinthor",
                                       "The file name is filled in, but not the folder: no game "
                                       "data folder is set, so where the game looks for the "
                                       "picture is not known.\r\n"
                                       "Choose the Game Data Folder under Options to have the "
                                       "folder filled in too."));
        return true;
    }
    const std::optional<std::string> folder = folderUnderGameFolder(gameFolder, picture);
    if (!folder) {
        form.showMessage(MessageIcon::Information, kDropTitle,
                         fillIn(PLINTHOR_TEXT("plinthor",
                                              "The file name is filled in, but not the folder: "
                                              "the picture lies outside the game data folder\r\n"
                                              "%1\r\nso the game would not find it where it is. "
                                              "Copy it into the game data folder, then drop it "
                                              "from there."),
                                {gameFolder}));
        return true;
    }
    const std::vector<std::string>& entries = form.control(Ctl::mapshotFolderList).entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The game opens names in any case, so "MapShots/" is the list's "mapshots/".
        if (entries[i] != kOtherFolder &&
            QString::fromStdString(entries[i])
                    .compare(QString::fromStdString(*folder), Qt::CaseInsensitive) == 0) {
            form.selectEntry(Ctl::mapshotFolderList, static_cast<int>(i));
            return true;
        }
    }
    // Chosen without its reaction: the drop already says which folder, so the hint to type one
    // in, and the clearing of the box it comes with, would only get in the way.
    chooseCustomFolder(form, *folder);
    return true;
}

}  // namespace plinthor
