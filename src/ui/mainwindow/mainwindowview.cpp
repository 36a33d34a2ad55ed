#include "ui/mainwindow/mainwindowview.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "form/gamefolder.h"
#include "form/loadfile.h"
#include "form/problems.h"
#include "form/writtenentries.h"
#include "gamedata/gamefoldernames.h"
#include "ui/kit/aboutbox.h"
#include "ui/kit/accessiblelabels.h"
#include "ui/kit/screenroom.h"
#include "ui/kit/translation.h"
#include "ui/kit/windowstyle.h"
#include "ui/mainwindow/mainwindowbands.h"
#include "ui/mainwindow/openbutton.h"
#include "ui/mainwindow/problemlist.h"

namespace plinthor {

namespace {

// The window as first drawn, and the rows the Options band has grown by since: opening files,
// the game data folder. The form's page is never smaller; its bands' layout makes it larger where
// their captions need more room (as for a row of its own for packing the map, in a language whose
// captions leave no room for it beside the mapshot's viewer).
constexpr int kDesignClientWidth = 529;
constexpr int kDesignClientHeight = 597;
constexpr int kGrownOptionRowsHeight = 54;
constexpr QSize kLeastPageSize(kDesignClientWidth, kDesignClientHeight + kGrownOptionRowsHeight);
// The list of problems below the form, and the line above it.
constexpr int kProblemsHeight = 80;
constexpr int kFewestProblemsHeight = 48;
constexpr int kProblemsLineHeight = 2;

}  // namespace

MainWindowView::MainWindowView(FormState& form, std::function<void(QWidget*)> beforeAction)
    : binding_(form, this, std::move(beforeAction)) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("frmmaketextfiles"));
    setAccessibleName(userText(form.text(Ctl::mainWindow)));
    setFont(formFont(font()));
    build();
    setTabOrder();
    fitToScreen();
    showWindowState();
    addShortcuts();
    setAcceptDrops(true);
    // The first thing a map maker types.
    widget(Ctl::mapNameBox)->setFocus();
}

void MainWindowView::addShortcuts() {
    // The commands as their buttons run them: refused while the preview is open.
    const std::pair<QKeySequence, Ctl> commands[] = {
        {QKeySequence::Open, Ctl::openFileButton},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Ctl::makeFileButton},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), Ctl::exitButton},
    };
    for (const auto& [keys, button] : commands) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, command = button] {
            binding_.act(command, [this, command] { binding_.form().click(command); });
        });
    }
    auto* about = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(about, &QShortcut::activated, this, [this] { showAboutBox(this); });
}

std::optional<std::string> MainWindowView::droppedMapFile(const QDropEvent& event) const {
    const QList<QUrl> urls = event.mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return std::nullopt;
    }
    const QString path = urls.front().toLocalFile();
    if (!path.endsWith(QStringLiteral(".mni"), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(path).toStdString();
}

void MainWindowView::dragEnterEvent(QDragEnterEvent* event) {
    // While the preview is open the window takes nothing.
    if (binding_.form().enabled(Ctl::mainWindow) && droppedMapFile(*event)) {
        event->acceptProposedAction();
    }
}

void MainWindowView::dropEvent(QDropEvent* event) {
    const std::optional<std::string> path = droppedMapFile(*event);
    if (!path) {
        return;
    }
    event->acceptProposedAction();
    // After the drop has finished: a message box must not hold the dragging program waiting.
    QTimer::singleShot(0, this, [this, file = *path] {
        binding_.act(Ctl::mainWindow, [this, &file] { openMapFile(binding_.form(), file); });
    });
}

void MainWindowView::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    outer->addWidget(content_);
    auto* frame = new QVBoxLayout(content_);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // The form keeps its drawn size and scrolls where the screen is smaller than it; the problems
    // stay in sight below it.
    scroll_ = new QScrollArea(content_);
    scroll_->setObjectName(QStringLiteral("formscroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    // Tab goes from control to control, the form scrolling to each; the frameless area itself
    // would be a stop that shows no focus.
    scroll_->setFocusPolicy(Qt::NoFocus);
    page_ = new QWidget(scroll_);
    page_->setObjectName(QStringLiteral("form"));
    {
        FormBands bands(binding_, page_, this);
        addHeaderBand(bands);
        mapNote_ = addNamesBand(bands);
        addPlayersBand(bands);
        addOptionBoxBands(bands);
        addBotsBand(bands);
        // A picture dropped on the mapshot band fills the mapshot's path.
        mapshotNote_ = addMapshotBand(bands, [this](const QString& picture) {
            FormState& form = binding_.form();
            binding_.act(Ctl::mapshotFileBox,
                         [&] { dropMapshotPicture(form, picture.toStdString()); });
        });
        addCommandsBand(bands);
        addOptionsBand(bands, kLeastPageSize.width());
        bands.layout()->addStretch();
    }
    labelMainWindow(binding_);

    // As large as the bands' layout asks, and no smaller than the window as drawn: a minimum
    // set on the page itself, which its layout keeps.
    page_->setMinimumSize(kLeastPageSize);
    page_->adjustSize();
    scroll_->setWidget(page_);
    frame->addWidget(scroll_, 1);
    frame->addWidget(decorativeLine("LineProblems", bandLineColour(), Qt::Horizontal, content_));
    problems_ =
        new ProblemList([this](Ctl c) { return widget(c); },
                        [this](Ctl c) { return accessibleNameOf(binding_.form(), c); }, content_);
    frame->addWidget(problems_);
    problems_->showProblems(problemsOf(binding_.form()));
}

void MainWindowView::fitToScreen() {
    const QSize page = page_->size();
    int problemsHeight = kProblemsHeight;
    QSize size(page.width(), page.height() + kProblemsLineHeight + problemsHeight);
    if (const QScreen* shownOn = screen()) {
        const QRect available = shownOn->availableGeometry();
        const QMargins frame = expectedFrame(this);
        const int roomWidth = available.width() - frame.left() - frame.right();
        const int roomHeight = available.height() - frame.top() - frame.bottom();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        // The list of problems gives up rows first, down to a few, so that a screen a little
        // smaller than the window still shows the whole form.
        problemsHeight = std::clamp(roomHeight - page.height() - kProblemsLineHeight,
                                    kFewestProblemsHeight, kProblemsHeight);
        size.setHeight(page.height() + kProblemsLineHeight + problemsHeight);
        const bool tall = size.height() > roomHeight;
        if (tall) {
            size.setHeight(roomHeight);
            size.rwidth() += bar;
        }
        if (size.width() > roomWidth) {
            size.setWidth(roomWidth);
            if (!tall) {
                size.setHeight(std::min(size.height() + bar, roomHeight));
            }
        }
    }
    problems_->setFixedHeight(problemsHeight);
    setFixedSize(size);
}

void MainWindowView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        refreshReadableColours(this);
    }
}

void MainWindowView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Framed now, and on its screen: fit to both, and again whenever it moves to another screen.
    fitToScreen();
    if (windowHandle() != nullptr && !followsScreen_) {
        followsScreen_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { fitToScreen(); });
    }
}

void MainWindowView::offerCompletions(const GameFolderNames& names) {
    const std::pair<Ctl, const std::vector<std::string>*> boxes[] = {
        {Ctl::mapNameBox, &names.maps},
        {Ctl::mapshotFileBox, &names.mapshotFiles},
        {Ctl::mapshotPathBox, &names.mapshotPaths},
    };
    for (const auto& [c, offered] : boxes) {
        auto* edit = static_cast<QLineEdit*>(widget(c));
        QStringList entries;
        entries.reserve(static_cast<qsizetype>(offered->size()));
        for (const std::string& entry : *offered) {
            entries.append(QString::fromStdString(entry));
        }
        if (edit->completer() == nullptr) {
            if (entries.isEmpty()) {
                continue;  // made when there is something to offer, not at start
            }
            // Offered in a list below the box: the text changes only when the user picks one.
            auto* completer = new QCompleter(new QStringListModel(edit), edit);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setCompletionMode(QCompleter::PopupCompletion);
            completer->setModelSorting(QCompleter::UnsortedModel);
            completer->setFilterMode(Qt::MatchContains);
            edit->setCompleter(completer);
        }
        static_cast<QStringListModel*>(edit->completer()->model())->setStringList(entries);
    }
}

void MainWindowView::offerRecentFiles(RecentFiles files) {
    static_cast<OpenButton*>(widget(Ctl::openFileButton))->offerRecentFiles(std::move(files));
}

void MainWindowView::setTabOrder() {
    // Band by band, left to right; Qt passes over the controls that are hidden at the time.
    QWidget* previous = nullptr;
    for (Ctl c : mainWindowOrder()) {
        QWidget* current = widget(c);
        if (current == nullptr || current->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, current);
        }
        previous = current;
    }
    if (previous != nullptr) {
        QWidget::setTabOrder(previous, problems_->list());
    }
}

void MainWindowView::showWindowState() {
    const FormState& form = binding_.form();
    showWrittenState();
    content_->setEnabled(form.enabled(Ctl::mainWindow));
}

void MainWindowView::refresh(const ChangedControls& changed) {
    binding_.refresh(changed);
    problems_->showProblems(problemsOf(binding_.form()));
    if (changed.test(indexOf(Ctl::mapNote))) {
        mapNote_->fit();
    }
    if (changed.test(indexOf(Ctl::mapshotNote))) {
        mapshotNote_->fit();
    }
    // The title follows every change: typing alone makes entries unwritten.
    if (changed.test(indexOf(Ctl::mainWindow))) {
        showWindowState();
    } else {
        showWrittenState();
    }
}

void MainWindowView::showWrittenState() {
    const FormState& form = binding_.form();
    // The desktop's own mark of entries not written yet stands in the title's placeholder.
    const bool unwritten = entriesUnwritten(form);
    const QString title = userText(form.text(Ctl::mainWindow));
    const QString withPlaceholder = title + QStringLiteral("[*]");
    if (withPlaceholder != windowTitle()) {
        setWindowTitle(withPlaceholder);
    }
    setWindowModified(unwritten);
    // A screen reader names the window as the title bar shows it, the mark included.
    const QString shown = unwritten ? title + QLatin1Char('*') : title;
    if (shown != accessibleName()) {
        setAccessibleName(shown);
    }
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    // While the preview is open the window takes no input, its close button included.
    binding_.closeThroughForm(Ctl::mainWindow, event);
}

}  // namespace plinthor
