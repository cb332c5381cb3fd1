#include "game/settings/ui/compatibility_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "game/settings/compatibility_settings.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"

CompatibilityWindow::CompatibilityWindow(Compatibility& compat, QString settingsFile, int teacherKeypad,
                                         QWidget* parent)
    : QDialog(parent),
      compat_(compat),
      settingsFile_(std::move(settingsFile)),
      teacherKeypad_(teacherKeypad),
      modes_(new QComboBox(this)),
      noResolution_(new QCheckBox(u" Disable resolution changes "_qs, this)),
      noScreenSaver_(new QCheckBox(u" Disable screen-saver deactivation"_qs, this)) {
    NameWindow(this, u"frmCompat"_qs, u"Quovlet! Compatibility Options"_qs);
    modes_->setObjectName(u"cboCompatMode"_qs);
    noResolution_->setObjectName(u"chkDisableResChange"_qs);
    noScreenSaver_->setObjectName(u"chkDisableScrSaverDeact"_qs);
    modes_->addItems({u"Windows 95/98/Me/2000/XP"_qs, u"Windows NT 4.0"_qs, u"(Custom compatibility options)"_qs});

    auto* options = new QGroupBox(u"Compatibility options:"_qs, this);
    options->setObjectName(u"fraCompatOptions"_qs);
    Column{noResolution_, noScreenSaver_}.AttachTo(options);
    QPushButton* back = MakeButton(u"cmdBack"_qs, u"&Back"_qs, {}, [this] { accept(); });
    Column{MakeParagraph(u"If you are experiencing problems running the Quovlet!, try selecting a compatibility mode "
                         "from the dropdown list below, or customize your compatibility options manually."_qs,
                         u"lblInstructions"_qs),
           Row{MakeLabel(u"Compatibility mode:"_qs, u"lblCompatMode"_qs), modes_, Stretch{}}, options,
           Row{Stretch{}, back}}
        .AttachTo(this, 14);
    SetScaledMinimumSize(*this, {480, 0});
    ScaleForScreenOf(*this, parent);

    connect(modes_, &QComboBox::currentIndexChanged, this, [this](int item) {
        updating_ = true;
        if (item == 0 || item == 1)
            compat_.ApplyMode(item);
        else
            compat_.Mode = -1;
        ShowSwitches();
        updating_ = false;
    });
    connect(noResolution_, &QCheckBox::toggled, this, [this](bool ticked) {
        if (updating_)
            return;
        SetResolutionChange(compat_, !ticked);
        modes_->setCurrentIndex(2);
    });
    connect(noScreenSaver_, &QCheckBox::toggled, this, [this](bool ticked) {
        if (updating_)
            return;
        SetScreenSaverOff(compat_, !ticked);
        modes_->setCurrentIndex(2);
    });
    const int item = compat_.Mode == 0 || compat_.Mode == 1 ? compat_.Mode : 2;
    if (modes_->currentIndex() == item)
        emit modes_->currentIndexChanged(item);
    else
        modes_->setCurrentIndex(item);
}

void CompatibilityWindow::ShowSwitches() {
    noResolution_->setChecked(!compat_.ResolutionChange);
    noScreenSaver_->setChecked(!compat_.ScreenSaverOff);
}

PressResult CompatibilityWindow::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    if (press.Key != ResponderKey::Clear && press.Key != ResponderKey::Left)
        return PressResult::Refused(u"a key this window does not use"_qs);
    accept();
    return PressResult::Acted();
}

void CompatibilityWindow::done(int result) {
    RunCommand([this] {
        IniFile settings = IniFile::Load(settingsFile_);
        WriteCompatibility(settings, compat_);
        settings.Save(settingsFile_);
    });
    QDialog::done(result);
}
