#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include "mainwindow/formstate.h"

namespace plinthor {

// The look shared by the windows: the small sans-serif face the form was drawn in.
QFont formFont(const QFont& base);

// A heading of the main window: red and bold.
void makeHeading(QWidget* label);

// A thin decorative line of the given colour; vertical lines stand upright.
QWidget* decorativeLine(const char* name, QColor colour, Qt::Orientation orientation,
                        QWidget* parent);

// Short red, green and blue lines side by side, framing a row of buttons.
QWidget* colourBars(const char* firstName, QWidget* parent);

// Places a window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);

// A side window: a dialog with a close button only, in the form's face, named and captioned after
// its window in the form.
void setUpSideWindow(QWidget* window, const FormState& form, Ctl c);

}  // namespace plinthor
