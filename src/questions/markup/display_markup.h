#pragma once

#include "platform/richtext/rich_text.h"
#include "questions/markup/font_slots.h"

// Markup as it is shown read-only. Tags are found in any letter case; those that only concern printing vanish.

enum class DisplayLabelStyle { Number = 1, Letter = 2, Bracket = 3, None = 4 };

/// "1) ", "A) ", ") " or nothing.
QString AnswerLabel(int number, DisplayLabelStyle style);

/// Gives the picture of a number; see CoursePictures::Load.
using PictureLoader = std::function<QImage(int number)>;

struct DisplayOptions {
    FontSlots Fonts{};
    int Size = 12;  ///< Points.
    /// Use None for a question without choices.
    DisplayLabelStyle Labels = DisplayLabelStyle::Number;
    bool KeepTags = false;     ///< Leaves <keep> and </keep> visible.
    PictureLoader Pictures{};  ///< Without one, every picture is the not-found picture.
};

/// Pictures are shown at half their size. The text of answer n carries TextStyle::Mark n and hangs from its label.
RichText DisplayTextFromMarkup(QStringView markup, const DisplayOptions& options = {});

/// The text with a blank and the picture, times `scale`, in place of each picture tag that holds a number above 0.
RichText WithTaggedPictures(const RichText& text, const PictureLoader& pictures, double scale);
