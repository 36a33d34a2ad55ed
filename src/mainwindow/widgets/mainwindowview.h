#pragma once

#include <QWidget>

#include <functional>

#include "mainwindow/formstate.h"
#include "mainwindow/widgets/recentfilesmenu.h"
#include "mainwindow/widgets/widgetbinding.h"

namespace plinthor {

// The main window frmmaketextfiles: every control of the form, band by band.
class MainWindowView : public QWidget {
  public:
    MainWindowView(FormState& form, std::function<void(QWidget*)> beforeAction);

    void refresh(const ChangedControls& changed);

    QWidget* widget(Ctl c) const { return binding_.widget(c); }
    // Everything inside the frame; disabled while the preview is open.
    QWidget* content() const { return content_; }

    // What the open control's arrow offers: the recent files, and how to open one.
    void offerRecentFiles(RecentFiles files);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void setTabOrder();
    void showWindowState();

    WidgetBinding binding_;
    QWidget* content_ = nullptr;
};

}  // namespace plinthor
