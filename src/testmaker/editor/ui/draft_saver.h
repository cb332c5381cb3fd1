#pragma once

#include "exams/question_draft.h"

enum class CallingSuite;
class EditList;
class QWidget;
class Workspace;

/// One press of Save: the questions that the teacher is asked before and after the draft is written.
class DraftSaver {
public:
    DraftSaver(QWidget* parent, Workspace& work, CallingSuite caller, const EditList& list, QuestionDraft draft);

    /// Checks, asks how to save and for the type and classification that the question lacks, and then writes. False
    /// when the teacher turned back or has been told why not; a failed write throws. Nothing is stored in either case.
    [[nodiscard]] bool Write();

    /// After a successful Write, the question as stored; otherwise the draft with what the teacher answered so far.
    [[nodiscard]] const QuestionDraft& Saved() const { return draft_; }

    // After a successful Write

    [[nodiscard]] bool MadeNewQuestion() const { return draft_.Content.Id != original_; }
    /// Offers a copy in place of its original or beside it. A question written from scratch is simply added.
    void BringIntoCurrentExam();

private:
    /// Says what keeps the draft from being stored, if anything.
    [[nodiscard]] bool IsWhole();
    [[nodiscard]] bool ChooseTarget();
    void ForgetRating();
    void KeepOffProtectedRows();
    void CompleteProperties();
    [[nodiscard]] bool AcceptAnswers();
    [[nodiscard]] bool SettleCorrectAnswer();
    void DefaultToFirstAnswer(Question& question);
    void AddToCurrentExam();

    QWidget* parent_;
    Workspace& work_;
    CallingSuite caller_;
    const EditList& list_;
    QuestionDraft draft_;
    QuestionId original_;  ///< Blank for a question written from scratch.
};
