#pragma once

#include <QPointer>
#include <QWidget>

#include "testmaker/study/program_update.h"

class OpenCourse;
class QLabel;
class QProgressBar;
class QPushButton;
class Shell;

/// The Study's corner that tells of a newer program or question edition, and downloads and installs it. It checks
/// once, in the background, and shows nothing when all is up to date or the host cannot be reached.
class UpdatePanel : public QWidget {
public:
    explicit UpdatePanel(Shell& shell);

    /// True when no download is running, or the teacher agrees to cancel it.
    [[nodiscard]] bool MayCancelDownload();

private:
    enum class Offer { None, DownloadProgram, InstallProgram, DownloadQuestions, InstallQuestions };

    void CheckUpdateStatus();
    void TakeUpdateList(const DownloadResult& list);
    void CheckSupplementalUpdates();
    void Show(Offer offer);
    void Act();

    [[nodiscard]] bool ConfirmQuestionDownload();
    void Download(const Installer& installer, const std::function<void()>& downloaded);
    void OfferExit(const Installer& installer, const QString& name, const QString& title);
    void PromptSupplementalInstall();
    /// False when the installer failed its check, and must be downloaded again.
    [[nodiscard]] bool InstallAtExit(const Installer& installer);

    Shell& shell_;
    const OpenCourse& course_;
    ProgramUpdate program_;
    QString availableVersion_;
    std::optional<Installer> questions_;
    int installedYear_;
    int latestYear_;
    Offer offer_ = Offer::None;
    /// Owns the running download.
    QPointer<QObject> transfer_;

    QWidget* versions_;
    QWidget* editions_;
    QLabel* availableVersionLabel_;
    QPushButton* button_;
    QProgressBar* progress_;
    QWidget* card_;
};
