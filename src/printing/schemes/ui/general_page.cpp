/*
 * Builds the general options page from cards for printer, exam, answer pages, lists, standards,
 * versions and order. The cards keep no state of their own: their controls read and write
 * PrintSettings through OptionControls, and sketches and enabled states follow those settings.
 * Facts about the course and exam, such as the edition, the languages or stored versions, decide
 * while a card is built what it offers. The printer box, paper box and answer columns are built by
 * functions outside the anonymous namespace, so that other windows can use them under their own
 * control names.
 */
#include "common/installation.h"
#include "platform/pages/ui/printers.h"
#include "platform/widgets/flowing_columns.h"
#include "platform/widgets/window_stack.h"
#include "printing/schemes/scheme_text.h"
#include "printing/schemes/ui/option_pages.h"
#include "printing/schemes/ui/option_pictures.h"

namespace {

using S = PrintSettings;

/// A sketch that keeps its room while its option is off.
QLabel* MakeSketch(const OptionControls& controls, const QString& name, bool S::*shown,
                   std::function<QPixmap(const S&)> draw) {
    QLabel* label = MakeLabel({}, name);
    // The size is taken once, from a picture drawn whether or not the option is on, so the layout
    // does not jump when the pixmap is emptied. It is in device independent units: a pixmap 200
    // pixels wide at a ratio of 2 takes 100.
    label->setFixedSize(draw(controls.Options.Settings()).deviceIndependentSize().toSize());
    controls.Follow(label, [=](const S& s) { label->setPixmap(s.*shown ? draw(s) : QPixmap()); });
    return label;
}

QWidget* LanguageButtons(const OptionControls& controls) {
    // Without a name for the language, the caption ends in dots.
    const auto caption = [&](int language) {
        const QString name = controls.Options.LanguageName(language);
        return u"Switch language to "_qs + (name.isEmpty() ? u"..."_qs : name);
    };
    // The places matter below: 0 leaves the language, 1 switches to the first and 2 to the second.
    const RadioButtons buttons =
        controls.Radios(u"optLangSwitch"_qs, &S::Language, {u"Leave language as is"_qs, caption(1), caption(2)});
    QWidget* group = Stacked(buttons);
    // Only a scheme can ask for the first language.
    controls.Follow(group,
                    [first = buttons[1]](const S& s) { first->setVisible(s.Language == LanguageSwitch::First); });
    if (controls.Options.LanguageName(1).isEmpty())
        DisableBecause(buttons[2], u"This course's questions are in one language only."_qs);
    return group;
}

QWidget* ExamCard(const OptionControls& controls) {
    QCheckBox* exam = controls.Check(u"chkExam"_qs, u"Exam"_qs, &S::PrintExam);
    const RadioButtons columns = controls.Radios(
        u"optExam"_qs, &S::Columns,
        {u"Leave columns as is"_qs, u"Force all questions to full width"_qs, u"Right column blank (worksheet)"_qs});
    // Qt keeps a child that was disabled explicitly disabled when its parent is enabled again, so
    // this holds even as the details panel goes on and off with the exam box.
    columns[1]->setEnabled(controls.Options.MayForceFullWidth());
    QLabel* sketch =
        MakeSketch(controls, u"imgExam"_qs, &S::PrintExam, [](const S& s) { return ExamColumnsPicture(s.Columns); });
    const Column details{
        Row{Stacked(columns), Stretch{}, sketch},
        controls.Check(u"chkBoldCorrectAnswers"_qs, u"Bold correct answers (teacher copy)"_qs, &S::BoldCorrectAnswers),
        LanguageButtons(controls),
    };
    // The columns, bold answers and language go into one panel, so that a single rule can disable
    // them together while no exam is printed. The exam box has to stay outside, or it could not be
    // ticked again.
    QWidget* detailsPanel = details.ToWidget();
    controls.EnableWhen(detailsPanel, &S::PrintExam);
    const bool office = controls.Options.OfficeEdition();
    return Card(u"Test"_qs,
                Column{exam, Row{Space{20}, detailsPanel},
                       OnlyIf(office, controls.Check(u"chkQuesOnly"_qs, u"Print Questions Only"_qs, &S::QuestionsOnly)),
                       Stretch{}});
}

QWidget* AnswerPagesCard(const OptionControls& controls) {
    QCheckBox* sheet =
        controls.Check(u"chkTeacherStudentAnswer0"_qs, u"Student Answer S&heet"_qs, &S::StudentAnswerSheet);
    QCheckBox* key = controls.Check(u"chkTeacherStudentAnswer1"_qs, u"Teacher Answer &Key"_qs, &S::TeacherAnswerKey);
    // The key can be chosen with 1 version but not with 2 or more. The number of versions is
    // edited on another card, so the rule is tied to the setting, not to a widget.
    controls.EnableWhen(key, [](const S& s) { return s.Versions <= 1; });
    QCheckBox* tables = controls.Check(u"chkReferenceTables"_qs, u"Reference Tables"_qs, &S::ReferenceTables);
    // Settled once, while the card is built, unlike the rule for the key, which follows the
    // settings.
    tables->setEnabled(controls.Options.HasReferenceTables());
    return Card(u"Answers and Tables"_qs,
                Column{Row{Column{sheet, key}, Stretch{},
                           MakeSketch(controls, u"imgStudentAnswerSheet"_qs, &S::StudentAnswerSheet,
                                      [](const S& s) { return AnswerSheetPicture(s.AnswerPageColumns); }),
                           MakeSketch(controls, u"imgTeacherAnswerKey"_qs, &S::TeacherAnswerKey,
                                      [](const S& s) { return AnswerKeyPicture(s.AnswerPageColumns); })},
                       MakeAnswerColumns(controls, u"optTeacherStudentAnswer"_qs), tables, Stretch{}});
}

void ShowSummaryOptions(QWidget* parent, const OptionControls& controls) {
    // Short for the two boxes of the category options.
    const PrintOption<bool> bothTrees{[](const S& s) { return s.PrintZorvaneClassification && s.PrintStateStandards; },
                                      [](S& s, bool on) {
                                          // Ticking turns both trees on. Unticking turns off just
                                          // the Zorvane one: with both on, the state standards
                                          // stay on, and the box still reads as unticked because
                                          // it needs both.
                                          s.PrintZorvaneClassification = on;
                                          s.PrintStateStandards |= on;
                                      }};
    // The dialog lives on the stack, so it has to run modally before this function returns. The OK
    // button's lambda refers to it by reference for the same reason.
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmSummaryOptions"_qs, u"Summary Options"_qs);
    Column{
        controls.Check(u"ckPrintGrades"_qs, u"Display Grade Level"_qs, &S::SummaryShowGradeLevel),
        controls.Check(u"ckPValue"_qs, u"Display P Value"_qs, &S::SummaryShowPValue),
        controls.Check(u"ckBothTS"_qs, u"Display Both Attributes"_qs, &S::SummaryBothAttributes),
        OnlyIf(!controls.Options.Settings().QuestionSummary,
               controls.Check(u"ckBothStandards"_qs, u"Display Zorvane and State Standards"_qs, bothTrees)),
        ButtonRow({MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, {}, [&] { dialog.accept(); })}),
    }
        .AttachTo(&dialog);
    (void)RunProgramDialog(dialog);
}

QWidget* ListsCard(const OptionControls& controls) {
    QCheckBox* summary = controls.Check(u"chkQuestionGenealogy2"_qs, u"Question Summary"_qs, &S::QuestionSummary);
    // The lambda looks up the window at the click, because the summary box has not yet been placed
    // in its final window here. It captures a copy of the controls, not a reference to the
    // parameter.
    const Row office{controls.Check(u"chkExportSummary"_qs, u"Export to CSV"_qs, &S::ExportSummary), Stretch{},
                     MakeButton(u"cmdSumOpt"_qs, u"Summary Options"_qs, {},
                                [=] { ShowSummaryOptions(summary->window(), controls); })};
    const Column ids{u"Question ID List:"_qs,
                     controls.Check(u"chkQuestionIDList0"_qs, u"Numerical order"_qs, &S::QuestIdListByNumber),
                     controls.Check(u"chkQuestionIDList1"_qs, u"Test order"_qs, &S::QuestIdListByExam), Stretch{}};
    const Column genealogy{u"Question Genealogy:"_qs,
                           controls.Check(u"chkQuestionGenealogy0"_qs, u"By question"_qs, &S::GenealogyByQuestion),
                           controls.Check(u"chkQuestionGenealogy1"_qs, u"By category"_qs, &S::GenealogyByCategory),
                           summary};
    return Card(u"Lists"_qs,
                Column{Row{ids, genealogy}, OnlyIf(controls.Options.OfficeEdition(), office.ToWidget()), Stretch{}});
}

QWidget* StandardsCard(const OptionControls& controls) {
    const PrintOptions& options = controls.Options;
    // The names keep the order of Trees(), since the list below reports a choice as a place and
    // uses it as an index into Trees(). Sorting or filtering the names alone would select the
    // wrong tree.
    QStringList names;
    for (const TreeName& tree : options.Trees())
        names << tree.Name;
    QCheckBox* state = controls.Check(u"ckStatePrint"_qs, {}, &S::PrintStateStandards);
    state->setAccessibleName(u"State standards"_qs);
    QComboBox* states = controls.List(u"cmbStates"_qs, names,
                                      {[&options](const S&) { return options.ShownTree(); },
                                       [&options](S& s, int place) {
                                           // The tree is stored by its own identifier, not by its
                                           // place in the list.
                                           s.SelectedStateTree = options.Trees().at(place).Tree;
                                           // Picking a tree also turns on its printing, so the
                                           // user need not tick the box beside the list as well.
                                           s.PrintStateStandards = true;
                                       }});
    states->setAccessibleName(u"Standards tree"_qs);
    states->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // In other editions the list still shows the tree in use, but it cannot be changed.
    states->setEnabled(options.OfficeEdition());
    return Card(
        u"Category and Goal Printing Options"_qs,
        Column{
            controls.Check(u"ckZorvanePrint"_qs, u"Zorvane Classification"_qs, &S::PrintZorvaneClassification),
            Row{state, Grow(states)}.Spacing(5),
            controls.Check(u"ckPrintStandardsAbove"_qs, u"Print Standards Above Question"_qs, &S::PrintStandardsAbove),
            Stretch{}});
}

QWidget* VersionsCard(const OptionControls& controls) {
    // The upper limits on this card come from scheme_text.h, the header of the scheme parser,
    // which holds numbers to their limits too. Raising one here alone would let the page and the
    // schemes disagree.
    QComboBox* versions = controls.Count(u"cboNumVersions"_qs, kMaxVersions, &S::Versions);
    // An exam with stored versions fixes their number, so the count can be seen but not edited.
    versions->setEnabled(!controls.Options.HasStoredVersions());
    return Card(u"Versions and Numbering"_qs,
                Form{
                    {u"&Number of versions:"_qs, versions},
                    {u"&Copies of each version:"_qs, controls.Count(u"cboCopies"_qs, kMaxCopies, &S::Copies)},
                    {u"Begin with question number:"_qs,
                     controls.Number(u"txtBeginQuestNumber"_qs, 1, kMaxFirstNumber, &S::FirstQuestionNumber)},
                    {u"Begin with page number:"_qs,
                     controls.Number(u"txtBeginPageNumber"_qs, 1, kMaxFirstNumber, &S::FirstPageNumber)},
                });
}

QWidget* OrderCard(const OptionControls& controls) {
    const RadioButtons questions =
        controls.Radios(u"optQuestionOrder"_qs, &S::Order,
                        {u"Leave questions as is"_qs, u"Best Fit (reorders exam onto less pages)"_qs,
                         u"Scramble &questions"_qs, u"Arrange By Categories"_qs});
    // The index refers to "Arrange By Categories" by its place in the captions above. Moving a
    // caption means changing this index too, and the same goes for answers[2] below.
    OnlyIf(controls.Options.OfficeEdition(), questions[3]);
    const RadioButtons answers = controls.Radios(
        u"optAnswerOrder"_qs, &S::Answers,
        {u"Leave answers as is"_qs, u"Scramble &answers"_qs, u"Reset questions to default answer order"_qs});
    // Resetting to the default answer order is offered for an exam that has content.
    OnlyIf(!controls.Options.Context().Exam.IsEmpty(), answers[2]);
    return Card(u"Order"_qs,
                Column{Stacked(questions),
                       controls.Check(u"chkMultChoiceFirst"_qs, u"Place Multiple Choice questions first"_qs,
                                      &S::MultipleChoiceFirst),
                       Divider(), Stacked(answers), Stretch{}});
}

}  // namespace

QComboBox* MakePrinterBox(const OptionControls& controls, const QString& name) {
    // This one list serves for the names shown, for finding the stored printer and for turning a
    // choice back into a name. The lambdas hold copies of it, so places keep their meaning even if
    // printers are added or removed while the page is open.
    const QStringList printers = PrinterNames();
    const Installation& home = controls.Options.Context().Home();
    QComboBox* box = controls.List(
        name, printers,
        {[printers, usual = DefaultPrinterName()](const S& s) {
             // A stored printer that is not installed shows as the default one, without changing
             // the setting. With printers A and B, default B and C stored, place 1 is shown and C
             // stays stored until the user picks. If the default is not in the list either,
             // indexOf gives -1.
             return static_cast<int>(printers.indexOf(printers.contains(s.PrinterName) ? s.PrinterName : usual));
         },
         [printers, &home](S& s, int place) {
             // The choice is written to the print settings and also to the installation's own
             // settings. The home object is held by reference and must outlive the box.
             s.PrinterName = printers[place];
             home.SetSetting(u"Printing"_qs, u"CurrentPrinterDevice"_qs, s.PrinterName);
         }});
    // Sizes the box by its minimum contents length, so a long printer name does not widen the
    // whole card.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QComboBox* MakePaperBox(const OptionControls& controls, const QString& name) {
    // Place 0 is Letter and place 1 is Legal, in both directions. A size other than Legal would
    // show as Letter.
    return controls.List(name, {u"Letter (8½\" × 11\")"_qs, u"Legal (8½\" × 14\")"_qs},
                         {[](const S& s) { return s.Paper == PaperSize::Legal ? 1 : 0; },
                          [](S& s, int place) { s.Paper = place == 1 ? PaperSize::Legal : PaperSize::Letter; }});
}

QWidget* MakeAnswerColumns(const OptionControls& controls, const QString& name) {
    // The values are spelled out because they are column counts, not places: the third button
    // stands for 4, not 2.
    QWidget* buttons = SideBySide(controls.Radios<int>(
        name, &S::AnswerPageColumns, {{1, u"1 column"_qs}, {2, u"2 column"_qs}, {4, u"4 column"_qs}}));
    // Both answer pages share this one column setting, so it stays usable while at least one of
    // them is printed.
    controls.EnableWhen(buttons, [](const S& s) { return s.StudentAnswerSheet || s.TeacherAnswerKey; });
    return buttons;
}

QWidget* MakeGeneralPage(const OptionControls& controls) {
    // Each card is made once and kept in a variable, because both arrangements below place the
    // same widgets. A new card has to be listed in both.
    QWidget* printer =
        Card(u"Printer and Paper"_qs, Form{{u"P&rinter:"_qs, MakePrinterBox(controls, u"cboPrinterName"_qs)},
                                           {u"Paper Size:"_qs, MakePaperBox(controls, u"cboPaperSize"_qs)}});
    QWidget* exam = ExamCard(controls);
    QWidget* answers = AnswerPagesCard(controls);
    QWidget* lists = ListsCard(controls);
    QWidget* standards = StandardsCard(controls);
    QWidget* versions = VersionsCard(controls);
    QWidget* order = OrderCard(controls);
    // Three columns where there is room; on a small screen two of about the same height, the order under the test and
    // the versions under the standards.
    return new FlowingColumns({{{printer}, {exam, 1}}, {{answers}, {lists}, {standards, 1}}, {{versions}, {order, 1}}},
                              {{{printer}, {exam}, {order, 1}}, {{answers}, {lists}, {standards, 1}, {versions}}},
                              kControlSpacing);
}
