#pragma once

#include <QLabel>

class QLineEdit;

namespace plinthor {

// A quiet note standing at the right end inside a text field, on what the field holds. Typed text
// keeps clear of it (the field's right margin follows the note's width), clicks pass through it to
// the field, and a note longer than its share of the field is cut short with an ellipsis, the
// whole note in its tooltip. Its text stays the note's own, as the form holds it.
class FieldNote : public QLabel {
    Q_OBJECT

  public:
    // A sibling of the field, drawn over it; it follows the field's moves and resizes.
    FieldNote(QLineEdit* field, QWidget* parent);

    // Fits the note to its text once that has changed.
    void fit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLineEdit* field_;
};

// A quiet note in a row of its own layout: whatever its text, it asks the layout for no width
// and one line's height, so no note moves a control of its row. A note longer than the place it
// has is cut short with an ellipsis, the whole note in its tooltip; its text stays the note's own.
class RowNote : public QLabel {
    Q_OBJECT

  public:
    explicit RowNote(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Fits the tooltip to the text once that has changed.
    void fit();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plinthor
