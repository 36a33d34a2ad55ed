#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "form/formstate.h"

namespace plinthor {

// Message boxes as the user sees them: a QMessageBox with one OK button (or Yes and No for a
// question), modal, over the window the user was acting in.
class DialogMessages : public MessageBoxes {
  public:
    // owner gives the window to put the box over; it may give null.
    explicit DialogMessages(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}

    void show(MessageIcon icon, const std::string& title, const std::string& text) override;
    // Yes and No, No the default, so a stray Enter keeps what the user has.
    bool ask(const std::string& title, const std::string& text) override;
    // Write, Discard and Cancel, Write the default and Escape cancelling, as editors ask.
    CloseChoice askBeforeClosing(const std::string& title, const std::string& text) override;

  private:
    std::function<QWidget*()> owner_;
};

}  // namespace plinthor
