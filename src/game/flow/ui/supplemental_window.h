#pragma once

#include <QDialog>

#include <optional>

#include "game/flow/supplemental.h"

class QLabel;
class QProgressBar;
class QPushButton;
class GameWorkspace;

/// "Supplemental Upgrade": shows the installed and the available question year, downloads the course's upgrade and
/// installs it, now (the program then ends) or when the program ends.
class SupplementalWindow : public QDialog {
public:
    SupplementalWindow(QWidget* parent, GameWorkspace& workspace, SupplementalOffer offer,
                       std::function<void()> endProgram);

private:
    void Act();
    void Download();
    void OfferInstall();
    void ShowState();
    /// Shows why the download failed, the window growing to hold it.
    void ShowProblem(const QString& problem);

    GameWorkspace& workspace_;
    SupplementalOffer offer_;
    Installer installer_;
    std::function<void()> endProgram_;
    QPushButton* download_;
    QProgressBar* progress_;
    QLabel* problem_;
    QObject* transfer_ = nullptr;
};
