#pragma once

#include <QDialog>

#include <functional>

#include "form/formstate.h"
#include "ui/kit/widgetbinding.h"

namespace plinthor {

// frmTextView: the file's text before it is written, read-only, with the path it would get.
class PreviewWindow : public QDialog {
    Q_OBJECT

  public:
    PreviewWindow(FormState& form, std::function<void(QWidget*)> beforeAction, QWidget* parent);

    void refresh(const ChangedControls& changed) { binding_.refresh(changed); }
    QWidget* widget(Ctl c) const { return binding_.widget(c); }

    // The preview has no cancel button: Esc does nothing.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    WidgetBinding binding_;
};

}  // namespace plinthor
