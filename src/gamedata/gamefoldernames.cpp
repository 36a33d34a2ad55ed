/*
 * Gathers the map names and mapshot picture paths of a game data folder through the listing's kept
 * folder listings and archive directories, and hands them from the look-up pool to the interface
 * thread. gameFolderNames lists the top folder, scans the list's folders on disk with
 * addLooseFiles, then each readable archive with addArchiveEntries, all into one Found, and at the
 * end merges the spellings and orders the names. GameFolderNameFinder bumps a shared generation on
 * each find and on destruction. A task started for an earlier find, or whose finder is gone, then
 * neither gathers nor answers. Its answer goes through post, except for an empty folder, which
 * answers at once.
 */
#include "gamedata/gamefoldernames.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <set>
#include <utility>

#include "gamedata/gamefilenotes.h"
#include "gamedata/gamefolderlisting.h"
#include "gamedata/lookuppool.h"

namespace plinthor {

namespace {

// The folders the mapshot folder list offers; pictures elsewhere in an archive are textures.
const char* const kMapshotFolders[] = {"mapshots", "levelshots", "screenshots", "maps"};

// The size check turns away a name that is just ".bsp", so withoutSuffix never makes an empty map
// name; "DM_X.BSP" counts too.
bool endsWithBsp(const QString& name) {
    return name.endsWith(QLatin1String(".bsp"), Qt::CaseInsensitive) && name.size() > 4;
}

// Drops the last four characters: it is only given names that end in ".bsp" or ".mni", so
// "dm_x.mni" gives "dm_x".
QString withoutSuffix(const QString& name) {
    return name.left(name.size() - 4);
}

// Stats the folder first, so a kept listing is reused while the stamp stays the same; callers
// dereference the result without a null check.
std::shared_ptr<const FolderListing> listed(GameFolderListing& listing, const QString& folder) {
    return listing.readFolder(folder, stampOf(folder));
}

// Sets keep the names sorted and single, which gives the name order GameFolderNames promises. The
// set of maps compares case, so "DM_X" and "dm_x" both land in it and are merged later.
struct Found {
    std::set<QString> maps;           // map names as spelled
    std::set<QString> foldedWithMni;  // case-folded names that have a .mni beside them
    std::set<QString> mapshotPaths;
};

void addLooseFiles(GameFolderListing& listing, const QString& game, const FolderListing& top,
                   Found& found) {
    for (const char* folderName : kMapshotFolders) {
        const std::optional<QString> spelled =
            top.locate(QString::fromLatin1(folderName), FolderListing::Kind::Folder);
        if (!spelled) {
            continue;
        }
        const std::shared_ptr<const FolderListing> inside = listed(listing, game + '/' + *spelled);
        for (const QString& name : inside->files) {
            if (isMapshotPictureName(name.toStdString())) {
                found.mapshotPaths.insert(QString::fromLatin1(folderName) + '/' + name);
            }
            if (QString::fromLatin1(folderName) == QLatin1String("maps")) {
                if (endsWithBsp(name)) {
                    found.maps.insert(withoutSuffix(name));
                } else if (name.endsWith(QLatin1String(".mni"), Qt::CaseInsensitive)) {
                    found.foldedWithMni.insert(withoutSuffix(name).toCaseFolded());
                }
            }
        }
    }
}

// Takes each entry's name as spelled, not its folded key, so maps keep their spelling. Only names
// with exactly one slash pass: "mapshots/a.tga" is taken, while "a.tga", "/a.tga" and
// "maps/sub/b.bsp" are skipped.
void addArchiveEntries(const ArchiveDirectory& archive, Found& found) {
    for (const auto& entry : archive.entries) {
        const QString name = QString::fromStdString(entry.second);
        const qsizetype slash = name.indexOf(u'/');
        // A slash at -1 means there is none and at 0 means a leading slash; both are skipped, as
        // is any second slash.
        if (slash <= 0 || name.indexOf(u'/', slash + 1) >= 0) {
            continue;  // only the files right inside a folder of the list
        }
        // Lowering the folder lets "Maps/dm_x.bsp" match the list and be recorded as "maps/...".
        const QString folder = name.left(slash).toLower();
        const QString file = name.mid(slash + 1);
        if (std::find_if(std::begin(kMapshotFolders), std::end(kMapshotFolders),
                         [&](const char* f) { return folder == QLatin1String(f); }) ==
            std::end(kMapshotFolders)) {
            continue;
        }
        if (isMapshotPictureName(file.toStdString())) {
            found.mapshotPaths.insert(folder + '/' + file);
        }
        if (folder == QLatin1String("maps")) {
            if (endsWithBsp(file)) {
                found.maps.insert(withoutSuffix(file));
            } else if (file.endsWith(QLatin1String(".mni"), Qt::CaseInsensitive)) {
                found.foldedWithMni.insert(withoutSuffix(file).toCaseFolded());
            }
        }
    }
}

}  // namespace

// An empty folder gives names that carry only the empty folder. Otherwise the path is cleaned and
// given forward slashes, and archives that can not be read are passed over without a note.
GameFolderNames gameFolderNames(GameFolderListing& listing, const std::string& gameFolder) {
    GameFolderNames names;
    names.gameFolder = gameFolder;
    if (gameFolder.empty()) {
        return names;
    }
    const QString game =
        QDir::cleanPath(QDir::fromNativeSeparators(QString::fromStdString(gameFolder)));
    const std::shared_ptr<const FolderListing> top = listed(listing, game);
    Found found;
    addLooseFiles(listing, game, *top, found);
    // The archives' order does not change the answer, since everything goes into sets.
    for (const QString& archive : top->archives) {
        const QString path = game + '/' + archive;
        const std::shared_ptr<const ArchiveDirectory> directory =
            listing.readArchive(path, stampOf(path));
        if (directory->readable) {
            addArchiveEntries(*directory, found);
        }
    }
    // found.maps is in QString order, in which capitals sort first, so of "DM_X" and "dm_x" the
    // kept spelling is "DM_X". For example, maps {"ctf1", "dm1", "dm2"} with "dm1.mni" give
    // ["ctf1", "dm2", "dm1"].
    std::vector<std::string> withMni;
    std::set<QString> seen;  // a map in several places, or in several spellings, once
    for (const QString& map : found.maps) {
        if (!seen.insert(map.toCaseFolded()).second) {
            continue;
        }
        (found.foldedWithMni.count(map.toCaseFolded()) != 0 ? withMni : names.maps)
            .push_back(map.toStdString());
    }
    names.maps.insert(names.maps.end(), withMni.begin(), withMni.end());
    // A picture of one name in several folders counts once here: "mapshots/a.tga" and
    // "levelshots/a.tga" give one "a.tga", and the set puts them in byte order.
    std::set<std::string> files;
    for (const QString& path : found.mapshotPaths) {
        names.mapshotPaths.push_back(path.toStdString());
        files.insert(QFileInfo(path).fileName().toStdString());
    }
    names.mapshotFiles.assign(files.begin(), files.end());
    return names;
}

// Held by shared pointer, so a pool task can still reach it through a weak pointer and find out
// that it is gone. The generation is atomic because a pool thread reads it while the interface
// thread bumps it.
struct GameFolderNameFinder::Shared {
    std::atomic<std::uint64_t> generation{0};
    std::function<void(const GameFolderNames&)> handler;  // the interface thread's only
};

GameFolderNameFinder::GameFolderNameFinder(Post post, std::shared_ptr<GameFolderListing> listing)
    : post_(std::move(post)), listing_(std::move(listing)), shared_(std::make_shared<Shared>()) {}

// Either step alone stops a posted answer from reaching the handler; the tasks hold only weak
// pointers, so Shared goes away with the finder.
GameFolderNameFinder::~GameFolderNameFinder() {
    // A gathering under way still holds the listing and its own answer; its post finds nobody.
    shared_->handler = {};
    ++shared_->generation;
}

void GameFolderNameFinder::onAnswer(std::function<void(const GameFolderNames&)> handler) {
    shared_->handler = std::move(handler);
}

// Each call takes a new generation, so every earlier task, even one already gathering, drops its
// answer. An empty folder does this too, and then answers on the caller's thread.
void GameFolderNameFinder::find(const std::string& gameFolder) {
    const std::uint64_t generation = ++shared_->generation;
    if (gameFolder.empty()) {
        if (shared_->handler) {
            shared_->handler(GameFolderNames{});
        }
        return;
    }
    // The task keeps copies of the listing and of post but only a weak pointer to Shared, so it
    // may run on after the finder is gone.
    std::weak_ptr<Shared> weak = shared_;
    lookUpPool().start([weak, generation, gameFolder, listing = listing_, post = post_] {
        {
            const std::shared_ptr<Shared> shared = weak.lock();
            if (shared == nullptr || shared->generation != generation) {
                return;  // asked again meanwhile, or gone
            }
        }
        GameFolderNames names = gameFolderNames(*listing, gameFolder);
        // Checked again on the interface thread, since another find may have come while the names
        // were gathered.
        post([weak, generation, found = std::move(names)] {
            const std::shared_ptr<Shared> shared = weak.lock();
            if (shared != nullptr && shared->generation == generation && shared->handler) {
                shared->handler(found);
            }
        });
    });
}

}  // namespace plinthor
