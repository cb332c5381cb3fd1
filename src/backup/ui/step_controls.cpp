/*
 * Small factories that give the buttons, lists and captions of the pages the same look and
 * behaviour.
 */
#include "backup/ui/step_controls.h"

QPushButton* MakeBackButton(QDialog* page) {
    QPushButton* button = MakeButton(u"cmdBack"_qs, u"« Back"_qs, {}, [page] { page->reject(); });
    // Push buttons in a dialog are auto-default, so without this the Enter key could press Back
    // and reject the page.
    button->setAutoDefault(false);
    return button;
}

QPushButton* MakeContinueButton(Command onClick) {
    return MakePrimaryButton(u"cmdContinue"_qs, u"Continue »"_qs, {}, std::move(onClick));
}

QPushButton* MakeTaskButton(const QString& name, const QString& caption, const QString& icon, Command onClick) {
    QPushButton* button = MakeButton(name, caption, icon, std::move(onClick));
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setIconSize({22, 22});
    // The size hint depends on font and icon, so both are set first. A hint of 140 gives a width
    // of 200, one of 260 stays 260.
    button->setMinimumSize(std::max(button->sizeHint().width(), 200), 48);
    return button;
}

QListWidget* MakeTextList(const QString& name) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setUniformItemSizes(true);
    return list;
}

Column Captioned(const QString& caption, QWidget* control) {
    QLabel* label = MakeSubheading(caption);
    label->setBuddy(control);
    return Column{label, Grow(control)};
}

void FitToWidth(QWidget* page, int width) {
    page->resize(width, page->heightForWidth(width));
}
