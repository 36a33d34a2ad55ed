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

}  // namespace plinthor
