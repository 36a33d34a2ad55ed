/*
 * Styles the program's windows. It picks one small form font, measures colour contrast by relative
 * luminance, and moves heading and line colours towards white or black until they stand out from
 * the window's background. makeHeading and decorativeLine store the colour they were asked for in
 * a widget property, so refreshReadableColours can work out each shown colour again from that
 * original after the background changes. colourBars is built from three vertical decorativeLine
 * widgets.
 */
#include "ui/kit/windowstyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "ui/kit/translation.h"

namespace plinthor {

QFont formFont(const QFont& base) {
    // The face the form was drawn in (its scalable successor first, as Qt may not draw the old
    // bitmap face), or the nearest narrow sans-serif face there is.
    static const QString family = [] {
        const QStringList available = QFontDatabase::families();
        for (const char* name : {"Microsoft Sans Serif", "MS Sans Serif", "Tahoma", "Arial",
                                 "Liberation Sans", "Nimbus Sans", "Helvetica"}) {
            if (available.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) {
                return QString::fromLatin1(name);
            }
        }
        return QString();
    }();
    QFont font = base;
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    // The 8.25 point size is applied even when no listed face was found.
    font.setPointSizeF(8.25);
    return font;
}

namespace {

// The colour a heading or line was given, kept to take it anew against another theme.
constexpr const char* kReadableColour = "plinthorReadableColour";

double relativeLuminance(const QColor& colour) {
    auto channel = [](double value) {
        // This turns an sRGB channel into linear light. For example, 0.5 becomes ((0.5 + 0.055) /
        // 1.055)^2.4, which is about 0.214.
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21. Two equal colours give 1, and the
    // order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& preferred, const QColor& background, double ratio) {
    if (contrastRatio(preferred, background) >= ratio) {
        return preferred;
    }
    const QColor towards =
        relativeLuminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    const QColor from = preferred.toRgb();
    QColor mixed = from;
    // The colour moves 5% of the way per step. At step 20 it is pure white or black, and that is
    // returned even if it still falls short of the ratio.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        mixed = QColor::fromRgbF(
            static_cast<float>(from.redF() + (towards.redF() - from.redF()) * t),
            static_cast<float>(from.greenF() + (towards.greenF() - from.greenF()) * t),
            static_cast<float>(from.blueF() + (towards.blueF() - from.blueF()) * t));
        if (contrastRatio(mixed, background) >= ratio) {
            break;
        }
    }
    return mixed;
}

void refreshReadableColours(QWidget* window) {
    const QColor background = window->palette().color(QPalette::Window);
    // findChildren searches recursively, so nested widgets are reached too. Only widgets that
    // carry the stored property are changed.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QVariant chosen = child->property(kReadableColour);
        if (!chosen.isValid()) {
            continue;
        }
        // Lines fill their background, so their colour lives in the Window role. Headings colour
        // their text instead.
        const QPalette::ColorRole role =
            child->autoFillBackground() ? QPalette::Window : QPalette::WindowText;
        const QColor shown = readableOn(chosen.value<QColor>(), background);
        if (child->palette().color(QPalette::Active, role) == shown) {
            continue;
        }
        QPalette palette = child->palette();
        palette.setColor(QPalette::Active, role, shown);
        palette.setColor(QPalette::Inactive, role, shown);
        // Only lines have their disabled colour recomputed. A heading keeps the fixed disabled
        // colour that makeHeading set.
        if (role == QPalette::Window) {
            palette.setColor(QPalette::Disabled, role, shown);
        }
        child->setPalette(palette);
    }
}

void makeHeading(QWidget* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, readableOn(Qt::red, palette.color(QPalette::Window)));
    // Plain red is stored rather than the mixed colour. Each refresh then starts from the
    // original, so mixing never builds up across theme changes.
    label->setProperty(kReadableColour, QColor(Qt::red));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(192, 96, 96));
    label->setPalette(palette);
}

QWidget* decorativeLine(const char* name, QColor colour, Qt::Orientation orientation,
                        QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    // A line is drawn on the window's own background: it must stand out from it in any theme.
    const QColor shown = readableOn(colour, parent->palette().color(QPalette::Window));
    palette.setColor(QPalette::Window, shown);
    palette.setColor(QPalette::Disabled, QPalette::Window, shown);
    line->setProperty(kReadableColour, colour);
    line->setPalette(palette);
    if (orientation == Qt::Horizontal) {
        line->setFixedHeight(2);
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        line->setFixedWidth(3);
        line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    return line;
}

QWidget* colourBars(const char* firstName, QWidget* parent) {
    auto* bars = new QWidget(parent);
    auto* layout = new QHBoxLayout(bars);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(3);
    const QString base = QString::fromLatin1(firstName);
    const QColor colours[] = {Qt::red, QColor(0, 160, 0), Qt::blue};
    for (int i = 0; i < 3; ++i) {
        // The names are the base name followed by 1 to 3, for example "LineLeft" gives LineLeft1,
        // LineLeft2 and LineLeft3.
        const QByteArray name = (base + QString::number(i + 1)).toLatin1();
        layout->addWidget(decorativeLine(name.constData(), colours[i], Qt::Vertical, bars));
    }
    return bars;
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = window->frameGeometry();
    // frameGeometry includes the title bar. The whole frame is centred in the screen's available
    // area, which leaves out space the desktop reserves.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void setUpSideWindow(QWidget* window, const FormState& form, Ctl c) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const QString caption = userText(form.text(c));
    // The name is built from data() and size(), so it does not depend on a terminating null
    // character.
    window->setObjectName(QString::fromLatin1(controlName(c).data(), controlName(c).size()));
    window->setAccessibleName(caption);
    window->setWindowTitle(caption);
    window->setFont(formFont(window->font()));
}

}  // namespace plinthor
