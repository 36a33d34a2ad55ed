#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include "form/formstate.h"

namespace plinthor {

// The look shared by the windows: the small sans-serif face the form was drawn in.
QFont formFont(const QFont& base);

// The contrast of two colours as the accessibility guidelines measure it: 1 (none) to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The colour itself where it stands out at least ratio:1 against the background; else the same
// hue taken towards white on a dark background or black on a light one until it does, so a
// colour chosen for a light theme stays readable on a dark one.
QColor readableOn(const QColor& preferred, const QColor& background, double ratio = 3.0);

// Takes the colours of the window's headings and lines anew against its background, after the
// theme has changed.
void refreshReadableColours(QWidget* window);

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
