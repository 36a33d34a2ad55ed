#include "mainwindow/widgets/mainwindowview.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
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

#include "mainwindow/gamefolder.h"
#include "mainwindow/loadfile.h"
#include "mainwindow/optionboxes.h"
#include "mainwindow/problems.h"
#include "mainwindow/widgets/accessiblelabels.h"
#include "mainwindow/widgets/mapshotband.h"
#include "mainwindow/widgets/openbutton.h"
#include "mainwindow/widgets/problemlist.h"
#include "mainwindow/widgets/windowstyle.h"
#include "mapshot/gamefoldernames.h"

namespace plinthor {

namespace {

constexpr int kClientWidth = 529;
// The window as first drawn, and the rows the Options band has grown by since: opening files,
// the game data folder. Every control above them keeps its place and size.
constexpr int kDesignClientHeight = 597;
constexpr int kGrownOptionRowsHeight = 54;
constexpr int kClientHeight = kDesignClientHeight + kGrownOptionRowsHeight;
constexpr int kOptionCaptionWidth = 96;
// The list of problems below the form, and the line above it.
constexpr int kProblemsHeight = 80;
constexpr int kFewestProblemsHeight = 48;
constexpr int kProblemsLineHeight = 2;

const QColor kBandLine(0, 0, 128);

QComboBox* editableList(QWidget* parent, QCompleter* lent) {
    auto* list = new QComboBox(parent);
    // setLineEdit rather than setEditable(true): the latter builds the drop-down's popup and item
    // view at once, which costs start-up time for every list; the popup then comes on first use,
    // already set up for an editable list.
    auto* edit = new QLineEdit(list);
    // setLineEdit also makes a completer for a line edit that has none, only for it to be dropped
    // below; a lent one spares making one per list.
    edit->setCompleter(lent);
    list->setLineEdit(edit);
    // Typed text stays typed text: no new entries, no completion into an entry.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    list->setMaxVisibleItems(12);
    return list;
}

}  // namespace

MainWindowView::MainWindowView(FormState& form, std::function<void(QWidget*)> beforeAction)
    : binding_(form, this, std::move(beforeAction)) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("frmmaketextfiles"));
    setAccessibleName(QString::fromStdString(form.text(Ctl::mainWindow)));
    setFont(formFont(font()));
    build();
    setTabOrder();
    fitToScreen();
    showWindowState();
    addOpenShortcut();
    setAcceptDrops(true);
}

void MainWindowView::addOpenShortcut() {
    auto* shortcut = new QShortcut(QKeySequence::Open, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        binding_.act(Ctl::openFileButton, [this] { binding_.form().click(Ctl::openFileButton); });
    });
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
    page_ = new QWidget(scroll_);
    page_->setObjectName(QStringLiteral("form"));

    QWidget* parent = page_;
    auto* bands = new QVBoxLayout(page_);
    bands->setContentsMargins(6, 4, 6, 6);
    bands->setSpacing(3);
    int lineNumber = 0;
    auto addBandLine = [&] {
        const QByteArray name = "Line" + QByteArray::number(++lineNumber);
        bands->addWidget(decorativeLine(name.constData(), kBandLine, Qt::Horizontal, parent));
    };
    auto bind = [&](Ctl c, QWidget* widget) {
        binding_.bind(c, widget);
        return widget;
    };
    auto label = [&](Ctl c) { return bind(c, new QLabel(parent)); };
    auto heading = [&](Ctl c) {
        QWidget* widget = label(c);
        makeHeading(widget);
        return widget;
    };
    auto checkBox = [&](Ctl c) { return bind(c, new QCheckBox(parent)); };
    auto lineEdit = [&](Ctl c) { return bind(c, new QLineEdit(parent)); };
    auto* lent = new QCompleter(this);
    auto list = [&](Ctl c) { return bind(c, editableList(parent, lent)); };
    auto button = [&](Ctl c) { return bind(c, new QPushButton(parent)); };

    // Header: the program and its author, two lines.
    auto* header = static_cast<QLabel*>(label(Ctl::headerCaption));
    header->setAlignment(Qt::AlignCenter);
    bands->addWidget(header);
    addBandLine();

    // Names.
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(12);
    names->setVerticalSpacing(1);
    auto nameColumn = [&](int column, Ctl title, Ctl hint, Ctl box) {
        auto* captions = new QHBoxLayout;
        captions->setSpacing(8);
        captions->addWidget(heading(title));
        captions->addWidget(label(hint));
        captions->addStretch();
        names->addLayout(captions, 0, column);
        names->addWidget(lineEdit(box), 1, column);
    };
    nameColumn(0, Ctl::mapNameCaption, Ctl::mapNameExample, Ctl::mapNameBox);
    nameColumn(1, Ctl::longNameCaption, Ctl::longNameExample, Ctl::longNameBox);
    bands->addLayout(names);
    // Whether the game finds the map stands inside the map name's field, at its end: the band has
    // no room beside the field that would keep every other control in its place.
    mapNote_ = new FieldNote(static_cast<QLineEdit*>(widget(Ctl::mapNameBox)), parent);
    bind(Ctl::mapNote, mapNote_);
    addBandLine();

    // Recommended players.
    auto* players = new QHBoxLayout;
    players->setSpacing(8);
    players->addWidget(heading(Ctl::playersCaption));
    for (Ctl option : {Ctl::playerNumberOption, Ctl::playerRangeOption}) {
        auto* radio = new QRadioButton(parent);
        // The form keeps the two buttons exclusive; Qt must not do it behind its back.
        radio->setAutoExclusive(false);
        players->addWidget(bind(option, radio));
    }
    for (Ctl count : {Ctl::playerCountList, Ctl::lastPlayerCountList}) {
        QWidget* counts = list(count);
        counts->setFixedWidth(56);
        players->addWidget(counts);
    }
    players->addStretch();
    bands->addLayout(players);
    addBandLine();

    // Game types and modifiers: each heading above its row of boxes.
    auto boxRows = [&](BoxBand band) {
        for (int rowInBand = 0;; ++rowInBand) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            for (const OptionBox& box : kOptionBoxes) {
                if (box.band == band && box.rowInBand == rowInBand) {
                    row->addWidget(checkBox(box.box));
                }
            }
            if (row->isEmpty()) {
                delete row;
                return;
            }
            row->addStretch();
            bands->addLayout(row);
        }
    };
    bands->addWidget(heading(Ctl::gameTypesCaption));
    boxRows(BoxBand::GameTypes);
    addBandLine();
    bands->addWidget(heading(Ctl::modifiersCaption));
    boxRows(BoxBand::Modifiers);
    addBandLine();

    // Bots: seven rows, the roster buttons to the right.
    bands->addWidget(heading(Ctl::botsCaption));
    auto* bots = new QHBoxLayout;
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(1);
    const Ctl heads[] = {Ctl::botEnableHead, Ctl::botNameHead, Ctl::botTeamHead,
                         Ctl::botSpecialityHead};
    for (int i = 0; i < 4; ++i) {
        rows->addWidget(label(heads[i]), 0, i, i == 0 ? Qt::AlignHCenter : Qt::Alignment());
    }
    for (int k = 1; k <= kBotRows; ++k) {
        rows->addWidget(checkBox(botCheckBox(k)), k, 0, Qt::AlignHCenter);
        QWidget* name = list(botNameBox(k));
        name->setFixedWidth(104);
        rows->addWidget(name, k, 1);
        QWidget* team = list(botTeamBox(k));
        team->setFixedWidth(56);
        rows->addWidget(team, k, 2);
        QWidget* speciality = list(botSpecialityBox(k));
        speciality->setFixedWidth(114);
        rows->addWidget(speciality, k, 3);
    }
    bots->addLayout(rows);
    bots->addSpacing(8);
    auto* roster = new QVBoxLayout;
    roster->setSpacing(4);
    roster->addStretch();
    roster->addWidget(button(Ctl::randomiseBotsButton));
    roster->addWidget(button(Ctl::resetBotsButton));
    roster->addSpacing(6);
    for (Ctl c : {Ctl::randomisedNote, Ctl::botsAvailableNote}) {
        auto* text = static_cast<QLabel*>(label(c));
        text->setWordWrap(true);
        roster->addWidget(text);
    }
    roster->addStretch();
    bots->addLayout(roster, 1);
    bands->addLayout(bots);
    // The master lists and the quote label exist for the rules only and are never shown.
    for (Ctl master :
         {Ctl::botNameMasterList, Ctl::botTeamMasterList, Ctl::botSpecialityMasterList}) {
        list(master);
    }
    label(Ctl::quoteLabel);
    addBandLine();

    // Mapshot: a widget of its own, so a picture dropped on it fills the mapshot's path.
    auto* mapshotBand = new MapshotBand(
        [this](const QString& picture) {
            FormState& form = binding_.form();
            binding_.act(Ctl::mapshotFileBox,
                         [&] { dropMapshotPicture(form, picture.toStdString()); });
        },
        parent);
    auto* mapshot = new QGridLayout(mapshotBand);
    mapshot->setContentsMargins(0, 0, 0, 0);
    mapshot->setHorizontalSpacing(6);
    mapshot->setVerticalSpacing(2);
    mapshot->addWidget(heading(Ctl::mapshotCaption), 0, 0);
    // The note stands in the heading's row, so the band keeps its height.
    mapshotNote_ = new RowNote(parent);
    bind(Ctl::mapshotNote, mapshotNote_);
    mapshot->addWidget(mapshotNote_, 0, 1, 1, 3);
    mapshot->addWidget(label(Ctl::mapshotFolderCaption), 1, 0);
    QWidget* folders = list(Ctl::mapshotFolderList);
    folders->setFixedWidth(110);
    mapshot->addWidget(folders, 1, 1);
    mapshot->addWidget(lineEdit(Ctl::customFolderBox), 1, 2);
    mapshot->addWidget(label(Ctl::customFolderExample), 1, 3);
    mapshot->addWidget(label(Ctl::mapshotFileCaption), 2, 0);
    mapshot->addWidget(lineEdit(Ctl::mapshotFileBox), 2, 1, 1, 2);
    mapshot->addWidget(label(Ctl::mapshotFileExample), 2, 3);
    mapshot->addWidget(label(Ctl::mapshotPathCaption), 3, 0);
    mapshot->addWidget(lineEdit(Ctl::mapshotPathBox), 3, 1, 1, 3);
    mapshot->setColumnStretch(2, 1);
    bands->addWidget(mapshotBand);
    addBandLine();

    // Commands, framed by red, green and blue lines at both ends.
    auto* commands = new QHBoxLayout;
    commands->setSpacing(6);
    commands->addWidget(colourBars("LineLeft", parent));
    commands->addStretch();
    for (Ctl c :
         {Ctl::makeFileButton, Ctl::viewCodeButton, Ctl::resetFieldsButton, Ctl::exitButton}) {
        QWidget* command = button(c);
        command->setMinimumWidth(92);
        commands->addWidget(command);
    }
    commands->addStretch();
    commands->addWidget(colourBars("LineRight", parent));
    bands->addLayout(commands);

    // Options: where the file goes, where the game's data lies, and opening a file.
    auto* options = new QGroupBox(QStringLiteral("Options"), parent);
    options->setObjectName(QStringLiteral("fraOptions"));
    auto* optionRows = new QVBoxLayout(options);
    optionRows->setContentsMargins(6, 2, 6, 4);
    optionRows->setSpacing(3);
    auto folderRow = [&](Ctl caption, Ctl path, Ctl browse) {
        auto* row = new QHBoxLayout;
        QWidget* captionLabel = bind(caption, new QLabel(options));
        captionLabel->setMinimumWidth(kOptionCaptionWidth);
        row->addWidget(captionLabel);
        row->addWidget(bind(path, new QLineEdit(options)), 1);
        auto* browseButton = new QPushButton(options);
        browseButton->setFixedWidth(28);
        row->addWidget(bind(browse, browseButton));
        optionRows->addLayout(row);
    };
    folderRow(Ctl::outputFolderCaption, Ctl::outputFolderBox, Ctl::outputFolderBrowseButton);
    folderRow(Ctl::gameFolderCaption, Ctl::gameFolderBox, Ctl::gameFolderBrowseButton);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(bind(Ctl::openFileButton, new OpenButton(options)));
    fileRow->addWidget(bind(Ctl::startFolderCheckBox, new QCheckBox(options)));
    fileRow->addStretch();
    fileRow->addWidget(bind(Ctl::viewMapshotButton, new QPushButton(options)));
    optionRows->addLayout(fileRow);
    bands->addWidget(options);
    bands->addStretch();
    delete lent;
    labelMainWindow(binding_);

    page_->setFixedSize(kClientWidth, kClientHeight);
    scroll_->setWidget(page_);
    frame->addWidget(scroll_, 1);
    frame->addWidget(decorativeLine("LineProblems", kBandLine, Qt::Horizontal, content_));
    problems_ =
        new ProblemList([this](Ctl c) { return widget(c); },
                        [this](Ctl c) { return accessibleNameOf(binding_.form(), c); }, content_);
    frame->addWidget(problems_);
    problems_->showProblems(problemsOf(binding_.form()));
}

QMargins MainWindowView::expectedFrame() const {
    if (windowHandle() != nullptr && isVisible() && !windowHandle()->frameMargins().isNull()) {
        return windowHandle()->frameMargins();
    }
    // Before the window system has framed the window (or where it draws no frame): room for a
    // title bar and thin borders.
    const int border = 4;
    return {border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

void MainWindowView::fitToScreen() {
    int problemsHeight = kProblemsHeight;
    QSize size(kClientWidth, kClientHeight + kProblemsLineHeight + problemsHeight);
    if (const QScreen* shownOn = screen()) {
        const QRect available = shownOn->availableGeometry();
        const QMargins frame = expectedFrame();
        const int roomWidth = available.width() - frame.left() - frame.right();
        const int roomHeight = available.height() - frame.top() - frame.bottom();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        // The list of problems gives up rows first, down to a few, so that a screen a little
        // smaller than the window still shows the whole form.
        problemsHeight = std::clamp(roomHeight - kClientHeight - kProblemsLineHeight,
                                    kFewestProblemsHeight, kProblemsHeight);
        size.setHeight(kClientHeight + kProblemsLineHeight + problemsHeight);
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
    // The usual mark of entries not written yet follows the title; the title alone otherwise.
    const bool unwritten = entriesUnwritten(form);
    QString title = QString::fromStdString(form.text(Ctl::mainWindow));
    if (unwritten) {
        title += QLatin1Char('*');
    }
    if (title != windowTitle()) {
        setWindowTitle(title);
    }
    setWindowModified(unwritten);
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    // While the preview is open the window takes no input, its close button included.
    binding_.closeThroughForm(Ctl::mainWindow, event);
}

}  // namespace plinthor
