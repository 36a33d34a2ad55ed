/*
 * A fixed-size dialog for picking the output folder: a drive list, a tree of folders, and Use and
 * Cancel buttons, each bound to a form control through a WidgetBinding. The tree never holds its
 * own notion of the folder. showFolder reads it from the form, and a double click sends
 * openDirectory to the form, whose change comes back through refresh. Escape and the window's
 * close button also go through the form, as the Cancel button and the window control.
 */
#include "ui/sidewindows/folderwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QPushButton>
#include <QTreeView>

#include "files/filenamecase.h"
#include "form/folderrules.h"
#include "form/nativepath.h"
#include "ui/kit/accessiblelabels.h"
#include "ui/kit/windowstyle.h"

namespace plinthor {

namespace {

// The dialog's fixed size in pixels; setFixedSize stops the user resizing it.
constexpr int kClientWidth = 306;
constexpr int kClientHeight = 194;

}  // namespace

FolderWindow::FolderWindow(FormState& form, std::function<void(QWidget*)> beforeAction,
                           QWidget* parent)
    : QDialog(parent), binding_(form, this, std::move(beforeAction)) {
    setUpSideWindow(this, form, Ctl::folderWindow);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);

    auto* drives = new QComboBox(this);
    binding_.bind(Ctl::folderDriveList, drives);
    layout->addWidget(drives, 0, 0);

    // Folders only; the tree shows the way from the drive down to the opened folder, so a
    // double click on any folder above it goes back up.
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    folders_ = new QTreeView(this);
    folders_->setModel(model_);
    // Column 0 is the name; every other column the model offers is hidden.
    for (int column = 1; column < model_->columnCount(); ++column) {
        folders_->hideColumn(column);
    }
    folders_->setHeaderHidden(true);
    // A double click opens the folder through the form instead of expanding it in place.
    folders_->setExpandsOnDoubleClick(false);
    folders_->setUniformRowHeights(true);
    folders_->setIndentation(12);
    binding_.bind(Ctl::folderDirectoryList, folders_);
    connect(folders_, &QTreeView::doubleClicked, this, &FolderWindow::openEntry);
    // The model reads folders in the background. When the shown folder finishes loading, its rows
    // have only just appeared, so the tree scrolls to it again.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (QDir(path) == QDir(shownFolder())) {
            folders_->scrollTo(folders_->currentIndex());
        }
    });
    layout->addWidget(folders_, 1, 0, 3, 1);

    auto* use = new QPushButton(this);
    use->setDefault(true);
    binding_.bind(Ctl::folderUseButton, use);
    layout->addWidget(use, 0, 1);
    auto* cancel = new QPushButton(this);
    // Not auto-default, so Enter keeps going to Use even while Cancel has focus.
    cancel->setAutoDefault(false);
    binding_.bind(Ctl::folderCancelButton, cancel);
    layout->addWidget(cancel, 1, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);

    QWidget::setTabOrder(drives, folders_);
    QWidget::setTabOrder(folders_, use);
    QWidget::setTabOrder(use, cancel);

    labelFolderWindow(binding_);
    setFixedSize(kClientWidth, kClientHeight);
    showFolder();
    folders_->setFocus();
}

QString FolderWindow::shownFolder() const {
    return fromNativePath(binding_.form().text(Ctl::folderDirectoryList));
}

void FolderWindow::refresh(const ChangedControls& changed) {
    binding_.refresh(changed);
    if (changed.test(indexOf(Ctl::folderDirectoryList)) ||
        changed.test(indexOf(Ctl::folderDriveList))) {
        showFolder();
    }
}

void FolderWindow::showFolder() {
    const FormState& form = binding_.form();
    const QString folder = shownFolder();
    QString drive = fromNativePath(form.text(Ctl::folderDriveList));
    // The drive is used only when the folder lies on it, compared by the platform's file name
    // case. For example, drive "D:/" with folder "C:/Games" falls back to the folder itself.
    if (drive.isEmpty() || !folder.startsWith(drive, kFileNameCase)) {
        drive = folder;
    }
    // setRootPath makes the model load and watch the folder, which index() below needs.
    model_->setRootPath(folder);
    const QModelIndex root = model_->index(drive);
    // Rooted at the drive's parent, so the drive itself shows as the top row. With folder
    // "C:/Games/Maps" on drive "C:/", the tree starts at "C:/". An unknown drive shows the model's
    // own root.
    folders_->setRootIndex(root.isValid() ? root.parent() : QModelIndex());
    const QModelIndex current = model_->index(folder);
    // A folder the model does not know yet is neither expanded nor selected; directoryLoaded above
    // scrolls once its rows arrive.
    if (!current.isValid()) {
        return;
    }
    // Each folder from the current one up to the top is expanded, so the whole path down to the
    // current folder is visible.
    for (QModelIndex above = current; above.isValid(); above = above.parent()) {
        folders_->expand(above);
    }
    folders_->setCurrentIndex(current);
    folders_->scrollTo(current);
}

void FolderWindow::openEntry(const QModelIndex& index) {
    // The model gives '/' separators; the form works with native ones.
    const std::string path = QDir::toNativeSeparators(model_->filePath(index)).toStdString();
    FormState& form = binding_.form();
    binding_.act(Ctl::folderDirectoryList, [&] { openDirectory(form, path); });
}

void FolderWindow::reject() {
    FormState& form = binding_.form();
    // Escape goes through the form exactly as a click on Cancel would.
    binding_.act(Ctl::folderCancelButton, [&] { form.click(Ctl::folderCancelButton); });
}

void FolderWindow::closeEvent(QCloseEvent* event) {
    binding_.closeThroughForm(Ctl::folderWindow, event);
}

}  // namespace plinthor
