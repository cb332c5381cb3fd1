#pragma once

#include "database/rows/question_rows.h"

/// The passage and picture above a question. All questions of a group share theirs.
struct QuestionDescription {
    QString Text{};
    PictureId Picture{};
    PicturePosition Position = PicturePosition::Below;

    bool operator==(const QuestionDescription&) const = default;
};

/// A whole question: the fields of QuestionRow, with its type and description. All texts are plain question markup.
struct Question : QuestionRow {
    QuestionDescription Description{};
    QuestionType Type = QuestionType::NotClassified;  ///< As stored; see EffectiveType.
    bool CalculatorNeeded = false;
    MediaType Media = MediaType::None;
    int Taxonomy = 0;

    /// The answers up to the first that has neither text nor picture. A free-response question has at most one, its
    /// model answer.
    int AnswerCount() const;
    bool HasAnswerPictures() const;

    /// Not true/false, and at most one answer. This also holds for instructions, which sorting treats apart.
    bool IsFreeResponse() const;
    /// An instruction or a page break.
    bool IsInstruction() const;
    /// Type, except that a question with choices counts as multiple choice whatever it was stored as. True/false,
    /// media-only and generated questions keep their type.
    QuestionType EffectiveType() const;

    /// "1234" for four answers; empty for fewer than two.
    QString DefaultAnswerOrder() const;
    /// Where, from 1, the correct answer is shown in an answer order such as "3142"; a blank order is the stored one.
    /// Nothing when no answer is scored or the order leaves it out.
    std::optional<int> CorrectPosition(QStringView answerOrder = {}) const;
    /// An answer order such as "1243" read against the answers this question has: unchanged while each place it shows
    /// names one of them once, else the places that do, in their order, followed by the answers it leaves out. An order
    /// kept from before the question lost an answer so shows every answer it has, and no empty place.
    QString AnswerOrderOf(QStringView answerOrder) const;

    bool operator==(const Question&) const = default;
};

/// The type that a question's answers suggest, for one that was stored without a type.
QuestionType TypeFromAnswers(const QuestionRow& question);
