// The main window's form, built band by band from the top: each band's widgets made from the rows
// of the list of controls and of the option boxes, of each control's kind, bound to the form as
// they are made, in the window's order, and placed by the band's layout.

#include <QCompleter>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "form/optionboxes.h"
#include "ui/kit/widgetbinding.h"
#include "ui/kit/windowstyle.h"
#include "ui/mainwindow/bandwidgets.h"
#include "ui/mainwindow/fieldnote.h"
#include "ui/mainwindow/mainwindowbands.h"
#include "ui/mainwindow/mapshotband.h"
#include "ui/mainwindow/openbutton.h"

namespace plinthor {

namespace {

// The controls of the list of controls from first to last, in its order, which is the window's:
// a band's controls from left to right.
std::vector<Ctl> controlsFrom(Ctl first, Ctl last) {
    std::vector<Ctl> controls;
    for (std::size_t i = indexOf(first); i <= indexOf(last); ++i) {
        controls.push_back(static_cast<Ctl>(i));
    }
    return controls;
}

// The names band's two columns: each heading with its example above its box.
struct NameColumn {
    Ctl heading;
    Ctl example;
    Ctl box;
};
constexpr NameColumn kNameColumns[] = {
    {Ctl::mapNameCaption, Ctl::mapNameExample, Ctl::mapNameBox},
    {Ctl::longNameCaption, Ctl::longNameExample, Ctl::longNameBox},
};

// Each band of option boxes under its heading.
constexpr std::pair<BoxBand, Ctl> kOptionBoxBands[] = {
    {BoxBand::GameTypes, Ctl::gameTypesCaption},
    {BoxBand::Modifiers, Ctl::modifiersCaption},
};

// The bot rows' columns: each head above the column's control of every row.
struct BotColumn {
    Ctl head;
    Ctl (*control)(int row);
    Qt::Alignment alignment;
};
constexpr BotColumn kBotColumns[] = {
    {Ctl::botEnableHead, botCheckBox, Qt::AlignHCenter},
    {Ctl::botNameHead, botNameBox, {}},
    {Ctl::botTeamHead, botTeamBox, {}},
    {Ctl::botSpecialityHead, botSpecialityBox, {}},
};

// A control's place in a band's grid.
struct Cell {
    Ctl control;
    int row;
    int column;
    int columnSpan;
};
constexpr Cell kMapshotCells[] = {
    {Ctl::mapshotCaption, 0, 0, 1},
    // The note stands in the heading's row, so the band keeps its height.
    {Ctl::mapshotNote, 0, 1, 3},
    {Ctl::mapshotFolderCaption, 1, 0, 1},
    {Ctl::mapshotFolderList, 1, 1, 1},
    {Ctl::customFolderBox, 1, 2, 1},
    {Ctl::customFolderExample, 1, 3, 1},
    {Ctl::mapshotFileCaption, 2, 0, 1},
    {Ctl::mapshotFileBox, 2, 1, 2},
    {Ctl::mapshotFileExample, 2, 3, 1},
    {Ctl::mapshotPathCaption, 3, 0, 1},
    {Ctl::mapshotPathBox, 3, 1, 3},
};

// The options' folder rows: a caption, the path, and the button that picks a folder.
struct FolderRow {
    Ctl caption;
    Ctl path;
    Ctl browse;
};
constexpr FolderRow kFolderRows[] = {
    {Ctl::outputFolderCaption, Ctl::outputFolderBox, Ctl::outputFolderBrowseButton},
    {Ctl::gameFolderCaption, Ctl::gameFolderBox, Ctl::gameFolderBrowseButton},
};

}  // namespace

QColor bandLineColour() {
    return {0, 0, 128};
}

FormBands::FormBands(WidgetBinding& binding, QWidget* page, QObject* owner)
    : binding_(binding),
      parent_(page),
      layout_(new QVBoxLayout(page)),
      lent_(new QCompleter(owner)) {
    layout_->setContentsMargins(6, 4, 6, 6);
    layout_->setSpacing(3);
}

FormBands::~FormBands() {
    delete lent_;
}

void FormBands::addBandLine() {
    const QByteArray name = "Line" + QByteArray::number(++lineNumber_);
    layout_->addWidget(decorativeLine(name.constData(), bandLineColour(), Qt::Horizontal, parent_));
}

QWidget* FormBands::widget(Ctl c) const {
    return binding_.widget(c);
}

QWidget* FormBands::make(Ctl c, QWidget* parent) {
    switch (c) {
        case Ctl::mapNote:
            // Whether the game finds the map stands inside the map name's field, at its end: the
            // band has no room beside the field that would keep every other control in its place.
            return new FieldNote(static_cast<QLineEdit*>(widget(Ctl::mapNameBox)), parent);
        case Ctl::mapshotNote:
            return new RowNote(parent);
        case Ctl::openFileButton:
            return new OpenButton(parent);
        default:
            break;
    }
    return widgetOfKind(kindOf(c), parent, lent_);
}

QWidget* FormBands::control(Ctl c, QWidget* parent) {
    QWidget* made = make(c, parent != nullptr ? parent : parent_);
    binding_.bind(c, made);
    if (isHeading(c)) {
        makeHeading(made);
    }
    if (const std::optional<DrawnWidth> drawn = drawnWidth(c)) {
        if (drawn->exact) {
            made->setFixedWidth(drawn->width);
        } else {
            made->setMinimumWidth(drawn->width);
        }
    }
    return made;
}

// The program and its author, two lines.
void addHeaderBand(FormBands& bands) {
    auto* header = static_cast<QLabel*>(bands.control(Ctl::headerCaption));
    header->setAlignment(Qt::AlignCenter);
    bands.layout()->addWidget(header);
    bands.addBandLine();
}

// The map's name and long name, each heading with its example above its box.
FieldNote* addNamesBand(FormBands& bands) {
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(12);
    names->setVerticalSpacing(1);
    for (int column = 0; column < int(std::size(kNameColumns)); ++column) {
        const NameColumn& name = kNameColumns[column];
        auto* captions = new QHBoxLayout;
        captions->setSpacing(8);
        captions->addWidget(bands.control(name.heading));
        captions->addWidget(bands.control(name.example));
        captions->addStretch();
        names->addLayout(captions, 0, column);
        names->addWidget(bands.control(name.box), 1, column);
    }
    bands.layout()->addLayout(names);
    auto* mapNote = static_cast<FieldNote*>(bands.control(Ctl::mapNote));
    bands.addBandLine();
    return mapNote;
}

// The recommended players: one count, or a range of two.
void addPlayersBand(FormBands& bands) {
    auto* players = new QHBoxLayout;
    players->setSpacing(8);
    for (Ctl c : controlsFrom(Ctl::playersCaption, Ctl::lastPlayerCountList)) {
        players->addWidget(bands.control(c));
    }
    players->addStretch();
    bands.layout()->addLayout(players);
    bands.addBandLine();
}

// Game types and modifiers: each heading above its rows of boxes, the rows as the table of
// option boxes gives them.
void addOptionBoxBands(FormBands& bands) {
    auto boxRows = [&](BoxBand band) {
        for (int rowInBand = 0;; ++rowInBand) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            for (const OptionBox& box : kOptionBoxes) {
                if (box.band == band && box.rowInBand == rowInBand) {
                    row->addWidget(bands.control(box.box));
                }
            }
            if (row->isEmpty()) {
                delete row;
                return;
            }
            row->addStretch();
            bands.layout()->addLayout(row);
        }
    };
    for (const auto& [band, heading] : kOptionBoxBands) {
        bands.layout()->addWidget(bands.control(heading));
        boxRows(band);
        bands.addBandLine();
    }
}

// Bots: seven rows, the roster buttons to the right.
void addBotsBand(FormBands& bands) {
    bands.layout()->addWidget(bands.control(Ctl::botsCaption));
    auto* bots = new QHBoxLayout;
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(1);
    for (int column = 0; column < int(std::size(kBotColumns)); ++column) {
        const BotColumn& heads = kBotColumns[column];
        rows->addWidget(bands.control(heads.head), 0, column, heads.alignment);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        for (int column = 0; column < int(std::size(kBotColumns)); ++column) {
            const BotColumn& cells = kBotColumns[column];
            rows->addWidget(bands.control(cells.control(k)), k, column, cells.alignment);
        }
    }
    bots->addLayout(rows);
    bots->addSpacing(8);
    auto* roster = new QVBoxLayout;
    roster->setSpacing(4);
    roster->addStretch();
    for (Ctl c : {Ctl::randomiseBotsButton, Ctl::resetBotsButton}) {
        roster->addWidget(bands.control(c));
    }
    roster->addSpacing(6);
    for (Ctl c : {Ctl::randomisedNote, Ctl::botsAvailableNote}) {
        auto* text = static_cast<QLabel*>(bands.control(c));
        text->setWordWrap(true);
        roster->addWidget(text);
    }
    roster->addStretch();
    bots->addLayout(roster, 1);
    bands.layout()->addLayout(bots);
    // The master lists and the quote label exist for the rules only and are never shown.
    for (Ctl hidden : controlsFrom(Ctl::botNameMasterList, Ctl::quoteLabel)) {
        bands.control(hidden);
    }
    bands.addBandLine();
}

// Mapshot: a widget of its own, so a picture dropped on it fills the mapshot's path.
RowNote* addMapshotBand(FormBands& bands, std::function<void(const QString& picture)> dropPicture) {
    auto* mapshotBand = new MapshotBand(bands.parent());
    QObject::connect(mapshotBand, &MapshotBand::pictureDropped, mapshotBand,
                     std::move(dropPicture));
    auto* mapshot = new QGridLayout(mapshotBand);
    mapshot->setContentsMargins(0, 0, 0, 0);
    mapshot->setHorizontalSpacing(6);
    mapshot->setVerticalSpacing(2);
    for (const Cell& cell : kMapshotCells) {
        mapshot->addWidget(bands.control(cell.control, mapshotBand), cell.row, cell.column, 1,
                           cell.columnSpan);
    }
    mapshot->setColumnStretch(2, 1);
    bands.layout()->addWidget(mapshotBand);
    bands.addBandLine();
    return static_cast<RowNote*>(bands.widget(Ctl::mapshotNote));
}

// Commands, framed by red, green and blue lines at both ends.
void addCommandsBand(FormBands& bands) {
    auto* commands = new QHBoxLayout;
    commands->setSpacing(6);
    commands->addWidget(colourBars("LineLeft", bands.parent()));
    commands->addStretch();
    for (Ctl c : controlsFrom(Ctl::makeFileButton, Ctl::exitButton)) {
        commands->addWidget(bands.control(c));
    }
    commands->addStretch();
    commands->addWidget(colourBars("LineRight", bands.parent()));
    bands.layout()->addLayout(commands);
}

// Options: where the file goes, where the game's data lies, opening a file and packing the map.
void addOptionsBand(FormBands& bands, int pageWidth) {
    auto* options = new QGroupBox(
        QCoreApplication::translate("plinthor::MainWindowView", "Options"), bands.parent());
    options->setObjectName(QStringLiteral("fraOptions"));
    auto* optionRows = new QVBoxLayout(options);
    optionRows->setContentsMargins(6, 2, 6, 4);
    optionRows->setSpacing(3);
    for (const FolderRow& folder : kFolderRows) {
        auto* row = new QHBoxLayout;
        row->addWidget(bands.control(folder.caption, options));
        row->addWidget(bands.control(folder.path, options), 1);
        row->addWidget(bands.control(folder.browse, options));
        optionRows->addLayout(row);
    }
    auto* fileRow = new QHBoxLayout;
    QWidget* open = bands.control(Ctl::openFileButton, options);
    QWidget* startFolder = bands.control(Ctl::startFolderCheckBox, options);
    QWidget* view = bands.control(Ctl::viewMapshotButton, options);
    QWidget* pack = bands.control(Ctl::packMapButton, options);
    fileRow->addWidget(open);
    fileRow->addWidget(startFolder);
    fileRow->addStretch();
    optionRows->addLayout(fileRow);
    // Packing the map for its release stands beside the mapshot's viewer, or where a language's
    // captions leave no room for it there, in a row of its own under it: the others keep their
    // places either way. The row is as wide as the page (as drawn, or as the bands above need)
    // less the margins of the bands, the options' frame and its rows.
    const QMargins around = bands.layout()->contentsMargins() + options->contentsMargins() +
                            optionRows->contentsMargins();
    const int rowWidth =
        std::max(pageWidth, bands.layout()->sizeHint().width()) - around.left() - around.right();
    const int wanted = open->sizeHint().width() + startFolder->sizeHint().width() +
                       pack->sizeHint().width() + view->sizeHint().width() +
                       3 * optionRows->spacing();
    if (wanted <= rowWidth) {
        fileRow->addWidget(pack);
        fileRow->addWidget(view);
    } else {
        fileRow->addWidget(view);
        auto* packRow = new QHBoxLayout;
        packRow->addStretch();
        packRow->addWidget(pack);
        optionRows->addLayout(packRow);
    }
    bands.layout()->addWidget(options);
}

}  // namespace plinthor
