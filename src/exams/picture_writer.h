#pragma once

#include <QStringList>

#include "exams/question_draft.h"

/// Brings a draft's pending pictures into the course folder in two steps, so that the question's rows can be written
/// in between. Destroyed before Commit, it leaves the folder as it was.
class DraftPictureWriter {
public:
    explicit DraftPictureWriter(const CourseDatabase& course) : course_(course) {}
    DraftPictureWriter(const DraftPictureWriter&) = delete;
    DraftPictureWriter& operator=(const DraftPictureWriter&) = delete;
    ~DraftPictureWriter();

    /// Writes all new bytes without touching an old file, and enters the new numbers in the draft, which then has
    /// nothing pending. Throws a Failure.
    void Prepare(QuestionDraft& draft);
    /// The same for one picture.
    void Prepare(std::optional<PendingPicture>& pending, PictureId& id);
    /// Puts the replacements in place and deletes what is no longer wanted.
    void Commit();

private:
    PictureId UnusedNumber() const;
    QStringList FilesOf(PictureId id) const;

    const CourseDatabase& course_;
    QStringList written_;
    QStringList replaced_;  ///< Each has its new bytes waiting beside it.
    QStringList outdated_;
    std::vector<PictureId> discarded_;
};

/// Whether a stored description, answer or reference table shows the picture, or any text does. Reads those tables
/// through. The answer pictures of `butQuestion` and the picture of `butDescription` do not count.
[[nodiscard]] bool IsPictureInUse(const CourseDatabase& course, PictureId picture, QuestionId butQuestion = {},
                                  DescriptionId butDescription = {});
