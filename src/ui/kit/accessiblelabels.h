#pragma once

#include <QChar>

#include <utility>
#include <vector>

#include "ui/kit/widgetbinding.h"

namespace plinthor {

// What a screen reader announces the windows' controls by, and the keys that reach them.
//
// Qt on Linux names a list by its current text, so every text field and list gets a label that
// speaks for it (a "labelled by" relation): the caption beside it, or a hidden label where none
// stands beside it, such as "Bot 2, Team" in the grid of bot rows. Captions get access keys
// (Alt+letter), shown by the widgets only; the form keeps its captions as they are.
void labelMainWindow(WidgetBinding& binding);
void labelPreviewWindow(WidgetBinding& binding);
void labelFolderWindow(WidgetBinding& binding);
void labelPackWindow(WidgetBinding& binding);

// The access keys each window's captions get, by control. The main window has more captions
// than the alphabet offers letters for: every text field, list and command has a letter of its
// own, and only check boxes and option buttons share one (Alt+letter then moves between them).
const std::vector<std::pair<Ctl, QChar>>& accessKeysOf(Ctl window);

}  // namespace plinthor
