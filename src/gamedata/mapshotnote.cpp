/*
 * Turns the results of a mapshot search, or of reading its picture, into Plinthor's words: a
 * script line, and notes for the window. Each note goes through gameFileNote, which maps the
 * search's outcome onto a GameFileNote, and then through noteText with the kind of file, mapshot
 * or map.
 */
#include "gamedata/mapshotnote.h"

#include <QFileInfo>
#include <QString>

#include "gamedata/gamefilenotes.h"
#include "gamedata/gamefolderlisting.h"
#include "mapfile/usertext.h"

namespace plinthor {

std::string mapshotLine(const MapshotPicture& picture,
                        const std::function<std::string(const std::string&)>& quote) {
    const auto where = [&] {
        const std::string& text = picture.source.where();
        // Without quote, WHERE is wrapped in bare double quotes, with nothing inside escaped.
        return quote ? quote(text) : "\"" + text + "\"";
    };
    switch (picture.outcome) {
        case MapshotOutcome::Found:
            return "mapshot = found " + where() + " " + std::to_string(picture.width()) + "x" +
                   std::to_string(picture.height());
        case MapshotOutcome::Missing:
            return "mapshot = missing";
        case MapshotOutcome::Unreadable:
            return "mapshot = unreadable " + where();
        case MapshotOutcome::NotChecked:
            break;
    }
    // NotChecked breaks out of the switch to land here.
    return "mapshot = not checked";
}

GameFileNote gameFileNote(const MapshotSearch& search) {
    GameFileNote note;
    // Only Found and Missing carry the unreadable archives; Unreadable and NotChecked give a
    // default note with none.
    switch (search.outcome) {
        case MapshotOutcome::Found:
            note.state = GameFileState::Found;
            if (search.source.inArchive()) {
                // Keeps only the archive's file name: a source in /games/x/pak3.pk3 gives
                // "pak3.pk3". A loose file leaves the archive empty.
                note.archive =
                    QFileInfo(QString::fromStdString(search.source.file)).fileName().toStdString();
            }
            break;
        case MapshotOutcome::Missing:
            note.state = GameFileState::Missing;
            break;
        case MapshotOutcome::Unreadable:
        case MapshotOutcome::NotChecked:
            return note;
    }
    note.unreadableArchives = search.unreadableArchives;
    return note;
}

std::string mapshotNote(const MapshotSearch& search) {
    return noteText(GameFile::Mapshot, gameFileNote(search));
}

std::string mapNote(const MapshotSearch& search) {
    return noteText(GameFile::Map, gameFileNote(search));
}

std::string mapshotNote(const MapshotPicture& picture) {
    // A picture that could not be decoded says why, through its own wording, rather than as a
    // search.
    if (picture.outcome == MapshotOutcome::Unreadable) {
        return fillIn(kMapshotUnreadableNote, {picture.reason});
    }
    return mapshotNote(MapshotSearch{picture.outcome, picture.source, picture.unreadableArchives});
}

GameFileNote gameFileNote(const MapshotSearch& search, const PictureCheck& picture) {
    GameFileNote note = gameFileNote(search);
    // The picture's check only downgrades a found search; other outcomes ignore it.
    if (search.outcome == MapshotOutcome::Found && !picture.readable) {
        note.state = GameFileState::Unreadable;
        note.reason = picture.reason;
    }
    return note;
}

std::string mapshotNote(const MapshotSearch& search, const PictureCheck& picture) {
    return noteText(GameFile::Mapshot, gameFileNote(search, picture));
}

}  // namespace plinthor
