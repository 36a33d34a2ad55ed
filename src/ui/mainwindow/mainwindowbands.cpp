// The main window's form, built band by band from the top: each band's controls bound to the form
// as they are made, in the window's order.

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

#include "form/optionboxes.h"
#include "ui/kit/widgetbinding.h"
#include "ui/kit/windowstyle.h"
#include "ui/mainwindow/fieldnote.h"
#include "ui/mainwindow/mainwindowbands.h"
#include "ui/mainwindow/mapshotband.h"
#include "ui/mainwindow/openbutton.h"

namespace plinthor {

namespace {

constexpr int kOptionCaptionWidth = 96;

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

QWidget* FormBands::bind(Ctl c, QWidget* widget) {
    binding_.bind(c, widget);
    return widget;
}

QLabel* FormBands::label(Ctl c) {
    return static_cast<QLabel*>(bind(c, new QLabel(parent_)));
}

QWidget* FormBands::heading(Ctl c) {
    QWidget* widget = label(c);
    makeHeading(widget);
    return widget;
}

QWidget* FormBands::checkBox(Ctl c) {
    return bind(c, new QCheckBox(parent_));
}

QWidget* FormBands::lineEdit(Ctl c) {
    return bind(c, new QLineEdit(parent_));
}

QWidget* FormBands::list(Ctl c) {
    return bind(c, editableList(parent_, lent_));
}

QWidget* FormBands::button(Ctl c) {
    return bind(c, new QPushButton(parent_));
}

// The program and its author, two lines.
void addHeaderBand(FormBands& bands) {
    QLabel* header = bands.label(Ctl::headerCaption);
    header->setAlignment(Qt::AlignCenter);
    bands.layout()->addWidget(header);
    bands.addBandLine();
}

// The map's name and long name, each heading with its example above its box.
FieldNote* addNamesBand(FormBands& bands) {
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(12);
    names->setVerticalSpacing(1);
    auto nameColumn = [&](int column, Ctl title, Ctl hint, Ctl box) {
        auto* captions = new QHBoxLayout;
        captions->setSpacing(8);
        captions->addWidget(bands.heading(title));
        captions->addWidget(bands.label(hint));
        captions->addStretch();
        names->addLayout(captions, 0, column);
        names->addWidget(bands.lineEdit(box), 1, column);
    };
    nameColumn(0, Ctl::mapNameCaption, Ctl::mapNameExample, Ctl::mapNameBox);
    nameColumn(1, Ctl::longNameCaption, Ctl::longNameExample, Ctl::longNameBox);
    bands.layout()->addLayout(names);
    // Whether the game finds the map stands inside the map name's field, at its end: the band has
    // no room beside the field that would keep every other control in its place.
    auto* mapNote =
        new FieldNote(static_cast<QLineEdit*>(bands.widget(Ctl::mapNameBox)), bands.parent());
    bands.bind(Ctl::mapNote, mapNote);
    bands.addBandLine();
    return mapNote;
}

// The recommended players: one count, or a range of two.
void addPlayersBand(FormBands& bands) {
    auto* players = new QHBoxLayout;
    players->setSpacing(8);
    players->addWidget(bands.heading(Ctl::playersCaption));
    for (Ctl option : {Ctl::playerNumberOption, Ctl::playerRangeOption}) {
        auto* radio = new QRadioButton(bands.parent());
        // The form keeps the two buttons exclusive; Qt must not do it behind its back.
        radio->setAutoExclusive(false);
        players->addWidget(bands.bind(option, radio));
    }
    for (Ctl count : {Ctl::playerCountList, Ctl::lastPlayerCountList}) {
        QWidget* counts = bands.list(count);
        counts->setFixedWidth(56);
        players->addWidget(counts);
    }
    players->addStretch();
    bands.layout()->addLayout(players);
    bands.addBandLine();
}

// Game types and modifiers: each heading above its rows of boxes.
void addOptionBoxBands(FormBands& bands) {
    auto boxRows = [&](BoxBand band) {
        for (int rowInBand = 0;; ++rowInBand) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            for (const OptionBox& box : kOptionBoxes) {
                if (box.band == band && box.rowInBand == rowInBand) {
                    row->addWidget(bands.checkBox(box.box));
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
    bands.layout()->addWidget(bands.heading(Ctl::gameTypesCaption));
    boxRows(BoxBand::GameTypes);
    bands.addBandLine();
    bands.layout()->addWidget(bands.heading(Ctl::modifiersCaption));
    boxRows(BoxBand::Modifiers);
    bands.addBandLine();
}

// Bots: seven rows, the roster buttons to the right.
void addBotsBand(FormBands& bands) {
    bands.layout()->addWidget(bands.heading(Ctl::botsCaption));
    auto* bots = new QHBoxLayout;
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(1);
    const Ctl heads[] = {Ctl::botEnableHead, Ctl::botNameHead, Ctl::botTeamHead,
                         Ctl::botSpecialityHead};
    for (int i = 0; i < 4; ++i) {
        rows->addWidget(bands.label(heads[i]), 0, i, i == 0 ? Qt::AlignHCenter : Qt::Alignment());
    }
    for (int k = 1; k <= kBotRows; ++k) {
        rows->addWidget(bands.checkBox(botCheckBox(k)), k, 0, Qt::AlignHCenter);
        QWidget* name = bands.list(botNameBox(k));
        name->setFixedWidth(104);
        rows->addWidget(name, k, 1);
        QWidget* team = bands.list(botTeamBox(k));
        team->setFixedWidth(56);
        rows->addWidget(team, k, 2);
        QWidget* speciality = bands.list(botSpecialityBox(k));
        speciality->setFixedWidth(114);
        rows->addWidget(speciality, k, 3);
    }
    bots->addLayout(rows);
    bots->addSpacing(8);
    auto* roster = new QVBoxLayout;
    roster->setSpacing(4);
    roster->addStretch();
    roster->addWidget(bands.button(Ctl::randomiseBotsButton));
    roster->addWidget(bands.button(Ctl::resetBotsButton));
    roster->addSpacing(6);
    for (Ctl c : {Ctl::randomisedNote, Ctl::botsAvailableNote}) {
        QLabel* text = bands.label(c);
        text->setWordWrap(true);
        roster->addWidget(text);
    }
    roster->addStretch();
    bots->addLayout(roster, 1);
    bands.layout()->addLayout(bots);
    // The master lists and the quote label exist for the rules only and are never shown.
    for (Ctl master :
         {Ctl::botNameMasterList, Ctl::botTeamMasterList, Ctl::botSpecialityMasterList}) {
        bands.list(master);
    }
    bands.label(Ctl::quoteLabel);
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
    mapshot->addWidget(bands.heading(Ctl::mapshotCaption), 0, 0);
    // The note stands in the heading's row, so the band keeps its height.
    auto* mapshotNote = new RowNote(bands.parent());
    bands.bind(Ctl::mapshotNote, mapshotNote);
    mapshot->addWidget(mapshotNote, 0, 1, 1, 3);
    mapshot->addWidget(bands.label(Ctl::mapshotFolderCaption), 1, 0);
    QWidget* folders = bands.list(Ctl::mapshotFolderList);
    folders->setFixedWidth(110);
    mapshot->addWidget(folders, 1, 1);
    mapshot->addWidget(bands.lineEdit(Ctl::customFolderBox), 1, 2);
    mapshot->addWidget(bands.label(Ctl::customFolderExample), 1, 3);
    mapshot->addWidget(bands.label(Ctl::mapshotFileCaption), 2, 0);
    mapshot->addWidget(bands.lineEdit(Ctl::mapshotFileBox), 2, 1, 1, 2);
    mapshot->addWidget(bands.label(Ctl::mapshotFileExample), 2, 3);
    mapshot->addWidget(bands.label(Ctl::mapshotPathCaption), 3, 0);
    mapshot->addWidget(bands.lineEdit(Ctl::mapshotPathBox), 3, 1, 1, 3);
    mapshot->setColumnStretch(2, 1);
    bands.layout()->addWidget(mapshotBand);
    bands.addBandLine();
    return mapshotNote;
}

// Commands, framed by red, green and blue lines at both ends.
void addCommandsBand(FormBands& bands) {
    auto* commands = new QHBoxLayout;
    commands->setSpacing(6);
    commands->addWidget(colourBars("LineLeft", bands.parent()));
    commands->addStretch();
    for (Ctl c :
         {Ctl::makeFileButton, Ctl::viewCodeButton, Ctl::resetFieldsButton, Ctl::exitButton}) {
        QWidget* command = bands.button(c);
        command->setMinimumWidth(92);
        commands->addWidget(command);
    }
    commands->addStretch();
    commands->addWidget(colourBars("LineRight", bands.parent()));
    bands.layout()->addLayout(commands);
}

// Options: where the file goes, where the game's data lies, and opening a file.
void addOptionsBand(FormBands& bands) {
    auto* options = new QGroupBox(
        QCoreApplication::translate("plinthor::MainWindowView", "Options"), bands.parent());
    options->setObjectName(QStringLiteral("fraOptions"));
    auto* optionRows = new QVBoxLayout(options);
    optionRows->setContentsMargins(6, 2, 6, 4);
    optionRows->setSpacing(3);
    auto folderRow = [&](Ctl caption, Ctl path, Ctl browse) {
        auto* row = new QHBoxLayout;
        QWidget* captionLabel = bands.bind(caption, new QLabel(options));
        captionLabel->setMinimumWidth(kOptionCaptionWidth);
        row->addWidget(captionLabel);
        row->addWidget(bands.bind(path, new QLineEdit(options)), 1);
        auto* browseButton = new QPushButton(options);
        browseButton->setFixedWidth(28);
        row->addWidget(bands.bind(browse, browseButton));
        optionRows->addLayout(row);
    };
    folderRow(Ctl::outputFolderCaption, Ctl::outputFolderBox, Ctl::outputFolderBrowseButton);
    folderRow(Ctl::gameFolderCaption, Ctl::gameFolderBox, Ctl::gameFolderBrowseButton);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(bands.bind(Ctl::openFileButton, new OpenButton(options)));
    fileRow->addWidget(bands.bind(Ctl::startFolderCheckBox, new QCheckBox(options)));
    fileRow->addStretch();
    fileRow->addWidget(bands.bind(Ctl::viewMapshotButton, new QPushButton(options)));
    optionRows->addLayout(fileRow);
    bands.layout()->addWidget(options);
}

}  // namespace plinthor
