/*
 * Keeps windows and dialogs inside the usable area of their screen. roomOnScreen subtracts the
 * window's frame, real or estimated by expectedFrame, from the screen's available area. fitToRoom
 * shrinks a window to that room; placeOver and placeBeside put a window centred over, or next to,
 * another, then pull it back inside the area with movedInto. FittedMessageBox uses the same room
 * when it is shown, moving text too tall for the screen into a scroll area.
 */
#include "ui/kit/screenroom.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace plinthor {

namespace {

// The gap between two windows side by side.
constexpr int kWindowGap = 8;

// The screen is near's when near is given, else the window's own. With no screen the result is an
// empty rectangle, which movedInto and fitToRoom treat as no limit.
QRect availableArea(const QWidget* window, const QWidget* near) {
    const QScreen* screen = (near != nullptr ? near : window)->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The frame's rectangle moved the least that puts it inside the area; where it is larger than
// the area, its top left corner stays in sight.
QRect movedInto(QRect frame, const QRect& area) {
    // Right and bottom are clamped first and left and top last, so a frame larger than the area
    // ends with its top left at the area's corner. Example: a frame 100 wide at x 1900 in an area
    // from 0 to 1919 has its right moved from 1999 to 1919, so its left becomes 1820.
    if (area.isEmpty()) {
        return frame;
    }
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame;
}

QRect frameOf(const QWidget* window, QPoint topLeft) {
    // The window's outer rectangle: its client size grown by the frame, placed at topLeft.
    return QRect(topLeft, window->size().grownBy(expectedFrame(window)));
}

}  // namespace

QMargins expectedFrame(const QWidget* window) {
    // The real frame is used only once the window is shown and the window system has reported a
    // frame. Before that, the estimate is a 4 pixel border with the style's title bar height added
    // on top; a 20 pixel title bar gives margins of 4, 24, 4, 4.
    const QWindow* handle = window->windowHandle();
    if (handle != nullptr && window->isVisible() && !handle->frameMargins().isNull()) {
        return handle->frameMargins();
    }
    const int border = 4;
    return {border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border,
            border};
}

QRect roomOnScreen(const QWidget* window, const QWidget* near) {
    return availableArea(window, near) - expectedFrame(window);
}

void fitToRoom(QWidget* window, const QWidget* near) {
    const QRect room = roomOnScreen(window, near);
    if (room.isEmpty()) {
        return;
    }
    // A window with minimum size equal to maximum size is shrunk by setting a new fixed size and
    // is never grown. Example: fixed at 800x600 in a room of 1024x500, it becomes 800x500.
    if (window->minimumSize() == window->maximumSize()) {
        const QSize fitted = window->minimumSize().boundedTo(room.size());
        if (fitted != window->minimumSize()) {
            window->setFixedSize(fitted);
        }
        return;
    }
    // Not shown yet, a window takes the size its layout asks for.
    const QSize wanted = window->testAttribute(Qt::WA_Resized)
                             ? window->size()
                             : window->sizeHint().expandedTo(window->minimumSizeHint());
    const QSize fitted = wanted.boundedTo(room.size());
    // The minimum is lowered only where it exceeds the fitted size, so that resize can reach that
    // size.
    if (window->minimumWidth() > fitted.width() || window->minimumHeight() > fitted.height()) {
        window->setMinimumSize(window->minimumSize().boundedTo(fitted));
    }
    window->resize(fitted);
}

void placeOver(QWidget* window, const QWidget* over) {
    QRect frame = frameOf(window, QPoint());
    frame.moveCenter(over->frameGeometry().center());
    window->move(movedInto(frame, availableArea(window, over)).topLeft());
}

void placeBeside(QWidget* window, const QWidget* beside) {
    const QRect area = availableArea(window, beside);
    const QRect other = beside->frameGeometry();
    // The free width on each side of the other window, less the gap.
    const int roomRight = area.right() - other.right() - kWindowGap;
    const int roomLeft = other.left() - area.left() - kWindowGap;
    const QMargins frame = expectedFrame(window);
    const int frameWidth = frame.left() + frame.right();
    const bool resizable = window->minimumWidth() < window->maximumWidth();
    const int widest = std::max(roomRight, roomLeft) - frameWidth;
    // A resizable window too wide for either side is narrowed to the room of the wider side,
    // unless that would be below its minimum width.
    if (resizable && window->width() + frameWidth > std::max(roomRight, roomLeft) &&
        widest >= window->minimumWidth()) {
        window->resize(widest, window->height());
    }
    const int outerWidth = window->width() + frameWidth;
    // The right side is taken when the window fits there, or when the right has at least as much
    // room as the left. Example: roomRight 300, roomLeft 500 and outerWidth 400 send it left, with
    // its outer left edge at other.left() - 8 - 400.
    const bool right = outerWidth <= roomRight || roomRight >= roomLeft;
    const int left =
        right ? other.right() + 1 + kWindowGap : other.left() - kWindowGap - outerWidth;
    // The top is aligned with the other window, and the frame is then pulled inside the area,
    // which can make the two windows overlap.
    window->move(movedInto(frameOf(window, QPoint(left, other.top())), area).topLeft());
}

void FittedMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    // This runs after the base showEvent, so the box already has its laid-out height to compare
    // with the room.
    scrollTextWhereTooTall();
}

// Does nothing unless the box is taller than the room and its text label sits directly in its
// layout. Once the text has moved into the scroll area, its parent is no longer the box, so a
// later show leaves it alone.
void FittedMessageBox::scrollTextWhereTooTall() {
    const QRect room = roomOnScreen(this, parentWidget());
    auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (room.isEmpty() || height() <= room.height() || text == nullptr ||
        text->parentWidget() != this || layout() == nullptr) {
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("messageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The icon, the buttons and the margins keep their place; the text has the rest.
    const int besideText = height() - text->height();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const int textWidth = text->width();
    // replaceWidget returns the layout item that held the label; deleting that item frees only the
    // item, and setWidget then gives the label to the scroll area.
    delete layout()->replaceWidget(text, scroll);
    scroll->setWidget(text);
    // The scroll area takes the room that is left, but never less than three text lines. Example:
    // room height 700 and besideText 150 give a scroll area 550 high and a box 700 high.
    const int scrollHeight = std::max(room.height() - besideText, fontMetrics().height() * 3);
    scroll->setFixedSize(textWidth + bar, scrollHeight);
    // The scroll bar's width is added so the text keeps its wrapping width, while the box as a
    // whole still stays within the room.
    setFixedSize(std::min(width() + bar, room.width()),
                 std::min(besideText + scrollHeight, room.height()));
    // After the resize, the box is centred again over its owner's window, or over the screen when
    // it has no owner, and kept inside the area.
    if (parentWidget() != nullptr) {
        placeOver(this, parentWidget()->window());
    } else {
        QRect frame = frameOf(this, QPoint());
        frame.moveCenter(availableArea(this, nullptr).center());
        move(movedInto(frame, availableArea(this, nullptr)).topLeft());
    }
}

}  // namespace plinthor
