#pragma once

#include <QDialog>

#include "exams/exam_saving.h"

class BalloonTip;
class QLineEdit;

/// Takes a name and a date and saves the current exam to the Vault, to a file or to both. See SaveCurrentExam.
class SaveExamDialog : public QDialog {
public:
    /// `overwritten` is the stored exam that the teacher chose to replace; it is found under its stored date.
    SaveExamDialog(QWidget* parent, const ExamContext& context, const ExamDetails& proposal,
                   std::optional<ExamRow> overwritten = {});

    /// Whether either kind of save succeeded, however the window was closed.
    bool HasSaved() const { return hasSaved_; }

private:
    void RemoveIllegalCharacters();
    void SaveToVaultAndOfferDisk();
    void SaveToDiskAndOfferVault();
    /// `replaced` is overwritten whatever date is typed, as long as the name is still its own.
    bool SaveToVault(std::optional<ExamRow> replaced);
    bool SaveToDisk();
    std::optional<ExamRow> FindNamesake(const ExamDetails& details, const std::optional<ExamRow>& replaced) const;

    const ExamContext& context_;
    QString source_;
    std::optional<ExamRow> overwritten_;
    QLineEdit* name_;
    QLineEdit* date_;
    BalloonTip* tip_;
    bool hasSaved_ = false;
};
