#pragma once

#include <QDialog>

#include "backup/custom/custom_backup_choice.h"

class CandidatePanel;
class QLabel;
struct RunMessages;

/// The one to three pages of lists on which the records of a custom backup are chosen. The last Continue makes them the
/// transfer's selection.
class CustomBackupPage : public QDialog {
public:
    /// Both must outlive the page.
    CustomBackupPage(Transfer& transfer, const RunMessages& messages);
    ~CustomBackupPage() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Sheet {
        std::vector<TableCode> Kinds;
        QString Instructions;
    };

    static std::vector<Sheet> SheetsFor(const TransferSettings& settings);
    void ShowSheet(size_t sheet);
    void ShowChoice();
    void Back();
    void Continue();

    const RunMessages& messages_;
    CustomBackupChoice choice_;
    std::vector<Sheet> sheets_;
    size_t sheet_ = 0;
    std::vector<CandidatePanel*> panels_;
    QLabel* instructions_;
};
