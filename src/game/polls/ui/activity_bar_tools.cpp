// The bar's side of the teacher's own questions: the tools that make them (the drawing board, the slide show and
// the capture of the screen above the bar), kept across a late sign-in.

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>

#include "common/ui/message_box.h"
#include "game/play/impromptu_questions.h"
#include "game/play/ui/impromptu_prompts.h"
#include "game/polls/ui/activity_bar.h"
#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "game/tools/ui/screen_capture.h"
#include "game/tools/ui/slide_show_window.h"

namespace {

/// The program beside this one that steps slides shown by a program of their own; empty when it is not installed.
QString OutsideSlideStepper(const QString& programFolder) {
    const QString stepper = programFolder + u"/Drennick/Drennick.exe"_qs;
    return programFolder.isEmpty() || !QFileInfo::exists(stepper) ? QString() : stepper;
}

}  // namespace

QString ActivityBar::KeptToolsName() const {
    return u"ImpromptuTools of %1"_qs.arg(reinterpret_cast<quintptr>(&game_), 0, 16);
}

void ActivityBar::MakeImpromptu(PollFlow::Opening opening) {
    const QPointer<ActivityBar> alive(this);
    const auto forward = [alive](const AnswerPress& press) {
        if (alive)
            return alive->TakePress(press);
        return PressResult::Refused(u"the bar it stands beside has gone"_qs);
    };
    const auto slideHeight = [alive] { return alive && alive->isVisible() ? alive->geometry().top() : 0; };
    // Tools kept from another game, or from this one left otherwise than for a sign-in, are not this poll's.
    if (calls_.ToolsKeeper) {
        for (ImpromptuTools* kept : calls_.ToolsKeeper->findChildren<ImpromptuTools*>(Qt::FindDirectChildrenOnly)) {
            if (!tools_ && opening == PollFlow::Opening::Resumed && kept->objectName() == KeptToolsName())
                tools_ = kept;
            else
                delete kept;
        }
    }
    if (tools_)
        tools_->Attach(*this, forward, slideHeight);
    else
        tools_ = new ImpromptuTools(calls_.Folders, scheduler_, *this, forward, slideHeight);
    ImpromptuCalls calls = calls_.Impromptu;
    calls.ModeChanged = [this](int mode) {
        if (tools_ && mode != 0)
            tools_->Refresh();
        else if (tools_)
            tools_->HideAll();
        flow_.ImpromptuModeChanged(mode);
        RaiseOnScreenRemote();
    };
    calls.OpenFile = [this] {
        if (tools_)
            tools_->OpenFile();
    };
    calls.ShowDrawing = [this] {
        if (tools_)
            tools_->ShowDrawing();
    };
    calls.ShowPresentation = [this] {
        if (tools_)
            tools_->ShowPresentation();
    };
    calls.CaptureScreen = [this](const QString& name) { return CaptureForQuestion(name); };
    calls.ShowCorrectAnswerMessage = [this](bool shown) {
        if (shown)
            status_->ShowCorrectAnswerMessage();
        else
            status_->HideCorrectAnswerMessage();
    };
    if (!calls.AskInclude)
        calls.AskInclude = [this] { return AskIncludeImpromptuQuestion(this); };
    if (!calls.Message)
        calls.Message = [this](const QString& text) { MessageBox(this, text, Icon::Critical); };
    // A poll that comes back takes up the question of the teacher's own that it stood at.
    impromptu_ = std::make_unique<ImpromptuQuestions>(
        game_, std::move(calls),
        opening == PollFlow::Opening::Resumed ? ImpromptuQuestions::Kept::TakenUp : ImpromptuQuestions::Kept::Dropped);
    flow_.SetImpromptu(impromptu_.get());
}

std::optional<QuestionId> ActivityBar::CaptureForQuestion(const QString& name) {
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect usable = shown ? shown->availableGeometry() : QRect();
    // Everything the class sees above the bar, not only the program's own windows.
    const QRect area(
        usable.topLeft(),
        QPoint(usable.right(), isVisible() ? std::min(usable.bottom(), geometry().top() - 1) : usable.bottom()));
    const CaptureSetting setting{tools_ ? tools_->Board() : nullptr, calls_.Folders.SavesFolder,
                                 calls_.Folders.TempFolder, area};
    const QString picture = CaptureQuestionImage(this, setting, name);
    if (!calls_.StoreCapture)
        return std::nullopt;
    return calls_.StoreCapture(picture);
}

bool ActivityBar::StepSlides(int step) {
    // The slide show inside the program answers for itself: from its first page there is nothing to step back to.
    if (const SlideShowWindow* slides = tools_ ? tools_->Slides() : nullptr; slides && slides->isVisible())
        return tools_->StepSlides(step);
    // A slide show that another window opened is stepped too: the teacher's device offers to step any that shows.
    if (SlideShowWindow* shown = SlideShowWindow::OnShow()) {
        if (step < 0)
            return shown->PreviousSlide();
        shown->NextSlide();
        return true;
    }
    // Slides shown by a program of their own are stepped by the stepper beside this program, when it is installed.
    const QString stepper = OutsideSlideStepper(calls_.ProgramFolder);
    if (stepper.isEmpty())
        return false;
    if (stepper_ && stepper_->state() != QProcess::NotRunning)
        return true;
    if (!stepper_)
        stepper_ = new QProcess(this);
    stepper_->start(stepper, {QString::number(step)});
    return true;
}

bool ActivityBar::CanStepSlides(int step) const {
    const SlideShowWindow* slides = tools_ ? tools_->Slides() : nullptr;
    if (!slides || !slides->isVisible())
        slides = SlideShowWindow::OnShow();
    // A slide show goes on to its end page, and from there closes; back only from a page past its first.
    if (slides)
        return step > 0 || (slides->ShowRunning() && slides->Page() > 0);
    // An outside slide show is stepped blind, when its stepper is installed.
    return !OutsideSlideStepper(calls_.ProgramFolder).isEmpty();
}
