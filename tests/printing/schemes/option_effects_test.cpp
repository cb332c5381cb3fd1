/*
 * Checks options by the words that appear on or vanish from the printed pages, using a small
 * course with one question in two languages. Tests that depend on the course's ini files write
 * them before opening the window. The options of the summary are reached through their own modal
 * dialog, for which ToggleSummaryOption scripts the answers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/system/ini_file.h"
#include "platform/system/paths.h"
#include "printing/schemes/suite_fixture.h"
#include "support/modal_script.h"
#include "support/program_output.h"
#include "support/test_print.h"
#include "support/windows.h"

// Options that need a course, a dialog or a printer of their own to show what they do.

namespace {

using testing::HasSubstr;
using testing::Not;

// The correct answer comes first in question 1 and second in question 10001, so the key reads A in
// English and B in Spanish and shows which language it was made from.
const QString kBilingualCourse =
    uR"(
skills: Recall, Apply
tree: 401 Heartland
# 2 Sixth
## 3 6.1a*Matter
tree: 1 Science
# 2 Matter
question: 1 Which is wet?
* water
- sand
rating: level 2, skill 1, p-value 71
standards: 401/3
question: 10001 Cual es mojado?
- arena
* agua
)"_qs;

class OptionEffects : public testing::Test, protected SuiteFixture {
protected:
    OptionEffects() : SuiteFixture(kBilingualCourse) {
        Installed.Home().SetOfficeEdition(true);
        // Only the English question is chosen; the Spanish one can reach the page only through the
        // language switch.
        std::ignore = Exam.Add(QuestionId(1), Context.Bank());
    }

    QString CourseFile(const QString& name) const { return ResolvePath(Context.Course.Folder(), name); }

    std::string PreviewedText() { return FlatText(Preview()).toStdString(); }

    // Flips the box rather than setting it, so a second call with the same name undoes the first.
    void ToggleSummaryOption(const QString& name) {
        ExpectModal(u"frmSummaryOptions"_qs, [name](QWidget& dialog) {
            Click(dialog, name);
            Click(dialog, u"btnOK"_qs);
        });
        Press(u"cmdSumOpt"_qs);
    }
};

TEST_F(OptionEffects, TheSecondLanguageBringsItsOwnKeyAndStaysInTheScheme) {
    WriteIniString(CourseFile(u"course.ini"_qs), u"Strings"_qs, u"LangSwitch1"_qs, u"English"_qs);
    WriteIniString(CourseFile(u"course.ini"_qs), u"Strings"_qs, u"LangSwitch2"_qs, u"Spanish"_qs);
    Open();
    EXPECT_EQ(TextOf(u"optLangSwitch2"_qs), u"Switch language to Spanish"_qs);
    Press(u"optAnswerChoices0"_qs);
    EXPECT_THAT(PreviewedText(), AllOf(HasSubstr("wet?"), HasSubstr("Answer Key 1. A")));

    Press(u"optLangSwitch2"_qs);
    ExpectSaveAs(u"Spanish"_qs, true);
    Press(u"cmdPrintOptSave"_qs);
    // After the restart nothing presses the language switch again: the Spanish pages must come
    // from the scheme saved as the default.
    Restart();
    Open();
    EXPECT_THAT(PreviewedText(), AllOf(HasSubstr("mojado?"), HasSubstr("Answer Key 1. B")));
}

TEST_F(OptionEffects, SummaryBoxesAddTheirColumns) {
    WriteIniString(CourseFile(u"classification.ini"_qs), u"Taxonomy"_qs, u"TitleB"_qs, u"Depth"_qs);
    Open();
    Press(u"chkQuestionGenealogy2"_qs);
    // The boxes stay ticked from one pass to the next, so each text must be absent until its own
    // box is clicked, even with the earlier columns showing.
    for (const auto& [box, text] :
         {std::pair{u"ckPrintGrades"_qs, "Sixth"}, {u"ckPValue"_qs, "71/"}, {u"ckBothTS"_qs, "Depth"}}) {
        EXPECT_THAT(PreviewedText(), Not(HasSubstr(text)));
        ToggleSummaryOption(box);
        EXPECT_THAT(PreviewedText(), HasSubstr(text));
    }
}

TEST_F(OptionEffects, BothStandardsPrintsTheGenealogyInBothTrees) {
    Open();
    Press(u"chkQuestionGenealogy1"_qs);
    ToggleSummaryOption(u"ckBothStandards"_qs);
    EXPECT_THAT(PreviewedText(), AllOf(HasSubstr("- Zorvane"), HasSubstr("- Heartland")));
    ToggleSummaryOption(u"ckBothStandards"_qs);
    EXPECT_THAT(PreviewedText(), AllOf(Not(HasSubstr("- Zorvane")), HasSubstr("- Heartland")));
}

TEST_F(OptionEffects, CopiesRepeatTheTestButNotItsKey) {
    const QString path = Installed.ScratchPath(u"exam.pdf"_qs);
    Open();
    Enter(u"cboPrinterName"_qs, u"PDF File"_qs);
    Enter(u"cboCopies"_qs, u"3"_qs);
    ExpectFileDialog(path);
    Press(u"cmdPrint"_qs);

    // The dash makes pdftotext write to standard output. The counts are taken from the finished
    // file, where three copies must give the question three times and the key once.
    const QString text = OutputOf(u"pdftotext"_qs, {path, u"-"_qs});
    EXPECT_EQ(text.count(u"wet?"_qs), 3);
    EXPECT_EQ(text.count(u"Answer Key"_qs), 1);
}

}  // namespace
