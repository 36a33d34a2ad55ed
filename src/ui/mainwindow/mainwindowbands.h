#pragma once

// What the main window's bands are made with: the page's widgets, each bound to its control as
// it is made, and the line between two bands.

#include <QColor>
#include <QString>

#include <functional>

class QCompleter;
class QObject;
class QVBoxLayout;
class QWidget;

namespace plinthor {

enum class Ctl : unsigned char;
class FieldNote;
class RowNote;
class WidgetBinding;

// The colour of the lines between the bands.
QColor bandLineColour();

// Makes the widgets of the form's page, each of its control's kind and bound to its control, and
// stacks the bands.
class FormBands {
  public:
    FormBands(WidgetBinding& binding, QWidget* page, QObject* owner);
    FormBands(const FormBands&) = delete;
    FormBands& operator=(const FormBands&) = delete;
    ~FormBands();

    QVBoxLayout* layout() const { return layout_; }
    QWidget* widget(Ctl c) const;
    QWidget* parent() const { return parent_; }

    void addBandLine();
    // The control's widget, made in parent (the page unless given) as its kind in the list of
    // controls asks, a heading where the control is one, and bound to the control.
    QWidget* control(Ctl c, QWidget* parent = nullptr);

  private:
    QWidget* make(Ctl c, QWidget* parent);

    WidgetBinding& binding_;
    QWidget* parent_;
    QVBoxLayout* layout_;
    // Lent to every editable list while it is made, and dropped with the bands once they are
    // built.
    QCompleter* lent_;
    int lineNumber_ = 0;
};

// The bands of the main window's form, from the top, each added below the one before.
// The program and its author, two lines.
void addHeaderBand(FormBands& bands);
// The map's name and long name, each heading with its example above its box; the note on the map
// stands inside the map name's box.
FieldNote* addNamesBand(FormBands& bands);
// The recommended players: one count, or a range of two.
void addPlayersBand(FormBands& bands);
// Game types and modifiers: each heading above its rows of boxes.
void addOptionBoxBands(FormBands& bands);
// Bots: seven rows, the roster buttons to the right; the hidden lists the rules use.
void addBotsBand(FormBands& bands);
// The mapshot's folder, file and path, with its note; a picture dropped on the band is handed to
// dropPicture.
RowNote* addMapshotBand(FormBands& bands, std::function<void(const QString& picture)> dropPicture);
// Make, View Code, Reset and Exit, framed by coloured lines.
void addCommandsBand(FormBands& bands);
// Options: where the file goes, where the game's data lies, opening a file and packing the map;
// "Pack Map..." stands beside "View Mapshot..." where the row has room for it on a page of
// pageWidth, and in a row of its own under it where it has not.
void addOptionsBand(FormBands& bands, int pageWidth);

}  // namespace plinthor
