#pragma once

#include <QColor>
#include <QListWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "form/problems.h"

class QLabel;

namespace plinthor {

class ProblemMarker;

// Every problem of the form, one entry each, naming its field: clicking an entry or pressing
// Enter on it puts the cursor in that field. Each field with a problem is marked at its left edge
// and carries the problems' text in its accessible description, so a screen reader reads it with
// the field.
class ProblemList : public QWidget {
    Q_OBJECT

  public:
    // fieldOf gives a control's widget; nameOf what the list calls the field.
    ProblemList(std::function<QWidget*(Ctl)> fieldOf, std::function<QString(Ctl)> nameOf,
                QWidget* parent);

    // Shows these problems, and marks their fields; unchanged problems leave the list alone, so
    // the entry the user is on stays current.
    void showProblems(const std::vector<Problem>& problems);

    QListWidget* list() const { return list_; }
    // The control whose field an entry names.
    Ctl controlAt(int row) const { return shown_[static_cast<std::size_t>(row)].control; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void focusField(int row);
    void markFields();

    std::function<QWidget*(Ctl)> fieldOf_;
    std::function<QString(Ctl)> nameOf_;
    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
    std::vector<Problem> shown_;
    std::array<ProblemMarker*, kControlCount> markers_{};
};

// The colour of a problem's mark and entry, readable on the background given.
QColor problemColour(ProblemKind kind, const QColor& background);

}  // namespace plinthor
