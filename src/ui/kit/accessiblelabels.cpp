/*
 * Ties each text field and list of the windows to a label a screen reader can announce, and gives
 * captions and commands their access keys. A visible caption becomes the buddy of the control
 * beside it, and a control with no caption gets a hidden label named by accessibleNameOf. Each
 * label function sets its access keys last, from accessKeysOf. accessKeysOf builds its tables
 * once, as function-local statics, and returns references to them.
 */
#include "ui/kit/accessiblelabels.h"

#include <QLabel>

#include "form/optionboxes.h"

namespace plinthor {

namespace {

// Captions standing beside the control they name.
const std::pair<Ctl, Ctl> kMainCaptions[] = {
    {Ctl::mapNameCaption, Ctl::mapNameBox},
    {Ctl::longNameCaption, Ctl::longNameBox},
    {Ctl::playersCaption, Ctl::playerCountList},
    {Ctl::mapshotFolderCaption, Ctl::mapshotFolderList},
    {Ctl::mapshotFileCaption, Ctl::mapshotFileBox},
    {Ctl::mapshotPathCaption, Ctl::mapshotPathBox},
    {Ctl::outputFolderCaption, Ctl::outputFolderBox},
    {Ctl::gameFolderCaption, Ctl::gameFolderBox},
};

// Gives the control a label of its own that is never shown, named as the control.
void addHiddenLabel(WidgetBinding& binding, Ctl c) {
    // The label's parent is the widget's parent, so Qt deletes it along with the window. It stays
    // hidden but still names the widget as its buddy, and its object name is the widget's name
    // plus "Label".
    QWidget* widget = binding.widget(c);
    auto* label = new QLabel(accessibleNameOf(binding.form(), c), widget->parentWidget());
    label->setObjectName(widget->objectName() + QStringLiteral("Label"));
    label->setBuddy(widget);
    label->hide();
}

void giveAccessKeys(WidgetBinding& binding, Ctl window) {
    for (const auto& [c, letter] : accessKeysOf(window)) {
        binding.setAccessKey(c, letter);
    }
}

}  // namespace

// Returns a reference to a static table that lives as long as the program. Any window other than
// the main and preview windows gets the empty table.
const std::vector<std::pair<Ctl, QChar>>& accessKeysOf(Ctl window) {
    static const std::vector<std::pair<Ctl, QChar>> mainBesidesOptionBoxes = {
        // Text fields and lists, through their captions.
        {Ctl::mapNameCaption, u'M'},
        {Ctl::longNameCaption, u'L'},
        {Ctl::playersCaption, u'Y'},
        {Ctl::mapshotFolderCaption, u'F'},
        {Ctl::mapshotFileCaption, u'I'},
        {Ctl::mapshotPathCaption, u'T'},
        {Ctl::outputFolderCaption, u'U'},
        {Ctl::gameFolderCaption, u'G'},
        // Commands; Exit has its own in its caption.
        {Ctl::randomiseBotsButton, u'D'},
        {Ctl::resetBotsButton, u'R'},
        {Ctl::makeFileButton, u'K'},
        {Ctl::viewCodeButton, u'W'},
        {Ctl::resetFieldsButton, u'S'},
        {Ctl::openFileButton, u'O'},
        {Ctl::viewMapshotButton, u'V'},
        // Every other letter of "Pack Map..." is another control's, or the check boxes' to share.
        {Ctl::packMapButton, u'C'},
        // Option buttons and check boxes, the only ones sharing letters.
        {Ctl::playerNumberOption, u'N'},
        {Ctl::playerRangeOption, u'A'},
        {Ctl::startFolderCheckBox, u'A'},
    };
    // The option boxes are added after the fixed rows, each with the letter kOptionBoxes gives it.
    // The table is built on the first call.
    static const std::vector<std::pair<Ctl, QChar>> main = [] {
        std::vector<std::pair<Ctl, QChar>> keys = mainBesidesOptionBoxes;
        for (const OptionBox& row : kOptionBoxes) {
            keys.emplace_back(row.box, QChar::fromLatin1(row.accessKey));
        }
        return keys;
    }();
    static const std::vector<std::pair<Ctl, QChar>> preview = {
        {Ctl::previewReturnButton, u'R'},
        {Ctl::previewWriteButton, u'W'},
    };
    // The folder window's and the pack window's captions carry theirs: "&Use Folder Path",
    // "&Cancel".
    static const std::vector<std::pair<Ctl, QChar>> none;
    switch (window) {
        case Ctl::mainWindow:
            return main;
        case Ctl::previewWindow:
            return preview;
        default:
            return none;
    }
}

void labelMainWindow(WidgetBinding& binding) {
    for (const auto& [caption, control] : kMainCaptions) {
        // Each caption widget is cast to QLabel without a check, so every caption in kMainCaptions
        // must be bound to a QLabel.
        static_cast<QLabel*>(binding.widget(caption))->setBuddy(binding.widget(control));
    }
    // The second player count list and the custom folder box get hidden labels instead of a
    // caption buddy.
    addHiddenLabel(binding, Ctl::lastPlayerCountList);
    addHiddenLabel(binding, Ctl::customFolderBox);
    // Rows run from 1 to kBotRows inclusive, and each row's name, team and speciality lists get a
    // hidden label, making three labels a row.
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl list : {botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            addHiddenLabel(binding, list);
        }
    }
    giveAccessKeys(binding, Ctl::mainWindow);
}

void labelPreviewWindow(WidgetBinding& binding) {
    addHiddenLabel(binding, Ctl::previewTextBox);
    giveAccessKeys(binding, Ctl::previewWindow);
}

void labelPackWindow(WidgetBinding& binding) {
    // The pack window's two caption pairs are listed in place; its file table gets a hidden label.
    // accessKeysOf has no table for this window, so its captions keep the keys they carry.
    for (const auto& [caption, control] : {std::pair{Ctl::packShowCaption, Ctl::packShowList},
                                           std::pair{Ctl::packFolderCaption, Ctl::packFolderBox}}) {
        static_cast<QLabel*>(binding.widget(caption))->setBuddy(binding.widget(control));
    }
    addHiddenLabel(binding, Ctl::packFileTable);
    giveAccessKeys(binding, Ctl::packWindow);
}

void labelFolderWindow(WidgetBinding& binding) {
    // The drive and directory lists both get hidden labels; giveAccessKeys finds no entries for
    // the folder window, whose captions carry their own keys.
    addHiddenLabel(binding, Ctl::folderDriveList);
    addHiddenLabel(binding, Ctl::folderDirectoryList);
    giveAccessKeys(binding, Ctl::folderWindow);
}

}  // namespace plinthor
