/*
 * Builds the page for the test fonts, the header and footer font and the display of symbols.
 * FontRow is the shared building block: it binds a family list, a size list and a bold box to one
 * or more PageFont members. The common row changes all test fonts with the help of
 * ShareQuestionFont, while the other rows edit one font each.
 */
#include "platform/widgets/window_stack.h"
#include "printing/schemes/option_rules.h"
#include "printing/schemes/ui/option_pages.h"
#include "printing/ui/font_calibration_window.h"

namespace {

using S = PrintSettings;
using FontMembers = std::vector<PageFont S::*>;

// FontRow writes to the first of these and then copies from QuestFont, so QuestFont has to come
// first. With another font in front, an edit would be overwritten by the old question font.
const FontMembers kAllTestFonts(kTestFonts.begin(), kTestFonts.end());
const QStringList kTestSizes{u"8"_qs, u"9"_qs, u"10"_qs, u"11"_qs, u"12"_qs, u"14"_qs};
const QStringList kHeaderSizes{u"10"_qs, u"12"_qs, u"14"_qs, u"16"_qs};

constexpr int kCaptionWidth = 170;
constexpr int kFamilyWidth = 240;
constexpr int kSizeWidth = 72;

// Bold is left out, so each font keeps its own weight when family and size are shared.
void ShareQuestionFont(S& settings) {
    for (const auto font : kTestFonts) {
        (settings.*font).Family = settings.QuestFont.Family;
        (settings.*font).Size = settings.QuestFont.Size;
    }
}

/// Shows the first of `fonts` and changes all of them. `name` is the "Quest" of "cboQuestFont".
Row FontRow(const OptionControls& controls, const QString& name, const QString& caption, const FontMembers& fonts,
            const QString& boldCaption = u"Bold"_qs, const QStringList& sizes = kTestSizes) {
    const auto first = fonts.front();
    // A row for a single font must not share. With a question font of 10, setting the answer font
    // to 12 would at once be turned back to 10.
    const auto share = [common = fonts.size() > 1](S& s) {
        if (common)
            ShareQuestionFont(s);
    };
    QComboBox* family = controls.EditableList(u"cbo%1Font"_qs.arg(name), PrintFontNames(),
                                              {[=](const S& s) { return (s.*first).Family; },
                                               [=](S& s, const QString& text) {
                                                   (s.*first).Family = text;
                                                   share(s);
                                               }});
    // The list is editable, so the text can be anything typed. It goes through CheckedFontSize
    // before it is stored and shared.
    QComboBox* size = controls.EditableList(u"cbo%1FontSize"_qs.arg(name), sizes,
                                            {[=](const S& s) { return QString::number((s.*first).Size); },
                                             [=](S& s, const QString& text) {
                                                 (s.*first).Size = CheckedFontSize(text);
                                                 share(s);
                                             }});
    QCheckBox* bold = controls.Check(u"chk%1FontBold"_qs.arg(name), boldCaption,
                                     {[=](const S& s) { return (s.*first).Bold; },
                                      [=](S& s, bool on) {
                                          // Sharing does not touch Bold, so the box sets it in
                                          // each font itself. The lambda holds its own copy of the
                                          // vector, since callers pass temporary lists that are
                                          // gone by the time of a click.
                                          for (const auto font : fonts)
                                              (s.*font).Bold = on;
                                      }});
    QLabel* label = MakeLabel(caption);
    label->setBuddy(family);
    // The same widths in each row keep captions, families and sizes lined up below one another.
    label->setMinimumWidth(kCaptionWidth);
    family->setFixedWidth(kFamilyWidth);
    size->setFixedWidth(kSizeWidth);
    size->setAccessibleName(caption + u" Size"_qs);
    return Row{Space{24}, label, family, Space{}, u"Size:"_qs, size, Space{}, bold, Stretch{}};
}

QWidget* TestFontsCard(const OptionControls& controls) {
    // Which way is in use follows from the fonts, so separate ones are chosen by making one of them differ.
    const RadioButtons ways = controls.Radios<bool>(
        {},
        {UsesCommonFont,
         [](S& s, bool common) {
             // Going back to a common font discards the differences: with a question font of 12,
             // an answer font of 10 becomes 12. Choosing separate fonts changes no setting here.
             if (common)
                 ShareQuestionFont(s);
         }},
        {{true, u"Use one common test font:"_qs}, {false, u"Use separate question and answer fonts:"_qs}});
    // The places follow the value list above, true before false, so ways[0] is the common font.
    ways[0]->setObjectName(u"optTestFont"_qs);
    ways[1]->setObjectName(u"optQuestAnswerFont"_qs);
    ways[1]->setToolTip(u"Change the font or size of one of the four below."_qs);
    return Card(u"Test Fonts"_qs,
                Column{
                    ways[0],
                    FontRow(controls, u"Test"_qs, u"Common Test Font:"_qs, kAllTestFonts, u"Bold text"_qs),
                    ways[1],
                    FontRow(controls, u"Quest"_qs, u"Question Text Font:"_qs, {&S::QuestFont}),
                    FontRow(controls, u"QuestNumber"_qs, u"Question Number Font:"_qs, {&S::QuestNumberFont}),
                    FontRow(controls, u"Answer"_qs, u"Answer Text Font:"_qs, {&S::AnswerFont}),
                    FontRow(controls, u"AnswerChoice"_qs, u"Answer Choice Font:"_qs, {&S::AnswerChoiceFont}),
                });
}

QWidget* SymbolsCard(const OptionControls& controls) {
    QCheckBox* fractions =
        controls.Check(u"chkDiagonalFractions"_qs, u"Display fractions diagonally"_qs, &S::DiagonalFractions);
    QPushButton* calibrate =
        MakeButton(u"cmdCalibrate"_qs, u"Calibrate Fonts..."_qs, {}, [fractions, &options = controls.Options] {
            // Window, home and printer are looked up at the click, so a printer chosen after this
            // page was built is the one that gets calibrated. The options are held by reference
            // and must outlive the button.
            FontCalibrationWindow window(fractions->window(), options.Context().Home(), options.Settings().PrinterName);
            (void)RunProgramDialog(window);
        });
    return Card(Row{fractions, Space{32}, calibrate,
                    Grow(MakeHint(u"Click this if symbols and special characters are not aligned properly."_qs))});
}

}  // namespace

QWidget* MakeFontsPage(const OptionControls& controls) {
    return Column{
        TestFontsCard(controls),
        Card(u"Header / Footer Font"_qs, FontRow(controls, u"Header"_qs, u"Header / Footer Font:"_qs, {&S::HeaderFont},
                                                 u"Bold text"_qs, kHeaderSizes)),
        SymbolsCard(controls),
        Stretch{},
    }
        .ToWidget(kControlSpacing);
}
