/*
 * Shows the form's message boxes as Qt message boxes: a plain notice, a Yes or No question, and a
 * Write, Discard or Cancel choice before closing. Each one builds a FittedMessageBox over the
 * window owner_ returns, or over none when owner_ is empty. Title and text pass through userText,
 * and the text also passes through displayText. Then makeModalPlainBox applies the shared
 * settings, and exec blocks until the box is answered.
 */
#include "ui/kit/dialogmessages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

#include "ui/kit/screenroom.h"
#include "ui/kit/translation.h"
#include "ui/kit/widgetbinding.h"

namespace plinthor {

namespace {

// What every box of the program is: named for the tests and the accessibility tree, its text
// shown as typed (map names and paths are never read as markup), and modal to the application.
void makeModalPlainBox(QMessageBox& box, const QString& objectName) {
    box.setObjectName(objectName);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

void DialogMessages::show(MessageIcon icon, const std::string& title, const std::string& text) {
    FittedMessageBox box(
        icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
        userText(title), displayText(userText(text)), QMessageBox::Ok, owner_ ? owner_() : nullptr);
    makeModalPlainBox(box, QStringLiteral("messageBox"));
    box.exec();
}

bool DialogMessages::ask(const std::string& title, const std::string& text) {
    FittedMessageBox box(QMessageBox::Question, userText(title), displayText(userText(text)),
                         QMessageBox::Yes | QMessageBox::No, owner_ ? owner_() : nullptr);
    makeModalPlainBox(box, QStringLiteral("questionBox"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // No is the escape button, so Escape or closing the box also answers No; only an explicit Yes
    // returns true.
    return box.exec() == QMessageBox::Yes;
}

CloseChoice DialogMessages::askBeforeClosing(const std::string& title, const std::string& text) {
    FittedMessageBox box(QMessageBox::Warning, userText(title), displayText(userText(text)),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                         owner_ ? owner_() : nullptr);
    makeModalPlainBox(box, QStringLiteral("closeQuestionBox"));
    // The Save and Discard buttons keep their standard roles, so exec still returns Save or
    // Discard, but they show the program's own translated words.
    box.button(QMessageBox::Save)->setText(QCoreApplication::translate("DialogMessages", "&Write"));
    box.button(QMessageBox::Discard)
        ->setText(QCoreApplication::translate("DialogMessages", "&Discard"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return CloseChoice::Write;
        case QMessageBox::Discard:
            return CloseChoice::Discard;
        // Cancel, Escape and closing the box all end up here.
        default:
            return CloseChoice::Cancel;
    }
}

}  // namespace plinthor
