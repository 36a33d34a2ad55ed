/*
 * Shows the form's problems below it and marks the fields they belong to. showProblems rebuilds
 * the heading's counts and the list's rows. markFields then joins each control's problem texts
 * into that field's accessible description. It also keeps a ProblemMarker for each control that
 * has had a problem, shown while the control has one and in the error colour if any of its
 * problems is an error. A click or Enter on a row gives focus to that row's field, scrolling the
 * form to it first. A palette change rebuilds the rows so their coloured squares suit the new
 * background.
 */
#include "ui/mainwindow/problemlist.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/kit/translation.h"
#include "ui/kit/windowstyle.h"

namespace plinthor {

// A bar just left of a field with a problem, in the gap every field keeps from its neighbour:
// drawn over the form, not laid out in it, so no control moves; clicks pass through.
class ProblemMarker : public QWidget {
    Q_OBJECT

  public:
    // Parented to the field's parent, so the field's geometry is in the marker's own coordinates;
    // the filter installed on the field keeps the marker in step with it.
    explicit ProblemMarker(QWidget* field) : QWidget(field->parentWidget()), field_(field) {
        setObjectName(QStringLiteral("problemmark_") + field->objectName());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        field_->installEventFilter(this);
        follow();
    }

    void mark(ProblemKind kind) {
        kind_ = kind;
        marked_ = true;
        follow();
        update();
    }
    void clear() {
        marked_ = false;
        follow();
    }

  protected:
    // Any move, resize, show or hide of the field moves or hides the bar with it; every event
    // still goes on to the field.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_) {
            switch (event->type()) {
                case QEvent::Move:
                case QEvent::Resize:
                case QEvent::Show:
                case QEvent::Hide:
                    follow();
                    break;
                default:
                    break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour is made readable against the field's background, not the marker's parent's.
        painter.fillRect(rect(), problemColour(kind_, field_->palette().color(QPalette::Base)));
    }

  private:
    static constexpr int kWidth = 3;

    void follow() {
        const QRect field = field_->geometry();
        // Three pixels wide with one pixel clear of the field: a field at x=10 gets a bar over x=6
        // to 8. A field at x=2 clamps the bar to x=0, over the field's edge.
        setGeometry(std::max(0, field.x() - kWidth - 1), field.y(), kWidth, field.height());
        // Shown only while the field is marked and would be visible within the parent, so hiding a
        // field hides its bar.
        setVisible(marked_ && field_->isVisibleTo(parentWidget()));
        // Raised each time, so it stays above the siblings laid out after it.
        raise();
    }

    QWidget* field_;
    ProblemKind kind_ = ProblemKind::Error;
    bool marked_ = false;
};

namespace {

QIcon kindIcon(ProblemKind kind, const QColor& background) {
    QPixmap square(10, 10);
    square.fill(problemColour(kind, background));
    return QIcon(square);
}

void describe(QWidget* field, const QString& description) {
    if (field->accessibleDescription() != description) {
        field->setAccessibleDescription(description);
    }
    // An editable combo box's line edit is given the same description as the box.
    if (auto* list = qobject_cast<QComboBox*>(field); list != nullptr && list->lineEdit()) {
        list->lineEdit()->setAccessibleDescription(description);
    }
}

// Enter on an entry is the same as clicking it, whatever the style makes of Enter.
class EnterActivates : public QObject {
    Q_OBJECT

  public:
    EnterActivates(QListWidget* list, std::function<void(int)> activate)
        : QObject(list), list_(list), activate_(std::move(activate)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Consumed only when there is a current row; otherwise Enter goes on to the list.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list_->currentRow() >= 0) {
                activate_(list_->currentRow());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QListWidget* list_;
    std::function<void(int)> activate_;
};

}  // namespace

QColor problemColour(ProblemKind kind, const QColor& background) {
    // Red for an error and amber for a warning, each adjusted by readableOn to the background
    // given.
    return readableOn(kind == ProblemKind::Error ? QColor(200, 0, 0) : QColor(190, 110, 0),
                      background);
}

ProblemList::ProblemList(std::function<QWidget*(Ctl)> fieldOf, std::function<QString(Ctl)> nameOf,
                         QWidget* parent)
    : QWidget(parent), fieldOf_(std::move(fieldOf)), nameOf_(std::move(nameOf)) {
    setObjectName(QStringLiteral("problems"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 2, 6, 4);
    rows->setSpacing(1);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("lblproblems"));
    makeHeading(heading_);
    rows->addWidget(heading_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstproblems"));
    list_->setAccessibleName(tr("Problems"));
    list_->setUniformItemSizes(true);
    list_->setWordWrap(false);
    list_->setTextElideMode(Qt::ElideRight);
    rows->addWidget(list_, 1);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { focusField(list_->row(item)); });
    list_->installEventFilter(new EnterActivates(list_, [this](int row) { focusField(row); }));
    showProblems({});
}

void ProblemList::showProblems(const std::vector<Problem>& problems) {
    // The heading test makes the constructor's first call fill the heading. Without it, that call
    // (no problems, matching the empty shown_) would return early and leave the heading blank.
    if (problems == shown_ && list_->count() == static_cast<int>(problems.size()) &&
        !heading_->text().isEmpty()) {
        return;
    }
    shown_ = problems;
    int errors = 0;
    for (const Problem& problem : problems) {
        errors += problem.kind == ProblemKind::Error ? 1 : 0;
    }
    const int warnings = static_cast<int>(problems.size()) - errors;
    // For example, 1 error and 3 warnings give "Problems: 1 error, 3 warnings".
    const QString errorCount = errors == 1 ? tr("1 error") : tr("%1 errors").arg(errors);
    const QString warningCount = warnings == 1 ? tr("1 warning") : tr("%1 warnings").arg(warnings);
    heading_->setText(problems.empty() ? tr("Problems: none")
                                       : tr("Problems: %1, %2").arg(errorCount, warningCount));
    // The current row is kept by position across the rebuild and clamped to the new last row: row
    // 4, in a list now 3 long, becomes row 2.
    const int current = list_->currentRow();
    list_->clear();
    const QColor background = list_->palette().color(QPalette::Base);
    for (const Problem& problem : problems) {
        const QString kind = problem.kind == ProblemKind::Error ? tr("Error") : tr("Warning");
        auto* item = new QListWidgetItem(
            kindIcon(problem.kind, background),
            tr("%1: %2").arg(nameOf_(problem.control), userText(problem.text)), list_);
        item->setToolTip(item->text());
        // The kind is spoken as a word, since the icon shows it only by colour.
        item->setData(Qt::AccessibleTextRole, tr("%1, %2").arg(kind, item->text()));
    }
    if (current >= 0 && list_->count() > 0) {
        list_->setCurrentRow(std::min(current, list_->count() - 1));
    }
    markFields();
}

void ProblemList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The entries' squares are drawn for the list's background.
        std::vector<Problem> problems;
        // Emptying shown_ first defeats the early return in showProblems, so the icons are drawn
        // again.
        problems.swap(shown_);
        showProblems(problems);
    }
}

void ProblemList::markFields() {
    std::array<QString, kControlCount> descriptions;
    std::array<bool, kControlCount> errors{};
    std::array<bool, kControlCount> marked{};
    for (const Problem& problem : shown_) {
        const std::size_t i = indexOf(problem.control);
        QString& description = descriptions[i];
        // Several problems on one control join into one description, separated by spaces.
        if (!description.isEmpty()) {
            description += QStringLiteral(" ");
        }
        description += userText(problem.text);
        // Any error among a control's problems makes its mark an error's.
        errors[i] = errors[i] || problem.kind == ProblemKind::Error;
        marked[i] = true;
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const Ctl c = static_cast<Ctl>(i);
        // Fields with no problem and no marker are skipped. A field that has a marker is still
        // visited, so its description is emptied and its bar hidden.
        QWidget* field = marked[i] || markers_[i] != nullptr ? fieldOf_(c) : nullptr;
        if (field == nullptr) {
            continue;
        }
        describe(field, descriptions[i]);
        if (!marked[i]) {
            markers_[i]->clear();
            continue;
        }
        if (markers_[i] == nullptr) {
            // Markers are made when first needed and kept, one per control, so a field's bar is
            // reused when its problems return.
            markers_[i] = new ProblemMarker(field);
        }
        markers_[i]->mark(errors[i] ? ProblemKind::Error : ProblemKind::Warning);
    }
}

void ProblemList::focusField(int row) {
    if (row < 0 || row >= static_cast<int>(shown_.size())) {
        return;
    }
    QWidget* field = fieldOf_(controlAt(row));
    // A hidden or disabled field is not focused, and focus stays in the list.
    if (field == nullptr || !field->isVisible() || !field->isEnabled()) {
        return;
    }
    // Where the form scrolls, the field comes into sight first.
    for (QWidget* up = field->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(field);
            break;
        }
    }
    field->setFocus(Qt::OtherFocusReason);
}

}  // namespace plinthor

// The meta-objects of the QObjects defined above.
#include "problemlist.moc"
