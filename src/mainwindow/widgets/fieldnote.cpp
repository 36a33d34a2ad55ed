#include "mainwindow/widgets/fieldnote.h"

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
    const QString note = text();
    const QRect field = field_->geometry();
    // Rounded up: the ellipsis would cut a note given its width rounded to the nearest pixel.
    const int natural = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(note)));
    const int width = std::min(natural, field.width() * kShareNumerator / kShareDenominator);
    // Inside the field's frame and the two pixels a QLineEdit keeps beside its text.
    const int inset =
        field_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field_) + 2;
    setGeometry(field.right() + 1 - inset - width, field.top(), width, field.height());
    field_->setTextMargins(0, 0, width > 0 ? width + kGap : 0, 0);
    setToolTip(natural > width ? note : QString());
    update();
}

bool FieldNote::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        fit();
    }
    return QLabel::eventFilter(watched, event);
}

void FieldNote::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

}  // namespace plinthor
