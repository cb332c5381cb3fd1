/*
 * Recolours widgets through their palettes, button colours and icons, driven by tags or by the
 * parent's colour. The parent's palette is read at the moment of the call, so panels need their
 * colours from StyleForm before MatchContainerBackColors copies them.
 */
#include "game/look/ui/styles.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/picture_box.h"
#include "platform/widgets/theme.h"

namespace {

/// The game's purple, its panels' colour.
constexpr QColor kPurple(161, 73, 173);
constexpr QColor kDarkBlue(0, 35, 102);

void PaintPanel(QWidget& panel, const QColor& back) {
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, Qt::white);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

void Style(QWidget& control, const QString& word) {
    auto* button = qobject_cast<QPushButton*>(&control);
    static const std::map<QString, ButtonColor> kButtonColors{
        {u"PURPLE"_qs, ButtonColor::Purple}, {u"GREEN"_qs, ButtonColor::Green},   {u"RED"_qs, ButtonColor::Red},
        {u"BLUE"_qs, ButtonColor::Blue},     {u"YELLOW"_qs, ButtonColor::Yellow}, {u"BACKBTN"_qs, ButtonColor::Purple},
        {u"NEXTBTN"_qs, ButtonColor::Green}};
    // Push buttons stop here, so PURPLE colours a button but paints another widget as a panel, and
    // a word unknown to the table leaves a button alone.
    if (button) {
        if (const auto color = kButtonColors.find(word); color != kButtonColors.end())
            SetButtonColor(button, color->second);
        if (word == u"BACKBTN")
            button->setIcon(ThemeIcon(u"go-previous"_qs));
        if (word == u"NEXTBTN")
            button->setIcon(ThemeIcon(u"go-next"_qs));
        return;
    }
    if (word == u"CLRPURPLE" || word == u"PURPLE")
        PaintPanel(control, kPurple);
    else if (word == u"OUTER")
        PaintPanel(control, Theme::Banner);
    else if (word == u"DARKBLUE")
        PaintPanel(control, kDarkBlue);
}

}  // namespace

void StyleForm(QWidget& window) {
    QList<QWidget*> controls = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, whose own tag counts too.
    controls.prepend(&window);
    for (QWidget* control : controls) {
        // The prefix must be in capitals, the word after it need not: "STYLE:Green" gives GREEN.
        // Words apply in order, so a later colour replaces an earlier one.
        for (const QString& word : control->property("tag").toString().split(u' ', Qt::SkipEmptyParts))
            if (word.startsWith(u"STYLE:"))
                Style(*control, word.mid(6).toUpper());
    }
}

void MatchContainerBackColors(QWidget& window) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool matches = qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control) ||
                             qobject_cast<QGroupBox*>(control) || dynamic_cast<PictureBox*>(control);
        if (matches && control->parentWidget()) {
            QPalette palette = control->palette();
            palette.setColor(QPalette::Window, control->parentWidget()->palette().color(QPalette::Window));
            control->setPalette(palette);
            // Without a fill of its own the control lets the container's background show through.
            control->setAutoFillBackground(false);
        }
    }
}

void FitButtonFontSize(QPushButton& button) {
    QFont font(u"Liberation Sans"_qs);
    // 8 pixels are kept spare: a caption 75 wide needs a button of 83. When no size fits, the font
    // is left at 8 from the last pass. Caption and width must be set before the call.
    for (int size = 10; size >= 8; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(button.text()) + 8 <= button.width())
            break;
    }
    button.setFont(font);
}
