#pragma once

#include <QStringList>

#include "exams/question_draft.h"

/// Brings a draft's pending pictures into the course folder around the commit of the question's rows: new files are
/// written first, replacements are put in place just before the rows are committed and taken back if that fails, and
/// what is no longer wanted goes once the rows stand. Destroyed before Finish, it leaves the folder as it was.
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
    /// Puts the replacements in place, each old file kept aside. Throws a Failure, having put back what it moved.
    void PutInPlace();
    /// Once the rows stand: deletes the old files kept aside and what no row shows any longer. Never throws: a file
    /// that cannot be deleted is only left over.
    void Finish();

private:
    void TakeBack();

    PictureId UnusedNumber() const;
    QStringList FilesOf(PictureId id) const;

    const CourseDatabase& course_;
    QStringList written_;
    QStringList replaced_;  ///< Each has its new bytes waiting beside it.
    QStringList placed_;    ///< Replacements in place, with their old bytes kept aside if they had any.
    QStringList aside_;
    QStringList outdated_;
    std::vector<PictureId> discarded_;
};

/// Whether a stored description, answer or reference table shows the picture, or any text does. Reads those tables
/// through. The answer pictures of `butQuestion` and the picture of `butDescription` do not count.
[[nodiscard]] bool IsPictureInUse(const CourseDatabase& course, PictureId picture, QuestionId butQuestion = {},
                                  DescriptionId butDescription = {});
