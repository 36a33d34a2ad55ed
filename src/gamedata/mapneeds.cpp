/*
 * Works out every file a compiled map needs and where each lies, walking out from the .bsp. It
 * takes the .mni and its screenshot, the shaders of surfaces and fogs, the files the entities
 * name, the model definitions they lead to (through includes), and last the shader scripts
 * defining the wanted shaders and the pictures those use. NeedsWalker keeps one NeededFile for
 * each lower-case path, found through index_, with each distinct reason; locate keeps each
 * look-up. Shaders are only gathered until followShaders, which must run last. The list is sorted
 * at the very end, after which index_ no longer matches positions.
 */
#include "gamedata/mapneeds.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "gamedata/compiledmap.h"
#include "gamedata/gamedatafiles.h"
#include "gamedata/gamepaths.h"
#include "gamedata/mapentities.h"
#include "gamedata/modeldefinition.h"
#include "gamedata/shaderscript.h"
#include "mapfile/mapreader.h"

namespace plinthor {

// Missing leaves the switch and reaches the last return, as would any value outside the enum.
const char* statusName(NeedStatus status) {
    switch (status) {
        case NeedStatus::Pack:
            return "pack";
        case NeedStatus::Stock:
            return "stock";
        case NeedStatus::Elsewhere:
            return "elsewhere";
        case NeedStatus::Missing:
            break;
    }
    return "missing";
}

bool MapNeeds::anyMissing() const {
    return std::any_of(files.begin(), files.end(),
                       [](const NeededFile& file) { return file.status == NeedStatus::Missing; });
}

namespace {

// Where a name was read, for what can not be followed.
struct Source {
    std::string file;
    int line = 0;
};

std::string lineOf(const std::string& file, int line) {
    return file + ":" + std::to_string(line);
}

// A shader's name as the game looks it up: slashes, in any letter case.
std::string shaderKey(std::string_view name) {
    std::string key = lowerCaseAscii(name);
    // Lowering first does not disturb the backslashes, so "Textures\Sky" and "textures/sky" make
    // one key.
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// run builds needs_ and moves it out, so each walker serves one run. It holds the request by
// reference, so the request must outlive it.
class NeedsWalker {
  public:
    NeedsWalker(const MapNeedsRequest& request, GameFolderListing& listing)
        : request_(request), files_(request.gameFolder, listing, request.stockPatterns) {}

    MapNeeds run() {
        const std::string mapPath = "maps/" + request_.mapName + ".bsp";
        files_.markReleasesOf(mapPath);
        for (const GameDataFiles::ArchiveFile& archive : files_.archives()) {
            if (!archive.directory->readable) {
                notFollowed({archive.fileName, 0},
                            "the archive could not be read, so what it holds is not seen");
            }
        }
        // When the map can not be read, needs_ holds only the error and the archive notes, with no
        // files.
        std::optional<CompiledMap> map = readMap(mapPath);
        if (!map) {
            return std::move(needs_);
        }
        // need has just added the map's path, so index_.at finds it. A given map file goes into
        // the release even when the folder has no copy, but a Stock or Elsewhere status found in
        // the folder stays.
        need(mapPath, "the map itself");
        if (!request_.mapFile.empty()) {
            // The map as the compiler wrote it, wherever it lies, goes into the release.
            NeededFile& own = needs_.files[index_.at(lowerCaseAscii(mapPath))];
            if (own.status == NeedStatus::Missing) {
                own.status = NeedStatus::Pack;
            }
        }
        // The .mni path comes from the map name and is needed even when no such file is found.
        followMapInformation("maps/" + request_.mapName + ".mni");
        for (const MapShader& shader : map->shaders) {
            // With 3 surfaces from surface 12 this gives "maps/x.bsp: surface 12 and 2 more".
            const auto more = [](int count) {
                return count > 1 ? " and " + std::to_string(count - 1) + " more" : std::string();
            };
            // A shader used by surfaces and fogs alike gets two users, one for each.
            if (shader.surfaces > 0) {
                wantShader(shader.name,
                           mapPath + ": surface " + std::to_string(shader.firstSurface) +
                               more(shader.surfaces),
                           {mapPath, 0});
            }
            if (shader.fogs > 0) {
                wantShader(shader.name,
                           mapPath + ": fog " + std::to_string(shader.firstFog) + more(shader.fogs),
                           {mapPath, 0});
            }
        }
        // The entities and the .mni queue models, and the models add shaders, so the shaders are
        // followed last, once all are known.
        followEntities(mapPath, map->entities);
        followModels();
        followShaders();
        // mapshotKey_ is set only after wantFile needed that path, so index_ holds it. It is read
        // before the sort, which moves the files away from the positions index_ records, and it
        // takes the placed path, such as an archive entry's spelling.
        if (!mapshotKey_.empty()) {
            needs_.mapshot = needs_.files[index_.at(mapshotKey_)].path;
        }
        // Folds copies on each comparison, so paths differing only in case keep no fixed order
        // between them.
        std::sort(needs_.files.begin(), needs_.files.end(),
                  [](const NeededFile& a, const NeededFile& b) {
                      return lowerCaseAscii(a.path) < lowerCaseAscii(b.path);
                  });
        return std::move(needs_);
    }

  private:
    // The first naming sets name, imageName and from; later namings of the same key only add
    // users.
    struct WantedShader {
        std::string name;       // as first named, without an extension
        std::string imageName;  // as first named, with its extension if it had one
        Source from;
        std::vector<std::string> users;
    };

    // A given map file is read loose from there and labelled by it. Otherwise the map is looked up
    // in the folder and, when it lies in archives, labelled "archive:entry" after the first of
    // them. Each failure sets needs_.error and gives nothing.
    std::optional<CompiledMap> readMap(const std::string& mapPath) {
        std::string error;
        std::unique_ptr<CompiledMapBytes> bytes;
        std::string label = mapPath;
        if (!request_.mapFile.empty()) {
            label = request_.mapFile;
            bytes = openLooseMap(QString::fromStdString(request_.mapFile), &error);
        } else {
            const GameDataFiles::Found& found = locate(mapPath);
            if (!found.exists()) {
                needs_.error = mapPath + ": not in the game data folder";
                return std::nullopt;
            }
            if (!found.looseFile) {
                label = files_.archiveName(found.inArchives.front().first) + ":" +
                        found.inArchives.front().second;
            }
            bytes = files_.openMap(found, &error);
        }
        if (!bytes) {
            needs_.error = label + ": can not be read: " + error;
            return std::nullopt;
        }
        CompiledMapRead read = readCompiledMap(*bytes);
        if (!read.map) {
            needs_.error = label + ": " + read.error;
            return std::nullopt;
        }
        return std::move(read.map);
    }

    // Returns a reference into found_. An unordered_map keeps references to its elements valid as
    // it grows, so callers may hold one across later look-ups.
    const GameDataFiles::Found& locate(const std::string& path) {
        const std::string key = lowerCaseAscii(path);
        auto kept = found_.find(key);
        if (kept == found_.end()) {
            kept = found_.emplace(key, files_.find(path)).first;
        }
        return kept->second;
    }

    void notFollowed(const Source& from, std::string what) {
        needs_.notFollowed.push_back({from.file, from.line, std::move(what)});
    }

    // The file at the path is needed for the reason given.
    void need(const std::string& path, const std::string& why) {
        const std::string key = lowerCaseAscii(path);
        auto [at, added] = index_.emplace(key, needs_.files.size());
        if (added) {
            needs_.files.push_back(placed(path));
        }
        std::vector<std::string>& reasons = needs_.files[at->second].why;
        if (std::find(reasons.begin(), reasons.end(), why) == reasons.end()) {
            reasons.push_back(why);
        }
    }

    // Where the file is, as the release sees it: the game's own archives bring it, else the
    // release must, from a loose file or an earlier release, else it lies in another archive.
    NeededFile placed(const std::string& path) {
        const GameDataFiles::Found& found = locate(path);
        NeededFile file;
        file.path = path;
        for (const auto& [archive, entry] : found.inArchives) {
            if (files_.archives()[archive].stock) {
                file.status = NeedStatus::Stock;
                file.foundIn = files_.archiveName(archive);
                file.path = entry;
                return file;
            }
        }
        if (found.looseFile) {
            file.status = NeedStatus::Pack;
            file.path = found.path;
            return file;
        }
        for (const auto& [archive, entry] : found.inArchives) {
            if (files_.archives()[archive].release) {
                file.status = NeedStatus::Pack;
                file.foundIn = files_.archiveName(archive);
                file.path = entry;
                return file;
            }
        }
        if (!found.inArchives.empty()) {
            file.status = NeedStatus::Elsewhere;
            file.foundIn = files_.archiveName(found.inArchives.front().first);
            file.path = found.inArchives.front().second;
        }
        return file;
    }

    // The path the name makes, or nothing with a note of why it can not be followed.
    std::optional<std::string> pathOf(const std::string& name, const Source& from) {
        std::optional<std::string> path = gamePath(name);
        if (!path) {
            notFollowed(from, "\"" + name + "\" names no file inside the game data folder");
            return std::nullopt;
        }
        if (path->size() > kLongestGamePath) {
            notFollowed(from, "\"" + *path + "\" is longer than the " +
                                  std::to_string(kLongestGamePath) +
                                  " characters the game takes in a path");
            return std::nullopt;
        }
        return path;
    }

    // A file the name names; a model definition is followed too, from its start path. The path
    // needed, or nothing when the name makes none.
    std::optional<std::string> wantFile(const std::string& name, const std::string& why,
                                        const Source& from, const std::string& modelPath = {}) {
        const std::optional<std::string> path = pathOf(name, from);
        if (!path) {
            return std::nullopt;
        }
        need(*path, why);
        if (extensionOf(*path) == "tik") {
            models_.emplace_back(*path, modelPath);
        }
        return path;
    }

    // A picture: one named as .tga may be a .jpg, one named without an extension either.
    void wantImage(const std::string& name, const std::string& why, const Source& from) {
        const std::optional<std::string> path = gamePath(name);
        if (!path) {
            notFollowed(from, "\"" + name + "\" names no file inside the game data folder");
            return;
        }
        const std::string extension = extensionOf(*path);
        std::vector<std::string> candidates;
        if (extension.empty()) {
            candidates = {*path + ".tga", *path + ".jpg"};
        } else if (extension == "tga") {
            candidates = {*path, std::string(withoutExtension(*path)) + ".jpg"};
        } else {
            candidates = {*path};
        }
        for (const std::string& candidate : candidates) {
            if (candidate.size() <= kLongestGamePath && locate(candidate).exists()) {
                need(candidate, why);
                return;
            }
        }
        if (pathOf(candidates.front(), from)) {
            need(candidates.front(), why);
        }
    }

    // Dropping the extension for the key makes "textures/a.tga" and "textures/a" one shader.
    // imageName keeps the extension for wantImage, for when no script defines it.
    void wantShader(const std::string& name, const std::string& user, const Source& from) {
        std::string slashed = name;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        if (!gamePath(slashed)) {
            notFollowed(from, user + ": the shader \"" + name + "\" names nothing the game loads");
            return;
        }
        const std::string_view bare = withoutExtension(slashed);
        WantedShader& wanted = shaders_[shaderKey(bare)];
        if (wanted.users.empty()) {
            wanted.name = std::string(bare);
            wanted.imageName = slashed;
            wanted.from = from;
        }
        if (std::find(wanted.users.begin(), wanted.users.end(), user) == wanted.users.end()) {
            wanted.users.push_back(user);
        }
    }

    // The .mni is needed before anything else, so it is listed even when absent. Text given in the
    // request stands in for the folder's file; otherwise an absent file ends here, and a present
    // one is read up to kMaxMapFileBytes. Its screenshot, when named, becomes the mapshot.
    void followMapInformation(const std::string& mniPath) {
        need(mniPath, "the map's information file");
        const GameDataFiles::Found& found = locate(mniPath);
        const std::string label = found.exists() ? found.path : mniPath;
        std::optional<std::string> text = request_.mapInformation;
        if (text) {
            // The text given goes into the release, whatever the folder holds.
            NeededFile& own = needs_.files[index_.at(lowerCaseAscii(mniPath))];
            if (own.status == NeedStatus::Missing) {
                own.status = NeedStatus::Pack;
            }
        } else {
            if (!found.exists()) {
                return;
            }
            std::string error;
            text = files_.read(found, static_cast<std::int64_t>(kMaxMapFileBytes), &error);
            if (!text) {
                notFollowed({label, 0}, "could not be read: " + error);
                return;
            }
        }
        const ReadOutcome outcome = readMapText(*text);
        if (!outcome.contents) {
            notFollowed({label, outcome.errorLine}, outcome.error);
            return;
        }
        const auto& screenshot = outcome.contents->screenshot;
        if (screenshot && !screenshot->value.empty()) {
            if (const std::optional<std::string> path =
                    wantFile(screenshot->value, lineOf(label, screenshot->line) + ": screenshot",
                             {label, screenshot->line})) {
                mapshotKey_ = lowerCaseAscii(*path);
            }
        }
    }

    // Faults are noted, but the entities read before them are still followed, each labelled like
    // "entity 3 (misc_model)". Backslashes become slashes and keys are lowered before any test.
    void followEntities(const std::string& mapPath, const std::string& text) {
        const EntityText entities = readEntityText(text);
        for (const ScriptFault& fault : entities.faults) {
            notFollowed({mapPath, fault.line}, "in the entity text: " + fault.what);
        }
        for (std::size_t e = 0; e < entities.entities.size(); ++e) {
            const MapEntity& entity = entities.entities[e];
            const std::string classname = entity.valueOf("classname");
            const std::string label =
                "entity " + std::to_string(e) + (classname.empty() ? "" : " (" + classname + ")");
            for (const EntityField& field : entity.fields) {
                const std::string key = lowerCaseAscii(field.key);
                std::string value = field.value;
                std::replace(value.begin(), value.end(), '\\', '/');
                const Source from{mapPath, field.line};
                const std::string why = mapPath + ": " + label + " \"" + field.key +
                                        "\", entity text line " + std::to_string(field.line);
                if (value.empty()) {
                    continue;
                }
                if (key == "model") {
                    // "*3" is the map's own model 3; a sprite is named from the top.
                    if (value.find('*') != std::string::npos) {
                        continue;
                    }
                    // "fx/a.tik" becomes "models/fx/a.tik"; a value already under "models/", or a
                    // sprite, is taken as it stands.
                    const bool underModels = lowerCaseAscii(value).compare(0, 7, "models/") == 0;
                    wantFile(extensionOf(value) == "spr" || underModels ? value : "models/" + value,
                             why, from);
                } else if (key == "noise" || key == "sound" || key == "soundtrack" ||
                           key == "music" || key == "script") {
                    if (extensionOf(value).empty()) {
                        notFollowed(from, label + " \"" + field.key + "\" \"" + field.value +
                                              "\" has no extension: it names no file the game "
                                              "loads (a sound alias?)");
                        continue;
                    }
                    wantFile(value, why, from);
                } else if (namesLoadableFile(value)) {
                    wantFile(value, why, from);
                }
            }
        }
    }

    void followModels() {
        while (!models_.empty()) {
            // The pair is copied before pop_front destroys the front it came from.
            const auto [path, startPath] = models_.front();
            models_.pop_front();
            // Keyed by path and start path, so one definition reached under two start paths is
            // read twice, as its names may lead to different files. A definition not found is
            // skipped without a note, as need already listed it.
            if (!modelsRead_.insert(lowerCaseAscii(path) + '\n' + startPath).second) {
                continue;
            }
            const GameDataFiles::Found& found = locate(path);
            if (!found.exists()) {
                continue;
            }
            std::string error;
            const std::optional<std::string> text =
                files_.read(found, kLargestFollowedText, &error);
            if (!text) {
                notFollowed({found.path, 0}, "could not be read: " + error);
                continue;
            }
            const ModelDefinition definition = readModelDefinition(*text, startPath);
            for (const ScriptFault& fault : definition.faults) {
                notFollowed({found.path, fault.line}, fault.what);
            }
            for (const ModelName& name : definition.names) {
                const Source from{found.path, name.line};
                const std::string why = lineOf(found.path, name.line) + ": " + name.keyword;
                switch (name.kind) {
                    case ModelName::Kind::File:
                        wantFile(name.name, why, from);
                        break;
                    case ModelName::Kind::Include:
                        if (const std::optional<std::string> included = pathOf(name.name, from)) {
                            need(*included, why);
                            // An included definition is needed and queued with the start path that
                            // the including one gives it.
                            models_.emplace_back(*included, name.path);
                        }
                        break;
                    case ModelName::Kind::Shader:
                        wantShader(name.name, why, from);
                        break;
                }
            }
        }
    }

    // Reads every .shader script under "scripts". The filter lets readShaderScript keep only
    // shaders that are wanted and not yet defined, and emplace keeps the first definition of a key
    // in any case. A wanted shader no script defines is taken as a picture, once for each user. A
    // defined one needs its script once for each user, and every picture it names.
    void followShaders() {
        if (shaders_.empty()) {
            return;
        }
        struct Definition {
            std::string script;
            ShaderDefinition shader;
        };
        std::unordered_map<std::string, Definition> defined;
        // Of shaders defined more than once, the game takes the first in the scripts' order.
        for (const std::string& scriptPath : files_.filesIn("scripts", ".shader")) {
            const GameDataFiles::Found& found = locate(scriptPath);
            std::string error;
            const std::optional<std::string> text =
                files_.read(found, kLargestFollowedText, &error);
            if (!text) {
                notFollowed({found.path, 0}, "could not be read: " + error);
                continue;
            }
            ShaderScript script = readShaderScript(*text, [&](std::string_view name) {
                const std::string key = shaderKey(name);
                return shaders_.count(key) > 0 && defined.count(key) == 0;
            });
            for (const ScriptFault& fault : script.faults) {
                notFollowed({found.path, fault.line}, fault.what);
            }
            for (ShaderDefinition& shader : script.shaders) {
                const std::string key = shaderKey(shader.name);
                defined.emplace(key, Definition{found.path, std::move(shader)});
            }
        }
        for (const auto& [key, wanted] : shaders_) {
            const auto definition = defined.find(key);
            if (definition == defined.end()) {
                for (const std::string& user : wanted.users) {
                    wantImage(wanted.imageName,
                              "shader " + wanted.name + ", which no script defines, for " + user,
                              wanted.from);
                }
                continue;
            }
            const std::string& script = definition->second.script;
            const ShaderDefinition& shader = definition->second.shader;
            for (const std::string& user : wanted.users) {
                need(script, "defines shader " + shader.name + " (line " +
                                 std::to_string(shader.line) + ") for " + user);
            }
            for (const ShaderFileName& file : shader.files) {
                wantImage(file.name,
                          lineOf(script, file.line) + ": " + file.keyword + " in " + shader.name,
                          {script, file.line});
            }
        }
    }

    const MapNeedsRequest& request_;
    GameDataFiles files_;
    MapNeeds needs_;
    std::unordered_map<std::string, std::size_t> index_;  // a path in lower case to its need
    // Each look-up by lower-case path; locate hands out references into it.
    std::unordered_map<std::string, GameDataFiles::Found> found_;
    std::map<std::string, WantedShader> shaders_;             // by shaderKey
    std::deque<std::pair<std::string, std::string>> models_;  // path, start path
    std::set<std::string> modelsRead_;
    std::string mapshotKey_;  // the mapshot's path in lower case
};

}  // namespace

// Each call makes a new walker, so nothing carries between calls but what the listing keeps.
MapNeeds findMapNeeds(const MapNeedsRequest& request, GameFolderListing& listing) {
    return NeedsWalker(request, listing).run();
}

}  // namespace plinthor
