/*
 * Lays out the current question and shows it on a page view, with its facts around it, or shows a
 * note where there is no page to show. A change of the selection, the text-only switch or the
 * print settings leads to Redraw, which refreshes the facts, picks page or note, and then emits
 * Drawn. Zoom takes another path: SetZoom changes only the page, and the page's own signal leads
 * to storing it. The chosen zoom and the full-width flag left by these steps determine
 * WantedWidth.
 */
#include "testmaker/selection/ui/preview_pane.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "platform/pages/ui/page_view.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "printing/job/single_question.h"
#include "testmaker/selection/question_facts.h"
#include "testmaker/selection/selection_settings.h"
#include "testmaker/selection/selection_state.h"

namespace {

// Bounds how far FollowPanel lets the page grow: a chosen zoom of 100 may be shown at up to 180.
constexpr double kLargestGrowth = 1.8;

QLabel* MakeBadge(const QString& name, const QString& text, const QColor& color) {
    QLabel* badge = MakeLabel(text, name);
    badge->setStyleSheet(
        u"background: %1; color: white; font-weight: bold; border-radius: 8px; padding: 1px 9px"_qs.arg(color.name()));
    return badge;
}

QLabel* MakeMutedLabel(const QString& text, const QString& name = {}) {
    QLabel* label = MakeLabel(text, name);
    SetTextColor(label, Theme::MutedText);
    return label;
}

// Text and icon are read once, while later changes of the action's visibility are followed. The
// click goes through trigger, so a disabled action does nothing.
QPushButton* MakeToolButton(QAction* action) {
    QPushButton* button =
        MakeButton(action->objectName() + u"Button"_qs, action->iconText(), {}, [action] { action->trigger(); });
    button->setIcon(action->icon());
    QObject::connect(action, &QAction::visibleChanged, button, [=] { button->setVisible(action->isVisible()); });
    return button;
}

}  // namespace

PreviewPane::PreviewPane(const SelectionState& state, const PrintSettings& settings, const QList<QAction*>& tools)
    : state_(state),
      settings_(settings),
      page_(new PageView),
      note_(MakeParagraph({}, u"lblNoQuestions"_qs)),
      body_(new QStackedWidget),
      skills_(MakeMutedLabel({}, u"lblTS"_qs)),
      sourceExam_(MakeMutedLabel({}, u"txtExamName"_qs)) {
    setObjectName(u"vseViewport"_qs);
    page_->setObjectName(u"vsPrinter"_qs);
    page_->setFrameShape(QFrame::NoFrame);
    // Runs before ZoomChanged is connected, so that restoring the stored zoom is not taken for a
    // new choice and stored again.
    FollowPanel(StoredZoom(state.Context().Home()));
    note_->setAlignment(Qt::AlignCenter);
    note_->setMargin(kWindowMargin * 2);
    body_->addWidget(note_);
    body_->addWidget(page_);
    // On a small screen, where a strip below the toolbar takes its room, the question gives way down to a line,
    // before the window would have to scroll; the note's wide margins would otherwise keep the room for themselves.
    body_->setMinimumHeight(fontMetrics().lineSpacing());

    Row foot{skills_, sourceExam_, Stretch{}};
    for (QLabel* fact : {skills_, sourceExam_})
        fact->setMinimumWidth(1);  // They give way to the buttons in a narrow window.
    for (QAction* tool : tools)
        foot.Add(MakeToolButton(tool));
    // BuildTopBar creates the labels and page buttons that the handlers connected below rely on,
    // so it has to run before them.
    Column{Card(Column{BuildTopBar(), Grow(body_), foot})}.AttachTo(this, 0);

    connect(page_, &PageView::PageChanged, this, &PreviewPane::UpdatePageButtons);
    // A zoom set by the wheel or a double click on the page.
    connect(page_, &PageView::ZoomChanged, this, [this](int percent) {
        // A zoom beyond the limits is neither stored nor announced. The page is set to the limited
        // value instead, and the signal for that value passes this test.
        if (percent != LimitedZoom(percent))
            return SetZoom(percent);
        StoreZoom(state_.Context().Home(), percent);
        FollowPanel(percent);
        emit Drawn();
    });
    // The constructor draws nothing itself; the pane stays without a question until this signal or
    // one of the setters brings about a Redraw.
    connect(&state, &SelectionState::Changed, this, [this] { RunCommand([this] { Redraw(); }); });
}

QWidget* PreviewPane::BuildTopBar() {
    position_ = MakeSubheading({}, u"lblQuestionCount"_qs);
    difficulty_ = MakeSubheading({}, u"txtlevel"_qs);
    selected_ = MakeBadge(u"vseSelectedLabel"_qs, u"SELECTED"_qs, Theme::Danger);
    generated_ = MakeBadge(u"lblGenerated"_qs, u"GENERATED"_qs, Theme::Success);
    previousPage_ = MakeIconButton(u"btnPreviousPage"_qs, u"Previous page"_qs, u"go-up"_qs,
                                   [this] { page_->ShowPage(page_->PageNumber() - 1); });
    nextPage_ = MakeIconButton(u"btnNextPage"_qs, u"Next page"_qs, u"go-down"_qs,
                               [this] { page_->ShowPage(page_->PageNumber() + 1); });
    // The page buttons come and go with the question's length. A label at least as tall as they
    // are keeps the bar from changing height and shifting the question.
    position_->setMinimumHeight(nextPage_->sizeHint().height());
    const Row facts{MakeMutedLabel(u"Question"_qs),
                    position_,
                    Space{},
                    MakeMutedLabel(u"Difficulty"_qs),
                    difficulty_,
                    Stretch{},
                    Aligned(generated_, Qt::AlignVCenter),
                    Aligned(selected_, Qt::AlignVCenter),
                    previousPage_,
                    nextPage_};
    topBar_ = Column{facts, Divider()}.Spacing(4).ToWidget();
    return topBar_;
}

// The text is seen only while nothing is listed, so with rows present it is just kept for later.
void PreviewPane::SetEmptyText(const QString& text, const QColor& color) {
    emptyText_ = text;
    emptyColor_ = color;
    if (state_.RowCount() == 0)
        Redraw();
}

void PreviewPane::SetTextOnly(bool on) {
    textOnly_ = on;
    Redraw();
}

// The chosen zoom is not set here: it follows when the page reports the change, the same way as
// for a zoom made with the wheel.
void PreviewPane::SetZoom(int percent) {
    page_->SetZoom(LimitedZoom(percent));
}

void PreviewPane::FollowPanel(int percent) {
    // The chosen zoom is kept apart from the enlarged one on the page. If WantedWidth used the
    // enlarged one, a wider panel would ask for still more width.
    chosenZoom_ = percent;
    // The page is shown at the zoom chosen or, where a large screen gives the panel more room, as wide as the panel,
    // up to the growth of the class's pages at 1920 by 1080: the question is read, not lost in an empty panel.
    page_->FitToContent(qRound(percent * kLargestGrowth), percent);
}

// Paper 12240 twips wide on a 96 dpi screen is 816 pixels. At a zoom of 100 a full-width question
// then wants 877 pixels and one in a column 489, with fractions cut off. The leading 1.0 makes the
// whole product floating point, so no division drops a remainder.
int PreviewPane::WantedWidth() const {
    const double pageWidth = 1.0 * settings_.PaperTwips().width() * logicalDpiX() / kTwipsPerInch;
    return static_cast<int>(pageWidth * Zoom() / 100 * (fullWidth_ ? 1.075 : 0.6));
}

// The settings are a reference to an object changed elsewhere, so a change is noticed only by
// comparing with the copy taken at the last drawing.
void PreviewPane::FollowSettings() {
    if (settings_ != drawnSettings_)
        Redraw();
}

// The flag is cleared first because only a successful ShowQuestion sets it, so a note never counts
// as full width. The tests run from a question at hand, through an empty list, to a listed row
// without a question, which is either a reserved instruction or an id no longer found. Drawn comes
// last, when IsFullWidth and WantedWidth already describe what is shown.
void PreviewPane::Redraw() {
    drawnSettings_ = settings_;
    ShowFacts();
    fullWidth_ = false;
    if (state_.Current())
        ShowQuestion(*state_.Current());
    else if (state_.RowCount() == 0)
        ShowNote(emptyText_, emptyColor_);
    else if (IsReservedInstructionId(state_.CurrentId()))
        ShowNote(u"The next question starts on a new page."_qs, Theme::MutedText);
    else
        ShowNote(u"This question is no longer in the bank."_qs, Theme::Danger);
    emit Drawn();
}

// Runs for notes as well, so each fact needs a value without a question: the difficulty is taken
// from an empty Question, the two source lines are blanked and the generated badge is hidden.
void PreviewPane::ShowFacts() {
    const std::optional<Question>& question = state_.Current();
    const OpenCourse& course = state_.Context().Course;
    topBar_->setVisible(state_.RowCount() > 0);
    position_->setText(state_.PositionText());
    difficulty_->setText(DifficultyText(question.value_or(Question())));
    selected_->setVisible(state_.IsCurrentInExam());
    generated_->setVisible(question && question->Type == QuestionType::GeneratedMath);
    skills_->setText(question ? ThinkingSkillsText(course, *question) : QString());
    sourceExam_->setText(question ? SourceExamText(course, *question) : QString());
}

void PreviewPane::ShowQuestion(const Question& question) {
    const ExamContext& context = state_.Context();
    // These changes are for the preview alone, so they go into a copy. The caller's settings stay
    // as they are, and FollowSettings goes on comparing like with like.
    PrintSettings settings = settings_;
    settings.ShowQuestionId = true;
    settings.BoldCorrectAnswers = true;
    PrintResult result =
        LayOutSingleQuestion(context.Course, settings, question.Id, {.TextOnly = textOnly_, .Exam = &context.Exam});
    // Returns before the full-width flag is touched, so a failed layout leaves it false, as Redraw
    // set it.
    if (!result)
        return ShowNote(result.Error, Theme::Danger);
    fullWidth_ = !result.Items.empty() && result.Items.front().FullWidth;
    page_->SetDocument(std::move(result.Document));
    body_->setCurrentWidget(page_);
}

// The page is emptied as well as covered, so that the previous question and its page count do not
// linger behind the note.
void PreviewPane::ShowNote(const QString& text, const QColor& color) {
    page_->SetDocument({});
    note_->setText(text);
    SetTextColor(note_, color);
    body_->setCurrentWidget(note_);
}

// Pages count from 1: on page 2 of 3 both buttons show, on page 1 of 3 only the next one, and for
// a single page neither.
void PreviewPane::UpdatePageButtons() {
    previousPage_->setVisible(page_->PageNumber() > 1);
    nextPage_->setVisible(page_->PageNumber() < page_->Document().PageCount());
}
