#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "mainwindow/formstate.h"

namespace plinthor {

// "Open MNI File...": the system's file dialog, showing map information files only.
class MapFileDialog : public MapFileChooser {
  public:
    // owner gives the window to put the dialog over (it may give null); startFolder the folder
    // the dialog opens in (empty: the current one).
    MapFileDialog(std::function<QWidget*()> owner, std::function<std::string()> startFolder)
        : owner_(std::move(owner)), startFolder_(std::move(startFolder)) {}

    std::optional<std::string> chooseMapFileToOpen() override;

  private:
    std::function<QWidget*()> owner_;
    std::function<std::string()> startFolder_;
};

}  // namespace plinthor
