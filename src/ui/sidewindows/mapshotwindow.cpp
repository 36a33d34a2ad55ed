/*
 * A window that shows the mapshot named by the form's game folder and mapshot path boxes. load
 * finds, decodes and scales the picture on the look-up pool, and a generation number lets only the
 * newest request be shown. A request that is already stale is dropped in the worker before it
 * reads anything, and any other stale result is dropped again when it finishes. showDecoded fills
 * the three labels by outcome and keeps the decoded picture. Resizes scale that kept picture again
 * on this thread.
 */
#include "ui/sidewindows/mapshotwindow.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QShortcut>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "gamedata/lookuppool.h"
#include "gamedata/mapshotnote.h"
#include "ui/kit/translation.h"

namespace plinthor {

// One worker result, tagged with the generation of the load that asked for it.
struct MapshotWindow::Decoded {
    int generation = 0;
    MapshotPicture picture;
    QImage fitted;  // the picture scaled to the box it was asked for
};

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QImage fittedInto(const QImage& image, const QSize& box) {
    // A null image or an empty box gives a null image, which shows as no picture.
    if (image.isNull() || box.isEmpty()) {
        return {};
    }
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

MapshotWindow::MapshotWindow(const FormState& form, QWidget* parent,
                             std::shared_ptr<GameFolderListing> listing)
    : QWidget(parent, Qt::Window),
      form_(form),
      listing_(listing ? std::move(listing) : std::make_shared<GameFolderListing>()) {
    setObjectName(QStringLiteral("frmmapshot"));
    setWindowTitle(tr("Mapshot"));
    auto* layout = new QVBoxLayout(this);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("image"));
    image_->setAlignment(Qt::AlignCenter);
    image_->setWordWrap(true);
    // The picture follows the window's size, never the other way round.
    image_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image_->setMinimumSize(160, 120);
    layout->addWidget(image_, 1);
    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("size"));
    layout->addWidget(size_);
    source_ = new QLabel(this);
    source_->setObjectName(QStringLiteral("source"));
    source_->setWordWrap(true);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(source_);
    // A viewer holds nothing to lose: Escape closes it, as Ctrl+W does.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
    resize(420, 380);
    // Lay the window out now, so the worker scales the picture to the box it will be shown in.
    layout->activate();
    load();
}

MapshotWindow::~MapshotWindow() = default;

void MapshotWindow::refresh(const ChangedControls& changed) {
    // Only the two boxes that locate the mapshot start a new read.
    if (changed.test(indexOf(Ctl::gameFolderBox)) || changed.test(indexOf(Ctl::mapshotPathBox))) {
        load();
    }
}

void MapshotWindow::load() {
    const std::string gameFolder = form_.text(Ctl::gameFolderBox);
    const std::string mapshotPath = form_.text(Ctl::mapshotPathBox);
    // latest_ is shared with the workers, so each worker can see whether a newer load has started.
    // For example, if loads 1 and 2 start quickly, worker 1 that has not begun yet sees 2, reads
    // nothing, and its result is dropped below.
    const int generation = ++generation_;
    latest_->store(generation);
    loading_ = true;
    image_->setPixmap({});
    image_->setText(tr("Reading %1 ...").arg(qt(mapshotPath)));
    size_->clear();
    source_->clear();
    // The box is measured in device pixels, so a 400x300 label on a screen at ratio 2 asks for a
    // picture at most 800x600.
    const QSize box = image_->size() * image_->devicePixelRatioF();
    // The watcher is a child of this window, so it is destroyed with the window and its finished
    // handler cannot run afterwards.
    auto* watcher = new QFutureWatcher<Decoded>(this);
    connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher] {
        Decoded decoded = watcher->result();
        watcher->deleteLater();
        if (decoded.generation == generation_) {
            showDecoded(std::move(decoded));
        }
    });
    // The worker gets copies of the paths, the box and the shared listing and latest value, and
    // touches no widget.
    watcher->setFuture(QtConcurrent::run(&lookUpPool(), [generation, gameFolder, mapshotPath, box,
                                                         listing = listing_, latest = latest_] {
        Decoded decoded;
        decoded.generation = generation;
        if (latest->load() != generation) {
            return decoded;  // dropped unseen
        }
        decoded.picture = readMapshot(findMapshot(gameFolder, mapshotPath, *listing));
        decoded.fitted = fittedInto(decoded.picture.image, box);
        return decoded;
    }));
}

void MapshotWindow::showDecoded(Decoded decoded) {
    loading_ = false;
    // Kept so that a resize can scale the full picture again.
    picture_ = std::move(decoded.picture);
    const std::string where = picture_.source.where();
    switch (picture_.outcome) {
        case MapshotOutcome::Found:
            showScaled(decoded.fitted);
            size_->setText(tr("%1 x %2 pixels").arg(picture_.width()).arg(picture_.height()));
            source_->setText(tr("%1: %2").arg(userText(mapshotNote(picture_)), qt(where)));
            break;
        case MapshotOutcome::Unreadable:
            image_->setText(userText(mapshotNote(picture_)));
            source_->setText(qt(where));
            break;
        case MapshotOutcome::Missing:
            // The boxes show the text this load read: any change to either box starts a newer
            // load, and this result would then have been dropped.
            image_->setText(tr("%1: %2").arg(userText(mapshotNote(picture_)),
                                             qt(form_.text(Ctl::mapshotPathBox))));
            source_->setText(qt(form_.text(Ctl::gameFolderBox)));
            break;
        case MapshotOutcome::NotChecked:
            // The note depends on whether a game data folder is chosen at all.
            image_->setText(form_.text(Ctl::gameFolderBox).empty()
                                ? tr("Choose the Game Data Folder under Options to see the "
                                     "mapshot.")
                                : tr("The mapshot has no path yet."));
            break;
    }
    if (shown_) {
        shown_();
    }
}

void MapshotWindow::showScaled(const QImage& fitted) {
    const QSize box = image_->size() * image_->devicePixelRatioF();
    // The window may have changed size while the picture was decoded.
    QImage shown = fitted.size() == picture_.image.size().scaled(box, Qt::KeepAspectRatio)
                       ? fitted
                       : fittedInto(picture_.image, box);
    QPixmap pixmap = QPixmap::fromImage(std::move(shown));
    // The pixmap is drawn at the label's logical size, not one logical pixel per image pixel.
    pixmap.setDevicePixelRatio(image_->devicePixelRatioF());
    image_->setPixmap(pixmap);
}

void MapshotWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While a load runs, the label shows "Reading"; rescaling the previous picture would cover
    // that text. A null picture leaves the outcome's note in place.
    if (!loading_ && !picture_.image.isNull()) {
        showScaled({});
    }
}

}  // namespace plinthor
