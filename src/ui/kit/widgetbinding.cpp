/*
 * Ties Qt widgets to the controls of a FormState: bind stores one widget per control, fills a
 * list's entries, caps text length, connects the widget's value signals and then shows the control
 * through refresh, which writes caption, value, tool tip, accessible name, enabled and visible
 * state. A change coming from a widget goes through act, which runs the optional beforeAction with
 * the bound window, hands the change to the form and then shows that control again. While refresh
 * writes, the showing_ counter is above zero, and the signals those writes cause return before
 * they reach the form. Free helpers turn CR LF into line feeds, strip or add the access-key
 * ampersand and build accessible names.
 */
#include "ui/kit/widgetbinding.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <algorithm>
#include <utility>

#include "ui/kit/translation.h"

namespace plinthor {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The column heads of the bot rows, which name each row's controls.
Ctl botColumnHead(Ctl c) {
    // Any control of a bot row that is not the row's check box, name box or team box is taken as
    // its speciality box.
    const int row = botRowOf(c);
    if (c == botCheckBox(row)) {
        return Ctl::botEnableHead;
    }
    if (c == botNameBox(row)) {
        return Ctl::botNameHead;
    }
    if (c == botTeamBox(row)) {
        return Ctl::botTeamHead;
    }
    return Ctl::botSpecialityHead;
}

// Controls whose text is their content, not a caption, or that have no caption at all.
QString fixedAccessibleName(Ctl c) {
    // Only these controls have a fixed name; the empty result for any other makes accessibleNameOf
    // fall back to the control's own caption.
    switch (c) {
        case Ctl::mapNameBox:
            return QCoreApplication::translate("WidgetBinding", "Map Name");
        case Ctl::longNameBox:
            return QCoreApplication::translate("WidgetBinding", "Long Name");
        case Ctl::playerCountList:
            return QCoreApplication::translate("WidgetBinding", "Recommended Players");
        case Ctl::lastPlayerCountList:
            return QCoreApplication::translate("WidgetBinding", "Recommended Players, range end");
        case Ctl::mapshotFolderList:
            return QCoreApplication::translate("WidgetBinding", "Mapshot Folder");
        case Ctl::customFolderBox:
            return QCoreApplication::translate("WidgetBinding", "Custom folder");
        case Ctl::mapshotFileBox:
            return QCoreApplication::translate("WidgetBinding", "File Name");
        case Ctl::mapshotPathBox:
            return QCoreApplication::translate("WidgetBinding", "Complete Path");
        case Ctl::outputFolderBox:
            return QCoreApplication::translate("WidgetBinding", "MNI Output Path");
        case Ctl::gameFolderBox:
            return QCoreApplication::translate("WidgetBinding", "Game Data Folder");
        case Ctl::gameFolderBrowseButton:
            return QCoreApplication::translate("WidgetBinding", "Choose Game Data Folder");
        case Ctl::mapshotNote:
            return QCoreApplication::translate("WidgetBinding", "Mapshot check");
        case Ctl::mapNote:
            return QCoreApplication::translate("WidgetBinding", "Map check");
        case Ctl::outputFolderBrowseButton:
            // "..." says nothing when read aloud.
            return QCoreApplication::translate("WidgetBinding", "Choose MNI Output Path");
        case Ctl::botNameMasterList:
            return QCoreApplication::translate("WidgetBinding", "Bot names");
        case Ctl::botTeamMasterList:
            return QCoreApplication::translate("WidgetBinding", "Teams");
        case Ctl::botSpecialityMasterList:
            return QCoreApplication::translate("WidgetBinding", "Specialities");
        case Ctl::quoteLabel:
            return QCoreApplication::translate("WidgetBinding", "Quote");
        case Ctl::previewTextBox:
            return QCoreApplication::translate("WidgetBinding", "MNI File Text");
        case Ctl::folderDriveList:
            return QCoreApplication::translate("WidgetBinding", "Drive");
        case Ctl::folderDirectoryList:
            return QCoreApplication::translate("WidgetBinding", "Folder");
        case Ctl::packShowList:
            return QCoreApplication::translate("WidgetBinding", "Files shown");
        case Ctl::packFileTable:
            return QCoreApplication::translate("WidgetBinding", "Files the map needs");
        case Ctl::packProgress:
            return QCoreApplication::translate("WidgetBinding", "Progress");
        case Ctl::packFolderBox:
            return QCoreApplication::translate("WidgetBinding", "Pack into");
        case Ctl::packFolderBrowseButton:
            return QCoreApplication::translate("WidgetBinding", "Choose the folder to pack into");
        default:
            return {};
    }
}

void showEntries(QComboBox* list, const Control& ctl) {
    // A list the user types into shows its entries as the file takes them; one the user only
    // picks from says its entries in the user's language.
    const auto shown = [list](const std::string& entry) {
        // Both the comparison below and the items added use this same conversion, so an unchanged
        // list compares equal and is left alone.
        return list->lineEdit() != nullptr ? qt(entry) : userText(entry);
    };
    // The list is rebuilt only when the count or any entry's text differs; clear() would reset the
    // current index and any typed text even when nothing had changed.
    bool same = list->count() == static_cast<int>(ctl.entries.size());
    for (int i = 0; same && i < list->count(); ++i) {
        same = list->itemText(i) == shown(ctl.entries[static_cast<std::size_t>(i)]);
    }
    if (same) {
        return;
    }
    list->clear();
    for (const std::string& entry : ctl.entries) {
        list->addItem(shown(entry));
    }
}

void showList(QComboBox* list, const Control& ctl) {
    showEntries(list, ctl);
    QLineEdit* edit = list->lineEdit();
    // Text and caret are taken before setCurrentIndex, which in an editable list writes the chosen
    // entry into the edit box.
    const QString before = edit != nullptr ? edit->text() : QString();
    const int cursor = edit != nullptr ? edit->cursorPosition() : 0;
    if (list->currentIndex() != ctl.selected) {
        list->setCurrentIndex(ctl.selected);
    }
    if (edit != nullptr) {
        const QString text = qt(ctl.text);
        if (edit->text() != text) {
            edit->setText(text);
        }
        // Keep the caret where the user was typing when the text itself stayed the same.
        if (edit->text() == before) {
            edit->setCursorPosition(cursor);
        }
    }
}

}  // namespace

QString displayText(const std::string& text) {
    return displayText(qt(text));
}

QString displayText(QString text) {
    // A lone CR is kept; "a\r\nb" gives "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString captionWithoutMnemonic(const std::string& caption) {
    return captionWithoutMnemonic(qt(caption));
}

QString captionWithoutMnemonic(const QString& text) {
    QString plain;
    // An ampersand drops out and the character after it is kept as it is: "E&xit" gives "Exit", "A
    // && B" gives "A & B", and a trailing ampersand stays.
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

QString captionWithAccessKey(const QString& caption, QChar letter) {
    // A caption with any ampersand, even an escaped "&&", is returned unchanged.
    if (letter.isNull() || caption.contains(u'&')) {
        return caption;
    }
    qsizetype at = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool wordStart = i == 0 || caption[i - 1] == u' ';
        // The first letter at a word's start wins; until one is found, the first match anywhere is
        // kept, compared without case. "Offset" with 'f' becomes "O&ffset"; "Save File" with 'f'
        // becomes "Save &File".
        if (caption[i].toLower() == letter.toLower() && (wordStart || at < 0)) {
            at = i;
            if (wordStart) {
                break;
            }
        }
    }
    if (at < 0) {
        return caption;
    }
    QString marked = caption;
    marked.insert(at, u'&');
    return marked;
}

QString accessibleNameOf(const FormState& form, Ctl c) {
    // botRowOf returns a nonzero row only for controls in the bot grid.
    if (const int row = botRowOf(c); row != 0) {
        // The row and the column, as a user finds the control in the grid: "Bot 2, Team".
        return QCoreApplication::translate("WidgetBinding", "Bot %1, %2")
            .arg(row)
            .arg(captionWithoutMnemonic(userText(form.text(botColumnHead(c)))));
    }
    const QString fixed = fixedAccessibleName(c);
    if (!fixed.isEmpty()) {
        return fixed;
    }
    // A CR becomes a space and an LF is removed, so "Map\r\nName" reads "Map Name".
    return captionWithoutMnemonic(userText(form.text(c))).replace(u'\r', u' ').remove(u'\n');
}

WidgetBinding::WidgetBinding(FormState& form, QWidget* window,
                             std::function<void(QWidget*)> beforeAction)
    : form_(form), window_(window), beforeAction_(std::move(beforeAction)) {}

void WidgetBinding::act(Ctl c, const std::function<void()>& action) {
    // beforeAction_ runs before the action, so whatever the action shows already knows the window.
    if (beforeAction_) {
        beforeAction_(window_);
    }
    action();
    // The refresh runs even when the form refused the change, putting the widget back to the
    // form's state.
    refresh(c);
}

void WidgetBinding::onWidgetChange(Ctl c, const std::function<void()>& action) {
    // A change caused by refresh writing into the widget is the form's own and is not handed back.
    if (showing_ > 0) {
        return;
    }
    act(c, action);
}

void WidgetBinding::bind(Ctl c, QWidget* widget) {
    widgets_[indexOf(c)] = widget;
    widget->setObjectName(qt(std::string(controlName(c))));
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // Adding the first entry makes the list's index change; showing_ keeps that from reaching
        // the form, although the signals are not connected yet anyway.
        ++showing_;
        showEntries(list, form_.control(c));
        --showing_;
    }
    // The one limit of a value's length, which the form keeps for typing of any kind.
    if (const std::optional<std::size_t> longest = longestText(c)) {
        auto* list = qobject_cast<QComboBox*>(widget);
        // Only a line edit, or the edit box of an editable list, gets the limit.
        if (auto* edit = list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(widget)) {
            edit->setMaxLength(static_cast<int>(*longest));
        }
    }
    // Connected before the first refresh, whose writes are then caught by the showing_ guard.
    connectValueSignals(c, widget);
    refresh(c);
}

void WidgetBinding::connectValueSignals(Ctl c, QWidget* widget) {
    FormState& form = form_;
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // A new current entry is a choice, whoever made it; the activation that follows a
        // mouse or key choice must not make it twice. Picking the current entry again changes
        // no index, and is a choice all the same.
        QObject::connect(list, &QComboBox::currentIndexChanged, list, [this, c, &form](int entry) {
            // Index -1 comes from a list that was cleared or emptied, which is no choice.
            if (showing_ > 0 || entry < 0) {
                return;
            }
            // The flag is set before act so the activated signal that follows returns instead of
            // choosing again.
            chosenBeforeActivation_[indexOf(c)] = true;
            act(c, [&] { form.choose(c, entry); });
        });
        QObject::connect(list, &QComboBox::activated, list, [this, c, &form](int entry) {
            // std::exchange reads the flag and clears it together; an activation with no index
            // change before it, a re-pick of the current entry, finds it false and is handed on.
            if (std::exchange(chosenBeforeActivation_[indexOf(c)], false)) {
                return;
            }
            onWidgetChange(c, [&] { form.choose(c, entry); });
        });
        if (QLineEdit* edit = list->lineEdit()) {
            // Text put in the list's box is typing: the form takes it, and runs no reaction.
            QObject::connect(edit, &QLineEdit::textChanged, list,
                             [this, c, &form](const QString& t) {
                                 onWidgetChange(c, [&] { form.type(c, t.toStdString()); });
                             });
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->isCheckable()) {
            QObject::connect(button, &QAbstractButton::toggled, button,
                             [this, c, &form](bool checked) {
                                 if (showing_ > 0) {
                                     return;
                                 }
                                 // Held means the form's value is 1.
                                 const bool held = form.value(c) == 1;
                                 // Only becoming selected is an option button's click; a box is
                                 // clicked when its value differs from the form's. Otherwise the
                                 // widget just shows the form again.
                                 const bool isClick = form.control(c).kind == Kind::OptionButton
                                                          ? checked && !held
                                                          : checked != held;
                                 if (isClick) {
                                     act(c, [&] { form.click(c); });
                                 } else {
                                     refresh(c);
                                 }
                             });
        } else {
            // A button that cannot be checked hands every click to the form.
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, c, &form] { act(c, [&] { form.click(c); }); });
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this, c, &form](const QString& t) {
            onWidgetChange(c, [&] { form.type(c, t.toStdString()); });
        });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        // The document is still being changed when it says so: hand the change over afterwards.
        QObject::connect(
            text, &QPlainTextEdit::textChanged, text,
            [this, c, &form, text] {
                // Queued, so the binding's own updates arrive too: they show what the form holds.
                QString shown = text->toPlainText();
                // The queued signal from refresh's own setPlainText finds the form's text here and
                // stops, so it does not type it back.
                if (shown == displayText(form.text(c))) {
                    return;
                }
                // The form keeps CR LF line ends: "a\nb" is handed over as "a\r\nb".
                shown.replace(u'\n', QStringLiteral("\r\n"));
                const std::string typed = shown.toStdString();
                act(c, [&] { form.type(c, typed); });
            },
            Qt::QueuedConnection);
    }
}

void WidgetBinding::setAccessKey(Ctl c, QChar letter) {
    accessKeys_[indexOf(c)] = letter;
    // The marker shows at once in the widget's caption.
    refresh(c);
}

QString WidgetBinding::shownCaption(Ctl c) const {
    // The form's caption is translated, given plain line feeds, and only then marked.
    const QString caption = displayText(userText(form_.text(c)));
    return captionWithAccessKey(caption, accessKeys_[indexOf(c)]);
}

void WidgetBinding::refresh(const ChangedControls& changed) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        // Controls this binding has no widget for are skipped.
        if (changed.test(i) && widgets_[i] != nullptr) {
            refresh(static_cast<Ctl>(i));
        }
    }
}

void WidgetBinding::refresh(Ctl c) {
    QWidget* widget = widgets_[indexOf(c)];
    if (widget == nullptr) {
        return;
    }
    // Raised for every write below and lowered only at the end, so nothing written here goes back
    // to the form.
    ++showing_;
    const Control& ctl = form_.control(c);
    const QString name = accessibleNameOf(form_, c);
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        showList(list, ctl);
        // An editable list's edit box gets the name too, besides the list itself.
        if (QLineEdit* edit = list->lineEdit()) {
            edit->setAccessibleName(name);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(shownCaption(c));
        if (button->isCheckable()) {
            button->setChecked(ctl.value == 1);
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label with a buddy is a caption and carries the access key; any other label shows the
        // translated text without a marker.
        label->setText(label->buddy() != nullptr ? shownCaption(c)
                                                 : displayText(userText(ctl.text)));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // Writing only when the text differs leaves what the user is typing untouched when refresh
        // runs after each keystroke.
        if (edit->text() != qt(ctl.text)) {
            edit->setText(qt(ctl.text));
        }
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        const QString shown = displayText(ctl.text);
        // Writing only when the text differs keeps the user's document and cursor untouched.
        if (text->toPlainText() != shown) {
            text->setPlainText(shown);
        }
    } else if (auto* progress = qobject_cast<QProgressBar*>(widget)) {
        // Busy, without a measure, while how much there is to do is not known.
        const int most = ctl.value < 0 ? 0 : 1000;
        if (progress->maximum() != most) {
            progress->setRange(0, most);
        }
        // A negative value, meaning busy, is shown as 0.
        progress->setValue(std::max(ctl.value, 0));
    }
    widget->setToolTip(userText(ctl.toolTip));
    widget->setAccessibleName(name);
    widget->setEnabled(ctl.enabled);
    widget->setVisible(ctl.visible);
    --showing_;
}

void WidgetBinding::closeThroughForm(Ctl window, QCloseEvent* event) {
    // Closing goes through the form, which may keep the window open.
    act(window, [&] { form_.closeWindow(window); });
    // Still open after closeWindow, the window stays: the close event is ignored.
    if (form_.windowOpen(window)) {
        event->ignore();
    } else {
        event->accept();
    }
}

}  // namespace plinthor
