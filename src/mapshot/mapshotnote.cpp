/*
 * Turns the outcomes of a search or of a read picture into the short English texts the form shows:
 * one-line "mapshot = ..." summaries and notes of where a file was found. mapshotNote and mapNote
 * share searchNote and differ only in the words for a loose file and for a missing one. Both add
 * the names of archives that could not be read. The MapshotPicture overload gives a read failure
 * with its reason and otherwise falls back on the search note.
 */
#include "mapshot/mapshotnote.h"

#include <QFileInfo>
#include <QString>

#include <vector>

#include "mapshot/gamefilenotes.h"

namespace plinthor {

std::string mapshotLine(const MapshotPicture& picture,
                        const std::function<std::string(const std::string&)>& quote) {
    const auto where = [&] {
        const std::string& text = picture.source.where();
        // Without a quote function the place is put in plain double quotes, e.g.
        // "maps.pk3:shots/a.tga" for an entry in an archive.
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
    // NotChecked, and any value outside the listed outcomes, give "not checked".
    return "mapshot = not checked";
}

namespace {

std::string unreadableArchivesNote(const std::vector<std::string>& archives) {
    if (archives.empty()) {
        return {};
    }
    if (archives.size() == 1) {
        // One archive is named alone; {"a.pk3", "b.pk3"} gives "; 2 archives could not be read:
        // a.pk3, b.pk3".
        return "; " + archives.front() + " could not be read";
    }
    std::string note = "; " + std::to_string(archives.size()) + " archives could not be read: ";
    for (std::size_t i = 0; i < archives.size(); ++i) {
        note += (i == 0 ? "" : ", ") + archives[i];
    }
    return note;
}

// What both notes say, in the same words but where the file lies loose or is missing: found in
// which archive, and the archives that could not be read.
std::string searchNote(const MapshotSearch& search, const char* foundLoose, const char* missing) {
    std::string note;
    switch (search.outcome) {
        case MapshotOutcome::Found:
            // Only the archive's file name is shown, neither its folder nor the entry's path.
            note = search.source.inArchive()
                       ? "Found in " + QFileInfo(QString::fromStdString(search.source.file))
                                           .fileName()
                                           .toStdString()
                       : foundLoose;
            break;
        case MapshotOutcome::Missing:
            note = missing;
            break;
        case MapshotOutcome::Unreadable:
        // These give an empty note, without the list of unreadable archives.
        case MapshotOutcome::NotChecked:
            return {};
    }
    return note + unreadableArchivesNote(search.unreadableArchives);
}

}  // namespace

std::string mapshotNote(const MapshotSearch& search) {
    return searchNote(search, "Found in the game data folder", kMapshotMissingNote);
}

std::string mapNote(const MapshotSearch& search) {
    return searchNote(search, "Found in maps/", kMapMissingNote);
}

std::string mapshotNote(const MapshotPicture& picture) {
    if (picture.outcome == MapshotOutcome::Unreadable) {
        // The reason is the one the reading code left, such as an archive's error text or a size
        // limit.
        return "Can not be read: " + picture.reason;
    }
    // Every other outcome is rebuilt as a search, so a found or missing picture gets the same
    // words its search did.
    return mapshotNote(MapshotSearch{picture.outcome, picture.source, picture.unreadableArchives});
}

}  // namespace plinthor
