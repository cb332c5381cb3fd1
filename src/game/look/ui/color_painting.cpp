/*
 * Colours a window's controls by setting their palettes. ApplyColorScheme walks through all
 * descendants, reads each one's code with TagCode and passes it to PaintControl, which picks
 * scheme elements by the kind of widget and then by the code. Paint is the one place where a
 * palette is changed. Nothing is remembered between calls, so controls added later, or a changed
 * scheme, need another call.
 */
#include "game/look/ui/color_painting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include "game/look/color_scheme.h"
#include "platform/system/numbers.h"
#include "platform/widgets/picture_box.h"

namespace {

using Role = QPalette::ColorRole;

// Starts from the control's present palette, so roles that are not listed keep their colours.
void Paint(QWidget& control, std::initializer_list<std::pair<Role, QColor>> colors) {
    QPalette palette = control.palette();
    for (const auto& [role, color] : colors)
        palette.setColor(role, color);
    control.setPalette(palette);
}

/// Back and text on a button, with its 3-D edges derived from the back colour.
void PaintButton(QAbstractButton& button, const QColor& back, const QColor& text) {
    Paint(button, {{Role::Button, back},
                   {Role::ButtonText, text},
                   {Role::Light, HalfWay(back, Qt::white)},
                   {Role::Dark, HalfWay(back, Qt::black)}});
}

// The first kind that matches decides, so the order of the tests matters. A QLabel is also a
// QFrame and would be painted as a panel if the frame test came first. Scroll areas such as lists
// are frames as well, which is why the last test leaves them out. For most kinds one certain code
// means "leave as it is", and an empty or unknown code gets the kind's usual colours.
void PaintControl(QWidget& control, const QString& code, const ColorScheme& s) {
    using E = ColorScheme::Element;
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        if (code == u"B")
            return PaintButton(*button, s.Back(E::CommandButtons), s.Text(E::CommandButtons));
        if (code == u"C")
            return PaintButton(*button, s.Back(E::CategoryButtons), s.Text(E::CategoryButtons));
        // Keeps the button's own two colours and only derives the edges from them.
        if (code == u"*")
            return PaintButton(*button, button->palette().color(Role::Button),
                               button->palette().color(Role::ButtonText));
        if (code >= u"1" && code <= u"5") {
            // Point buttons begin at element 5, so a leading 1 gives 5, the 100-point colours, and
            // a leading 3 gives 7. The codes are compared as text, which lets "10" through as
            // well; the range check keeps an index such as 14 from reaching the scheme, whose `at`
            // would throw.
            const int element = LeadingInteger(control.property("tag").toString()) + 4;
            if (element >= 0 && element < ColorScheme::kElementCount)
                PaintButton(*button, s.Back(element), s.Text(element));
        }
        return;
    }
    if (qobject_cast<QLabel*>(&control)) {
        if (code != u"L")
            Paint(control,
                  {{Role::Window, s.Back(E::WindowBackground)}, {Role::WindowText, s.Text(E::WindowBackground)}});
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(&control)) {
        if (code == u"T")
            return;
        // The tab bar is a widget of its own and gets its own palette: the title background, with
        // the tabs half-way between that and the window background.
        Paint(control, {{Role::Window, s.Back(E::WindowBackground)}, {Role::WindowText, s.Text(E::WindowTitles)}});
        Paint(*tabs->tabBar(), {{Role::Window, s.Back(E::WindowTitles)},
                                {Role::Button, HalfWay(s.Back(E::WindowTitles), s.Back(E::WindowBackground))},
                                {Role::WindowText, s.Text(E::WindowBackground)}});
        return;
    }
    if (qobject_cast<QGroupBox*>(&control) || qobject_cast<QCheckBox*>(&control)) {
        // Only a check box is left alone for "C"; a group box with that code is painted like any
        // other.
        if (code == u"C" && qobject_cast<QCheckBox*>(&control))
            return;
        const QColor back = code == u"T" ? s.Back(E::WindowTitles) : s.Back(E::WindowBackground);
        return Paint(control, {{Role::Window, back}, {Role::WindowText, s.Text(E::WindowBackground)}});
    }
    if (qobject_cast<QRadioButton*>(&control)) {
        // Here the titles' text colour serves as the background, with the entry fields' text
        // colour on it.
        if (code == u"V")
            return Paint(control,
                         {{Role::Window, s.Text(E::WindowTitles)}, {Role::WindowText, s.Text(E::EntryFields)}});
        if (code != u"O")
            Paint(control,
                  {{Role::Window, s.Back(E::WindowBackground)}, {Role::WindowText, s.Text(E::WindowBackground)}});
        return;
    }
    if (dynamic_cast<PictureBox*>(&control)) {
        if (code != u"P")
            Paint(control,
                  {{Role::Window, s.Back(E::WindowBackground)}, {Role::WindowText, s.Text(E::WindowBackground)}});
        return;
    }
    if (qobject_cast<QLineEdit*>(&control) || qobject_cast<QPlainTextEdit*>(&control)) {
        if (code != u"T")
            Paint(control, {{Role::Base, s.Back(E::EntryFields)}, {Role::Text, s.Text(E::EntryFields)}});
        return;
    }
    if (qobject_cast<QComboBox*>(&control))
        return Paint(control, {{Role::Base, s.Back(E::EntryFields)},
                               {Role::Button, s.Back(E::EntryFields)},
                               {Role::Text, s.Text(E::EntryFields)},
                               {Role::ButtonText, s.Text(E::EntryFields)}});
    // Only the ground is set; the text keeps the colour of its palette or of its own formatting.
    if (qobject_cast<QTextEdit*>(&control))
        return Paint(control, {{Role::Base, s.Back(E::EntryFields)}});
    // Panels: any other frame that holds controls.
    if (qobject_cast<QFrame*>(&control) && !qobject_cast<QAbstractScrollArea*>(&control)) {
        // The codes "V", "VJ" and "T" return before the end of this block, so such panels get
        // neither the flood colour nor the automatic background fill.
        if (code == u"V")
            return;
        if (code == u"VJ" || code == u"T")
            return Paint(control,
                         {{Role::Window, s.Back(E::WindowTitles)}, {Role::WindowText, s.Text(E::WindowTitles)}});
        // Code "F" darkens the panel: the default window background of 0, 0, 64 becomes 0, 0, 32.
        const QColor back =
            code == u"F" ? HalfWay(s.Back(E::WindowBackground), Qt::black) : s.Back(E::WindowBackground);
        Paint(control, {{Role::Window, back}, {Role::WindowText, s.Text(E::WindowTitles)}});
        control.setProperty("floodColor", s.Back(E::WindowTitles));
        control.setAutoFillBackground(true);
    }
}

}  // namespace

// A control without a tag gives an empty code, and a tag without "|" is the code as a whole.
QString TagCode(const QWidget& control) {
    return control.property("tag").toString().section(u'|', 0, 0);
}

void ApplyColorScheme(QWidget& window, const ColorScheme& scheme) {
    if (TagCode(window) == u"FRM") {
        Paint(window, {{Role::Window, scheme.Back(ColorScheme::WindowBackground)},
                       {Role::WindowText, scheme.Text(ColorScheme::WindowBackground)}});
        window.setAutoFillBackground(true);
    }
    // The search goes down through all levels but does not include the window itself, which is why
    // that is handled above.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString code = TagCode(*control);
        if (code.contains(u':')) {
            // The one exception among the codes with ":": a control of this name still takes the
            // window background.
            if (control->objectName() == u"vseButtonGroup")
                Paint(*control, {{Role::Window, scheme.Back(ColorScheme::WindowBackground)}});
            continue;
        }
        PaintControl(*control, code, scheme);
    }
}
