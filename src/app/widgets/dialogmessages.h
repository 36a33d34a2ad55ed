#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "mainwindow/formstate.h"

namespace plinthor {

// Message boxes as the user sees them: a QMessageBox with one OK button, modal, over the window
// the user was acting in.
class DialogMessages : public MessageBoxes {
  public:
    // owner gives the window to put the box over; it may give null.
    explicit DialogMessages(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}

    void show(MessageIcon icon, const std::string& title, const std::string& text) override;

  private:
    std::function<QWidget*()> owner_;
};

}  // namespace plinthor
