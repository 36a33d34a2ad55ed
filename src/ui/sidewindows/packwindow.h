#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>
#include <vector>

#include "form/formstate.h"
#include "ui/kit/widgetbinding.h"

class QLabel;
class QScrollArea;
class QSortFilterProxyModel;
class QTableView;

namespace plinthor {

// The rows of the pack window's table: the files the form's status list lets through, in the
// plan's order (missing ones first), each cell's text as the window shows it and a key to sort by.
class PackFileModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // Why last: the longest, it takes the room the others leave.
    enum Column { PathColumn, StatusColumn, FoundInColumn, SizeColumn, WhyColumn, ColumnCount };
    static constexpr int kSortRole = Qt::UserRole;

    explicit PackFileModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Takes the rows the form shows now.
    void showRows(const FormState& form);
    const PackEntry& entry(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<PackEntry> rows_;
};

// frmpack: every file the map needs, with its status, where it was found, why it is needed and
// its size; and "Pack", which writes the map's release archive. Beside the main window, whose
// entries it follows.
class PackWindow : public QDialog {
    Q_OBJECT

  public:
    PackWindow(FormState& form, std::function<void(QWidget*)> beforeAction, QWidget* parent);

    void refresh(const ChangedControls& changed);
    QWidget* widget(Ctl c) const { return binding_.widget(c); }
    QTableView* table() const { return table_; }

    // Esc closes the window, as "Close" does.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showRows();
    // The warnings in sight, as many lines as they take up to a few.
    void fitWarnings();
    // Shows the folder of the file in the table's row, as the table shows it (sorted).
    void showFolderOf(const QModelIndex& index);

    WidgetBinding binding_;
    PackFileModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    QTableView* table_ = nullptr;
    QScrollArea* warnings_ = nullptr;
    QLabel* warningLines_ = nullptr;
};

}  // namespace plinthor
