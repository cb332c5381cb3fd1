#pragma once

#include "exams/exam_context.h"
#include "testmaker/selection/exam_moves.h"
#include "testmaker/shell/ui/suites.h"

class BankBrowser;
class SelectionState;

/// What the teacher can do in the Select Questions Suite, with the questions and messages that go with it. Those that
/// concern the current question expect that there is one.
class SelectionCommands {
public:
    SelectionCommands(QWidget* parent, Shell& shell, SelectionState& state, BankBrowser& browser);

    // The exam as a whole
    void NewExam();
    void SaveExam();
    void LoadExam(ExamId id);
    void LoadExamFromDisk();
    void ShowSummary();
    void ShowPrinting();
    void ShowReorderSuite();
    /// Into the selected view from browsing, and back to browsing from every other view.
    void ToggleView();

    // Adding and removing
    void AddOrRemoveCurrent();
    void RemoveCurrentAfterAsking();
    void AddCurrentGroup();
    void AddByCatalogId(QuestionId id, bool preview);
    void AddListedNonGroupQuestions();
    void AddAllBelowChosenNode();
    void AddOrRemoveByIds();
    /// True when the teacher went through with it.
    bool AddAtRandom();
    /// Opens the generated-questions window on the viewed node, or on the generated question shown.
    void GenerateQuestions();
    /// Whether the viewed node has math activities, or a generated question is shown.
    [[nodiscard]] bool CanGenerateQuestions() const;

    // The current question
    void Move(const ExamMove& move);
    void ToggleShortAnswer();
    void SetAnswerSpace();
    void ToggleColumns();
    void EditQuestion(EditorOpening opening);

    /// The selected view, unless the exam is empty.
    void ReviewExam();

private:
    void RemoveCurrent();
    void EnsureCurrentIsInExam();

    QWidget* parent_;
    Shell& shell_;
    const ExamContext& context_;
    CurrentExam& exam_;
    SelectionState& state_;
    BankBrowser& browser_;
};
