/*
 * Turns a window's widget tree into a JSON description and builds a plain-Qt copy back from it.
 * describe walks the tree recursively: it takes each widget's Qt class from copiedClass and
 * records its geometry, state, texts, any font or colours set on it, and its per-kind content; it
 * descends only into plain containers and a scroll area's inner widget. build reverses this: make
 * creates the widget, its properties and content are applied, children are built inside it, and
 * its hidden flag comes last. describeWidgets and buildWidgets add the window's title, and the
 * copy's fixed size.
 */
#include "widgetcopy.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>

namespace plinthor::bench {

namespace {

// The Qt classes a copy is built of, most derived first: a widget of the program's own class is
// copied as the first of these it derives from.
const char* const kCopiedClasses[] = {
    "QCheckBox",      "QRadioButton", "QPushButton", "QToolButton", "QComboBox", "QLineEdit",
    "QPlainTextEdit", "QListWidget",  "QScrollArea", "QLabel",      "QFrame",    "QWidget",
};

// Takes the first name in kCopiedClasses that the widget inherits; because a QLabel is also a
// QFrame and a QFrame a QWidget, the list's order is what picks the most derived class.
QString copiedClass(const QWidget& widget) {
    for (const char* name : kCopiedClasses) {
        if (widget.inherits(name)) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("QWidget");
}

// Stored as [x, y, width, height], so QRect(8, 8, 100, 20) becomes [8, 8, 100, 20]; rectOf reads
// the same order back.
QJsonArray rect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// A missing or non-numeric entry reads as 0.
QRect rectOf(const QJsonValue& value) {
    const QJsonArray a = value.toArray();
    return {a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt()};
}

QJsonObject describe(const QWidget& widget) {
    QJsonObject d;
    const QString kind = copiedClass(widget);
    d[QStringLiteral("class")] = kind;
    d[QStringLiteral("name")] = widget.objectName();
    d[QStringLiteral("geometry")] = rect(widget.geometry());
    d[QStringLiteral("hidden")] = widget.isHidden();
    d[QStringLiteral("enabled")] = widget.isEnabled();
    d[QStringLiteral("toolTip")] = widget.toolTip();
    d[QStringLiteral("accessibleName")] = widget.accessibleName();
    // Only a font set on this widget itself is written; an inherited font is left out, so the copy
    // inherits it from its copied parent in the same way.
    if (widget.testAttribute(Qt::WA_SetFont)) {
        d[QStringLiteral("font")] = widget.font().toString();
    }
    // Only the WindowText and Window colours are kept, by name, so build must read "window"
    // whenever "text" is present.
    if (widget.testAttribute(Qt::WA_SetPalette)) {
        d[QStringLiteral("text")] = widget.palette().color(QPalette::WindowText).name();
        d[QStringLiteral("window")] = widget.palette().color(QPalette::Window).name();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        d[QStringLiteral("caption")] = label->text();
        // The alignment flags are kept as one integer and cast back to Qt::Alignment in build.
        d[QStringLiteral("alignment")] = static_cast<int>(label->alignment());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        d[QStringLiteral("caption")] = button->text();
        d[QStringLiteral("checked")] = button->isChecked();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        d[QStringLiteral("caption")] = edit->text();
    } else if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
        QJsonArray entries;
        for (int i = 0; i < list->count(); ++i) {
            entries.append(list->itemText(i));
        }
        d[QStringLiteral("entries")] = entries;
        d[QStringLiteral("current")] = list->currentIndex();
        d[QStringLiteral("editable")] = list->isEditable();
        // For an editable list the current text can differ from every entry, so it is kept apart
        // from "current".
        d[QStringLiteral("caption")] = list->currentText();
    } else if (const auto* items = qobject_cast<const QListWidget*>(&widget)) {
        QJsonArray entries;
        for (int i = 0; i < items->count(); ++i) {
            entries.append(items->item(i)->text());
        }
        d[QStringLiteral("entries")] = entries;
    } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget)) {
        d[QStringLiteral("caption")] = text->toPlainText();
    }
    // Also applies to labels, lists, plain text edits and scroll areas, which all derive from
    // QFrame.
    if (const auto* frame = qobject_cast<const QFrame*>(&widget)) {
        d[QStringLiteral("frame")] = frame->frameStyle();
    }
    QJsonArray children;
    // A scroll area's own viewport and bars are not described; only the widget it scrolls is,
    // under "scrolled" rather than "children".
    if (const auto* scroll = qobject_cast<const QScrollArea*>(&widget)) {
        if (scroll->widget() != nullptr) {
            d[QStringLiteral("scrolled")] = describe(*scroll->widget());
        }
    } else if (kind == QLatin1String("QWidget") || kind == QLatin1String("QFrame") ||
               kind == QLatin1String("QLabel")) {
        // Only plain containers hold widgets of the program's; the others' children are their
        // own parts, which the copy's widget makes again.
        for (const QObject* child : widget.children()) {
            // Child windows such as dialogs parented to this widget are not part of its area and
            // are skipped.
            if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow()) {
                children.append(describe(*static_cast<const QWidget*>(child)));
            }
        }
    }
    // Written even when empty, so every description has a "children" array.
    d[QStringLiteral("children")] = children;
    return d;
}

// Entries that are not strings come back as empty strings.
QStringList texts(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& entry : value.toArray()) {
        list.append(entry.toString());
    }
    return list;
}

// An unknown or missing class name yields a plain QWidget.
QWidget* make(const QString& kind, QWidget* parent) {
    if (kind == QLatin1String("QCheckBox"))
        return new QCheckBox(parent);
    if (kind == QLatin1String("QRadioButton"))
        return new QRadioButton(parent);
    if (kind == QLatin1String("QPushButton"))
        return new QPushButton(parent);
    if (kind == QLatin1String("QToolButton"))
        return new QToolButton(parent);
    if (kind == QLatin1String("QComboBox"))
        return new QComboBox(parent);
    if (kind == QLatin1String("QLineEdit"))
        return new QLineEdit(parent);
    if (kind == QLatin1String("QPlainTextEdit"))
        return new QPlainTextEdit(parent);
    if (kind == QLatin1String("QListWidget"))
        return new QListWidget(parent);
    if (kind == QLatin1String("QScrollArea"))
        return new QScrollArea(parent);
    if (kind == QLatin1String("QLabel"))
        return new QLabel(parent);
    if (kind == QLatin1String("QFrame"))
        return new QFrame(parent);
    return new QWidget(parent);
}

QWidget* build(const QJsonObject& d, QWidget* parent) {
    QWidget* widget = make(d[QStringLiteral("class")].toString(), parent);
    widget->setObjectName(d[QStringLiteral("name")].toString());
    widget->setGeometry(rectOf(d[QStringLiteral("geometry")]));
    widget->setEnabled(d[QStringLiteral("enabled")].toBool());
    widget->setToolTip(d[QStringLiteral("toolTip")].toString());
    widget->setAccessibleName(d[QStringLiteral("accessibleName")].toString());
    if (d.contains(QStringLiteral("font"))) {
        QFont font;
        font.fromString(d[QStringLiteral("font")].toString());
        widget->setFont(font);
    }
    if (d.contains(QStringLiteral("text"))) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, QColor(d[QStringLiteral("text")].toString()));
        palette.setColor(QPalette::Window, QColor(d[QStringLiteral("window")].toString()));
        widget->setPalette(palette);
    }
    const QString caption = d[QStringLiteral("caption")].toString();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(caption);
        label->setAlignment(static_cast<Qt::Alignment>(d[QStringLiteral("alignment")].toInt()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(caption);
        // Only check boxes and radio buttons are made checkable, so setChecked below affects just
        // those.
        button->setCheckable(qobject_cast<QPushButton*>(widget) == nullptr &&
                             qobject_cast<QToolButton*>(widget) == nullptr);
        button->setChecked(d[QStringLiteral("checked")].toBool());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(caption);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        if (d[QStringLiteral("editable")].toBool()) {
            // As the program makes its lists editable: the popup comes when first opened.
            list->setLineEdit(new QLineEdit(list));
        }
        list->addItems(texts(d[QStringLiteral("entries")]));
        // Set after the entries are added, so the index refers to an entry that exists.
        list->setCurrentIndex(d[QStringLiteral("current")].toInt());
        if (list->isEditable()) {
            // Must follow setCurrentIndex, which replaces the edit text with the chosen entry's
            // text.
            list->setEditText(caption);
        }
    } else if (auto* items = qobject_cast<QListWidget*>(widget)) {
        items->addItems(texts(d[QStringLiteral("entries")]));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        text->setPlainText(caption);
    }
    if (auto* frame = qobject_cast<QFrame*>(widget); frame != nullptr && d.contains("frame")) {
        frame->setFrameStyle(d[QStringLiteral("frame")].toInt());
    }
    // Each child is parented to this widget on creation, so it is placed by its own stored
    // geometry inside it.
    for (const QJsonValue& child : d[QStringLiteral("children")].toArray()) {
        build(child.toObject(), widget);
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(widget); scroll && d.contains("scrolled")) {
        // The scrolled widget is built with the scroll area as parent and then handed to
        // setWidget.
        scroll->setWidget(build(d[QStringLiteral("scrolled")].toObject(), scroll));
    }
    // The window's own hidden flag is not applied; the top-level copy stays unshown until its
    // caller shows it.
    if (parent != nullptr) {
        widget->setHidden(d[QStringLiteral("hidden")].toBool());
    }
    return widget;
}

}  // namespace

// Only the window's description carries a title; nested widgets never do.
QJsonObject describeWidgets(const QWidget& window) {
    QJsonObject d = describe(window);
    d[QStringLiteral("title")] = window.windowTitle();
    return d;
}

QWidget* buildWidgets(const QJsonObject& description) {
    QWidget* window = build(description, nullptr);
    window->setWindowTitle(description[QStringLiteral("title")].toString());
    // With no layouts, the window's size is its stored geometry's size, and fixing it keeps the
    // copy at the program's window size.
    window->setFixedSize(window->size());
    return window;
}

}  // namespace plinthor::bench
