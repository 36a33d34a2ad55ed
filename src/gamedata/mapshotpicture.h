#pragma once

// Whether the game would find the mapshot picture, and what the picture holds. Finding is cheap
// (a few folder listings and archive directories) and decoding may be slow (a 2048x2048 TGA), so
// they are separate calls; both may run on any thread and need no QGuiApplication.

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plinthor {

enum class MapshotOutcome {
    NotChecked,  // no game data folder or no mapshot path: nothing to say
    Found,
    Missing,
    Unreadable,
};

// Where the game would load the picture from: a loose file, or an entry of a .pk3 archive.
struct MapshotSource {
    std::string file;   // the loose picture or the archive, absolute, UTF-8
    std::string entry;  // the entry's name as the archive spells it; empty for a loose file

    bool inArchive() const { return !entry.empty(); }
    // The file, or "ARCHIVE:ENTRY".
    std::string where() const;
};

struct MapshotSearch {
    MapshotOutcome outcome = MapshotOutcome::NotChecked;  // NotChecked, Found or Missing
    MapshotSource source;                                 // when Found
    // The archives looked in before the picture was found (all of them when it was not) that
    // could not be read: a damaged one, or one the user may not read, might hold it.
    std::vector<std::string> unreadableArchives;  // file names, in the order searched
};

struct MapshotPicture {
    MapshotOutcome outcome = MapshotOutcome::NotChecked;
    MapshotSource source;                         // when Found or Unreadable
    QImage image;                                 // when Found
    std::string reason;                           // when Unreadable: why, in plain words
    std::vector<std::string> unreadableArchives;  // as the search found them

    int width() const { return image.width(); }
    int height() const { return image.height(); }
};

// Larger archive entries are not read: no mapshot comes near it, and it bounds the memory a
// damaged or hostile archive can make us take.
constexpr std::int64_t kMaxMapshotEntryBytes = std::int64_t{64} << 20;

// Looks for the picture as the game would: as a loose file under the game data folder first,
// then in the .pk3 archives directly in that folder, the alphabetically last archive first.
// Where a part of the path is absent as spelled, a name differing only in case stands in for it.
// The mapshot path is relative with forward slashes (backslashes are taken as slashes); a path
// that would leave the folder is Missing. Both texts are UTF-8. The same search finds any file
// the game loads from the folder, such as a map's maps/NAME.bsp.
MapshotSearch findMapshot(const std::string& gameFolder, const std::string& mapshotPath);

// The path under the game data folder the game loads the map from: maps/NAME.bsp.
std::string mapFilePath(const std::string& mapName);

class GameFolderListing;

// The same search with the folders' listings and the archives' directories kept in listing: one
// new or changed since it was last read is read now, so this too may be slow.
MapshotSearch findMapshot(const std::string& gameFolder, const std::string& mapshotPath,
                          GameFolderListing& listing);

// The same search from what listing keeps alone, quick enough for the interface thread: it looks
// at nothing on disk, not even a stat, so it tells what the folder held when last read, which may
// have changed since; nothing when a listing or an archive it had to look in was never read, or
// is a folder that could only be entered, not listed.
std::optional<MapshotSearch> findMapshotInMemory(const std::string& gameFolder,
                                                 const std::string& mapshotPath,
                                                 const GameFolderListing& listing);

// Decodes what findMapshot found; any other outcome passes through unchanged.
MapshotPicture readMapshot(const MapshotSearch& search,
                           std::int64_t maxEntryBytes = kMaxMapshotEntryBytes);

struct PictureCheck;

// Whether the picture the search found can be decoded: decoded once for each version of the file
// that holds it (the loose picture or the archive), which listing keeps, so the first look is as
// slow as readMapshot. Null when the search found nothing.
std::shared_ptr<const PictureCheck> checkMapshot(
    const MapshotSearch& search, GameFolderListing& listing,
    std::int64_t maxEntryBytes = kMaxMapshotEntryBytes);

// What listing keeps of that check, whatever the file holds now: memory alone, for the interface
// thread. Null when the search found nothing or the picture was never checked.
std::shared_ptr<const PictureCheck> lastMapshotCheck(const MapshotSearch& search,
                                                     const GameFolderListing& listing);

// libzip converts every entry's time with mktime() as it opens an archive, and glibc then checks
// /etc/localtime again on each call unless TZ is set: one stat an entry, about 5 microseconds on
// a virtual machine, so 50 archives of 200 entries took 65 ms instead of 10. Programs that look
// for mapshots call this first thing in main(), before any thread starts: when TZ is unset it
// becomes ":/etc/localtime", the zone the C library and Qt use anyway.
void settleTimeZoneForArchives();

// The search's outcome where the paths alone tell it, without a look at the disk: NotChecked
// without a game data folder or a mapshot path, Missing for a path that names no file inside the
// folder; nothing when the folder must be looked in.
std::optional<MapshotSearch> findMapshotWithoutLooking(const std::string& gameFolder,
                                                       const std::string& mapshotPath);

}  // namespace plinthor
