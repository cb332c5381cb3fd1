#include "game/flow/ui/play_question_display.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/flow/game_workspace.h"
#include "game/model/game.h"
#include "game/model/play_question.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"

bool ShowPlayQuestion(QuestionPanel& panel, GameWorkspace& workspace, const PlayQuestion& shown, PanelStatus status,
                      int answers) {
    return ShowPlayQuestion(panel, workspace, shown, status, answers, workspace.Panel);
}

bool ShowPlayQuestion(QuestionPanel& panel, GameWorkspace& workspace, const PlayQuestion& shown, PanelStatus status,
                      int answers, PanelSession& session) {
    OpenCourse* course = workspace.Course();
    if (!course || shown.Id.IsBlank())
        return false;
    const std::optional<Question> question = course->Bank().Find(shown.Id);
    if (!question)
        return false;
    panel.SetOptions(PlayDisplayOptions(workspace, *course));
    const QuestionMarkupOptions markup{.AnswerOrder = shown.AnswerOrder,
                                       .SharesDescription = course->Bank().IsGrouped(shown.Id),
                                       .HideDictation = true};
    const bool newQuestion = session.LastQuestionId != question->Id.Key();
    const PanelLoad load =
        LoadQuestionIntoPanel(panel, session, *question, markup, CoursePictures(*course), status, answers);
    ReportUnloadedMedia(panel, load, newQuestion);
    return true;
}

DisplayOptions PlayDisplayOptions(const GameWorkspace& workspace, const OpenCourse& course) {
    DisplayOptions options = ScreenDisplayOptionsOf(course);
    options.Size = std::max(options.Size, workspace.MinQuestionTextSize);
    if (workspace.CurrentGame)
        options.Labels = workspace.CurrentGame->State().ShownAnswerLabels();
    return options;
}

namespace {

/// How often a question is made ready, and how many rows of its text are drawn at a time: a line or two of a
/// projector's text, a few milliseconds.
constexpr int kAheadTick = 16;
constexpr int kAheadRows = 120;

}  // namespace

void QuestionAhead::Start(QuestionPanel& panel, const PlayQuestion& shown, PanelStatus status, int answers) {
    timer_.Stop();
    OpenCourse* course = workspace_.Course();
    if (!course || shown.Id.IsBlank() || shown.NotKept)
        return;
    const std::optional<Question> question = course->Bank().Find(shown.Id);
    if (!question || !question->Description.Picture.IsBlank() || question->HasAnswerPictures())
        return;
    panel_ = &panel;
    shown_ = shown;
    status_ = status;
    answers_ = answers;
    loaded_ = false;
    drawn_ = false;
    timer_ = workspace_.Time.Every(kAheadTick, [this] { Tick(); });
}

void QuestionAhead::Tick() {
    // On show, the panel shows what its screen put there, and it is the screen's to draw.
    if (!panel_ || panel_->isVisible())
        return timer_.Stop();
    if (!std::exchange(loaded_, true)) {
        (void)ShowPlayQuestion(*panel_, workspace_, shown_, status_, answers_, session_ ? *session_ : workspace_.Panel);
        if (Loaded)
            Loaded();
        return;
    }
    if (panel_->DrawAhead(kAheadRows)) {
        drawn_ = true;
        timer_.Stop();
    }
}

bool QuestionAhead::Holds(const QuestionPanel& panel, const PlayQuestion& question, PanelStatus status,
                          int answers) const {
    return drawn_ && panel_ == &panel && shown_.Id == question.Id && shown_.AnswerOrder == question.AnswerOrder &&
           status_ == status && answers_ == answers;
}

namespace {

/// Tells the teacher `message` once the widget that it stands over is on screen and the load that found it, with what
/// the game does with it, is over, then goes.
class ReportWhenShown final : public QObject {
public:
    ReportWhenShown(QWidget& over, QString message) : QObject(&over), message_(std::move(message)) {
        setObjectName(QString::fromUtf16(kName));
        if (over.isVisible())
            TellAfterThisStep();
        else
            over.installEventFilter(this);
    }
    static constexpr const char16_t* kName = u"unloadedMediaReport";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            TellAfterThisStep();
        }
        return false;
    }

private:
    void TellAfterThisStep() {
        // Queued, so that the box stands over the question come in whole rather than over what showed before it.
        QTimer::singleShot(0, this, [this] {
            MessageBox(qobject_cast<QWidget*>(parent()), message_, Icon::None, u"Quovlet!"_qs);
            deleteLater();
        });
    }

    QString message_;
};

}  // namespace

void ReportUnloadedMedia(QWidget& over, const PanelLoad& load, bool newQuestion) {
    if (!newQuestion)
        return;
    // What an earlier question left to tell belongs to that question only.
    for (QObject* waiting :
         over.findChildren<QObject*>(QString::fromUtf16(ReportWhenShown::kName), Qt::FindDirectChildrenOnly))
        delete waiting;
    if (load.Message.isEmpty())
        return;
    WriteDebugLog(load.Message);
    // A game may load its question before the class sees it, or while the question before it still shows: the teacher
    // hears of the media when the question shows.
    new ReportWhenShown(over, load.Message);
}

void ShowNotKeptNotice(QuestionPanel& panel, PanelSession& notice, const DisplayOptions& options) {
    // Read in the questions' own screen font and size, however many or few questions the panel has shown before.
    panel.SetOptions(options);
    panel.DisplayQuestion(notice, QString::fromUtf16(kNotKeptNotice), {}, 0, false, DisplayLabelStyle::Number);
}
