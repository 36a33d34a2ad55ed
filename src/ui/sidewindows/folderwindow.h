#pragma once

#include <QDialog>

#include <functional>

#include "form/formstate.h"
#include "ui/kit/widgetbinding.h"

class QFileSystemModel;
class QTreeView;

namespace plinthor {

// frmopenfolder: picks the output folder from drives and folders.
class FolderWindow : public QDialog {
    Q_OBJECT

  public:
    FolderWindow(FormState& form, std::function<void(QWidget*)> beforeAction, QWidget* parent);

    void refresh(const ChangedControls& changed);
    QWidget* widget(Ctl c) const { return binding_.widget(c); }

    // The folder shown as opened in the directory list.
    QString shownFolder() const;

    // Esc is the cancel button.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showFolder();
    void openEntry(const QModelIndex& index);

    WidgetBinding binding_;
    QFileSystemModel* model_ = nullptr;
    QTreeView* folders_ = nullptr;
};

}  // namespace plinthor
