#include "ui/mainwindow/bandwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "form/controls.h"

namespace plinthor {

namespace {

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

QWidget* widgetOfKind(Kind kind, QWidget* parent, QCompleter* lent) {
    switch (kind) {
        case Kind::Label:
            return new QLabel(parent);
        case Kind::TextBox:
            return new QLineEdit(parent);
        case Kind::ComboBox:
            return editableList(parent, lent);
        case Kind::CheckBox:
            return new QCheckBox(parent);
        case Kind::OptionButton: {
            auto* option = new QRadioButton(parent);
            // The form keeps the option buttons exclusive; Qt must not do it behind its back.
            option->setAutoExclusive(false);
            return option;
        }
        case Kind::Button:
            return new QPushButton(parent);
        case Kind::Window:
        case Kind::DriveList:
        case Kind::DirList:
        case Kind::Table:
        case Kind::ProgressBar:
            break;
    }
    // Windows and the side windows' lists, tables and bars never stand on the form's page.
    return new QWidget(parent);
}

bool isHeading(Ctl c) {
    switch (c) {
        case Ctl::mapNameCaption:
        case Ctl::longNameCaption:
        case Ctl::playersCaption:
        case Ctl::gameTypesCaption:
        case Ctl::modifiersCaption:
        case Ctl::botsCaption:
        case Ctl::mapshotCaption:
            return true;
        default:
            return false;
    }
}

// The few widths a layout can not find itself: a list's own width follows its longest entry and a
// button's its caption, in each language. The bot rows' columns, the player counts, the mapshot
// folders and the "..." buttons keep the widths they were drawn with; the commands and the
// options' captions are at least so wide. The layouts place everything else.
std::optional<DrawnWidth> drawnWidth(Ctl c) {
    switch (c) {
        case Ctl::playerCountList:
        case Ctl::lastPlayerCountList:
            return DrawnWidth{56, true};
        case Ctl::mapshotFolderList:
            return DrawnWidth{110, true};
        case Ctl::outputFolderBrowseButton:
        case Ctl::gameFolderBrowseButton:
            return DrawnWidth{28, true};
        case Ctl::outputFolderCaption:
        case Ctl::gameFolderCaption:
            return DrawnWidth{96, false};
        case Ctl::makeFileButton:
        case Ctl::viewCodeButton:
        case Ctl::resetFieldsButton:
        case Ctl::exitButton:
            return DrawnWidth{92, false};
        default:
            break;
    }
    if (const int row = botRowOf(c); row != 0) {
        if (c == botNameBox(row)) {
            return DrawnWidth{104, true};
        }
        if (c == botTeamBox(row)) {
            return DrawnWidth{56, true};
        }
        if (c == botSpecialityBox(row)) {
            return DrawnWidth{114, true};
        }
    }
    return std::nullopt;
}

}  // namespace plinthor
