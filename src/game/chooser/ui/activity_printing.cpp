#include "game/chooser/ui/activity_printing.h"

#include <QPushButton>

#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "exams/exam_context.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/invalid_questions.h"
#include "game/chooser/selection_rules.h"
#include "game/model/game.h"
#include "platform/system/clock.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/dialog_presses.h"

namespace {}  // namespace

void ActivityPrinting::PrintAll(QWidget* parent) {
    Print(parent, std::nullopt, nullptr);
}

void ActivityPrinting::PrintVersion(QWidget* parent, int version) {
    Print(parent, version, nullptr);
}

void ActivityPrinting::PrintUserMade(QWidget* parent, int tree) {
    const std::vector<QuestionId> questions = CollectUserMadeQuestions(
        context_.Course, tree, PlayableQuestions(context_.Course.Bank(), KindsFor(context_.State.Activity().Kind())));
    if (questions.empty()) {
        MessageBox(parent, u"There are no questions to print."_qs, Icon::Critical);
        return;
    }
    Print(parent, std::nullopt, &questions);
}

void ActivityPrinting::OfferDictationPrint(QWidget* parent) {
    if (printed_ || !HasDictationQuestion(context_.Course, context_.State.Activity().State()))
        return;
    if (MessageBox(
            parent,
            u"This activity contains one or more dictation questions. Would you like to print these questions?"_qs,
            Buttons::YesNo, Icon::Question) == Reply::Yes)
        PrintAll(parent);
}

void ActivityPrinting::Print(QWidget* parent, std::optional<int> version, const std::vector<QuestionId>* userMade) {
    ChooserState& state = context_.State;
    const Game& activity = state.Activity();
    const bool sequence = !state.IsBoard();
    const bool timeline = activity.Kind() == ActivityKind::Timeline;
    // The list on screen goes into its version first, or the print and the list put back afterwards would miss it.
    if (sequence)
        state.StoreListInVersion();
    if (!userMade) {
        const bool holdsQuestions = std::ranges::any_of(
            activity.State().AllQuestions(), [](const PlayQuestion* question) { return !question->IsBlank(); });
        if (holdsQuestions && RemoveInvalidQuestions(parent) == 0)
            return;
    }
    printed_ = true;
    if (timeline && !userMade && context_.CheckVersionCounts && !context_.CheckVersionCounts())
        return;

    // Read only now: levelling the versions may have added questions.
    ActivityPrintout printout = userMade ? QuestionListPrintout(*userMade) : PrintoutOf(activity.State());
    if (printout.IsEmpty()) {
        if (sequence)
            MessageBox(parent, u"Please select some questions first."_qs, Icon::Critical);
        else
            MessageBox(parent, u"There are no questions to print!"_qs, Icon::Exclamation);
        return;
    }
    const std::optional<QString> header =
        InputBox(parent, u"Optional header for printout:"_qs, {}, {.SelectAll = false});
    if (!header)
        return;

    // A paper test prints as a test, in its versions; anything else as a list of its questions for the teacher.
    const bool asTest = timeline && !userMade;
    if (!asTest)
        printout.Versions.resize(1);
    ActivityPrint print{
        .Kind = asTest ? ActivityPrint::Layout::Test : ActivityPrint::Layout::QuestionList,
        .Versions = std::move(printout.Versions),
        .Title = *header,
        .MaxAnswerChoices = PrintedAnswerChoices(activity.Options().MaxAnswerChoices()),
    };
    if (version && *version >= 1 && *version <= std::ssize(print.Versions))
        print.Version = *version - 1;
    Show(parent, std::move(print));
    // The timeline shows the version printed, the first after all of them, and the one it showed after a list.
    if (sequence && userMade)
        state.ReloadTimeline();
    else if (sequence)
        state.SwitchVersion(version.value_or(1));
}

int ActivityPrinting::RemoveInvalidQuestions(QWidget* parent) {
    if (context_.RemoveInvalidQuestions)
        return context_.RemoveInvalidQuestions();
    ChooserState& state = context_.State;
    const ActivityQuestionCheck check =
        CheckActivityQuestions(state.Activity().State(), context_.Course.Bank(), KindsFor(state.Activity().Kind()));
    for (const UnusableQuestion& question : check.Unusable) {
        MessageBox(parent, UnusableMessage(question.Id, question.Use), Icon::Exclamation);
        state.RemoveEverywhere(question.Id);
    }
    return check.Usable;
}

void ActivityPrinting::Show(QWidget* parent, ActivityPrint print) {
    const QString name = context_.ActivityName ? context_.ActivityName() : QString();
    for (PrintRequest& version : print.Versions)
        version.ActivityName = name;
    // The game keeps no exam of its own; the print window takes only the scheme from it.
    CurrentExam exam;
    const SystemClock clock;
    const ExamContext examContext{.Course = context_.Course, .User = context_.User, .Exam = exam, .Time = clock};
    PrintSettings settings = StartingPrintSettings(context_.Course.Home());
    print.PreviewRun = [&windows = context_.Windows, keypad = context_.TeacherKeypad](QDialog& preview) {
        RunWithTeacherPresses(preview, windows, keypad);
    };
    ActivityPrintingWindow window(parent, examContext, settings, context_.Random, imageFolder_, std::move(print));
    RunWithTeacherPresses(window, context_.Windows, context_.TeacherKeypad);
}

QPushButton* ActivityPrinting::MakePrintButton(QWidget* parent) {
    QPushButton* button =
        MakeButton(u"btnPrint"_qs, u"Print"_qs, u"document-print"_qs, [this, parent] { PrintAll(parent); });
    button->setToolTip(u"Print the questions of this activity"_qs);
    return button;
}

QPushButton* ActivityPrinting::MakeVersionPrintButton(QWidget* parent, std::function<int()> version,
                                                      std::function<void()> done) {
    return MakeButton(u"btnPrintVersion"_qs, u"Print this Version"_qs, u"document-print"_qs, [=, this] {
        const int chosen = version();
        // The menu goes first: nothing of it stands over the header's question and the printing windows.
        if (done)
            done();
        PrintVersion(parent, chosen);
    });
}

QPushButton* ActivityPrinting::MakeUserMadePrintButton(QWidget* parent, std::function<int()> tree,
                                                       std::function<void()> done) {
    return MakeButton(u"btnPrintUsermade"_qs, u"Print all User-made Questions"_qs, u"document-print"_qs, [=, this] {
        const int chosen = tree();
        // The menu goes first: nothing of it stands over the header's question and the printing windows.
        if (done)
            done();
        PrintUserMade(parent, chosen);
    });
}
