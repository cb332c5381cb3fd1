#pragma once

#include <QDir>

#include "exams/question_draft.h"
#include "game/chooser/editor_content.h"
#include "trees/classifications.h"

class OpenCourse;
struct SignedOnUser;

/// What the question editor is doing; the stored values of the chooser's editor state.
enum class EditorMode { Selecting = 0, Existing = 1, New = 2 };

/// Where a save of the editor goes.
enum class SaveTarget {
    /// Over the opened question.
    Overwrite,
    /// A question of its own in the user range; an opened one stays as it was.
    NewQuestion,
};

/// The editor of the teacher's own questions in the game's chooser, apart from its widgets: which question is open,
/// what it held when opened, its pending classification, and the writing of what the teacher made. Writing goes
/// through WriteQuestion, as Tovrel's editor does. The course and the user must outlive it.
class QuestionEditing {
public:
    QuestionEditing(const OpenCourse& course, const SignedOnUser& user);

    [[nodiscard]] EditorMode Mode() const { return mode_; }
    /// The question opened; blank while a new one is written.
    [[nodiscard]] QuestionId Opened() const { return opened_.Content.Id; }
    [[nodiscard]] const QuestionDraft& OpenedDraft() const { return opened_; }

    /// Begins a new question: blank content, no classification.
    [[nodiscard]] EditorContent StartNew();
    /// Opens a stored question with all its classifications, its difficulty and its reference table. Nothing, and no
    /// change, when the bank has no such question.
    [[nodiscard]] std::optional<EditorContent> Open(QuestionId id);
    /// Back to selecting; nothing is written.
    void Close();

    /// The number that a new question would be given now.
    [[nodiscard]] QuestionId NextNewId() const;
    /// Its author and an administrator may overwrite or delete an opened question; nobody a new one.
    [[nodiscard]] bool MayOverwrite() const;
    /// The opened question is stored as media only.
    [[nodiscard]] bool StoredAsMediaOnly() const;

    /// What the classification window starts from and changes; the save writes it.
    [[nodiscard]] PendingClassification& Classification() { return classification_; }

    /// The question that the content makes, without writing anything. Media and pictures that are not stored in the
    /// course folder yet are pending.
    [[nodiscard]] QuestionDraft DraftOf(const EditorContent& content, SaveTarget target) const;

    struct Written {
        QuestionId Id{};
        /// For the teacher, when the question was stored but the option file of its stored medium was not.
        QString Warning{};
    };
    /// Writes the question, its media and their option files, and its classifications; the editor goes back to
    /// selecting. Throws a Failure naming what could not be written; nothing is then stored and the editor stays as it
    /// was.
    Written Write(const EditorContent& content, SaveTarget target);

private:
    void PutMedia(QuestionDraft& draft, const EditorMedia& media) const;
    [[nodiscard]] bool IsStoredMediaFile(const QString& path) const;
    [[nodiscard]] bool WriteMediaOptions(const Question& written, const EditorMedia& media) const;

    const OpenCourse& course_;
    const SignedOnUser& user_;
    EditorMode mode_ = EditorMode::Selecting;
    QuestionDraft opened_;
    /// The files that the opened question's medium and pictures were shown from; they keep their numbers.
    QString openedMedia_;
    std::array<QString, kPictureAnswerCount> openedPictures_{};
    PendingClassification classification_;
};

/// Whether a stored game session asked the question.
[[nodiscard]] bool IsUsedInSessions(const CourseDatabase& course, QuestionId id);

/// Deletes a question's row, its type row and every classification of it, and packs those tables, and its description
/// unless other questions share it. Its media files and session rows stay. False when the bank has no such question;
/// its other rows are deleted all the same. Throws a Failure when a table cannot be written.
bool DeleteUserQuestion(const CourseDatabase& course, QuestionId id);
