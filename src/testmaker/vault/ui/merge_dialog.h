#pragma once

#include <QDialog>
#include <QStandardItemModel>

#include "exams/exam_context.h"

class QCheckBox;
class QTableView;

/// The Merge Suite: every stored exam listed twice, to merge the left one with the right one. Changes are stored at
/// once.
class MergeDialog : public QDialog {
public:
    MergeDialog(QWidget* parent, const ExamContext& context);

private:
    void BuildLayout();
    QTableView* MakeExamList(const QString& name);
    void LoadExams();
    ExamId ChosenId(const QTableView& list) const;
    /// The left and the right exam as they are stored now. Nothing, after a message, unless both exist.
    std::optional<std::pair<ExamRow, ExamRow>> ChosenExams();
    bool IsOneExamChosenTwice() const;
    std::optional<QString> AskForNewName();

    void MergeIntoRight();
    void MergeIntoNew();
    void CopyAnswerOrder();

    const ExamContext& context_;
    QStandardItemModel exams_;
    QTableView* left_;
    QTableView* right_;
    QCheckBox* deleteOld_;
};
