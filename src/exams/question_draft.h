#pragma once

#include <QByteArray>
#include <QImage>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "database/question.h"

class CourseDatabase;
class CoursePictures;
class OpenCourse;
struct SignedOnUser;

/// A picture that is not in the course folder yet.
struct PendingPicture {
    QImage Image{};
    /// What to store, by the ending that follows the picture's number: ".GIF", "L.GIF", ".equ".
    std::map<QString, QByteArray> Files{};

    bool operator==(const PendingPicture&) const = default;
};

/// A question as the teacher is writing it. Nothing of it, pictures included, reaches the disk before WriteQuestion,
/// so giving it up changes nothing.
struct QuestionDraft {
    /// The Id is blank for a new question, and the Group for one that is to get a description of its own.
    Question Content{};
    /// Every classification, the master tree's too.
    std::vector<StandardKey> Standards{};
    /// The stored question whose description a new one is to share.
    QuestionId GroupWith{};

    // A pending picture replaces the files of the number that Content has in its place, or else gets a new number.
    std::optional<PendingPicture> NewDescriptionPicture{};
    std::array<std::optional<PendingPicture>, kMaxAnswers> NewAnswerPictures{};
    /// Their files are deleted with the save, unless a stored question still uses them then.
    std::vector<PictureId> DiscardedPictures{};

    [[nodiscard]] bool IsStored() const { return !Content.Id.IsBlank(); }
    [[nodiscard]] bool HasAnswerPictures() const;
    /// The classifications that the teacher is shown: all but the master tree's, which only the standards tools show.
    [[nodiscard]] std::vector<StandardKey> ShownStandards() const;
    /// Filed under a node that the teacher is shown: the master tree's alone leaves it reading "Classification: None".
    [[nodiscard]] bool IsClassified() const;
    /// Pending or stored; null when there is none.
    [[nodiscard]] QImage DescriptionImage(const CoursePictures& stored) const;
    [[nodiscard]] QImage AnswerImage(int index, const CoursePictures& stored) const;

    /// Makes it a new question, whose save leaves the original and its picture files alone.
    void BecomeCopy();
    /// Gives it a description of its own, with the same text and picture.
    void LeaveGroup();
    /// Gives it that type, and "True" and "False" in place of all its answers.
    void BecomeTrueFalse();
    /// Answers shown as pictures keep no text: typed before they got their picture, it would be out of sight in the
    /// editor and yet print under the picture. Answers without a picture keep theirs.
    void DropTextsOfPictureAnswers();
    /// The answers, each from 0, from which DropTextsOfPictureAnswers would take more than blanks.
    [[nodiscard]] std::vector<int> TextsUnderAnswerPictures() const;

    bool operator==(const QuestionDraft&) const = default;
};

/// Nothing when there is no such question.
[[nodiscard]] std::optional<QuestionDraft> LoadDraft(const CourseDatabase& course, QuestionId id);
[[nodiscard]] QuestionDraft BlankDraft(const OpenCourse& course);
/// A blank question below the description of a stored one.
[[nodiscard]] QuestionDraft GroupDraft(const Question& member);

/// Whether the user may overwrite or delete the question: its author may, and an administrator.
[[nodiscard]] bool MayChangeQuestion(const QuestionRow& question, const SignedOnUser& user);
/// Whether saving would alter a description that it shares with a question that the user may not change.
[[nodiscard]] bool AltersProtectedDescription(const QuestionDraft& draft, const CourseDatabase& course,
                                              const SignedOnUser& user);
/// Whether another question has its description.
[[nodiscard]] bool SharesDescription(const QuestionDraft& draft, const CourseDatabase& course);

/// Why the draft cannot be saved, in words for the teacher; empty when it can.
[[nodiscard]] QString DraftProblem(const QuestionDraft& draft);
/// What is wrong with its answers, although it can be saved, in words for the teacher; empty when nothing is.
[[nodiscard]] QString AnswerWarning(const QuestionDraft& draft);
/// Whether BecomeTrueFalse would take away something that the teacher gave it.
[[nodiscard]] bool TrueFalseLosesAnswers(const QuestionDraft& draft);
/// It lacks a type or a classification that the teacher is shown.
[[nodiscard]] bool NeedsProperties(const QuestionDraft& draft);
/// The type to propose to the teacher: the chosen one, or else what the answers suggest.
[[nodiscard]] QuestionType GuessQuestionType(const Question& question);
/// The same, with the answer pictures that wait for their numbers counted as answers.
[[nodiscard]] QuestionType GuessQuestionType(const QuestionDraft& draft);

/// The entries of a course's two attribute groups that a question has, each from 1; 0 for none.
struct QuestionAttributes {
    /// Each is stored as one digit.
    static constexpr int kMaxEntries = 9;

    std::array<int, 2> Entries{};

    [[nodiscard]] static QuestionAttributes FromStored(int taxonomy);
    [[nodiscard]] int Stored() const { return Entries[0] + 10 * Entries[1]; }
};
