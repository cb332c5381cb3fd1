/*
 * Measures the texts of a window's controls against the room they have, and finds controls that
 * lie over each other. CutTexts hands each label, button or list to the check for its kind, which
 * adds an entry when the text needs more room. A control that passes goes on to LeftOnShow, which
 * trims its rectangle by its parents, and then to the comparison with the window above.
 * OverlappingControls compares such trimmed rectangles pair by pair. Sizes are read as they stand,
 * so layouts must be settled before either is called.
 */
#include "support/cut_texts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

/// Letters may overhang their advance by a pixel or so; a text is cut only when more than that is lost.
constexpr int kSlack = 2;

// A text may itself hold "%1". Callers fill in the numbers of their own literal before joining it
// to this name, so the control's text is never taken for a pattern.
QString Named(const QWidget& widget, const QString& text) {
    const QString name =
        widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
    return u"%1 \"%2\""_qs.arg(name, text.simplified().left(50));
}

/// The part of the widget that its parents and the window leave on show, in the window's coordinates; a parent that
/// scrolls its contents (a scroll area) lets the rest be reached, and ends the search.
QRect LeftOnShow(const QWidget& widget, const QWidget& window) {
    // `widget` must lie under `window` for mapTo to work. Each parent can only shrink the
    // rectangle: a control 100 wide at x = 250 in a window 300 wide keeps 50, and one wholly
    // outside ends with width 0.
    QRect shown(widget.mapTo(&window, QPoint()), widget.size());
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        // The viewport is itself the parent of scrolled contents, so it must be recognised before
        // its bounds are applied; otherwise whatever is scrolled out would count as cut.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (qobject_cast<const QAbstractScrollArea*>(parent) || (area && area->viewport() == parent))
            break;
        shown &= QRect(parent == &window ? QPoint() : parent->mapTo(&window, QPoint()), parent->size());
        if (parent == &window)
            break;
    }
    return shown;
}

/// Width and height that a plain text takes at the widget's font, line by line.
QSize PlainTextSize(const QWidget& widget, const QString& text) {
    const QFontMetrics metrics(widget.font());
    int width = 0;
    // An ampersand marks a shortcut key and takes no width. "&Save\nall" counts as two lines, as
    // wide as the wider of "Save" and "all".
    const QStringList lines = QString(text).remove(u'&').split(u'\n');
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() * static_cast<int>(lines.size())};
}

void CheckLabel(const QLabel& label, QStringList& cut) {
    const QString text = label.text();
    if (text.trimmed().isEmpty() || !label.pixmap().isNull() || Qt::mightBeRichText(text) ||
        label.textFormat() == Qt::RichText)
        return;
    const QRect inside =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    // An indent that was never set is -1; taken as it is, it would add a pixel to the room instead
    // of taking some away.
    const int indent = std::max(label.indent(), 0);
    if (label.wordWrap()) {
        // The label's own measure: it wraps as its layout asks of it.
        const int needed = label.heightForWidth(label.width());
        // heightForWidth counts the margins too, so it is held against the label's full height and
        // not against `inside`.
        if (needed > label.height() + kSlack)
            cut << Named(label, text) + u": needs %1 px of height, has %2"_qs.arg(needed).arg(label.height());
        return;
    }
    const QSize needed = PlainTextSize(label, text);
    // With 98 px inside and no indent, a text of 100 px passes and one of 101 is reported. Height
    // is looked at only when the width fits, so a label gives one entry at most.
    if (needed.width() > inside.width() - indent + kSlack)
        cut << Named(label, text) + u": needs %1 px of width, has %2"_qs.arg(needed.width()).arg(inside.width());
    else if (needed.height() > inside.height() + kSlack + QFontMetrics(label.font()).leading())
        cut << Named(label, text) + u": needs %1 px of height, has %2"_qs.arg(needed.height()).arg(inside.height());
}

void CheckButton(const QAbstractButton& button, QStringList& cut) {
    const QString text = button.text();
    if (text.trimmed().isEmpty())
        return;
    QSize needed = PlainTextSize(button, text);
    if (!button.icon().isNull())
        needed.rwidth() += button.iconSize().width() + 4;
    // A check box or a radio button draws its mark before its text; a push button keeps a margin of its frame.
    const int frame = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    // A check box with 80 px of text and a mark of 13 comes to 80 + 13 + 4 = 97; if its size hint
    // is 90, then 90 is held against its width.
    const int indicator = qobject_cast<const QPushButton*>(&button)
                              ? frame
                              : button.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) + 4;
    // A button that draws its text otherwise, under its picture, says so by the size it asks for.
    needed.rwidth() = std::min(needed.width() + indicator, button.sizeHint().width());
    if (needed.width() > button.width() + kSlack)
        cut << Named(button, text) + u": needs %1 px of width, has %2"_qs.arg(needed.width()).arg(button.width());
    else if (needed.height() > button.height() + kSlack)
        cut << Named(button, text) + u": needs %1 px of height, has %2"_qs.arg(needed.height()).arg(button.height());
}

void CheckList(const QComboBox& list, QStringList& cut) {
    const QString text = list.currentText();
    if (text.trimmed().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(&list);
    // initFrom copies only what every widget has, such as its rectangle and state. Whether the
    // list is editable must be added by hand, since a style may place the field differently then.
    option.editable = list.isEditable();
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    const int needed = QFontMetrics(list.font()).horizontalAdvance(text);
    if (needed > field.width() + kSlack)
        cut << Named(list, text) + u": needs %1 px of width, has %2"_qs.arg(needed).arg(field.width());
}

}  // namespace

QStringList CutTexts(QWidget& window, const QWidget* over) {
    QStringList cut;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the window did, so the window itself
        // may still be hidden, while a page hidden inside it is passed over.
        if (!widget->isVisibleTo(&window) || widget->width() <= 0 || widget->height() <= 0)
            continue;
        const qsizetype count = cut.size();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            CheckLabel(*label, cut);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            CheckButton(*button, cut);
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
            CheckList(*list, cut);
        else
            continue;
        // The check has already reported this control; going on would list it twice.
        if (cut.size() != count)
            continue;
        // Whole in itself, the control may still be cut by what holds it.
        const bool hasText = (qobject_cast<const QLabel*>(widget) && !static_cast<QLabel*>(widget)->text().isEmpty()) ||
                             qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget);
        if (!hasText)
            continue;
        // Rich text, which CheckLabel leaves unmeasured, comes this far too: its label can still
        // be cut by a parent or hidden by `over`.
        const QString text = qobject_cast<const QLabel*>(widget) ? static_cast<QLabel*>(widget)->text()
                             : qobject_cast<const QAbstractButton*>(widget)
                                 ? static_cast<QAbstractButton*>(widget)->text()
                                 : static_cast<QComboBox*>(widget)->currentText();
        if (text.trimmed().isEmpty())
            continue;
        const QRect shown = LeftOnShow(*widget, window);
        if (shown.width() + kSlack < widget->width() || shown.height() + kSlack < widget->height()) {
            cut << Named(*widget, text) + u": %1x%2 of its %3x%4 on show"_qs.arg(shown.width())
                                              .arg(shown.height())
                                              .arg(widget->width())
                                              .arg(widget->height());
        } else if (over && over->isVisible()) {
            // Both rectangles must be in screen coordinates, which frameGeometry gives only for a
            // top-level `over`, its title bar included. An overlap of 40x2 passes, one of 3x3 is
            // reported.
            const QRect hidden =
                QRect(window.mapToGlobal(shown.topLeft()), shown.size()).intersected(over->frameGeometry());
            if (hidden.width() > kSlack && hidden.height() > kSlack)
                cut << Named(*widget, text) + u": %1x%2 of it under %3"_qs.arg(hidden.width())
                                                  .arg(hidden.height())
                                                  .arg(over->objectName());
        }
    }
    return cut;
}

QStringList OverlappingControls(QWidget& window) {
    std::vector<std::pair<QWidget*, QRect>> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Unlike in CutTexts, the window must be shown here: isVisible is false for every child of
        // a hidden window, and the result would be empty.
        if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        const bool shows = (label && (!label->text().trimmed().isEmpty() || !label->pixmap().isNull())) ||
                           qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
        if (!shows || qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()) ||
            qobject_cast<const QComboBox*>(widget->parentWidget()))
            continue;
        controls.emplace_back(widget, LeftOnShow(*widget, window));
    }
    QStringList over;
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const auto& [one, at] = controls.at(i);
            const auto& [other, otherAt] = controls.at(j);
            if (one->isAncestorOf(other) || other->isAncestorOf(one))
                continue;
            // Controls that merely touch have an empty intersection and pass; so do those that
            // share a strip of up to 2 px.
            const QRect both = at & otherAt;
            if (both.width() > kSlack && both.height() > kSlack)
                over << u"%1 and %2 share %3x%4"_qs.arg(one->objectName(), other->objectName())
                            .arg(both.width())
                            .arg(both.height());
        }
    }
    return over;
}
