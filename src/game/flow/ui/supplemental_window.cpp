#include "game/flow/ui/supplemental_window.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

#include "common/installation.h"
#include "common/question_editions.h"
#include "common/ui/message_box.h"
#include "game/flow/game_workspace.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"

SupplementalWindow::SupplementalWindow(QWidget* parent, GameWorkspace& workspace, SupplementalOffer offer,
                                       std::function<void()> endProgram)
    : QDialog(parent),
      workspace_(workspace),
      offer_(std::move(offer)),
      installer_(SupplementalInstaller(workspace.Home, offer_.Name)),
      endProgram_(std::move(endProgram)),
      download_(MakePrimaryButton(u"btnDownload"_qs, u"Update"_qs, u"download"_qs, [this] { Act(); })),
      progress_(new QProgressBar),
      problem_(MakeParagraph({}, u"lblProblem"_qs)) {
    NameWindow(this, u"frmSupplemental"_qs, u"Supplemental Upgrade"_qs);
    const CourseRecord& course = workspace_.Course()->Record();
    progress_->setObjectName(u"iTransfer"_qs);
    progress_->setVisible(false);
    SetTextColor(problem_, Theme::Danger);
    problem_->setVisible(false);
    Column{MakeHeading(course.Name + u" Upgrader"_qs, u"c1Status"_qs),
           Form{{u"Question Year:"_qs, MakeLabel(EditionText(course, offer_.InstalledYear), u"lblInstalledQY"_qs)},
                {u"Available Year"_qs, MakeLabel(EditionText(course, offer_.LatestYear), u"lblAvailableQY"_qs)}},
           problem_, progress_,
           Row{Stretch{}, download_, MakeButton(u"btnClose"_qs, u"Close"_qs, {}, [this] { reject(); })}}
        .AttachTo(this);
    // A download cut off by closing leaves its marker, so that the next opening offers it again.
    connect(this, &QDialog::finished, this, [this] {
        if (transfer_)
            std::exchange(transfer_, nullptr)->deleteLater();
    });
    ShowState();
    setMinimumWidth(420);
}

void SupplementalWindow::ShowState() {
    download_->setText(installer_.IsDownloaded() ? u"Install"_qs : u"Update"_qs);
    download_->setVisible(!transfer_);
    progress_->setVisible(transfer_);
}

void SupplementalWindow::Act() {
    if (installer_.IsDownloaded())
        return OfferInstall();
    Download();
}

void SupplementalWindow::Download() {
    problem_->hide();
    const auto finished = [this](const QString& problem) {
        if (QObject* transfer = std::exchange(transfer_, nullptr))
            transfer->deleteLater();
        ShowState();
        if (!problem.isEmpty())
            return ShowProblem(problem);
        OfferInstall();
    };
    const auto progress = [this](qint64 received, qint64 total) {
        progress_->setValue(total > 0 ? static_cast<int>(100 * received / total) : 0);
        return true;
    };
    transfer_ = new QObject(this);
    progress_->setValue(0);
    ShowState();
    // Creating the marker can fail: that is reported, and nothing is downloaded.
    if (!RunCommand([&] { installer_.Download(transfer_, finished, progress); })) {
        delete std::exchange(transfer_, nullptr);
        ShowState();
    }
}

void SupplementalWindow::ShowProblem(const QString& problem) {
    problem_->setText(problem);
    problem_->show();
    // A wrapped line asks for its height only for a width, which a shown dialog does not grow by itself: without
    // this the rows above it are squeezed to make room.
    layout()->activate();
    const int needed = layout()->totalHeightForWidth(width());
    if (height() < needed)
        resize(width(), needed);
}

void SupplementalWindow::OfferInstall() {
    if (!RunCommand([&] { installer_.Verify(); })) {
        ShowState();
        return;
    }
    const Reply reply =
        MessageBox(this, u"Installation will begin as soon as you close Quovlet!. Do you want to close it now?"_qs,
                   Buttons::YesNo, Icon::Exclamation, u"Supplemental Upgrader"_qs);
    // The download is checked again after the question, which may have stood a while: Quovlet closes for an installer
    // that runs, never for one that would then be refused.
    if (!RunCommand([&] { installer_.Verify(); })) {
        workspace_.InstallAtExit.reset();
        ShowState();
        return;
    }
    workspace_.InstallAtExit = installer_;
    if (reply == Reply::Yes) {
        accept();
        endProgram_();
    }
}
