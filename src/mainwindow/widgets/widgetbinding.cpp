/*
 * Keeps Qt widgets in step with a FormState that owns every control's text, entries, selection,
 * value and flags. bind records a widget under its control's index and connects only user-driven
 * signals. Each of those goes through act, which runs the optional beforeAction hook, hands the
 * action to the form and then redraws the acted-on control from the form. The refresh overloads
 * redraw bound controls, comparing before writing so that the user's caret and an unchanged list
 * are left alone. Accessible names come either from a fixed table or from the control's caption
 * with its access-key marker removed.
 */
#include "mainwindow/widgets/widgetbinding.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace plinthor {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Controls whose text is their content, not a caption, or that have no caption at all.
QString fixedAccessibleName(Ctl c) {
    // botRowOf gives a nonzero row only for the per-bot controls. Any such control that is not the
    // row's check box, name list or team list gets the speciality name, so row 3's team list reads
    // as "Team 3".
    if (const int row = botRowOf(c); row != 0) {
        const QString number = QString::number(row);
        if (c == chkbot(row)) {
            return QStringLiteral("Enable bot ") + number;
        }
        if (c == cmbbotname(row)) {
            return QStringLiteral("Bot name ") + number;
        }
        if (c == cmbbotteam(row)) {
            return QStringLiteral("Team ") + number;
        }
        return QStringLiteral("Speciality ") + number;
    }
    switch (c) {
        case Ctl::txtMapName:
            return QStringLiteral("Map Name");
        case Ctl::txtLongName:
            return QStringLiteral("Long Name");
        case Ctl::cmbbotnumber:
            return QStringLiteral("Recommended Players");
        case Ctl::cmbbotnumber2:
            return QStringLiteral("Recommended Players, range end");
        case Ctl::cmbscreenlist:
            return QStringLiteral("Mapshot Folder");
        case Ctl::txtfolderpath2:
            return QStringLiteral("Custom folder");
        case Ctl::txtfilename:
            return QStringLiteral("File Name");
        case Ctl::txtcompletepath:
            return QStringLiteral("Complete Path");
        case Ctl::txtfolderpath:
            return QStringLiteral("MNI Output Path");
        case Ctl::txtgamefolder:
            return QStringLiteral("Game Data Folder");
        case Ctl::cmdgamefolder:
            return QStringLiteral("Choose Game Data Folder");
        case Ctl::lblmapshotnote:
            return QStringLiteral("Mapshot check");
        case Ctl::Command4:
            // "..." says nothing when read aloud.
            return QStringLiteral("Choose MNI Output Path");
        case Ctl::cmbbotname:
            return QStringLiteral("Bot names");
        case Ctl::cmbbotteam:
            return QStringLiteral("Teams");
        case Ctl::cmbbotspec:
            return QStringLiteral("Specialities");
        case Ctl::q:
            return QStringLiteral("Quote");
        case Ctl::txtoutput:
            return QStringLiteral("MNI File Text");
        case Ctl::Drive1:
            return QStringLiteral("Drive");
        case Ctl::Dir1:
            return QStringLiteral("Folder");
        // An empty result tells accessibleNameOf to fall back to the control's caption.
        default:
            return {};
    }
}

void showEntries(QComboBox* list, const Control& ctl) {
    // Compares the widget's entries with the control's, item by item, and leaves the list
    // untouched when they match. That way a refresh does not lose the current index or edit text
    // that clear() would discard.
    bool same = list->count() == static_cast<int>(ctl.entries.size());
    for (int i = 0; same && i < list->count(); ++i) {
        same = list->itemText(i) == qt(ctl.entries[static_cast<std::size_t>(i)]);
    }
    if (same) {
        return;
    }
    list->clear();
    for (const std::string& entry : ctl.entries) {
        list->addItem(qt(entry));
    }
}

void showList(QComboBox* list, const Control& ctl) {
    showEntries(list, ctl);
    // Text and caret are taken before setCurrentIndex, which on an editable list replaces the edit
    // text with the chosen entry.
    QLineEdit* edit = list->lineEdit();
    const QString before = edit != nullptr ? edit->text() : QString();
    const int cursor = edit != nullptr ? edit->cursorPosition() : 0;
    if (list->currentIndex() != ctl.selected) {
        list->setCurrentIndex(ctl.selected);
    }
    // For example, the user typed "abcd" with the caret after "b". Setting the index and writing
    // "abcd" back leaves the caret at the end, and the step below puts it after "b" again.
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
    // Only CR LF pairs become line feeds; a lone CR is kept as it is.
    QString shown = qt(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString captionWithoutMnemonic(const std::string& caption) {
    QString plain;
    const QString text = qt(caption);
    // Each "&" is dropped and the character after it is kept, even if that is another "&", so
    // "A&&B" gives "A&B". An "&" at the very end is kept.
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

QString accessibleNameOf(const FormState& form, Ctl c) {
    const QString fixed = fixedAccessibleName(c);
    if (!fixed.isEmpty()) {
        return fixed;
    }
    // A caption spread over lines becomes one line: "Map\r\nName" gives "Map Name", each CR
    // turning into a space and each LF removed.
    return captionWithoutMnemonic(form.text(c)).replace(u'\r', u' ').remove(u'\n');
}

WidgetBinding::WidgetBinding(FormState& form, QWidget* window,
                             std::function<void(QWidget*)> beforeAction)
    : form_(form), window_(window), beforeAction_(std::move(beforeAction)) {}

void WidgetBinding::act(Ctl c, const std::function<void()>& action) {
    if (beforeAction_) {
        beforeAction_(window_);
    }
    // The refresh comes after the action, so the widget is redrawn from the form's answer rather
    // than left as the user's click or keystroke made it.
    action();
    refresh(c);
}

void WidgetBinding::bind(Ctl c, QWidget* widget) {
    // widgets_ holds one slot per control, indexed by indexOf. Binding a control a second time
    // replaces the earlier widget in its slot.
    widgets_[indexOf(c)] = widget;
    widget->setObjectName(qt(std::string(controlName(c))));
    FormState& form = form_;
    // Widgets are matched in this order. A label or plain text view gets no signal; it is only
    // ever shown, never read back.
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        showEntries(list, form.control(c));
        // Only what the user does reaches the form: activated, not currentIndexChanged.
        QObject::connect(list, &QComboBox::activated, list,
                         [this, c, &form](int entry) { act(c, [&] { form.choose(c, entry); }); });
        if (QLineEdit* edit = list->lineEdit()) {
            // textEdited fires only for typing, not for the setText calls in refresh, so showing
            // the form's text does not feed back into the form.
            QObject::connect(edit, &QLineEdit::textEdited, list,
                             [this, c, &form](const QString& t) {
                                 act(c, [&] { form.type(c, t.toStdString()); });
                             });
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [this, c, &form] { act(c, [&] { form.click(c); }); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, c, &form](const QString& t) {
            act(c, [&] { form.type(c, t.toStdString()); });
        });
    }
    // This first refresh also sets the tool tip, accessible name, enabled and visible state that
    // the form holds.
    refresh(c);
}

void WidgetBinding::refresh(const ChangedControls& changed) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        // Controls marked changed but never bound are passed over.
        if (changed.test(i) && widgets_[i] != nullptr) {
            refresh(static_cast<Ctl>(i));
        }
    }
}

void WidgetBinding::refreshAll() {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (widgets_[i] != nullptr) {
            refresh(static_cast<Ctl>(i));
        }
    }
}

void WidgetBinding::refresh(Ctl c) {
    QWidget* widget = widgets_[indexOf(c)];
    // A control without a bound widget is ignored, so refresh may be called for any control.
    if (widget == nullptr) {
        return;
    }
    const Control& ctl = form_.control(c);
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        showList(list, ctl);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(qt(ctl.text));
        if (button->isCheckable()) {
            // Only a value of exactly 1 checks a checkable button; any other value unchecks it.
            button->setChecked(ctl.value == 1);
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(displayText(ctl.text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // The text is written only when it differs, which keeps the caret and undo history of a
        // line the user is typing in.
        if (edit->text() != qt(ctl.text)) {
            edit->setText(qt(ctl.text));
        }
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        const QString shown = displayText(ctl.text);
        if (text->toPlainText() != shown) {
            text->setPlainText(shown);
        }
    }
    // These four settings apply to every bound widget, including one that matched none of the
    // kinds above.
    widget->setToolTip(qt(ctl.toolTip));
    widget->setAccessibleName(accessibleNameOf(form_, c));
    widget->setEnabled(ctl.enabled);
    widget->setVisible(ctl.visible);
}

void WidgetBinding::closeThroughForm(Ctl window, QCloseEvent* event) {
    // act also refreshes the window's own control, so if the form keeps the window open, it is
    // shown as the form holds it.
    act(window, [&] { form_.closeWindow(window); });
    // The form decides: when closeWindow leaves the window open, ignoring the event keeps it on
    // screen.
    if (form_.windowOpen(window)) {
        event->ignore();
    } else {
        event->accept();
    }
}

}  // namespace plinthor
