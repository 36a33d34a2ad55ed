/*
 * Builds and shows the About box as a rich-text message box: a bold line with the title and
 * version, a description, the author, the licence, the Qt version and a link to the project page.
 * Each paragraph is translated, HTML-escaped so that names and titles show as written, and wrapped
 * in a p element. Only the link markup is added after escaping. The box blocks in exec until it is
 * closed.
 */
#include "ui/kit/aboutbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QStringList>

#include "mapfile/appidentity.h"
#include "ui/kit/screenroom.h"

namespace plinthor {

namespace {

// Looks text up in the AboutBox translation context; the QT_TRANSLATE_NOOP marks below only
// register the strings for extraction, and the lookup happens here.
QString translated(const char* text) {
    return QCoreApplication::translate("AboutBox", text);
}

QString paragraph(const QString& text) {
    return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

}  // namespace

void showAboutBox(QWidget* owner) {
    const QString title = QString::fromLatin1(AppIdentity::title);
    const QString address = QString::fromLatin1(AppIdentity::webAddress);
    FittedMessageBox box(QMessageBox::Information,
                         translated(QT_TRANSLATE_NOOP("AboutBox", "About %1")).arg(title), {},
                         QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.setWindowModality(Qt::ApplicationModal);
    const QIcon icon = QApplication::windowIcon();
    // With no application icon, the box keeps the information icon it was built with.
    if (!icon.isNull()) {
        box.setIconPixmap(icon.pixmap(64, 64));
    }
    box.setTextFormat(Qt::RichText);
    // TextBrowserInteraction lets the link be reached and followed by mouse and keyboard, and lets
    // the text be selected.
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    // On the project page line, the template is escaped before arg, so the anchor stays markup
    // while the address inside it is escaped on its own.
    const QStringList paragraphs = {
        QStringLiteral("<b>") +
            translated(QT_TRANSLATE_NOOP("AboutBox", "%1, Version %2"))
                .arg(title, QString::fromStdString(versionText()))
                .toHtmlEscaped() +
            QStringLiteral("</b>"),
        translated(
            QT_TRANSLATE_NOOP("AboutBox",
                              "Writes the map information file (.mni) of an EF2 multiplayer map."))
            .toHtmlEscaped(),
        translated(QT_TRANSLATE_NOOP("AboutBox", "Created by %1."))
            .arg(QString::fromLatin1(AppIdentity::author))
            .toHtmlEscaped(),
        translated(QT_TRANSLATE_NOOP("AboutBox",
                                     "Free software under the GNU General Public License, "
                                     "version 3 or any later version: you may share and change "
                                     "it under its terms. It comes with no warranty."))
            .toHtmlEscaped(),
        translated(QT_TRANSLATE_NOOP("AboutBox", "Uses Qt %1."))
            .arg(QString::fromLatin1(qVersion()))
            .toHtmlEscaped(),
        translated(QT_TRANSLATE_NOOP("AboutBox", "Project page: %1"))
            .toHtmlEscaped()
            .arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped())),
    };
    QString text;
    for (const QString& part : paragraphs) {
        text += paragraph(part);
    }
    box.setText(text);
    // The address opens in the browser.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setOpenExternalLinks(true);
    }
    box.exec();
}

}  // namespace plinthor
