/*
 * Links each control to a label that names it and gives keyboard access keys, for the main,
 * preview and folder windows. Captions that stand beside a control become its buddy. A control
 * with no visible caption gets a hidden QLabel that carries the name from accessibleNameOf.
 * accessKeysOf is the single per-window table of letters, and giveAccessKeys applies it through
 * the binding. Each labelXWindow function expects the binding to already hold that window's
 * widgets.
 */
#include "mainwindow/widgets/accessiblelabels.h"

#include <QLabel>

#include "mainwindow/optionboxes.h"

namespace plinthor {

namespace {

// Captions standing beside the control they name.
const std::pair<Ctl, Ctl> kMainCaptions[] = {
    {Ctl::Label2, Ctl::txtMapName},    {Ctl::Label3, Ctl::txtLongName},
    {Ctl::Label19, Ctl::cmbbotnumber}, {Ctl::Label20, Ctl::cmbscreenlist},
    {Ctl::Label13, Ctl::txtfilename},  {Ctl::Label18, Ctl::txtcompletepath},
    {Ctl::Label1, Ctl::txtfolderpath}, {Ctl::lblgamefolder, Ctl::txtgamefolder},
};

// Gives the control a label of its own that is never shown, named as the control.
void addHiddenLabel(WidgetBinding& binding, Ctl c) {
    // The label is parented to the control's parent widget, so Qt deletes it along with that
    // widget. Its object name is the control's name plus "Label".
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

const std::vector<std::pair<Ctl, QChar>>& accessKeysOf(Ctl window) {
    // Each table is built once, on first use, so the returned references stay valid for the rest
    // of the program.
    static const std::vector<std::pair<Ctl, QChar>> mainBesidesOptionBoxes = {
        // Text fields and lists, through their captions.
        {Ctl::Label2, u'M'},
        {Ctl::Label3, u'L'},
        {Ctl::Label19, u'Y'},
        {Ctl::Label20, u'F'},
        {Ctl::Label13, u'I'},
        {Ctl::Label18, u'T'},
        {Ctl::Label1, u'U'},
        {Ctl::lblgamefolder, u'G'},
        // Commands; Exit has its own in its caption.
        {Ctl::cmdrnd, u'D'},
        {Ctl::cmdresetbots, u'R'},
        {Ctl::cmdmakefile, u'K'},
        {Ctl::cmdviewtext, u'W'},
        {Ctl::cmdreset, u'S'},
        {Ctl::cmdopen, u'O'},
        {Ctl::cmdviewmapshot, u'V'},
        // Option buttons and check boxes, the only ones sharing letters.
        {Ctl::optbotnumber, u'N'},
        {Ctl::optbotrange, u'A'},
        {Ctl::chkstartfolder, u'A'},
    };
    // main is the fixed list followed by one entry for each kOptionBoxes row, with that row's
    // letter converted from Latin-1.
    static const std::vector<std::pair<Ctl, QChar>> main = [] {
        std::vector<std::pair<Ctl, QChar>> keys = mainBesidesOptionBoxes;
        for (const OptionBox& row : kOptionBoxes) {
            keys.emplace_back(row.box, QChar::fromLatin1(row.accessKey));
        }
        return keys;
    }();
    static const std::vector<std::pair<Ctl, QChar>> preview = {
        {Ctl::cmdReturn, u'R'},
        {Ctl::cmdWrite, u'W'},
    };
    // The folder window's captions carry theirs: "&Use Folder Path", "&Cancel".
    static const std::vector<std::pair<Ctl, QChar>> none;
    // frmopenfolder and any other control get the empty list.
    switch (window) {
        case Ctl::frmmaketextfiles:
            return main;
        case Ctl::frmTextView:
            return preview;
        default:
            return none;
    }
}

void labelMainWindow(WidgetBinding& binding) {
    for (const auto& [caption, control] : kMainCaptions) {
        // The cast requires every caption in kMainCaptions to be a QLabel.
        static_cast<QLabel*>(binding.widget(caption))->setBuddy(binding.widget(control));
    }
    addHiddenLabel(binding, Ctl::cmbbotnumber2);
    addHiddenLabel(binding, Ctl::txtfolderpath2);
    // Bot row lists have no caption of their own, so each of the three lists in every row gets a
    // hidden label.
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl list : {cmbbotname(k), cmbbotteam(k), cmbbotspec(k)}) {
            addHiddenLabel(binding, list);
        }
    }
    giveAccessKeys(binding, Ctl::frmmaketextfiles);
}

void labelPreviewWindow(WidgetBinding& binding) {
    addHiddenLabel(binding, Ctl::txtoutput);
    giveAccessKeys(binding, Ctl::frmTextView);
}

void labelFolderWindow(WidgetBinding& binding) {
    addHiddenLabel(binding, Ctl::Drive1);
    addHiddenLabel(binding, Ctl::Dir1);
    giveAccessKeys(binding, Ctl::frmopenfolder);
}

}  // namespace plinthor
