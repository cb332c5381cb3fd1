#include "game/chooser/ui/question_preview.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "common/debug_log.h"
#include "database/open_course.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/preview_texts.h"
#include "game/look/color_scheme.h"
#include "game/model/game.h"
#include "game/sound/sound_handler.h"
#include "game/storage/question_answers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/manual_drag.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/media_control.h"
#include "questions/media/course_pictures.h"
#include "questions/media/ui/media_view.h"

namespace {

// The answers the class would be offered, counted as the games and the devices count them.
int OfferedAnswers(const QuestionBank& bank, const Game& game, const PlayQuestion& shown) {
    return ShownAnswerCount(bank, shown, game.Options().MaxAnswerChoices());
}

}  // namespace

QuestionPreview::QuestionPreview(PreviewContext context, QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      panel_(new QuestionPanel),
      questId_(MakeSubheading({}, u"lblQuestID"_qs)),
      difficulty_(MakeLabel({}, u"lblDifficulty"_qs)),
      count_(MakeLabel({}, u"lblQuestNum"_qs)),
      correctOff_(
          MakeButton(u"btnCorrectOff"_qs, u"Show Answer"_qs, u"checkbox"_qs, [this] { SetCorrectShown(true); })),
      correctOn_(
          MakeButton(u"btnCorrectOn"_qs, u"Hide Answer"_qs, u"checkmark"_qs, [this] { SetCorrectShown(false); })),
      speakerOn_(MakeButton(u"btnSpeakerOn"_qs, u"Speak"_qs, u"audio-volume-high"_qs, [this] { Speak(); })),
      speakerOff_(MakeButton(u"btnSpeakerOff"_qs, u"Stop"_qs, u"audio-volume-muted"_qs, [this] { StopSpeaking(); })),
      correctPopup_(MakeSubheading(u"No Correct Answer Given"_qs, u"lblCorrectAnswerDisplay"_qs)),
      generate_(MakeButton(u"cmdAddGen"_qs, u"&Generate More Questions Like This"_qs, u"list-add"_qs,
                           [this] { emit GenerateRequested(); })) {
    setObjectName(u"vseDispQuest"_qs);
    panel_->setObjectName(u"questPanel"_qs);
    auto media = std::make_unique<MediaControl>();
    // The question's number and text follow its media onto the preview: a box about its file waits for them.
    media->View().AskAfterLoading(true);
    panel_->SetMedia(std::move(media));
    panel_->SetOptions(ScreenDisplayOptionsOf(context_.Course));
    SetScaledMinimumSize(*panel_, {360, 240});

    correctOff_->setToolTip(u"Click to bold the correct answer"_qs);
    correctOn_->setToolTip(u"Click to hide the correct answer"_qs);
    const bool speech = context_.Sound && context_.SpeechProblem.isEmpty();
    speakerOn_->setToolTip(speech ? u"Click to speak the current question"_qs : u"Text to Speech not installed"_qs);
    speakerOff_->setToolTip(speech ? u"Click to stop the speech"_qs : u"Text to Speech not installed"_qs);
    speakerOn_->setEnabled(speech);
    speakerOff_->setEnabled(speech);
    SetTextColor(correctPopup_, QColor(0, 160, 0));
    correctPopup_->setAlignment(Qt::AlignCenter);
    correctPopup_->hide();
    generate_->hide();
    difficulty_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Column{
        Row{questId_, Stretch{}, correctPopup_, Stretch{}, difficulty_, Space{16}, count_},
        Grow(panel_),
        Row{correctOff_, correctOn_, speakerOn_, speakerOff_, Stretch{}, generate_},
    }
        .AttachTo(this, 0);
    UpdateToggle();

    connect(&context_.State, &ChooserState::ShownChanged, this, [this] { Load(); });
    // The answers are labelled as the class will see them, also after the activity's options change.
    connect(&context_.State.Activity(), &Game::OptionChanged, this, [this](int n) {
        if (n == OptionNumber(Opt::AnswerPrefix) && loaded_)
            Load();
    });
    connect(panel_, &QuestionPanel::NoQuestionsClicked, this, [this] {
        if (!generate_->isHidden())
            emit GenerateRequested();
    });
    panel_->Text().viewport()->installEventFilter(this);
    // Until a question is handed over the panel stays empty, with no word about a category not yet chosen.
    if (!context_.State.Shown().IsBlank())
        Load();
}

bool QuestionPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == panel_->Text().viewport() &&
        panel_->Text().viewport()->isEnabled() && !context_.State.Shown().Id.IsBlank())
        emit AddShownRequested();
    return QWidget::eventFilter(watched, event);
}

void QuestionPreview::SetCorrectShown(bool shown) {
    correctShown_ = shown;
    UpdateToggle();
    Redisplay();
}

void QuestionPreview::WithdrawCorrectToggle() {
    toggleOffered_ = false;
    SetCorrectShown(false);
}

void QuestionPreview::UpdateToggle() {
    correctOff_->setVisible(toggleOffered_ && !correctShown_);
    correctOn_->setVisible(toggleOffered_ && correctShown_);
}

void QuestionPreview::Display(QuestionId question, bool plain) {
    plainOnce_ = plain;
    PlayQuestion shown;
    shown.Id = question;
    // The same question again is drawn again only when it is to look different, or when nothing was drawn yet.
    context_.State.Show(shown, plain || !loaded_);
    plainOnce_ = false;
}

void QuestionPreview::Redisplay() {
    context_.State.Show(context_.State.Shown(), true);
}

void QuestionPreview::SetBlankNodeKind(SpecialNode kind) {
    blankKind_ = kind;
}

void QuestionPreview::SetGenerateOffered(bool offered) {
    generate_->setVisible(offered);
}

void QuestionPreview::SetCountText(const QString& text) {
    count_->setText(text);
}

void QuestionPreview::EnableDragging(ManualDrag& drag, const QPixmap& icon) {
    const auto source = ManualDrag::Source{
        .ItemAt =
            [this](QPoint, Qt::MouseButton button) {
                const QuestionId shown = context_.State.Shown().Id;
                if (button != Qt::LeftButton || shown.IsBlank())
                    return DragItem{};
                return DragItem{.Kind = u"preview"_qs, .Index = shown.Number()};
            },
        .Icon = icon,
    };
    // The question's text takes the press itself, so that it never reaches the widgets around it.
    drag.AddSource(panel_->Text().viewport(), source);
    drag.AddSource(panel_, source);
    drag.AddSource(this, source);
}

void QuestionPreview::Load() {
    loaded_ = true;
    StopSpeaking();
    WriteDebugLog(u"Setup question"_qs);
    const PlayQuestion& shown = context_.State.Shown();
    const std::optional<Question> question = shown.Id.IsBlank() ? std::nullopt : context_.Course.Bank().Find(shown.Id);
    const bool marked = correctShown_ && !plainOnce_;
    DisplayOptions display = ScreenDisplayOptionsOf(context_.Course);
    display.Labels = context_.State.Activity().State().Options.AnswerLabels();
    panel_->SetOptions(display);
    if (question) {
        QuestionMarkupOptions options{.AnswerOrder = shown.AnswerOrder,
                                      .SharesDescription = context_.Course.Bank().IsGrouped(shown.Id)};
        const PanelLoad load = LoadQuestionIntoPanel(
            *panel_, session_, *question, options, CoursePictures(context_.Course),
            marked ? PanelStatus::CorrectMarked() : PanelStatus::AllAnswers(),
            std::max(OfferedAnswers(context_.Course.Bank(), context_.State.Activity(), shown), 1));
        panel_->setToolTip(load.Message);
    } else {
        panel_->ShowForBlankQuestion(static_cast<int>(blankKind_));
    }
    WriteDebugLog(u"Show question"_qs);

    // A generated question names its correct answer beside the panel, which shows none.
    if (question && marked && question->EffectiveType() == QuestionType::GeneratedMath)
        ShowCorrectAnswerPopup(*question);
    else
        correctPopup_->hide();
    // With no question on show, as in a topic that has none, no number is left standing from the last one.
    questId_->setText(shown.Id.IsBlank() ? QString() : CatalogCaption(shown.Id.Number()));
    if (const std::optional<QString> caption = DifficultyCaption(question ? question->Difficulty : 0))
        difficulty_->setText(*caption);
}

void QuestionPreview::ShowCorrectAnswerPopup(const Question& question) {
    correctPopup_->setText(CorrectAnswerCaption(question));
    correctPopup_->show();
    correctPopup_->raise();
}

QStringList QuestionPreview::SpokenTexts() const {
    const QuestionId shown = context_.State.Shown().Id;
    const std::optional<Question> question = shown.IsBlank() ? std::nullopt : context_.Course.Bank().Find(shown);
    if (!question)
        return {};
    const Game& game = context_.State.Activity();
    return SpokenPreviewTexts(*question, OfferedAnswers(context_.Course.Bank(), game, context_.State.Shown()),
                              game.Options().AnswersOneByOne(), game.State().Options.AnswerLabels(),
                              context_.State.Shown().AnswerOrder);
}

void QuestionPreview::Speak() {
    if (!context_.Sound || !context_.SpeechProblem.isEmpty())
        return;
    context_.Sound->PurgeVoice();
    const QStringList texts = SpokenTexts();
    if (texts.isEmpty())
        return;
    // The teacher asked for it, so the activity's own speech option does not count. The handler is bound to no game
    // only while the text is handed over: binding this one would change its options and outlast the chooser.
    context_.Sound->Bind(nullptr, true);
    context_.Sound->SpeakText(texts.join(u"\n"_qs));
    context_.Sound->Bind(nullptr, false);
}

void QuestionPreview::StopSpeaking() {
    if (context_.Sound && context_.SpeechProblem.isEmpty())
        context_.Sound->PurgeVoice();
}
