/*
 * Builds the preview dialog: a read-only, unwrapped, fixed-font text box for the text to be
 * written, a caption and a selectable label for its path, and the return and write buttons, each
 * bound to its Ctl in the shared FormState. The text, path and captions come through the binding;
 * this code sets only layout, size and focus. Closing from the title bar is handed to the form.
 */
#include "ui/sidewindows/previewwindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/accessiblelabels.h"
#include "ui/kit/windowstyle.h"

namespace plinthor {

namespace {

// The dialog's size, applied with setFixedSize so the user cannot resize it.
constexpr int kClientWidth = 530;
constexpr int kClientHeight = 583;

}  // namespace

PreviewWindow::PreviewWindow(FormState& form, std::function<void(QWidget*)> beforeAction,
                             QWidget* parent)
    : QDialog(parent), binding_(form, this, std::move(beforeAction)) {
    setUpSideWindow(this, form, Ctl::previewWindow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* text = new QPlainTextEdit(this);
    text->setReadOnly(true);
    // No wrapping, with both scroll bars always shown, keeps each line as the file has it and
    // columns aligned in the fixed font.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Read-only, yet reachable by keyboard so its text can be selected and copied.
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    binding_.bind(Ctl::previewTextBox, text);
    layout->addWidget(text, 1);

    auto* path = new QHBoxLayout;
    auto* caption = new QLabel(this);
    binding_.bind(Ctl::previewPathCaption, caption);
    path->addWidget(caption);
    auto* where = new QLabel(this);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    binding_.bind(Ctl::previewPathLabel, where);
    path->addWidget(where, 1);
    layout->addLayout(path);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(6);
    commands->addWidget(colourBars("LineLeft", this));
    commands->addStretch();
    auto* back = new QPushButton(this);
    // As the default button, Return anywhere in the dialog presses it; Write is not auto-default,
    // so it never takes Return, even with focus.
    back->setDefault(true);
    back->setMinimumWidth(110);
    binding_.bind(Ctl::previewReturnButton, back);
    commands->addWidget(back);
    auto* write = new QPushButton(this);
    write->setAutoDefault(false);
    write->setMinimumWidth(110);
    binding_.bind(Ctl::previewWriteButton, write);
    commands->addWidget(write);
    commands->addStretch();
    commands->addWidget(colourBars("LineRight", this));
    layout->addLayout(commands);

    labelPreviewWindow(binding_);
    setFixedSize(kClientWidth, kClientHeight);
    // Focus starts on the return button, so Return pressed at once leaves the preview.
    back->setFocus();
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    binding_.closeThroughForm(Ctl::previewWindow, event);
}

}  // namespace plinthor
