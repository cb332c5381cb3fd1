#pragma once

#include <QStringView>

#include <vector>

/// What a tag means to the printer. Tags that do the same share a value.
enum class PrintCode {
    Text,
    LineEnd,
    BoldOn,
    BoldOff,
    ItalicOn,
    ItalicOff,
    UnderlineOn,
    UnderlineOff,
    SuperscriptOn,
    SuperscriptOff,
    SubscriptOn,
    SubscriptOff,
    FractionOn,
    FractionOff,
    Font0,
    Font1,
    Font2,
    Font3,
    Font4,
    FontOff,
    InlinePicture,
    LeftPicture,
    CenterPicture,
    RightPicture,
    SpeakOn,
    SpeakOff,
    KeepOn,
    KeepOff,
    CenterOn,
    CenterOff,
    Indent,
    WideIndent,
    NumberedPassage,
    IndentOff,
    Box,
    DoubleBox,
    BoxOff,
    NumberedBlank,
    Square,
    HalfLine,
    NewPage,
    Subtitle,
    DocumentLetter,
};

struct PrintToken {
    PrintCode Code = PrintCode::Text;
    QStringView Text = {};  ///< Of a text, or the name of a picture. It points into the markup.
};

/// Splits markup into texts and codes, so that no character of a text can be taken for a code. Tags match in their
/// exact case; anything else is text. Tabs, and tags that mean nothing in print, are left out.
///
/// Two things are tidied: a centred run is bold, italic or underlined as a whole if any of it is, and a box, indent or
/// centred run that is closed at the start of a line is closed at the end of the line before.
[[nodiscard]] std::vector<PrintToken> TokenizeForPrint(QStringView markup);
