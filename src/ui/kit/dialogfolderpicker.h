#pragma once

#include <QWidget>

#include <functional>

#include "form/folderpicker.h"

namespace plinthor {

// Picks a folder with the desktop's own folder dialog, over the window the user acted in.
class DialogFolderPicker : public FolderPicker {
  public:
    // owner gives the window to put the dialog over; it may give null.
    explicit DialogFolderPicker(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}

    std::string pickFolder(const std::string& title, const std::string& startFolder) override;

  private:
    std::function<QWidget*()> owner_;
};

}  // namespace plinthor
