/*
 * Builds the pack window: a summary, a status filter, a sortable table of the files the form
 * shows, a scrolling warnings area, a progress bar, an output folder row and three command
 * buttons, each control bound through WidgetBinding to its Ctl in the shared FormState.
 * PackFileModel copies the form's shown entries on every showRows and serves each cell's text,
 * tooltip, alignment and sort key. A QSortFilterProxyModel sorts those rows for the view, so a
 * view index must be mapped back to the model before an entry is looked up. refresh passes changes
 * to the binding first, then reloads rows or refits the warnings as the changed controls require.
 */
#include "ui/sidewindows/packwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "form/packrules.h"
#include "ui/kit/accessiblelabels.h"
#include "ui/kit/translation.h"
#include "ui/kit/windowstyle.h"

namespace plinthor {

namespace {

// The window as first opened, before it is fitted to its screen.
constexpr int kStartWidth = 760;
constexpr int kStartHeight = 480;
constexpr int kFolderButtonWidth = 28;
// The list of warnings scrolls beyond this many lines.
constexpr int kWarningLines = 4;

// Used for the path column alone, which shows the entry's path as it is rather than through
// userText.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Each reason goes through userText before joining; for example {"a", "b"} with "; " gives "a; b",
// and an empty list gives an empty string.
QString joined(const std::vector<std::string>& lines, const QString& between) {
    QStringList texts;
    for (const std::string& line : lines) {
        texts << userText(line);
    }
    return texts.join(between);
}

}  // namespace

// A full reset rather than row inserts, as the whole list is replaced; rows_ holds copies of the
// entries, so the table reads nothing from the form between two calls.
void PackFileModel::showRows(const FormState& form) {
    beginResetModel();
    rows_.clear();
    for (const PackEntry* entry : shownPackEntries(form)) {
        rows_.push_back(*entry);
    }
    endResetModel();
}

// A flat table: only the invisible root has rows, and no row has children.
int PackFileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PackFileModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PackFileModel::data(const QModelIndex& index, int role) const {
    // Guards an invalid index or one past the end, such as a row from before a reset shrank rows_.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const PackEntry& row = entry(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case PathColumn:
                    return qt(row.path);
                case StatusColumn:
                    return userText(packStatusText(row.status));
                case FoundInColumn:
                    return userText(packFoundInText(row));
                case WhyColumn:
                    return joined(row.why, QStringLiteral("; "));
                case SizeColumn:
                    // A negative size is shown as an empty cell, not as a byte count.
                    return row.size < 0 ? QString() : userText(byteSizeText(row.size));
                default:
                    return {};
            }
        case Qt::ToolTipRole:
            // The path and reasons columns both give the reasons one per line as a tooltip, since
            // the joined Why cell may be cut off on the right.
            if (index.column() == WhyColumn || index.column() == PathColumn) {
                return joined(row.why, QStringLiteral("\n"));
            }
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == SizeColumn) {
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            }
            return {};
        // Status sorts by enum value and size by number, so 2 bytes comes before 10 bytes rather
        // than after it as text would; a negative size sorts ahead of every known size when
        // ascending.
        case kSortRole:
            switch (index.column()) {
                case StatusColumn:
                    return static_cast<int>(row.status);
                case SizeColumn:
                    return static_cast<qlonglong>(row.size);
                default:
                    // Reuses the shown text, case-folded, so text columns sort the way the user
                    // reads them, with case ignored.
                    return data(index, Qt::DisplayRole).toString().toCaseFolded();
            }
        default:
            return {};
    }
}

QVariant PackFileModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the column titles are supplied here; every other orientation and role falls back to the
    // base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case PathColumn:
            return tr("Path");
        case StatusColumn:
            return tr("Status");
        case FoundInColumn:
            return tr("Found in");
        case WhyColumn:
            return tr("Why");
        case SizeColumn:
            return tr("Size");
        default:
            return {};
    }
}

// binding_ is built in the initializer list, so it already exists when the body binds each widget
// to the form.
PackWindow::PackWindow(FormState& form, std::function<void(QWidget*)> beforeAction, QWidget* parent)
    : QDialog(parent), binding_(form, this, std::move(beforeAction)) {
    setUpSideWindow(this, form, Ctl::packWindow);
    // A list to read at length: it may be made as large as the user likes.
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* summary = new QLabel(this);
    summary->setWordWrap(true);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    binding_.bind(Ctl::packSummary, summary);
    layout->addWidget(summary);

    auto* show = new QHBoxLayout;
    auto* showCaption = new QLabel(this);
    binding_.bind(Ctl::packShowCaption, showCaption);
    show->addWidget(showCaption);
    auto* statuses = new QComboBox(this);
    binding_.bind(Ctl::packShowList, statuses);
    show->addWidget(statuses);
    show->addStretch();
    layout->addLayout(show);

    model_ = new PackFileModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(PackFileModel::kSortRole);
    table_ = new QTableView(this);
    table_->setModel(sorted_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    // A row a line of text high.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // These columns size themselves to their content, Path starts at 220 pixels and can be
    // dragged, and Why, the last column, stretches to fill the remaining width.
    for (const int fitted :
         {PackFileModel::StatusColumn, PackFileModel::FoundInColumn, PackFileModel::SizeColumn}) {
        header->setSectionResizeMode(fitted, QHeaderView::ResizeToContents);
    }
    header->setStretchLastSection(true);
    header->resizeSection(PackFileModel::PathColumn, 220);
    // In the plan's order, missing files first, until the user sorts by a column; a third click
    // on a column's head brings that order back.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorClearable(true);
    table_->setSortingEnabled(true);
    binding_.bind(Ctl::packFileTable, table_);
    // Double-click and Return both pass a proxy index to showFolderOf, which maps it back to the
    // model.
    connect(table_, &QTableView::doubleClicked, this, &PackWindow::showFolderOf);
    auto* showFolder = new QShortcut(QKeySequence(Qt::Key_Return), table_);
    // WidgetShortcut fires only while the table has focus, so Return typed in the folder box does
    // not open a folder.
    showFolder->setContext(Qt::WidgetShortcut);
    connect(showFolder, &QShortcut::activated, this,
            [this] { showFolderOf(table_->currentIndex()); });
    layout->addWidget(table_, 1);

    // What is packed all the same, a few lines in sight and the rest a scroll away.
    warnings_ = new QScrollArea(this);
    warnings_->setObjectName(QStringLiteral("packwarningsscroll"));
    warningLines_ = new QLabel(warnings_);
    warningLines_->setWordWrap(true);
    warningLines_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warningLines_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    warnings_->setWidget(warningLines_);
    binding_.bind(Ctl::packWarnings, warningLines_);
    // Resizable, the label takes the viewport's width and wraps to it; with the horizontal bar
    // off, long lines wrap instead of scrolling sideways.
    warnings_->setWidgetResizable(true);
    warnings_->setFrameShape(QFrame::NoFrame);
    warnings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(warnings_);

    auto* progress = new QProgressBar(this);
    progress->setTextVisible(false);
    binding_.bind(Ctl::packProgress, progress);
    layout->addWidget(progress);

    auto* folder = new QHBoxLayout;
    auto* folderCaption = new QLabel(this);
    binding_.bind(Ctl::packFolderCaption, folderCaption);
    folder->addWidget(folderCaption);
    auto* folderBox = new QLineEdit(this);
    binding_.bind(Ctl::packFolderBox, folderBox);
    folder->addWidget(folderBox, 1);
    auto* browse = new QPushButton(this);
    // Not auto-default, so Return pressed while this button has focus does not trigger it.
    browse->setAutoDefault(false);
    browse->setFixedWidth(kFolderButtonWidth);
    binding_.bind(Ctl::packFolderBrowseButton, browse);
    folder->addWidget(browse);
    layout->addLayout(folder);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(6);
    commands->addWidget(colourBars("LineLeft", this));
    commands->addStretch();
    // Buttons and controls are paired by index, and the loop order sets their left-to-right order:
    // Write, Cancel, Close.
    QPushButton* buttons[3] = {};
    const Ctl buttonControls[3] = {Ctl::packWriteButton, Ctl::packCancelButton,
                                   Ctl::packCloseButton};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(this);
        buttons[i]->setAutoDefault(false);
        buttons[i]->setMinimumWidth(92);
        binding_.bind(buttonControls[i], buttons[i]);
        commands->addWidget(buttons[i]);
    }
    commands->addStretch();
    commands->addWidget(colourBars("LineRight", this));
    layout->addLayout(commands);

    // The summary, warnings and progress bar are left out of the keyboard order; Tab runs from the
    // filter through the table and folder row to the buttons.
    QWidget::setTabOrder(statuses, table_);
    QWidget::setTabOrder(table_, folderBox);
    QWidget::setTabOrder(folderBox, browse);
    QWidget::setTabOrder(browse, buttons[0]);
    QWidget::setTabOrder(buttons[0], buttons[1]);
    QWidget::setTabOrder(buttons[1], buttons[2]);

    // Runs after every bind call, so each widget it labels already exists.
    labelPackWindow(binding_);
    // Resizing comes before fitWarnings because fitWarnings reads the viewport's width.
    resize(kStartWidth, kStartHeight);
    fitWarnings();
    showRows();
    table_->setFocus();
}

// The binding updates the widgets from the form first, so rows and warning height follow the
// current form state.
void PackWindow::refresh(const ChangedControls& changed) {
    binding_.refresh(changed);
    if (changed.test(indexOf(Ctl::packFileTable)) || changed.test(indexOf(Ctl::packShowList))) {
        showRows();
    }
    if (changed.test(indexOf(Ctl::packWarnings))) {
        fitWarnings();
    }
}

// A viewport not yet laid out can report a tiny width, so 200 is the least width used. The height
// is what the label needs, capped at kWarningLines lines: with a line spacing of 17, the cap is
// 68, so a label needing 40 gets 40 and one needing 120 gets 68 and scrolls.
void PackWindow::fitWarnings() {
    warnings_->setVisible(binding_.form().visible(Ctl::packWarnings));
    const int width = std::max(warnings_->viewport()->width(), 200);
    const int most = fontMetrics().lineSpacing() * kWarningLines;
    warnings_->setFixedHeight(std::min(warningLines_->heightForWidth(width), most));
}

void PackWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Narrower, the lines wrap into more of them.
    fitWarnings();
}

void PackWindow::showRows() {
    model_->showRows(binding_.form());
}

// The view's row order is the proxy's, so the index is mapped to the model's row; with no current
// row, as when Return is pressed on an empty table, the mapped index is invalid and nothing
// happens.
void PackWindow::showFolderOf(const QModelIndex& index) {
    const QModelIndex row = sorted_->mapToSource(index);
    if (!row.isValid()) {
        return;
    }
    const std::string path = model_->entry(row.row()).path;
    FormState& form = binding_.form();
    // The path is copied out before the action runs, so the lambda does not depend on the model's
    // row.
    binding_.act(Ctl::packFileTable, [&] { showPackEntryFolder(form, path); });
}

// Esc takes the same path as a click on Close, so the form decides what closing does.
void PackWindow::reject() {
    FormState& form = binding_.form();
    binding_.act(Ctl::packCloseButton, [&] { form.click(Ctl::packCloseButton); });
}

// Closing from the title bar is handed to the form too, as Esc and Close are.
void PackWindow::closeEvent(QCloseEvent* event) {
    binding_.closeThroughForm(Ctl::packWindow, event);
}

}  // namespace plinthor
