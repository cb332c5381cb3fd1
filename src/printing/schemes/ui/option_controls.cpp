/*
 * Ties widgets to the print settings in both directions. Follow shows the present value and shows
 * it again at every PrintOptions::Changed, while the teacher's action goes through Set, which
 * edits the options. To keep this circle from feeding itself, storing hangs on signals that
 * showing a value does not send, such as clicked, textEdited and activated, or the signals are
 * blocked while showing. The slots copy the OptionControls handle, so it may be temporary, but the
 * PrintOptions behind it must outlive the use of the controls.
 */
#include "printing/schemes/ui/option_controls.h"

#include <QButtonGroup>

namespace {

constexpr int kRadioSpacing = 4;

}  // namespace

// The first call comes at once, so the control must be ready to show a value. It is also the
// context of the connection: Qt drops the connection when the control is destroyed, which is why
// `show` may hold a plain pointer to it.
void OptionControls::Follow(QWidget* control, std::function<void(const PrintSettings&)> show) const {
    show(Options.Settings());
    QObject::connect(&Options, &PrintOptions::Changed, control,
                     [&options = Options, show] { show(options.Settings()); });
}

void OptionControls::EnableWhen(QWidget* control, Condition condition) const {
    Follow(control, [=](const PrintSettings& settings) { control->setEnabled(condition(settings)); });
}

QCheckBox* OptionControls::Check(const QString& name, const QString& caption, const PrintOption<bool>& option) const {
    QCheckBox* box = MakeCheckBox(name, caption);
    Follow(box, [=](const PrintSettings& settings) { box->setChecked(option.Get(settings)); });
    QObject::connect(box, &QCheckBox::clicked, box, [*this, option](bool on) { Set(option, on); });
    return box;
}

QLineEdit* OptionControls::Text(const QString& name, const PrintOption<QString>& option) const {
    QLineEdit* edit = MakeLineEdit(name);
    Follow(edit, [=](const PrintSettings& settings) {
        // Every keystroke comes back here through Changed. Setting an equal text again would throw
        // the cursor to the end while the teacher types in the middle.
        if (const QString text = option.Get(settings); text != edit->text())
            edit->setText(text);
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [*this, option](const QString& text) { Set(option, text); });
    return edit;
}

QSpinBox* OptionControls::Number(const QString& name, int minimum, int maximum, const PrintOption<int>& option) const {
    QSpinBox* box = MakeSpinBox(name, minimum, maximum, minimum);
    Follow(box, [=](const PrintSettings& settings) {
        // valueChanged is also sent by setValue, so without the blocker merely showing a setting
        // would store it. A setting outside the limits is shown as the nearest limit and is not
        // itself changed by that.
        const QSignalBlocker silent(box);
        if (option.Get(settings) != box->value())
            box->setValue(option.Get(settings));
    });
    QObject::connect(box, &QSpinBox::valueChanged, box, [*this, option](int value) { Set(option, value); });
    return box;
}

QComboBox* OptionControls::List(const QString& name, const QStringList& items, const PrintOption<int>& place) const {
    QComboBox* box = MakeComboBox(name, items);
    // A place of -1, for a value that is not in the list, leaves the box with nothing chosen.
    Follow(box, [=](const PrintSettings& settings) { box->setCurrentIndex(place.Get(settings)); });
    QObject::connect(box, &QComboBox::activated, box, [*this, place](int index) { Set(place, index); });
    return box;
}

QComboBox* OptionControls::Count(const QString& name, int maximum, int PrintSettings::*count) const {
    QStringList numbers;
    for (int number = 1; number <= maximum; ++number)
        numbers << QString::number(number);
    // Places count from 0 and the numbers from 1: a setting of 3 chooses place 2, and picking
    // place 4 stores 5.
    return List(name, numbers,
                {[count](const PrintSettings& settings) { return settings.*count - 1; },
                 [count](PrintSettings& settings, int place) { settings.*count = place + 1; }});
}

QComboBox* OptionControls::EditableList(const QString& name, const QStringList& items,
                                        const PrintOption<QString>& option) const {
    QComboBox* box = MakeComboBox(name, items);
    box->setEditable(true);
    // Otherwise Enter would add the typed text to the items.
    box->setInsertPolicy(QComboBox::NoInsert);
    Follow(box, [=](const PrintSettings& settings) {
        // The index has to come before the text. For a value outside the list findText gives -1,
        // which clears the edit field, and setEditText then puts the value in.
        box->setCurrentIndex(box->findText(option.Get(settings)));
        box->setEditText(option.Get(settings));
    });
    QObject::connect(box, &QComboBox::textActivated, box, [*this, option](const QString& text) { Set(option, text); });
    // editingFinished also comes when the field is left untouched, and the comparison keeps that
    // from counting as an edit. Spaces around the typed text are dropped only when storing.
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box, [*this, option, box] {
        if (box->currentText() != option.Get(Options.Settings()))
            Set(option, box->currentText().trimmed());
    });
    return box;
}

// Both kinds of Radios end here, having turned their values into places. `captions` must not be
// empty, since the first button carries the group and the connection to the options.
RadioButtons OptionControls::RadiosByPlace(const QString& name, const QStringList& captions,
                                           const PrintOption<int>& place) const {
    RadioButtons buttons;
    for (const QString& caption : captions)
        buttons.push_back(MakeRadioButton(name + QString::number(buttons.size()), caption));
    // The group belongs to the first button and is deleted with it. It keeps the choice exclusive
    // even if a page puts the buttons into different parents.
    auto* group = new QButtonGroup(buttons.front());
    for (int index = 0; index < captions.size(); ++index)
        group->addButton(buttons[index], index);
    Follow(buttons.front(), [=](const PrintSettings& settings) {
        // A place without a button, such as -1 for a value that is not offered, changes nothing,
        // and the button chosen before stays chosen.
        if (QAbstractButton* chosen = group->button(place.Get(settings)))
            chosen->setChecked(true);
    });
    QObject::connect(group, &QButtonGroup::idClicked, group, [*this, place](int index) { Set(place, index); });
    return buttons;
}

QWidget* Stacked(const RadioButtons& buttons) {
    Column column;
    for (QRadioButton* button : buttons)
        column.Add(button);
    return column.Spacing(kRadioSpacing).ToWidget();
}

// The stretch at the end takes the spare width, so the buttons stay together at the start of the
// row.
QWidget* SideBySide(const RadioButtons& buttons) {
    Row row;
    for (QRadioButton* button : buttons)
        row.Add(button);
    return row.Add(Stretch{}).ToWidget();
}

// An offered control is left as it is and not shown explicitly, because show() on a widget that
// has no parent yet would open it as a window.
QWidget* OnlyIf(bool offered, QWidget* control) {
    if (!offered)
        control->hide();
    return control;
}
