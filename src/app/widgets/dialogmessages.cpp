/*
 * Shows the program's notices and yes/no questions as modal QMessageBox dialogs over the window
 * owner_ gives, or without a parent when owner_ is empty or gives null.
 */
#include "app/widgets/dialogmessages.h"

#include <QMessageBox>

#include "mainwindow/widgets/widgetbinding.h"

namespace plinthor {

void DialogMessages::show(MessageIcon icon, const std::string& title, const std::string& text) {
    QMessageBox box(
        icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
        QString::fromStdString(title), displayText(text), QMessageBox::Ok,
        owner_ ? owner_() : nullptr);
    box.setObjectName(QStringLiteral("messageBox"));
    // Map names and paths are shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // ApplicationModal blocks every window of the program, not only the owner, until exec returns.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool DialogMessages::ask(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), displayText(text),
                    QMessageBox::Yes | QMessageBox::No, owner_ ? owner_() : nullptr);
    box.setObjectName(QStringLiteral("questionBox"));
    // No is both the default and the escape button, so Enter or Escape answers no.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace plinthor
