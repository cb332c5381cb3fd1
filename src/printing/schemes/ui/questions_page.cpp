/*
 * Lays out the options for printing questions, choices and room to write, on four cards. Each
 * control is tied to its setting through OptionControls, so the cards pass no values to each
 * other. Where a setting is an enumeration that counts from 0, the order of the captions is the
 * order of its values; for spacings and line heights the cards list the values themselves and
 * translate them to places. MakeQuestionsPage builds each card once and hands the same widgets to
 * both arrangements.
 */
#include "platform/widgets/flowing_columns.h"
#include "printing/schemes/scheme_text.h"
#include "printing/schemes/ui/option_pages.h"
#include "printing/schemes/ui/option_pictures.h"

namespace {

using S = PrintSettings;

QWidget* NumbersCard(const OptionControls& controls) {
    // The captions stand in the order of the values of QuestNumFormat. The last three are empty
    // because those buttons get a picture below.
    const RadioButtons formats = controls.Radios(u"optQuestNumFormat"_qs, &S::NumberFormat,
                                                 {u"1"_qs, u"1."_qs, u"1)"_qs, u"(1)"_qs, {}, {}, {}});
    const auto sketch = [&](QuestNumFormat format, const QString& description) {
        // The value of the format serves as the place of its button, so a format added to the
        // enumeration needs a caption above, or this would reach past the end. With no caption,
        // the description is all that a screen reader can tell of the button.
        QRadioButton* button = formats[static_cast<int>(format)];
        button->setIcon(DrawnNumberPicture(format));
        button->setAccessibleName(description);
        button->setToolTip(description);
    };
    sketch(QuestNumFormat::FilledCircle, u"In a black circle"_qs);
    sketch(QuestNumFormat::OutlinedCircle, u"In a circle"_qs);
    sketch(QuestNumFormat::GreyBox, u"In a gray box"_qs);
    return Card(
        u"Question Numbers"_qs,
        Column{SideBySide(formats),
               controls.Check(u"chkShowAnswerBlanks"_qs, u"Answer blanks left of question ( __ 1. )"_qs,
                              &S::ShowAnswerBlanks),
               controls.Check(u"chkShowQuestionID"_qs, u"Question ID #'s (for example, 3845)"_qs, &S::ShowQuestionId)});
}

// `answerLimit` comes from the caller and is placed below the card's own controls.
QWidget* ChoicesCard(const OptionControls& controls, const LayoutItem& answerLimit) {
    const RadioButtons labels =
        controls.Radios(u"optAnswerChoices"_qs, &S::LabelStyle,
                        {u"1.  A B C D E      2.  A B C D E"_qs, u"1.  A B C D E      2.  F G H J K"_qs,
                         u"1.  A B C D E      2.  F G H I J"_qs, u"1.  1 2 3 4 5        2.  1 2 3 4 5"_qs});
    const RadioButtons formats =
        controls.Radios(u"optAnswerChoicesFormat"_qs, &S::ChoiceFormat, {u"A"_qs, u"A."_qs, u"A)"_qs, u"(A)"_qs});
    const RadioButtons layouts = controls.Radios(u"optAnswerChoicesLayout"_qs, &S::ChoicesLayout,
                                                 {u"A    B\nC    D\nE"_qs, u"A    D\nB    E\nC"_qs, u"A\nB\nC ..."_qs});
    // The captions show the layout with bare letters, which say nothing when read aloud, so each
    // button gets its meaning in words. The places must match the captions above.
    layouts[0]->setAccessibleName(u"Across, then down"_qs);
    layouts[1]->setAccessibleName(u"Down, then across"_qs);
    layouts[2]->setAccessibleName(u"One to a line"_qs);
    // The layout buttons are put into a row by hand and not with SideBySide, because their
    // captions of several lines need a wider spacing. The stretch at the end keeps everything at
    // the top when the card grows.
    return Card(u"Answer Choices"_qs,
                Column{Form{{u"Labels:"_qs, Stacked(labels)},
                            {u"Format:"_qs, SideBySide(formats)},
                            {u"Layout:"_qs, Row{layouts[0], layouts[1], layouts[2], Stretch{}}.Spacing(28)}},
                       controls.Check(u"chkImageAnswersAboveChoices"_qs, u"Answer images above choices"_qs,
                                      &S::ImageAnswersAboveChoices),
                       answerLimit, Stretch{}});
}

QComboBox* LineSpacingBox(const OptionControls& controls) {
    // Static because the two functions below run long after this call has returned; they use the
    // list without capturing it.
    static const QList<int> percents{50, 100, 120, 150, 200};
    QStringList captions;
    // 120 percent is shown as 1.2.
    for (const int percent : percents)
        captions << QString::number(percent / 100.0, 'f', 1);
    // A setting of 120 chooses place 2, and picking place 4 stores 200. A percentage outside the
    // list gives -1: no item is chosen, and the setting stays until the teacher picks one.
    return controls.List(u"cboLineSpacing"_qs, captions,
                         {[](const S& s) { return static_cast<int>(percents.indexOf(s.LineSpacing)); },
                          [](S& s, int place) { s.LineSpacing = percents[place]; }});
}

QWidget* SpacingCard(const OptionControls& controls) {
    // The type has to be named, since it cannot be deduced through the conversion of a member to a
    // PrintOption. Values are found by exact comparison, which works because halves and whole
    // numbers have exact binary forms.
    const RadioButtons questions = controls.Radios<double>(u"optQuestSpacing"_qs, &S::QuestionSpacing,
                                                           {{0, u"No spacing"_qs},
                                                            {0.5, u"Half-line spacing"_qs},
                                                            {1, u"1-line spacing"_qs},
                                                            {2, u"2-line spacing"_qs},
                                                            {3, u"3-line spacing"_qs}});
    // The steps differ from those between questions: place 3 stands for 1.5 lines here and for 2
    // there, so the two lists cannot be shared.
    const RadioButtons answers = controls.Radios<double>(u"optAnswerSpacing"_qs, &S::AnswerSpacing,
                                                         {{0, u"No spacing"_qs},
                                                          {0.5, u"Half-line spacing"_qs},
                                                          {1, u"1-line spacing"_qs},
                                                          {1.5, u"1.5-line spacing"_qs},
                                                          {2, u"2-line spacing"_qs}});
    return Card(u"Spacing"_qs, Row{Grow(Column{u"Between questions:"_qs, Stacked(questions)}),
                                   Grow(Column{u"Between choices:"_qs, Stacked(answers)}),
                                   Form{{u"Lines:"_qs, LineSpacingBox(controls)}}});
}

/// `kind` is the "CR" or "MC" in the names of the controls.
Row SpaceRow(const OptionControls& controls, const QString& kind, AnswerSpace S::*space, const QString& purpose) {
    // `space` says which answer space is meant and the second member which part of it, so one
    // function serves both rows. 0 lines is allowed.
    QSpinBox* lines = controls.Number(u"txtSpacing"_qs + kind, 0, kMaxAnswerLines, {space, &AnswerSpace::Lines});
    lines->setAccessibleName(u"Lines "_qs + purpose);
    // Ruled comes first, so for "CR" the button optDisplayCRLines0 means lines and
    // optDisplayCRLines1 means blanks.
    const RadioButtons ruled =
        controls.Radios<bool>(u"optDisplay%1Lines"_qs.arg(kind), {space, &AnswerSpace::Ruled},
                              {{true, u"line(s) "_qs + purpose}, {false, u"blank(s) "_qs + purpose}});
    QLabel* sketch = MakeLabel({}, u"imgDisplay%1Lines"_qs.arg(kind));
    // The label starts empty and gets its picture at once, as Follow calls the function right
    // away. Everything is captured by value because the function outlives this call.
    controls.Follow(sketch, [=](const S& s) { sketch->setPixmap(AnswerSpacePicture((s.*space).Ruled)); });
    return Row{Space{12}, u"Leave"_qs, lines, Stacked(ruled), Stretch{}, sketch};
}

// The two check boxes at the bottom are separate settings that hold for both rows: the spaces can
// go on the test, on the answer sheet, on both or on neither.
QWidget* AnswerSpacesCard(const OptionControls& controls) {
    return Card(
        u"Room to Write"_qs,
        Column{
            u"Free Response Answer Spaces:"_qs,
            SpaceRow(controls, u"CR"_qs, &S::FreeResponseSpace, u"for answering"_qs),
            u"Multiple Choice Work Areas:"_qs,
            SpaceRow(controls, u"MC"_qs, &S::WorkSpace, u"for work"_qs),
            Row{u"Put Work/Answer Spaces on:"_qs, controls.Check(u"chkLinesOn0"_qs, u"Test"_qs, &S::AnswerLinesOnTest),
                controls.Check(u"chkLinesOn1"_qs, u"Answer Sheet"_qs, &S::AnswerLinesOnSheet), Stretch{}},
            Stretch{},
        });
}

}  // namespace

// The cards are made before the arrangements because both refer to the same four widgets. Making
// them anew for each would give every setting two controls with the same name.
QWidget* MakeQuestionsPage(const OptionControls& controls, const LayoutItem& answerLimit) {
    QWidget* numbers = NumbersCard(controls);
    QWidget* choices = ChoicesCard(controls, answerLimit);
    QWidget* spacing = SpacingCard(controls);
    QWidget* spaces = AnswerSpacesCard(controls);
    // Side by side where there is room; on a small screen one under the other.
    return new FlowingColumns({{{numbers}, {choices, 1}}, {{spacing}, {spaces, 1}}},
                              {{{numbers}, {choices}, {spacing}, {spaces, 1}}}, kControlSpacing);
}
