/*
 * Lets the user print one or all versions of an activity with a reduced set of options. The
 * constructor presets the settings from the activity, then builds either a lone printer card for a
 * question list or a panel with versions and contents among the tabs. The cards are bound to the
 * settings, except for the choice of version, which lives in activity_.Version. Run turns that
 * choice into requests, prints with a narrowed copy of the settings and files the printed entries
 * in printed_ under each version's place.
 */
#include "printing/schemes/ui/activity_printing_window.h"

#include "common/numbering_style.h"
#include "printing/schemes/scheme_text.h"
#include "printing/schemes/ui/option_pages.h"

namespace {

using S = PrintSettings;

/// A scheme of the test maker may hold choices for which the game has no control.
PrintSettings WithoutHiddenOptions(PrintSettings settings) {
    // Best Fit is the one order with a box in this window, so another stored order, such as a
    // scramble, prints as is. The parameter is a copy, so the caller's settings keep their choice.
    if (settings.Order != QuestionOrder::BestFit)
        settings.Order = QuestionOrder::AsIs;
    settings.Answers = AnswerOrdering::AsIs;
    settings.MultipleChoiceFirst = false;
    settings.QuestionSummary = false;
    return settings;
}

}  // namespace

ActivityPrintingWindow::ActivityPrintingWindow(QWidget* parent, const ExamContext& context, PrintSettings& settings,
                                               RandomSource& random, QString& imageFolder, ActivityPrint activity)
    : PrintingSuiteFrame(parent, context, settings, imageFolder), random_(random), activity_(std::move(activity)) {
    // at() throws if there are no versions or the chosen place is past the end. Without a choice
    // the first version supplies the entries for the answer counts.
    const ExamEntries& entries = activity_.Versions.at(activity_.Version.value_or(0)).Entries;
    // The presets go in before the cards are built, so that the controls start from them.
    options_.Adjust([this](S& s) { PresetOptions(s); });
    if (activity_.Kind == ActivityPrint::Layout::QuestionList) {
        ShowAlone(PrinterCard());
        return;
    }
    QWidget* panel =
        Row{Grow(Column{PrinterCard(), Grow(VersionsCard())}), Grow(ContentsCard())}.ToWidget(kControlSpacing);
    panel->setObjectName(u"vseQuovletGeneral"_qs);
    ShowTabs(panel, true);
    LoadAnswerCounts(entries);
}

void ActivityPrintingWindow::PresetOptions(PrintSettings& settings) const {
    const bool list = activity_.Kind == ActivityPrint::Layout::QuestionList;
    settings.Header1.Center = activity_.Title;
    // A limit of 0 or less means none: 5 stays 5, while 0 becomes kMaxAnswers.
    settings.MaxAnswerChoices = activity_.MaxAnswerChoices > 0 ? activity_.MaxAnswerChoices : kMaxAnswers;
    settings.BoldCorrectAnswers = list;
    if (list) {
        settings.PrintExam = settings.ShowQuestionId = true;
        settings.TeacherAnswerKey = settings.StudentAnswerSheet = false;
        settings.Copies = 1;
    } else if (!HasVersionLabel(settings.Footer.Center)) {
        // A centre footer without a version label is replaced as a whole, not added to. One that
        // already has a label is kept.
        settings.Footer.Center = VersionLabelCell(settings.VersionLabelStyle);
    }
}

void ActivityPrintingWindow::Run(PrintTarget target) {
    std::vector<PrintRequest> requests;
    for (int version = 0; version < std::ssize(activity_.Versions); ++version) {
        // With nothing chosen, value_or gives the place itself and each version passes. With 2
        // chosen, just place 2 does. The request carries its place, because its index in requests
        // can differ from it.
        if (activity_.Version.value_or(version) == version)
            requests.emplace_back(activity_.Versions[version]).Version = version;
    }
    if (!CheckHasQuestions(requests.front().Entries))
        return;
    const PrintSettings settings = WithoutHiddenOptions(options_.Settings());
    const std::vector<PrintRunOutcome> outcomes = DeliveredVersions(
        PrintVersions(this, {options_.Context().Course, settings, random_}, requests, target, activity_.PreviewRun));
    // Outcomes are matched to requests by position. With just place 2 chosen, index 0 fills
    // printed_[2], and entries of other places from earlier runs stay.
    for (size_t index = 0; index < outcomes.size(); ++index)
        printed_[requests[index].Version] = outcomes[index].Result.PrintedEntries();
}

QWidget* ActivityPrintingWindow::PrinterCard() {
    return Card(u"Printer and Paper"_qs, Form{{u"Printer:"_qs, MakePrinterBox(controls_, u"cboQVPrinterName"_qs)},
                                              {u"Paper Size:"_qs, MakePaperBox(controls_, u"cboQVPaperSize"_qs)}});
}

QWidget* ActivityPrintingWindow::VersionsCard() {
    QRadioButton* all = MakeRadioButton(u"optQVVersions0"_qs, u"Print all versions"_qs, !activity_.Version);
    QRadioButton* one = MakeRadioButton(u"optQVVersions1"_qs, u"Print version:"_qs, activity_.Version.has_value());
    QComboBox* letters = MakeComboBox(u"cboQVVersionList"_qs);
    letters->setAccessibleName(u"Version"_qs);
    for (int number = 1; number <= std::ssize(activity_.Versions); ++number)
        letters->addItem(NumberToLetter(number));
    letters->setCurrentIndex(activity_.Version.value_or(0));

    // Reads both widgets afresh, so picking a letter while all versions are chosen still gives
    // nullopt.
    const auto choose = [=, this] {
        activity_.Version = one->isChecked() ? std::optional(letters->currentIndex()) : std::nullopt;
    };
    // One button's toggled signal is enough, as it also fires when the other button switches this
    // one off. Connecting after the set-up above keeps that set-up from running choose.
    connect(one, &QRadioButton::toggled, this, choose);
    connect(letters, &QComboBox::currentIndexChanged, this, choose);
    QComboBox* copies = controls_.Count(u"cboQVNumCopies"_qs, kMaxCopies, &S::Copies);
    return Card(u"Versions"_qs, Column{all, Row{one, letters, Stretch{}},
                                       Form{{u"Copies to Print:"_qs, Row{copies, Stretch{}}}}, Stretch{}});
}

// An option that WithoutHiddenOptions resets would have no effect as a box here until its reset is
// removed, because Run prints from the narrowed copy.
QWidget* ActivityPrintingWindow::ContentsCard() {
    const OptionControls& c = controls_;
    // Squeezes the order into a yes or no. A stored scramble shows as unticked, which agrees with
    // what Run prints, and unticking gives AsIs, not the order held before.
    const PrintOption<bool> bestFit{[](const S& s) { return s.Order == QuestionOrder::BestFit; },
                                    [](S& s, bool on) { s.Order = on ? QuestionOrder::BestFit : QuestionOrder::AsIs; }};
    return Card(u"Print  what"_qs,
                Column{
                    c.Check(u"chkQVActivity"_qs, u"Activity"_qs, &S::PrintExam),
                    c.Check(u"chkBestFit"_qs, u"Best Fit (reorders exam onto less pages)"_qs, bestFit),
                    c.Check(u"chkQVTeacherCopy"_qs, u"Bold correct answers on activity (teacher copy)"_qs,
                            &S::BoldCorrectAnswers),
                    Divider(),
                    c.Check(u"chkQVTeacherStudentAnswer1"_qs, u"Teacher Answer Key"_qs, &S::TeacherAnswerKey),
                    c.Check(u"chkQVTeacherStudentAnswer0"_qs, u"Free Response Answer Sheet"_qs, &S::StudentAnswerSheet),
                    MakeAnswerColumns(c, u"optQVTeacherStudentAnswer"_qs),
                    Divider(),
                    Row{Column{u"Question Genealogy:"_qs,
                               c.Check(u"chkQVQuestionGenealogy0"_qs, u"By question"_qs, &S::GenealogyByQuestion),
                               c.Check(u"chkQVQuestionGenealogy1"_qs, u"By category"_qs, &S::GenealogyByCategory)},
                        Column{u"Question ID List:"_qs,
                               c.Check(u"chkQVQuestionID0"_qs, u"Numerical order"_qs, &S::QuestIdListByNumber),
                               c.Check(u"chkQVQuestionID1"_qs, u"Test order"_qs, &S::QuestIdListByExam)}},
                    Stretch{},
                });
}
