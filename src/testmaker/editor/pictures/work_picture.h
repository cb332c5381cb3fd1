#pragma once

#include "exams/question_draft.h"

/// A picture while a picture window works on it, with all that is stored beside its pixels.
struct WorkPicture {
    QImage Image{};
    /// The file of a vector picture, which is stored as it is and cannot be cropped. Empty for any other.
    QByteArray Metafile{};
    /// The equation file that it was made from, unread; empty without one.
    QByteArray EquationFile{};

    [[nodiscard]] bool IsEmpty() const { return Image.isNull(); }
    [[nodiscard]] bool IsVector() const { return !Metafile.isEmpty(); }
    [[nodiscard]] bool HasEquation() const { return !EquationFile.isEmpty(); }

    /// The part within `pixels`, short of the last row and column, with the same equation. May be empty.
    [[nodiscard]] WorkPicture Cropped(QRect pixels) const;
    /// As a metafile, or else a GIF. The files of a secured picture have an "L" after the number. Throws a Failure.
    [[nodiscard]] PendingPicture ToPending(bool secured = false) const;
};

/// Reads a picture file and the equation file beside it. Empty when it is no picture that can be read.
[[nodiscard]] WorkPicture LoadWorkPicture(const QString& path);

/// The picture that a draft has in one place: the pending one, or else the stored one. Empty when there is none, and
/// the not-found picture when its file is missing.
[[nodiscard]] WorkPicture DraftPicture(const std::optional<PendingPicture>& pending, PictureId id,
                                       const CoursePictures& stored);

/// Whether that picture is clip art from the course's archive, which may be removed but not edited.
[[nodiscard]] bool IsProtectedPicture(const std::optional<PendingPicture>& pending, PictureId id,
                                      const CoursePictures& stored);

/// Whether the user may replace the files of a picture that the draft shows. A provided picture stays out of an
/// ordinary user's reach even where it is used in a question of their own.
[[nodiscard]] bool MayOverwritePicture(PictureId id, const QuestionDraft& draft, const OpenCourse& course,
                                       const SignedOnUser& user);
