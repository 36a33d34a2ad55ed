#pragma once

// The yardstick the program's start-up is measured against: a window of the very widgets the
// program shows, without anything the program does with them. The program's window is described
// once (every widget's class, place, texts, entries, font and colours), and the copy builds
// those widgets straight from the description, in their places, with no layouts, no form, no
// settings and no look-ups.

#include <QJsonObject>

class QWidget;

namespace plinthor::bench {

// The window and every widget in it that the program made itself; what a widget makes of its
// own (a scroll area's bars, a list's line edit) is left to the copy's widget to make again.
QJsonObject describeWidgets(const QWidget& window);

// A new window of those widgets, not shown yet.
QWidget* buildWidgets(const QJsonObject& description);

}  // namespace plinthor::bench
