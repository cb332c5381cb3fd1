#pragma once

#include <QWidget>

#include <functional>

#include "backup/custom/custom_backup_choice.h"

class QLabel;
class QLineEdit;
class QListView;

/// One list of a custom backup with its buttons and its count. Its objectName is "pnl" and the kind: "pnlExams".
class CandidatePanel : public QWidget {
public:
    /// `changed` is called after every change, which may also concern the other lists. The transfer and the choice must
    /// outlive the panel.
    CandidatePanel(Transfer& transfer, CustomBackupChoice& choice, TableCode kind, std::function<void()> changed);

    TableCode Kind() const { return kind_; }
    /// Brings the list and the count into line with the choice.
    void ShowChoice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<int> SelectedIds() const;
    /// False when locked questions had to stay.
    bool Choose(const QSet<int>& ids);
    void ChooseOrExplain(const QSet<int>& ids);
    void DeselectAll();
    void ToggleEnteredId();
    void ExplainLock();

    CustomBackupChoice& choice_;
    TableCode kind_;
    bool officeMode_;
    std::function<void()> changed_;
    QListView* list_;
    QLabel* count_;
    QLineEdit* enteredId_;
    bool showingChoice_ = false;
};
