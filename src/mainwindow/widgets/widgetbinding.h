#pragma once

#include <QCloseEvent>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "mainwindow/formstate.h"

namespace plinthor {

// Ties widgets to their controls in the form state. The widgets show what the form state holds
// and hand what the user does back to it; they never decide anything themselves.
class WidgetBinding {
  public:
    // beforeAction runs before each user action is handed to the form, with the window the
    // user acted in, so message boxes know whom they belong to.
    WidgetBinding(FormState& form, QWidget* window,
                  std::function<void(QWidget*)> beforeAction = {});

    // Names the widget after the control, gives it its accessible name, fills a list's entries,
    // connects the widget's user signals, and shows the control's state.
    void bind(Ctl c, QWidget* widget);

    // Shows the state of the changed controls that this binding holds.
    void refresh(const ChangedControls& changed);
    void refreshAll();
    void refresh(Ctl c);

    QWidget* widget(Ctl c) const { return widgets_[indexOf(c)]; }
    FormState& form() const { return form_; }

    // Hands a user action to the form, then shows the acted-on control again, because the widget
    // may have changed itself (a check box toggles on click) even where the form refused.
    void act(Ctl c, const std::function<void()>& action);

    // Hands a title-bar close to the form: the window closes only if the form closed it.
    void closeThroughForm(Ctl window, QCloseEvent* event);

  private:
    FormState& form_;
    QWidget* window_;
    std::function<void(QWidget*)> beforeAction_;
    std::array<QWidget*, kControlCount> widgets_{};
};

// The name a screen reader or test robot finds a control by.
QString accessibleNameOf(const FormState& form, Ctl c);

// Texts keep CR LF line ends in the form state; widgets want plain line feeds.
QString displayText(const std::string& text);

// A caption without its access-key marker: "E&xit" gives "Exit".
QString captionWithoutMnemonic(const std::string& caption);

}  // namespace plinthor
