#pragma once

#include "exams/question_draft.h"

class InlinePictureFiles;
class QWidget;

// The Editing Suite's picture windows. The first two change only the draft, and return whether they did. Import Image
// starts in `imageFolder` and leaves there the folder that it showed last.

bool EditDescriptionPicture(QWidget* parent, const OpenCourse& course, const SignedOnUser& user, QuestionDraft& draft,
                            QString& imageFolder);
bool EditAnswerPictures(QWidget* parent, const OpenCourse& course, const SignedOnUser& user, QuestionDraft& draft,
                        QString& imageFolder);

/// The number of a picture to put into a text: a stored one, or a new one that has been added to `files`. Blank when
/// cancelled.
[[nodiscard]] PictureId ChooseInlinePicture(QWidget* parent, const OpenCourse& course, InlinePictureFiles& files,
                                            QString& imageFolder);
