#include "gamedata/gamefolderchecker.h"

#include <QThreadPool>

#include <algorithm>

#include "gamedata/gamefolderlisting.h"
#include "gamedata/lookuppool.h"
#include "gamedata/mapshotnote.h"
#include "gamedata/mapshotpicture.h"

namespace plinthor {

namespace {

std::size_t indexOf(GameFile file) {
    return static_cast<std::size_t>(file);
}

// Where the game looks for the file under the game data folder; empty when there is no name.
std::string pathOf(GameFile file, const std::string& name) {
    if (file == GameFile::Map) {
        return name.empty() ? std::string() : mapFilePath(name);
    }
    return name;
}

// A mapshot found is noted once it is known to decode, or not: the game shows only one that
// does.
bool needsPictureCheck(GameFile file, const MapshotSearch& search) {
    return file == GameFile::Mapshot && search.outcome == MapshotOutcome::Found;
}

// The note from what listing keeps alone; Looking when that is not enough. A picture found but
// never decoded is noted as found, as most are: the look-up corrects it when it is not.
GameFileNote rememberedNote(GameFile file, const std::optional<MapshotSearch>& search,
                            const GameFolderListing& listing) {
    if (!search) {
        return {GameFileState::Looking, {}, {}, {}};
    }
    if (!needsPictureCheck(file, *search)) {
        return gameFileNote(*search);
    }
    const std::shared_ptr<const PictureCheck> picture = lastMapshotCheck(*search, listing);
    return picture ? gameFileNote(*search, *picture) : gameFileNote(*search);
}

// The note from the disk: the listings and archives on the way, and the picture, each read
// again when new or changed since.
GameFileNote lookedUpNote(GameFile file, const std::string& gameFolder, const std::string& name,
                          GameFolderListing& listing) {
    const MapshotSearch search = findMapshot(gameFolder, pathOf(file, name), listing);
    if (!needsPictureCheck(file, search)) {
        return gameFileNote(search);
    }
    return gameFileNote(search, *checkMapshot(search, listing));
}

}  // namespace

bool GameFolderChecker::Shared::idle() const {
    return std::none_of(
               pending.begin(), pending.end(),
               [](const std::optional<Request>& request) { return request.has_value(); }) &&
           std::all_of(running.begin(), running.end(),
                       [](const std::set<std::string>& folders) { return folders.empty(); });
}

GameFolderChecker::GameFolderChecker(Post post, std::shared_ptr<GameFolderListing> listing)
    : listing_(listing ? std::move(listing) : std::make_shared<GameFolderListing>()),
      shared_(std::make_shared<Shared>()) {
    shared_->listing = listing_;
    shared_->post = std::move(post);
}

GameFolderChecker::~GameFolderChecker() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->gone = true;
    shared_->handler = {};
    for (std::optional<Request>& request : shared_->pending) {
        request.reset();
    }
}

GameFileNote GameFolderChecker::note(GameFile file, const std::string& gameFolder,
                                     const std::string& name) {
    const std::size_t index = indexOf(file);
    Request request;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        request = Request{++shared_->generations[index], {file, gameFolder, name, {}}, {}};
        // An older question still waiting for a task is void now, whatever answers this one.
        shared_->pending[index].reset();
    }
    const std::string path = pathOf(file, name);
    if (std::optional<MapshotSearch> search = findMapshotWithoutLooking(gameFolder, path)) {
        return gameFileNote(*search);
    }
    std::unique_lock<std::mutex> lock(shared_->mutex);
    if (shared_->holding) {
        request.said.state = GameFileState::Looking;
        shared_->held[index] = std::move(request);
        return {GameFileState::Looking, {}, {}, {}};
    }
    lock.unlock();
    // What the folder held when last read; the task looks again, and corrects it if it changed.
    request.said =
        rememberedNote(file, findMapshotInMemory(gameFolder, path, *listing_), *listing_);
    GameFileNote said = request.said;
    lock.lock();
    if (request.generation == shared_->generations[index]) {
        queue(shared_, std::move(request));
    }
    return said;
}

void GameFolderChecker::queue(const std::shared_ptr<Shared>& shared, Request request) {
    const std::size_t index = indexOf(request.answer.file);
    std::string gameFolder = request.answer.gameFolder;
    shared->pending[index] = std::move(request);
    if (!shared->running[index].insert(gameFolder).second) {
        return;  // the task under way in the folder takes it next
    }
    lookUpPool().start(
        [shared, index, gameFolder = std::move(gameFolder)] { work(shared, index, gameFolder); });
}

void GameFolderChecker::work(const std::shared_ptr<Shared>& shared, std::size_t index,
                             const std::string& gameFolder) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (!shared->gone && shared->pending[index] &&
           shared->pending[index]->answer.gameFolder == gameFolder) {
        Request request = std::move(*shared->pending[index]);
        shared->pending[index].reset();
        lock.unlock();
        const GameFileAnswer& asked = request.answer;
        GameFileNote note =
            lookedUpNote(asked.file, asked.gameFolder, asked.name, *shared->listing);
        lock.lock();
        if (request.generation == shared->generations[index] && note != request.said) {
            request.answer.note = std::move(note);
            send(shared, std::move(request));
        }
    }
    shared->running[index].erase(gameFolder);
    shared->changed.notify_all();
}

void GameFolderChecker::holdLookUps() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->holding = true;
}

void GameFolderChecker::releaseLookUps() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->holding = false;
    for (std::optional<Request>& request : shared_->held) {
        // A later question was answered from its path alone.
        if (request && request->generation == shared_->generations[indexOf(request->answer.file)]) {
            queue(shared_, std::move(*request));
        }
        request.reset();
    }
}

void GameFolderChecker::onAnswer(std::function<void(const GameFileAnswer&)> handler) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->handler = std::move(handler);
}

void GameFolderChecker::send(const std::shared_ptr<Shared>& shared, Request request) {
    if (shared->gone) {
        return;
    }
    if (shared->post) {
        shared->post([weak = std::weak_ptr<Shared>(shared), request = std::move(request)] {
            if (const std::shared_ptr<Shared> alive = weak.lock()) {
                deliver(*alive, request);
            }
        });
    } else {
        shared->answered.push_back(std::move(request));
    }
}

void GameFolderChecker::deliver(Shared& shared, const Request& request) {
    std::function<void(const GameFileAnswer&)> handler;
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        // A later call to note() has answered, or is answering, a newer question.
        if (shared.gone || request.generation != shared.generations[indexOf(request.answer.file)] ||
            !shared.handler) {
            return;
        }
        handler = shared.handler;
    }
    handler(request.answer);
}

void GameFolderChecker::finishLookups() {
    std::vector<Request> answered;
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->changed.wait(lock, [&] { return shared_->idle(); });
        answered.swap(shared_->answered);
    }
    for (const Request& request : answered) {
        deliver(*shared_, request);
    }
}

}  // namespace plinthor
