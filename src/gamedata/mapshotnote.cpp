#include "gamedata/mapshotnote.h"

#include <QFileInfo>
#include <QString>

#include <vector>

#include "gamedata/gamefilenotes.h"
#include "gamedata/gamefolderlisting.h"
#include "mapfile/usertext.h"

namespace plinthor {

std::string mapshotLine(const MapshotPicture& picture,
                        const std::function<std::string(const std::string&)>& quote) {
    const auto where = [&] {
        const std::string& text = picture.source.where();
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
    return "mapshot = not checked";
}

namespace {

// The note, followed by the archives that could not be read, if any.
std::string withUnreadableArchives(const std::string& note,
                                   const std::vector<std::string>& archives) {
    if (archives.empty()) {
        return note;
    }
    if (archives.size() == 1) {
        return fillIn(PLINTHOR_TEXT("plinthor", "%1; %2 could not be read"),
                      {note, archives.front()});
    }
    std::string listed;
    for (std::size_t i = 0; i < archives.size(); ++i) {
        listed += (i == 0 ? "" : ", ") + archives[i];
    }
    return fillIn(PLINTHOR_TEXT("plinthor", "%1; %2 archives could not be read: %3"),
                  {note, std::to_string(archives.size()), listed});
}

// What both notes say, in the same words but where the file lies loose or is missing: found in
// which archive, and the archives that could not be read.
std::string searchNote(const MapshotSearch& search, const char* foundLoose, const char* missing) {
    std::string note;
    switch (search.outcome) {
        case MapshotOutcome::Found:
            note = search.source.inArchive()
                       ? fillIn(PLINTHOR_TEXT("plinthor", "Found in %1"),
                                {QFileInfo(QString::fromStdString(search.source.file))
                                     .fileName()
                                     .toStdString()})
                       : foundLoose;
            break;
        case MapshotOutcome::Missing:
            note = missing;
            break;
        case MapshotOutcome::Unreadable:
        case MapshotOutcome::NotChecked:
            return {};
    }
    return withUnreadableArchives(note, search.unreadableArchives);
}

}  // namespace

std::string mapshotNote(const MapshotSearch& search) {
    return searchNote(search, PLINTHOR_TEXT("plinthor", "Found in the game data folder"),
                      kMapshotMissingNote);
}

std::string mapNote(const MapshotSearch& search) {
    return searchNote(search, PLINTHOR_TEXT("plinthor", "Found in maps/"), kMapMissingNote);
}

std::string mapshotNote(const MapshotPicture& picture) {
    if (picture.outcome == MapshotOutcome::Unreadable) {
        return fillIn(kMapshotUnreadableNote, {picture.reason});
    }
    return mapshotNote(MapshotSearch{picture.outcome, picture.source, picture.unreadableArchives});
}

std::string mapshotNote(const MapshotSearch& search, const PictureCheck& picture) {
    if (search.outcome == MapshotOutcome::Found && !picture.readable) {
        return fillIn(kMapshotUnreadableNote, {picture.reason});
    }
    return mapshotNote(search);
}

}  // namespace plinthor
