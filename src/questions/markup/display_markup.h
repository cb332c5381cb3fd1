#pragma once

#include "platform/richtext/rich_text.h"
#include "questions/markup/font_slots.h"

// Markup as it is shown read-only. Tags are found in any letter case; those that only concern printing vanish.

enum class DisplayLabelStyle { Number = 1, Letter = 2, Bracket = 3, None = 4 };

/// "1) ", "A) ", ") " or nothing.
QString AnswerLabel(int number, DisplayLabelStyle style);

/// Gives the picture of a number; see CoursePictures::Load.
using PictureLoader = std::function<QImage(int number)>;

/// Gives the picture that a generated question names in an image tag; a null image when there is none.
using NamedPictureLoader = std::function<QImage(const QString& name)>;

struct DisplayOptions {
    FontSlots Fonts{};
    int Size = 12;  ///< Points.
    /// Use None for a question without choices.
    DisplayLabelStyle Labels = DisplayLabelStyle::Number;
    bool KeepTags = false;     ///< Leaves <keep> and </keep> visible.
    PictureLoader Pictures{};  ///< Without one, every picture is the not-found picture.
    /// The pictures of generated questions. Without them, image tags are shown as the text they are.
    NamedPictureLoader GeneratorImages{};
};

/// Pictures are shown at half their size. The text of answer n carries TextStyle::Mark n and hangs from its label.
RichText DisplayTextFromMarkup(QStringView markup, const DisplayOptions& options = {});

/// Each image tag of a generated question, from "<img" to the next "/>", replaced by the picture that it names and a
/// blank, or by the blank alone when there is no such picture. A "<img" with no "/>" after it ends the work.
RichText WithGeneratorImages(const RichText& text, const NamedPictureLoader& images);
/// The name in an image tag: the text between the first two double quotes after the first "name", in any letter case;
/// empty when the quotes do not both come before the tag's last character.
QString ImageNameFromTag(QStringView tag);

/// The text with a blank and the picture, times `scale`, in place of each picture tag that holds a number above 0.
RichText WithTaggedPictures(const RichText& text, const PictureLoader& pictures, double scale);
