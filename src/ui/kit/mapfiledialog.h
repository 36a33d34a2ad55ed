#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "form/formstate.h"

namespace plinthor {

// "Open MNI File...": the system's file dialog, showing map information files only.
class MapFileDialog : public MapFileChooser {
  public:
    // owner gives the window to put the dialog over (it may give null); startFolder the folder
    // the dialog opens in (empty: the current one).
    MapFileDialog(std::function<QWidget*()> owner, std::function<std::string()> startFolder)
        : owner_(std::move(owner)), startFolder_(std::move(startFolder)) {}

    std::optional<std::string> chooseMapFileToOpen() override;

    // Where the dialog was last: asked before it opens (an empty answer means the start folder
    // above), told the folder of each file picked.
    void rememberFolder(std::function<QString()> last,
                        std::function<void(const QString& folder)> remember) {
        lastFolder_ = std::move(last);
        rememberFolder_ = std::move(remember);
    }

  private:
    std::function<QWidget*()> owner_;
    std::function<std::string()> startFolder_;
    std::function<QString()> lastFolder_;
    std::function<void(const QString& folder)> rememberFolder_;
};

}  // namespace plinthor
