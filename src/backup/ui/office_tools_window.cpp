/*
 * Shows the current renumbering mode and the stored id ranges in one modal window. One table of
 * range boxes drives both the filling of the form and the saving, so each key is read and written
 * by the same entry. Only OK changes anything: closing the window in another way leaves the
 * settings file and `mode` as they were.
 */
#include "backup/ui/office_tools_window.h"

#include <QButtonGroup>

#include "backup/run/remap_names.h"
#include "backup/ui/step_controls.h"
#include "common/installation.h"
#include "platform/system/ini_file.h"

namespace {

struct RangeBox {
    QString Key;
    QString Caption;
    QLineEdit* Box;
};

}  // namespace

void ShowOfficeTools(QWidget* parent, const Installation& installation, RemapMode& mode) {
    QDialog window(parent);
    NameWindow(&window, u"frmOffice"_qs, u"Office Hennsvik"_qs);

    QButtonGroup options;
    Column modes;
    for (const RemapName& name : kRemapNames) {
        QRadioButton* option = MakeRadioButton(u"optMode%1"_qs.arg(static_cast<int>(name.Mode)),
                                               name.Caption.toString(), name.Mode == mode);
        // The group's size is taken before the button joins, so ids run 0, 1, 2 and serve as
        // indexes into kRemapNames. Left to itself, QButtonGroup would hand out negative ids.
        options.addButton(option, static_cast<int>(options.buttons().size()));
        modes.Add(option);
    }

    const RangeBox boxes[] = {{u"RangeStart"_qs, u"Range &Start:"_qs, MakeLineEdit(u"txtStart"_qs)},
                              {u"RangeEnd"_qs, u"Range &End:"_qs, MakeLineEdit(u"txtEnd"_qs)},
                              {u"NewExamID"_qs, u"E&xam ID:"_qs, MakeLineEdit(u"txtExamID"_qs)}};
    Form ranges;
    for (const RangeBox& range : boxes) {
        range.Box->setText(installation.Setting(kHennsvikSection, range.Key));
        ranges.Add(range.Caption, range.Box);
    }

    const auto store = [&] {
        const RemapName& chosen = kRemapNames.at(options.checkedId());
        // Loaded first, so that the new values are set among the file's present settings.
        IniFile settings = IniFile::Load(installation.SettingsFile());
        settings.SetString(kHennsvikSection, u"SpecialMode"_qs, chosen.SpecialMode.toString());
        for (const RangeBox& range : boxes)
            settings.SetString(kHennsvikSection, range.Key, range.Box->text());
        settings.Save(installation.SettingsFile());
        // Set only once the save has returned, so the caller's mode does not run ahead of the
        // file.
        mode = chosen.Mode;
        window.accept();
    };
    Column{Card(u"Special Mode"_qs, modes), ranges, ButtonRow({MakePrimaryButton(u"cmdOK"_qs, u"OK"_qs, {}, store)})}
        .Spacing(12)
        .AttachTo(&window);
    window.setMinimumWidth(340);
    window.exec();
}
