#pragma once

#include <QWidget>

#include <functional>

#include "testmaker/vault/ui/vault_list_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

/// Where the Vault hands an exam on to. The command of one that is not set is disabled.
struct VaultLinks {
    /// Shows the Select Questions Suite on the current exam.
    std::function<void()> ShowCurrentExam{};
    /// Shows the Printing Suite for the current exam.
    std::function<void()> PrintCurrentExam{};
    /// Runs the Editing Suite on one version of a stored exam; without entries, ready for a first question.
    std::function<void(ExamId, int version, const ExamEntries&)> EditExam{};
    /// Files all questions of a stored exam under a node of the teacher's choice.
    std::function<void(ExamId)> ClassifyExam{};
    /// Offers the programs that give a stored exam to students or grade it.
    std::function<void(ExamId)> AdministerExam{};
    std::function<void()> Leave{};
    /// Has the questions' exam links repaired before the first edit.
    bool RepairsQuestionLinks = false;
};

/// The list of the saved exams, with all that can be done to the chosen one.
class VaultWindow : public QWidget {
public:
    VaultWindow(const ExamContext& context, VaultLinks links);

    /// Reads the list again. The chosen line stays chosen if it is still there.
    void Reload();

private:
    enum class PanelState { Idle, Creating, Renaming };
    using LineCommand = void (VaultWindow::*)(const StoredExamLine&);

    QWidget* BuildToolbar();
    QWidget* BuildControlPanel();
    QWidget* BuildList();
    void BuildOfficeMenu();
    /// Runs `command` on the chosen line, or shows `refusal` when there is none.
    std::function<void()> ForChosenLine(LineCommand command, const QString& refusal);

    std::optional<StoredExamLine> ChosenLine() const;
    void ReloadAndChoose(ExamId exam, int version);
    void SetState(PanelState state);

    void SaveDetails();
    void Delete(const StoredExamLine& line);
    void Edit(const StoredExamLine& line);
    void Review(const StoredExamLine& line);
    void Print(const StoredExamLine& line);
    void ShowGraph(const StoredExamLine& line);
    void Classify(const StoredExamLine& line);
    void Renumber(const StoredExamLine& line);
    void Export(const StoredExamLine& line);
    void RemoveSource(const StoredExamLine& line);
    void SaveToDisk();
    void LoadFromDisk();
    void Merge();
    /// Makes the line the current exam. False when the teacher cancels, or after `refusal` when it has no questions.
    bool Retrieve(const StoredExamLine& line, const QString& refusal);

    const ExamContext& context_;
    VaultLinks links_;
    VaultListModel lines_;
    PanelState state_ = PanelState::Idle;

    QTableView* list_ = nullptr;
    QLabel* emptyNote_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* date_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QWidget* examCommands_ = nullptr;
};
