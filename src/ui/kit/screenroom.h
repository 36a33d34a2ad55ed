#pragma once

#include <QMargins>
#include <QMessageBox>
#include <QRect>

class QWidget;

namespace plinthor {

// Where the windows go: each fits the screen it opens on, whatever the scale, and opens beside or
// over the main window, never partly off the screen.

// The frame the window system draws around a window: the one it has once framed; before that (or
// where the system draws none) room for a title bar and thin borders.
QMargins expectedFrame(const QWidget* window);

// The room for a window's inside on the screen near is on (the window's own without near): the
// screen's available area less the window's frame.
QRect roomOnScreen(const QWidget* window, const QWidget* near = nullptr);

// Makes a window no larger than its room: a window of fixed size keeps a fixed size, as large as
// the room allows, and any other is resized into the room; what no longer shows scrolls inside.
void fitToRoom(QWidget* window, const QWidget* near = nullptr);

// Places a window with its frame centred over the other window's, then moves it onto the screen
// where any of it would lie off.
void placeOver(QWidget* window, const QWidget* over);

// Places a window beside the other, top edges level: on the side with room for it, the right one
// first. Where neither has, a window that may be resized is narrowed to fit the larger side, and
// what still does not fit overlaps the other window rather than leave the screen.
void placeBeside(QWidget* window, const QWidget* beside);

// A message box whose text scrolls where the screen is lower than the box would be, so that its
// buttons stay in sight; any other box is the usual one.
class FittedMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void scrollTextWhereTooTall();
};

}  // namespace plinthor
