#pragma once

class QWidget;

namespace plinthor {

// The About box (F1): the program's name and version, what it does, its licence, the Qt it runs
// on and the project's address; modal, over the owner, closed with OK or Escape.
void showAboutBox(QWidget* owner);

}  // namespace plinthor
