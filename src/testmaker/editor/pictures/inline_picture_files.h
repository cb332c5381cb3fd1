#pragma once

#include "exams/question_draft.h"

/// The pictures that were made for the text of the question being edited. A text names its pictures by number, so
/// their files are written at once; they are deleted again unless the question is saved.
class InlinePictureFiles {
public:
    explicit InlinePictureFiles(const CourseDatabase& course) : course_(course) {}
    InlinePictureFiles(const InlinePictureFiles&) = delete;
    InlinePictureFiles& operator=(const InlinePictureFiles&) = delete;
    ~InlinePictureFiles() { Discard(); }

    /// Stores the picture under a new number. Throws a Failure, and then nothing is left of it.
    [[nodiscard]] PictureId Add(const PendingPicture& picture);
    /// The question has been saved.
    void Keep() { files_.clear(); }
    /// The question has been given up.
    void Discard();

private:
    const CourseDatabase& course_;
    QStringList files_;
};
