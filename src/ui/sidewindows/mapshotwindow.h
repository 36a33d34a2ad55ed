#pragma once

#include <QImage>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "form/formstate.h"
#include "gamedata/gamefolderlisting.h"
#include "gamedata/mapshotpicture.h"

class QLabel;

namespace plinthor {

// The mapshot viewer: the picture the form's mapshot path names under the game data folder,
// scaled to fit, with its size and where it was found. A viewer holds nothing the user typed, so
// it keeps no state in the form: it reads the form and follows its changes while open. Finding
// and decoding run on a worker thread, so a large picture never stops the window.
class MapshotWindow : public QWidget {
    Q_OBJECT

  public:
    // listing, when given, is the game data folder as last read, which the notes keep too.
    MapshotWindow(const FormState& form, QWidget* parent,
                  std::shared_ptr<GameFolderListing> listing = nullptr);
    ~MapshotWindow() override;

    // Reads the picture again when the game data folder or the mapshot path changed.
    void refresh(const ChangedControls& changed);

    // True while a picture is being found and decoded.
    bool loading() const { return loading_; }
    // The picture last shown.
    const MapshotPicture& picture() const { return picture_; }
    // Called each time a read picture, or the reason there is none, is shown.
    void setShownCallback(std::function<void()> shown) { shown_ = std::move(shown); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Decoded;

    void load();
    void showDecoded(Decoded decoded);
    void showScaled(const QImage& fitted);

    const FormState& form_;
    QLabel* image_ = nullptr;
    QLabel* size_ = nullptr;
    QLabel* source_ = nullptr;
    MapshotPicture picture_;
    bool loading_ = false;
    std::shared_ptr<GameFolderListing> listing_;
    int generation_ = 0;  // of the latest request; older results are dropped
    // The same, for the pool's task: one overtaken before it starts reads nothing.
    std::shared_ptr<std::atomic<int>> latest_ = std::make_shared<std::atomic<int>>(0);
    std::function<void()> shown_;
};

}  // namespace plinthor
