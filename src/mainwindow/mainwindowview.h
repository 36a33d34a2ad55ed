#pragma once

#include <QWidget>

#include <functional>

#include "mainwindow/formstate.h"
#include "mainwindow/widgetbinding.h"

namespace plinthor {

// The main window frmmaketextfiles: every control of the form, band by band.
class MainWindowView : public QWidget {
  public:
    MainWindowView(FormState& form, std::function<void(QWidget*)> beforeAction);

    void refresh(const ChangedControls& changed);

    QWidget* widget(Ctl c) const { return binding_.widget(c); }
    // Everything inside the frame; disabled while the preview is open.
    QWidget* content() const { return content_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void setTabOrder();
    void showWindowState();

    WidgetBinding binding_;
    QWidget* content_ = nullptr;
};

// The look shared by the windows: the small sans-serif face the form was drawn in.
QFont formFont(const QFont& base);

// A heading of the main window: red and bold.
void makeHeading(QWidget* label);

// A thin decorative line of the given colour; vertical lines stand upright.
QWidget* decorativeLine(const char* name, QColor colour, Qt::Orientation orientation,
                        QWidget* parent);

// Short red, green and blue lines side by side, framing a row of buttons.
QWidget* colourBars(const char* firstName, QWidget* parent);

// Places a window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);

// A side window: a dialog with a close button only, in the form's face, named and captioned after
// its window in the form.
void setUpSideWindow(QWidget* window, const FormState& form, Ctl c);

}  // namespace plinthor
