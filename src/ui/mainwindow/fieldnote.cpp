#include "ui/mainwindow/fieldnote.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace plinthor {

namespace {

// The note takes at most this share of the field, so that a map name of some twenty letters
// still shows whole beside it.
constexpr int kShareNumerator = 9;
constexpr int kShareDenominator = 20;
// Between the typed text and the note.
constexpr int kGap = 6;

// The width the label's whole text takes in one line. Rounded up: the ellipsis would cut a note
// given its width rounded to the nearest pixel.
int wholeWidth(const QLabel& label) {
    return static_cast<int>(std::ceil(QFontMetricsF(label.font()).horizontalAdvance(label.text())));
}

// Draws the label's text in one line, cut short with an ellipsis where it does not fit.
void paintElided(QLabel& label) {
    QPainter painter(&label);
    const QRect area = label.contentsRect();
    const QString shown =
        label.fontMetrics().elidedText(label.text(), Qt::ElideRight, area.width());
    label.style()->drawItemText(&painter, area, static_cast<int>(label.alignment()),
                                label.palette(), label.isEnabled(), shown, label.foregroundRole());
}

}  // namespace

FieldNote::FieldNote(QLineEdit* field, QWidget* parent) : QLabel(parent), field_(field) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Greyed as a field's placeholder is, so it never reads as typed text.
    QPalette quiet = palette();
    quiet.setColor(QPalette::WindowText, quiet.color(QPalette::PlaceholderText));
    setPalette(quiet);
    field_->installEventFilter(this);
    raise();
}

void FieldNote::fit() {
    const QRect field = field_->geometry();
    const int natural = wholeWidth(*this);
    const int width = std::min(natural, field.width() * kShareNumerator / kShareDenominator);
    // Inside the field's frame and the two pixels a QLineEdit keeps beside its text.
    const int inset =
        field_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field_) + 2;
    setGeometry(field.right() + 1 - inset - width, field.top(), width, field.height());
    field_->setTextMargins(0, 0, width > 0 ? width + kGap : 0, 0);
    setToolTip(natural > width ? text() : QString());
    update();
}

bool FieldNote::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        fit();
    }
    return QLabel::eventFilter(watched, event);
}

void FieldNote::paintEvent(QPaintEvent* /*event*/) {
    paintElided(*this);
}

RowNote::RowNote(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize RowNote::sizeHint() const {
    return {0, fontMetrics().height()};
}

QSize RowNote::minimumSizeHint() const {
    return sizeHint();
}

void RowNote::fit() {
    setToolTip(wholeWidth(*this) > contentsRect().width() ? text() : QString());
    update();
}

void RowNote::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void RowNote::paintEvent(QPaintEvent* /*event*/) {
    paintElided(*this);
}

}  // namespace plinthor
