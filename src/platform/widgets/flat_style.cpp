/*
 * Paints and measures controls in place of the base style, and falls back to that style for
 * whatever a switch does not name. The draw overrides pick a case and pass the option on to a
 * helper or a private method, many of which build on DrawBox, DrawStroke and DrawChevron. State
 * comes in with the option and the widget; the style keeps none of its own between calls. Sizes go
 * with the painting: sizeFromContents, subElementRect and pixelMetric make the room that the
 * drawing uses, so a change to one side may need the other.
 */
#include "platform/widgets/flat_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

#include "platform/widgets/theme.h"

namespace {

constexpr double kCornerRadius = 5;
constexpr int kControlHeight = 30;
constexpr int kIconGap = 4;
constexpr QColor kOutline{0xc2, 0xc8, 0xd5};

bool Has(const QStyleOption& option, QStyle::StateFlag flag) {
    return option.state.testFlag(flag);
}

// A disabled control never counts as hovered, so it does not react to the pointer.
bool Hovered(const QStyleOption& option) {
    return Has(option, QStyle::State_MouseOver) && Has(option, QStyle::State_Enabled);
}

// The outline is one pixel wide and centred on its path, so the path is moved in by half a pixel:
// a box from 0 to 100 is traced from 0.5 to 99.5, and its edge fills whole pixels inside the
// rectangle instead of blurring over two. Saving and restoring keeps the pen, brush and
// antialiasing from leaking into what the caller draws next.
void DrawBox(QPainter* painter, const QRectF& rect, const QColor& fill, const QColor& edge,
             double radius = kCornerRadius) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(edge);
    painter->setBrush(fill);
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

void DrawStroke(QPainter* painter, const QPolygonF& points, const QColor& color, double width) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(points);
    painter->restore();
}

// At 0 degrees the tip points down, since y grows downwards; 180 points up, -90 right and 90 left.
void DrawChevron(QPainter* painter, const QRectF& rect, double degrees, bool enabled) {
    // Drawn for a branch of 20 pixels; a roomier one, as in a list grown for the class, takes a larger chevron.
    const double scale = std::max(1.0, std::min(rect.width(), rect.height()) / 20);
    // The steps apply to the points in reverse: they are scaled and turned about the origin, then
    // moved to the centre. A rectangle of 30 by 40 gives a scale of 1.5 and a stroke 2.25 wide.
    QTransform place = QTransform::fromTranslate(rect.center().x(), rect.center().y());
    place.rotate(degrees);
    place.scale(scale, scale);
    DrawStroke(painter, place.map(QPolygonF{{{-3.5, -1.75}, {0, 1.75}, {3.5, -1.75}}}),
               enabled ? Theme::MutedText : kOutline, 1.5 * scale);
}

/// `pixels`, grown in proportion where the widget's text is larger than the application's.
int InProportionToText(int pixels, const QWidget* widget) {
    if (!widget)
        return pixels;
    // If the application's text is 20 high and the widget's 30, 16 pixels become 24; at 15 high
    // they stay 16, as nothing shrinks.
    const double usual = QFontMetricsF(QApplication::font()).height();
    const double own = QFontMetricsF(widget->font()).height();
    return own > usual ? static_cast<int>(std::lround(pixels * own / usual)) : pixels;
}

// Disabled is tested first, so a field that cannot be used never shows the accent of the focus.
QColor FieldEdge(const QStyleOption& option) {
    if (!Has(option, QStyle::State_Enabled))
        return Theme::Border;
    return Has(option, QStyle::State_HasFocus) ? Theme::Accent : kOutline;
}

void DrawButtonFace(const QStyleOption& option, QPainter* painter) {
    QColor face = option.palette.button().color();
    // Lightness runs from 0 to 255, so only a nearly white face is plain. A plain face takes tints
    // of the accent; a coloured one is darkened or lightened within its own colour.
    const bool plain = face.lightness() > 235;
    const bool checked = Has(option, QStyle::State_On);
    // The order decides which state shows: pressed wins over checked, and checked over hovered.
    if (Has(option, QStyle::State_Sunken))
        face = BlendColors(face, Theme::Banner, plain ? 0.14 : 0.3);
    else if (checked)
        face = plain ? Theme::AccentTint : BlendColors(face, Theme::Banner, 0.3);
    else if (Hovered(option))
        face = plain ? BlendColors(face, Theme::Accent, 0.07) : BlendColors(face, Qt::white, 0.14);

    // A coloured face is its own edge and so cannot show the focus there; the pale ring drawn
    // inside it does that instead. On a plain button the edge itself changes.
    DrawBox(painter, option.rect, face, !plain ? face : checked ? Theme::Accent : FieldEdge(option));
    if (!plain && Has(option, QStyle::State_HasFocus))
        DrawBox(painter, option.rect.adjusted(2, 2, -2, -2), Qt::transparent, QColor(255, 255, 255, 150), 3);
}

// Only a tool button that raises itself under the pointer is drawn flat here; any other looks like
// a push button.
void DrawToolFace(const QStyleOption& option, QPainter* painter) {
    if (!Has(option, QStyle::State_AutoRaise))
        return DrawButtonFace(option, painter);
    const bool down = Has(option, QStyle::State_On) || Has(option, QStyle::State_Sunken);
    QColor tint = Theme::Accent;
    // Alpha 0 leaves a button at rest without a face, so that whatever lies behind it shows
    // through.
    tint.setAlpha(down ? 48 : Hovered(option) ? 24 : 0);
    DrawBox(painter, option.rect, tint, Has(option, QStyle::State_HasFocus) ? Theme::Accent : Qt::transparent);
}

void DrawIndicator(const QStyleOption& option, QPainter* painter, bool round) {
    // The mark is kept square and centred, whatever the shape of the rectangle: one of 20 by 16
    // gives a box of side 16, moved 2 pixels in from the left.
    const double side = std::min(option.rect.width(), option.rect.height());
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(option.rect).center());
    const bool enabled = Has(option, QStyle::State_Enabled);
    const double radius = round ? side / 2 : 3;
    // Neither checked nor partly checked: an empty box, and nothing more to draw. Below this point
    // the box is filled and needs a white mark.
    if (!Has(option, QStyle::State_On) && !Has(option, QStyle::State_NoChange)) {
        const QColor edge = Hovered(option) ? Theme::Accent : enabled ? kOutline.darker(125) : Theme::Border;
        return DrawBox(painter, box, enabled ? Theme::Surface : Theme::Window, edge, radius);
    }
    const QColor fill = enabled ? Theme::Accent : kOutline;
    DrawBox(painter, box, fill, fill, radius);
    const QPointF c = box.center();
    if (round)
        DrawBox(painter, QRectF(c - QPointF(3, 3), QSizeF(6, 6)), Qt::white, Qt::white, 3);
    else if (Has(option, QStyle::State_NoChange))
        DrawStroke(painter, {{c - QPointF(3.5, 0), c + QPointF(3.5, 0)}}, Qt::white, 2);
    else
        DrawStroke(painter, {{c + QPointF(-3.8, 0.2), c + QPointF(-1.2, 2.8), c + QPointF(3.8, -2.8)}}, Qt::white, 2);
}

void DrawHeaderSection(const QStyleOption& option, QPainter* painter) {
    const QRect r = option.rect;
    painter->fillRect(r, option.palette.alternateBase());
    // QRect's bottom() and right() name the last row and column inside the rectangle, so both
    // lines stay within the section.
    painter->fillRect(r.left(), r.bottom(), r.width(), 1, Theme::Border);
    painter->fillRect(r.right(), r.top() + 6, 1, r.height() - 12, Theme::Border);
}

void DrawTab(const QStyleOption& option, QPainter* painter) {
    const QRect r = option.rect;
    if (Hovered(option))
        DrawBox(painter, r.adjusted(0, 2, 0, -4), Theme::AccentTint, Qt::transparent);
    // In a tab 30 high, bottom() is 29 and the bar covers rows 26 to 28, leaving the last row
    // free.
    if (Has(option, QStyle::State_Selected))
        painter->fillRect(r.left() + 6, r.bottom() - 3, r.width() - 12, 3, Theme::Accent);
}

// The maximum must be greater than the minimum, which drawControl checks before calling.
void DrawProgress(const QStyleOptionProgressBar& bar, QPainter* painter) {
    QRectF filled = bar.rect;
    // Converted to double before subtracting, so that a wide range cannot overflow an int and the
    // division keeps its fraction. At 50 in a range of 0 to 200, a bar 300 wide is filled for 75.
    filled.setWidth(filled.width() * (double(bar.progress) - bar.minimum) / (double(bar.maximum) - bar.minimum));
    // A lighter fill keeps the percentage readable on top of it.
    const QColor fill = BlendColors(bar.palette.highlight().color(), Qt::white, bar.textVisible ? 0.45 : 0);
    // Progress below the minimum gives a negative width, which also ends here without drawing.
    if (filled.width() >= 2)
        DrawBox(painter, filled, fill, fill, 4);
}

}  // namespace

FlatStyle::FlatStyle() : QProxyStyle(u"Fusion"_qs) {}

// A case that returns replaces the base style's painting entirely; one that breaks out lets the
// base style do it.
void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    switch (element) {
        case PE_PanelButtonCommand: return DrawButtonFace(*option, painter);
        case PE_PanelButtonTool: return DrawToolFace(*option, painter);
        case PE_IndicatorCheckBox:
        case PE_IndicatorItemViewItemCheck: return DrawIndicator(*option, painter, false);
        case PE_IndicatorRadioButton: return DrawIndicator(*option, painter, true);
        case PE_PanelLineEdit:
            // A line edit without a frame, such as the one inside an editable combo box, has a
            // line width of 0 and is left to the base style, so that no second box appears within
            // the first.
            if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0)
                return DrawBox(painter, option->rect, option->palette.base().color(), FieldEdge(*option));
            break;
        // The clear fill keeps what has already been painted inside the frame.
        case PE_Frame: return DrawBox(painter, option->rect, Qt::transparent, Theme::Border, 0);
        case PE_FrameGroupBox: {
            // A titled or checkable box stands below its title, as the base style has it, so that its edge does not
            // run through the title's first letters.
            QRect frame = option->rect;
            // With an indicator of 16 and text 20 high, the frame starts 22 lower. Without a
            // widget the cast gives null and the frame keeps the whole rectangle.
            if (const auto* box = qobject_cast<const QGroupBox*>(widget);
                box && (box->isCheckable() || !box->title().isEmpty()))
                frame.setTop(
                    frame.top() +
                    std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height()) +
                    2);
            return DrawBox(painter, frame, Theme::Surface, Theme::Border, 8);
        }
        case PE_FrameTabWidget: return DrawBox(painter, option->rect, Theme::Surface, Theme::Border, 8);
        case PE_FrameTabBarBase: return;
        case PE_FrameFocusRect:
            // A push button already shows the focus in its face, so the base style's rectangle
            // would be a second sign of it.
            if (qobject_cast<const QPushButton*>(widget))
                return;
            break;
        case PE_IndicatorBranch:
            // A branch without children draws nothing, not even connecting lines. An open one
            // points down, a closed one right; on a selected row the chevron takes the paler
            // colour.
            if (Has(*option, State_Children))
                DrawChevron(painter, option->rect, Has(*option, State_Open) ? 0 : -90, !Has(*option, State_Selected));
            return;
        default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    switch (element) {
        case CE_PushButtonLabel:
            if (auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
                return DrawButtonLabel(*button, painter, widget);
            break;
        case CE_MenuItem:
            if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
                item && Has(*item, State_Selected)) {
                // The option is const and belongs to the caller, so the icon is changed in a copy,
                // to match the text on the highlight.
                QStyleOptionMenuItem highlighted = *item;
                highlighted.icon = TintedIcon(item->icon, item->palette.highlightedText().color());
                return QProxyStyle::drawControl(element, &highlighted, painter, widget);
            }
            break;
        case CE_HeaderSection:
        case CE_HeaderEmptyArea: return DrawHeaderSection(*option, painter);
        case CE_TabBarTabShape: return DrawTab(*option, painter);
        case CE_Splitter: return;
        case CE_ProgressBarGroove: return DrawBox(painter, option->rect, Theme::Desk, Theme::Desk, 4);
        case CE_ProgressBarContents:
            // A busy bar has its maximum equal to its minimum. It goes to the base style, which
            // also keeps DrawProgress from dividing by zero.
            if (auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
                bar && bar->maximum > bar->minimum)
                return DrawProgress(*bar, painter);
            break;
        default: break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// For these three controls nothing of the base style is painted, though its geometry is still used
// through subControlRect.
void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
    switch (control) {
        case CC_ComboBox: return DrawComboBox(*option, painter, widget);
        case CC_SpinBox: return DrawSpinBox(*option, painter, widget);
        case CC_ScrollBar: return DrawScrollBar(*option, painter, widget);
        default: QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void FlatStyle::DrawButtonLabel(const QStyleOptionButton& option, QPainter* painter, const QWidget* widget) const {
    QStyleOptionButton label = option;
    if (!label.icon.isNull()) {
        // Only white text has its icon tinted; with any other ink the icon keeps its own colours.
        if (const QColor ink = label.palette.buttonText().color(); ink == Qt::white)
            label.icon = TintedIcon(label.icon, ink);
        // The space widens the gap between icon and text; it goes into the copy, so the button's
        // own text does not change.
        if (!label.text.isEmpty())
            label.text.prepend(u' ');
    }
    // Called on the base class by name: the override would lead straight back here.
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
}

// Paints the field and its arrow only; QComboBox draws the current text as a separate control
// element.
void FlatStyle::DrawComboBox(const QStyleOptionComplex& option, QPainter* painter, const QWidget* widget) const {
    DrawBox(painter, option.rect, option.palette.base().color(), FieldEdge(option));
    DrawChevron(painter, subControlRect(CC_ComboBox, &option, SC_ComboBoxArrow, widget).translated(-2, 0), 0,
                Has(option, State_Enabled));
}

void FlatStyle::DrawSpinBox(const QStyleOptionComplex& option, QPainter* painter, const QWidget* widget) const {
    DrawBox(painter, option.rect, option.palette.base().color(), FieldEdge(option));
    const auto* box = qstyleoption_cast<const QStyleOptionSpinBox*>(&option);
    if (!box || box->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    // Each chevron pales by itself when no further step is possible in its direction, as at the
    // maximum or minimum.
    DrawChevron(painter, subControlRect(CC_SpinBox, box, SC_SpinBoxUp, widget).translated(-1, 1), 180,
                box->stepEnabled.testFlag(QAbstractSpinBox::StepUpEnabled));
    DrawChevron(painter, subControlRect(CC_SpinBox, box, SC_SpinBoxDown, widget).translated(-1, -1), 0,
                box->stepEnabled.testFlag(QAbstractSpinBox::StepDownEnabled));
}

void FlatStyle::DrawScrollBar(const QStyleOptionComplex& option, QPainter* painter, const QWidget* widget) const {
    const auto part = [&](SubControl which) { return subControlRect(CC_ScrollBar, &option, which, widget); };
    painter->fillRect(option.rect, Theme::Window);
    const QColor handle = Hovered(option) ? kOutline.darker(125) : kOutline;
    DrawBox(painter, part(SC_ScrollBarSlider).adjusted(3, 3, -3, -3), handle, handle, 4);
    // A horizontal bar turns both arrows: the first gets -90 + 180 = 90 and points left, the
    // second -90 and points right. On a vertical bar they get 180 and 0, up and down.
    const double turn = Has(option, State_Horizontal) ? -90 : 0;
    DrawChevron(painter, part(SC_ScrollBarSubLine), turn + 180, Hovered(option));
    DrawChevron(painter, part(SC_ScrollBarAddLine), turn, Hovered(option));
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const {
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    switch (type) {
        case CT_PushButton:
            // Contents 60 wide give at least 88. The zero width in expandedTo leaves that as it is
            // and raises only the height: 34 for text 20 high, and never under 30.
            return QSize(std::max(size.width(), contents.width() + 24 + kIconGap), size.height())
                .expandedTo({0, std::max(kControlHeight, option->fontMetrics.height() + 14)});
        case CT_LineEdit:
        case CT_ComboBox:
        // The height replaces the base style's rather than adding to it: text 16 high gives
        // max(26, 28) = 28.
        case CT_SpinBox: return {size.width() + 8, std::max(option->fontMetrics.height() + 10, kControlHeight - 2)};
        case CT_ToolButton: return size + QSize(4, 4);
        case CT_ItemViewItem:
        case CT_HeaderSection: return size + QSize(4, 6);
        case CT_TabBarTab: return size + QSize(8, 6);
        // An item no more than 12 high, such as a thin separator, gains width but stays thin.
        case CT_MenuItem: return size + QSize(8, size.height() > 12 ? 4 : 0);
        default: return size;
    }
}

QRect FlatStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    // The 6 pixels taken from the text here are covered by the 8 that sizeFromContents adds to a
    // line edit's width.
    return element == SE_LineEditContents ? rect.adjusted(3, 0, -3, 0) : rect;
}

// Text 40 high gives an indicator of 30; text 20 high would give 15 and is held at 16.
// drawPrimitive uses the same metric to place a group box's frame, so the two move together.
int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            // Large text, as on a page shown to a class, takes a box in proportion.
            return widget ? std::max(16, widget->fontMetrics().height() * 3 / 4) : 16;
        case PM_ButtonIconSize:
        case PM_SmallIconSize:
            // So do a button's icon and a list's, as long as none was set.
            return InProportionToText(QProxyStyle::pixelMetric(metric, option, widget), widget);
        default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* result) const {
    switch (hint) {
        // Zero switches these four off; among them, a combo box opens its list as a drop-down
        // instead of a popup menu over the field.
        case SH_ComboBox_Popup:
        case SH_EtchDisabledText:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_ItemView_ActivateItemOnSingleClick: return 0;
        case SH_FormLayoutLabelAlignment: return Qt::AlignLeft | Qt::AlignVCenter;
        // The hint can return only an int, so the colour's unsigned value travels in one.
        case SH_Table_GridLineColor: return static_cast<int>(Theme::Border.rgb());
        default: return QProxyStyle::styleHint(hint, option, widget, result);
    }
}
