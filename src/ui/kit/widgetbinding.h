#pragma once

#include <QCloseEvent>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "form/formstate.h"

namespace plinthor {

// Ties widgets to their controls in the form state. The widgets show what the form state holds
// and hand every change of their value back to it, whatever made it (mouse, keys, the
// accessibility interface, undo, paste, drop); they never decide anything themselves.
class WidgetBinding {
  public:
    // beforeAction runs before each user action is handed to the form, with the window the
    // user acted in, so message boxes know whom they belong to.
    WidgetBinding(FormState& form, QWidget* window,
                  std::function<void(QWidget*)> beforeAction = {});

    // Names the widget after the control, gives it its accessible name, fills a list's entries,
    // connects the widget's value-change signals, and shows the control's state.
    void bind(Ctl c, QWidget* widget);

    // The letter of the caption that the widget underlines as its access key (Alt+letter); the
    // form's caption itself stays as it is.
    void setAccessKey(Ctl c, QChar letter);
    // The caption as the widget shows it, with its access-key marker.
    QString shownCaption(Ctl c) const;

    // Shows the state of the changed controls that this binding holds.
    void refresh(const ChangedControls& changed);
    void refresh(Ctl c);

    QWidget* widget(Ctl c) const { return widgets_[indexOf(c)]; }
    FormState& form() const { return form_; }

    // Hands a user action to the form, then shows the acted-on control again, because the widget
    // may have changed itself (a check box toggles on click) even where the form refused.
    void act(Ctl c, const std::function<void()>& action);

    // Hands a title-bar close to the form: the window closes only if the form closed it.
    void closeThroughForm(Ctl window, QCloseEvent* event);

  private:
    void connectValueSignals(Ctl c, QWidget* widget);
    // Runs a change the widget has made itself, unless the binding made it while showing the form.
    void onWidgetChange(Ctl c, const std::function<void()>& action);

    FormState& form_;
    QWidget* window_;
    std::function<void(QWidget*)> beforeAction_;
    std::array<QWidget*, kControlCount> widgets_{};
    std::array<QChar, kControlCount> accessKeys_{};
    // A list's entry chosen through its index change, whose activation follows and must not run
    // the list's click reaction a second time.
    std::array<bool, kControlCount> chosenBeforeActivation_{};
    // Above zero while the binding writes the form's state into its widgets: the changes that
    // causes are the form's own and do not go back to it.
    int showing_ = 0;
};

// The name a screen reader or test robot finds a control by.
QString accessibleNameOf(const FormState& form, Ctl c);

// Texts keep CR LF line ends in the form state; widgets want plain line feeds.
QString displayText(const std::string& text);
QString displayText(QString text);

// A caption without its access-key marker: "E&xit" gives "Exit".
QString captionWithoutMnemonic(const std::string& caption);
QString captionWithoutMnemonic(const QString& caption);

// The caption with an access-key marker before the letter, at a word's start where the letter
// begins one; a caption that has a marker already, or lacks the letter, is kept.
QString captionWithAccessKey(const QString& caption, QChar letter);

}  // namespace plinthor
