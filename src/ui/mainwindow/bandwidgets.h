#pragma once

// The widgets the main window's bands are made of: the widget of each kind of control, which
// captions are headings, and the few widths the layouts can not find themselves.

#include <optional>

class QCompleter;
class QWidget;

namespace plinthor {

enum class Ctl : unsigned char;
enum class Kind;

// A new widget of the kind, in parent, not yet bound to its control. A list takes typed text and
// is lent the completer while it is made.
QWidget* widgetOfKind(Kind kind, QWidget* parent, QCompleter* lent);

// Whether the control is a caption drawn as a heading: red and bold.
bool isHeading(Ctl c);

// A width the window was drawn with, where the layout would give another: exactly that, or at
// least that.
struct DrawnWidth {
    int width;
    bool exact;
};

// The drawn width of the control, where it keeps one.
std::optional<DrawnWidth> drawnWidth(Ctl c);

}  // namespace plinthor
