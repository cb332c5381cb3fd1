#include "testmaker/study/ui/update_panel.h"

#include <QProgressBar>
#include <QTimer>

#include "common/debug_log.h"
#include "common/installation.h"
#include "common/question_editions.h"
#include "common/ui/application.h"
#include "common/ui/message_box.h"
#include "common/wording.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "testmaker/shell/ui/shell.h"
#include "testmaker/shell/workspace.h"

namespace {

constexpr int kListTimeLimit = 5000;
const QString kCourseUpgrades = u"/dl/Upgrades/Latest/Supplemental/CourseUpgrades/"_qs;
const QString kGeneral = u"General"_qs;
const QString kPromptKey = u"PromptInstall"_qs;

int InstalledYearOf(const OpenCourse& course) {
    return InstalledContentYear(course.Record(), course.Settings().String(u"ContentYear"_qs));
}

}  // namespace

UpdatePanel::UpdatePanel(Shell& shell)
    : shell_(shell),
      course_(shell.Work().Course),
      program_(course_.Home()),
      installedYear_(InstalledYearOf(course_)),
      latestYear_(GetLatestCourseYear(course_.Record())),
      availableVersionLabel_(MakeSubheading({}, u"lblAvailableVersion"_qs)),
      button_(MakePrimaryButton(u"btnUpdate"_qs, {}, u"download"_qs, [this] { Act(); })),
      progress_(new QProgressBar) {
    setObjectName(u"c1Status"_qs);
    const CourseRecord& record = course_.Record();
    versions_ = Form{{u"Tovrel Version:"_qs, MakeLabel(program_.InstalledVersion(), u"lblTovrelVersion"_qs)},
                     {u"Available Version:"_qs, availableVersionLabel_}}
                    .ToWidget();
    editions_ = Form{{u"Question Edition:"_qs, MakeLabel(EditionText(record, installedYear_), u"lblInstalledQY"_qs)},
                     {u"Available Edition:"_qs, MakeSubheading(EditionText(record, latestYear_), u"lblAvailableQY"_qs)}}
                    .ToWidget();
    progress_->setObjectName(u"prgDownload"_qs);
    progress_->setFixedWidth(160);
    card_ = Card(Row{versions_, editions_, Space{}, button_, progress_});

    const bool hostIsSet = !program_.ListAddress().isEmpty();
    QLabel* noHost =
        hostIsSet ? nullptr : MakeLabel(u"Updates are not checked: no update server is set."_qs, u"lblNoHost"_qs);
    if (noHost)
        SetTextColor(noHost, Theme::MutedText);
    Column{card_, noHost}.AttachTo(this, 0);
    Show(Offer::None);
    if (hostIsSet) {
        // The page below must not jump when an offer arrives.
        QSizePolicy keepsItsPlace = card_->sizePolicy();
        keepsItsPlace.setRetainSizeWhenHidden(true);
        card_->setSizePolicy(keepsItsPlace);
        QTimer::singleShot(0, this, [this] { RunCommand([this] { CheckUpdateStatus(); }); });
    }
}

bool UpdatePanel::MayCancelDownload() {
    if (!transfer_)
        return true;
    if (!Confirm(
            this,
            ProgramTitle() +
                u" is currently downloading updates. This will cancel the update process. Do you wish to proceed?"_qs,
            u"Download in progress..."_qs, Icon::Exclamation))
        return false;
    delete transfer_;
    Show(offer_);
    return true;
}

void UpdatePanel::CheckUpdateStatus() {
    const std::optional<QString> downloaded = program_.DownloadedVersion();
    if (program_.AwaitsInstallation()) {
        availableVersion_ = *downloaded;
        return Show(Offer::InstallProgram);
    }
    program_.ForgetDownload();
    if (downloaded)
        return CheckSupplementalUpdates();

    auto* check = new QObject(this);
    auto* limit = new QTimer(check);
    limit->callOnTimeout(check, &QObject::deleteLater);
    limit->start(kListTimeLimit);
    StartDownload(program_.ListAddress(), check, [this, limit](const DownloadResult& list) {
        limit->stop();
        RunCommand([&] { TakeUpdateList(list); });
    });
}

void UpdatePanel::TakeUpdateList(const DownloadResult& list) {
    const std::optional<QString> version = list ? program_.TakeList(list.Data) : std::nullopt;
    if (!version)
        return WriteDebugLog(u"No update list: "_qs + list.Error);
    availableVersion_ = *version;
    if (program_.IsNewer(*version))
        Show(Offer::DownloadProgram);
    else
        CheckSupplementalUpdates();
}

void UpdatePanel::CheckSupplementalUpdates() {
    const CourseRecord& record = course_.Record();
    const std::optional<int> year = SupplementalUpgradeYear(record, installedYear_);
    if (!year || installedYear_ >= latestYear_)
        return;
    questions_.emplace(course_.Home(), kCourseUpgrades,
                       u"%1_%2.exe"_qs.arg(CourseKey(record.AreaId, record.CourseId)).arg(*year));
    Show(questions_->IsDownloaded() ? Offer::InstallQuestions : Offer::DownloadQuestions);
    if (offer_ == Offer::InstallQuestions && isVisible() && course_.Home().IntSetting(kGeneral, kPromptKey, 0) == 1)
        PromptSupplementalInstall();
}

void UpdatePanel::Show(Offer offer) {
    static const std::map<Offer, QString> captions{{Offer::None, {}},
                                                   {Offer::DownloadProgram, u"Download Update"_qs},
                                                   {Offer::InstallProgram, u"Install Update"_qs},
                                                   {Offer::DownloadQuestions, u"Update Questions"_qs},
                                                   {Offer::InstallQuestions, u"Install"_qs}};
    offer_ = offer;
    const bool program = offer == Offer::DownloadProgram || offer == Offer::InstallProgram;
    card_->setVisible(offer != Offer::None);
    versions_->setVisible(program);
    editions_->setVisible(!program);
    availableVersionLabel_->setText(availableVersion_);
    button_->setText(captions.at(offer));
    button_->setVisible(!transfer_);
    progress_->setVisible(transfer_);
}

void UpdatePanel::Act() {
    const auto offerQuestions = [this] {
        Show(Offer::InstallQuestions);
        OfferExit(*questions_, ProgramTitle(), u"Supplemental Upgrader"_qs);
    };
    switch (offer_) {
        case Offer::DownloadProgram:
            return Download(program_.Upgrader(), [this] {
                program_.RecordDownload(availableVersion_);
                Show(Offer::InstallProgram);
            });
        case Offer::InstallProgram: return OfferExit(program_.Upgrader(), u"the Tovrel"_qs, u"Close Now?"_qs);
        case Offer::DownloadQuestions:
            if (!ConfirmQuestionDownload())
                return;
            course_.Home().SetSetting(kGeneral, kPromptKey, u"1"_qs);
            return Download(*questions_, offerQuestions);
        case Offer::InstallQuestions: return offerQuestions();
        case Offer::None: return;
    }
}

bool UpdatePanel::ConfirmQuestionDownload() {
    const CourseRecord& record = course_.Record();
    const int behind = EditionOfYear(record, latestYear_) - EditionOfYear(record, installedYear_);
    const QString text = u"The questions of %1 are %2 behind.\n\nInstalled: %3\nAvailable: %4"_qs.arg(
        record.Name, FormatCountWithNoun(behind, u"edition"_qs, u"editions"_qs), EditionText(record, installedYear_),
        EditionText(record, latestYear_));
    return CustomMessageBox(
               this, {text, u"Update Questions"_qs, Icon::Information, {u"&Download"_qs, u"Cancel"_qs}, 1, 2}) == 1;
}

void UpdatePanel::Download(const Installer& installer, const std::function<void()>& downloaded) {
    const auto finished = [this, downloaded](const QString& problem) {
        std::exchange(transfer_, nullptr)->deleteLater();
        Show(offer_);
        if (problem.isEmpty())
            RunCommand(downloaded);
        else
            MessageBox(this, problem, Icon::Critical);
    };
    const auto progress = [this](qint64 received, qint64 total) {
        progress_->setValue(total > 0 ? static_cast<int>(100 * received / total) : 0);
        return true;
    };
    auto* transfer = new QObject(this);
    installer.Download(transfer, finished, progress);
    transfer_ = transfer;
    progress_->setValue(0);
    Show(offer_);
}

void UpdatePanel::OfferExit(const Installer& installer, const QString& name, const QString& title) {
    if (InstallAtExit(installer) &&
        Confirm(this, u"Installation will begin as soon as you exit %1. Do you want to exit now?"_qs.arg(name), title,
                offer_ == Offer::InstallProgram ? Icon::Information : Icon::Exclamation))
        shell_.Exit();
}

void UpdatePanel::PromptSupplementalInstall() {
    const QString text =
        u"Do you wish to install the supplemental upgrades now?\n(%1 will close down for installation.)"_qs.arg(
            ProgramTitle());
    const int answer = CustomMessageBox(this, {text,
                                               u"Supplemental Upgrade Installer"_qs,
                                               Icon::Exclamation,
                                               {u"Yes"_qs, u"No"_qs, u"Don't Prompt Me"_qs},
                                               1,
                                               2});
    if (answer == 1 && InstallAtExit(*questions_))
        shell_.Exit();
    else if (answer == 3)
        course_.Home().SetSetting(kGeneral, kPromptKey, u"0"_qs);
}

bool UpdatePanel::InstallAtExit(const Installer& installer) {
    if (!RunCommand([&] { installer.Verify(); })) {
        Show(offer_ == Offer::InstallProgram ? Offer::DownloadProgram : Offer::DownloadQuestions);
        return false;
    }
    shell_.RunAtExit([installer] { installer.Run(); });
    return true;
}
