#pragma once

#include <QPixmap>

#include "printing/print_settings.h"

// Small sketches of what an option will print.

[[nodiscard]] QPixmap ExamColumnsPicture(ExamColumns columns);
[[nodiscard]] QPixmap AnswerSheetPicture(int columns);
[[nodiscard]] QPixmap AnswerKeyPicture(int columns);
[[nodiscard]] QPixmap AnswerSpacePicture(bool ruled);
/// The number 1 in one of the three drawn formats.
[[nodiscard]] QPixmap DrawnNumberPicture(QuestNumFormat format);
