#include "questions/display/panel/ui/question_panel.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <map>
#include <set>

#include "database/question_bank.h"
#include "platform/richtext/text_document.h"
#include "platform/widgets/theme.h"
#include "questions/display/course_display.h"
#include "questions/display/markup_document.h"
#include "questions/display/panel/ui/kept_text.h"
#include "questions/markup/markup_text.h"
#include "questions/media/course_pictures.h"
#include "support/picture_question.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

const QSize kScreens[] = {{800, 600}, {1024, 768}, {1920, 1080}};

/// The colour of the first letter of answer n as the text shows it.
QColor InkOf(const QTextDocument& document, int answer) {
    const int at = AnswerRun(document, answer).first;
    for (auto it = document.findBlock(at).begin(); !it.atEnd(); ++it)
        if (const QTextFragment fragment = it.fragment(); fragment.contains(at))
            return fragment.charFormat().foreground().color();
    return {};
}

class QuestionPanelTest : public ::testing::Test {
protected:
    QuestionPanelTest() {
        DisplayOptions options = DisplayOptionsOf(home_.Course());
        options.Size = 19;
        panel_.SetOptions(options);
        panel_.resize(800, 600);
        panel_.show();
    }

    std::vector<Question> SampleQuestions() const {
        std::vector<Question> questions;
        for (int id = 101; id <= 252; ++id) {
            if (std::optional<Question> question = home_.Course().Bank().Find(QuestionId(id)))
                questions.push_back(*std::move(question));
        }
        return questions;
    }

    /// A question of the course with its passage's picture shown as another kind of media.
    Question WithMedia(MediaType media, QuestionType type = QuestionType::MultipleChoice) const {
        for (const Question& question : SampleQuestions()) {
            if (!question.Description.Picture.IsBlank() && !question.HasAnswerPictures()) {
                Question changed = question;
                changed.Media = media;
                changed.Type = type;
                return changed;
            }
        }
        throw std::runtime_error("The sample course has no picture question");
    }

    PanelLoad Load(const Question& question, PanelStatus status = PanelStatus::AllAnswers(),
                   const QString& order = {}) {
        const QuestionMarkupOptions shown{.AnswerOrder = order,
                                          .SharesDescription = home_.Course().Bank().IsGrouped(question.Id),
                                          .HideDictation = true};
        return LoadQuestionIntoPanel(panel_, session_, question, shown, pictures_, status);
    }

    /// Everything the class should read lies inside the panel, or can be scrolled to, and nothing covers the text.
    void ExpectNothingCutOrCovered(const QString& what) {
        const QTextEdit& text = panel_.Text();
        const QRect panelRect = panel_.rect();
        const QTextDocument& document = *text.document();
        if (!text.isHidden()) {
            EXPECT_FALSE(document.toPlainText().trimmed().isEmpty()) << what.toStdString();
            EXPECT_LE(document.idealWidth(), text.width() + 1) << what.toStdString();
            EXPECT_GE(text.x(), 0) << what.toStdString();
            EXPECT_LE(text.geometry().right(), panelRect.right()) << what.toStdString();
            if (!panel_.Scrolls()) {
                EXPECT_LE(text.y() + document.size().height(), panel_.height() + 1) << what.toStdString();
            }
        }
        const QRect used(text.x(), text.y(), text.width(), qRound(document.size().height()));
        const QWidget& media = panel_.Media().Widget();
        if (!media.isHidden()) {
            EXPECT_TRUE(panelRect.contains(media.geometry())) << what.toStdString();
            if (!text.isHidden()) {
                EXPECT_FALSE(media.geometry().adjusted(1, 1, -1, -1).intersects(used)) << what.toStdString();
            }
        }
        for (int i = 1; i <= 4; ++i) {
            const auto& picture = Child<QLabel>(panel_, u"answerPicture%1"_qs.arg(i));
            if (picture.isHidden())
                continue;
            EXPECT_TRUE(panelRect.contains(picture.geometry())) << what.toStdString() << " picture " << i;
            EXPECT_GT(picture.width() * picture.height(), 400) << what.toStdString() << " picture " << i;
            if (!text.isHidden() && panel_.Layout() == PanelLayout::PictureAnswers && media.isHidden()) {
                EXPECT_GE(picture.y() + 1, text.y() + qRound(document.size().height()))
                    << what.toStdString() << " " << i;
            }
        }
    }

    TestInstallation home_;
    CoursePictures pictures_{home_.Course()};
    QuestionPanel panel_;
    PanelSession session_;
};

TEST_F(QuestionPanelTest, EveryQuestionFitsEveryScreen) {
    std::vector<Question> questions = SampleQuestions();
    ASSERT_GT(questions.size(), 100u);
    for (MediaType media :
         {MediaType::Movie, MediaType::Sound, MediaType::WebPage, MediaType::Animation, MediaType::LaunchFile})
        questions.push_back(WithMedia(media));
    questions.push_back(WithMedia(MediaType::Picture, QuestionType::MediaOnly));
    Question passageOnly = questions.front();
    for (const Question& question : questions) {
        if (question.Description.Picture.IsBlank() && !question.Description.Text.isEmpty()) {
            passageOnly = question;
            break;
        }
    }
    for (const QSize screen : kScreens) {
        panel_.resize(screen);
        std::set<std::pair<int, int>> shot;
        for (const Question& question : questions) {
            for (PanelStatus status : {PanelStatus::AllAnswers(), PanelStatus::QuestionAlone()}) {
                const PanelLoad load = Load(question, status);
                EXPECT_TRUE(load.Message.isEmpty()) << load.Message.toStdString();
                const QString what = u"%1 at %2x%3, %4"_qs.arg(question.Id.Key())
                                         .arg(screen.width())
                                         .arg(screen.height())
                                         .arg(status.ShowsAnswers() ? u"with answers"_qs : u"without answers"_qs);
                ExpectNothingCutOrCovered(what);
                const auto kind = std::pair(static_cast<int>(panel_.Layout()), static_cast<int>(question.Media));
                if (status == PanelStatus::AllAnswers() && shot.insert(kind).second)
                    Screenshot(panel_, u"panel-%1x%2-layout%3-media%4-%5"_qs.arg(screen.width())
                                           .arg(screen.height())
                                           .arg(kind.first)
                                           .arg(kind.second)
                                           .arg(question.Id.Key()));
            }
        }
        Load(passageOnly);
        Screenshot(panel_, u"panel-%1x%2-passage"_qs.arg(screen.width()).arg(screen.height()));
    }
}

TEST_F(QuestionPanelTest, TextBesideOrBelowAPictureGrowsWithTheScreen) {
    // A picture at its own proportions would fill a full screen and hold its text at the display size, too small to
    // read from the back of the room.
    int checked = 0;
    for (const Question& question : SampleQuestions()) {
        if (question.Description.Picture.IsBlank() || question.HasAnswerPictures())
            continue;
        std::map<int, int> sizes;
        for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
            panel_.resize(screen);
            Load(question);
            ASSERT_TRUE(panel_.Layout() == PanelLayout::TextBesideMedia ||
                        panel_.Layout() == PanelLayout::MediaAboveText);
            sizes[screen.width()] = panel_.FontSize();
            const QRect media = panel_.Media().Widget().geometry();
            EXPECT_GE(media.width() * media.height(), screen.width() * screen.height() / 6)
                << question.Id.Key().toStdString() << " keeps a fair share for its picture";
        }
        EXPECT_GE(sizes[1920], 30) << question.Id.Key().toStdString();
        EXPECT_GT(sizes[1920], sizes[800]) << question.Id.Key().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(QuestionPanelTest, TheQuestionsNumberGrowsWithItsTextAndStaysWholeInTheCorner) {
    const Question question = home_.Course().Bank().Get(QuestionId(101));
    std::map<double, int> heights;
    for (const double growth : {1.0, 1.8, 1.0}) {
        panel_.resize(QSize(800, 600) * growth);
        panel_.SetTextGrowth(growth);
        Load(question);
        const auto& id = Child<QLabel>(panel_, u"questionId"_qs);
        EXPECT_FALSE(id.isHidden());
        EXPECT_TRUE(id.text().endsWith(u"0000101"_qs));
        EXPECT_GE(id.width(), id.fontMetrics().horizontalAdvance(id.text())) << growth << ": whole";
        EXPECT_TRUE(panel_.rect().contains(id.geometry())) << growth;
        EXPECT_GT(id.geometry().right(), panel_.width() - 10) << growth << ": in the lower right corner";
        EXPECT_GT(id.geometry().bottom(), panel_.height() - 10) << growth;
        heights[growth] = id.fontMetrics().height();
    }
    // As the panel was designed, and no smaller: the teacher reads it from the desk.
    EXPECT_GE(Child<QLabel>(panel_, u"questionId"_qs).font().pointSizeF(), 9.75);
    EXPECT_GE(heights[1.8], heights[1.0] * 3 / 2) << "read from the back of the room on a large screen";
}

// A question that scrolls, on a panel whose text has grown for a projector, ends above the question's number once it
// is scrolled to its foot, so that a last answer that runs across the panel is not written under the number.
TEST_F(QuestionPanelTest, AScrolledQuestionEndsAboveItsNumber) {
    Question question = home_.Course().Bank().Get(QuestionId(126));
    question.Answers[3].Text =
        u"Soot from the factories stained the wings of the pale moths darker, year after year, "
        "until they matched the trunks."_qs;
    for (const double growth : {1.0, 1.8}) {
        panel_.resize(QSize(qRound(800 * growth), 400));
        panel_.SetTextGrowth(growth);
        Load(question);
        ASSERT_TRUE(panel_.Scrolls()) << growth;
        std::ignore = panel_.ScrollToBottom();
        const QTextEdit& text = panel_.Text();
        const QRect id = Child<QLabel>(panel_, u"questionId"_qs).geometry();
        const int foot = text.viewport()->mapTo(&panel_, QPoint()).y() +
                         qRound(text.document()->size().height() - text.document()->documentMargin());
        EXPECT_LE(foot, id.top()) << growth << ": the text ends " << foot << " px down, the number stands from "
                                  << id.top();
        Screenshot(panel_, u"panel-scrolled-foot-%1"_qs.arg(growth));
    }
    panel_.SetTextGrowth(1);
    panel_.resize(800, 600);
}

// A question that fits down to the panel's foot keeps its last line clear of the question's number in the corner,
// however tall the panel and however much the text has grown for a projector: a last answer that runs across the panel
// is fitted above the number.
TEST_F(QuestionPanelTest, AFittedQuestionsLastLineStandsClearOfItsNumber) {
    Question question = home_.Course().Bank().Get(QuestionId(126));
    question.Answers[3].Text =
        u"Soot from the factories stained the wings of the pale moths darker, year after year, "
        "until they matched the trunks of the trees where they rested by day, and the pale "
        "ones were eaten."_qs;
    int fitted = 0;
    for (const double growth : {1.0, 1.28, 1.8})
        for (int height = 500; height <= 1000; height += 25) {
            panel_.resize(QSize(qRound(800 * growth), height));
            panel_.SetTextGrowth(growth);
            Load(question);
            if (panel_.Scrolls())
                continue;
            ++fitted;
            const QTextEdit& text = panel_.Text();
            const QRect id = Child<QLabel>(panel_, u"questionId"_qs).geometry();
            const QTextBlock last = text.document()->lastBlock();
            const QTextLine line = last.layout()->lineAt(last.layout()->lineCount() - 1);
            const QPointF at = text.document()->documentLayout()->blockBoundingRect(last).topLeft();
            const QRect letters = QRectF(at.x() + line.x(), at.y() + line.y(), line.naturalTextWidth(), line.height())
                                      .toAlignedRect()
                                      .translated(text.viewport()->mapTo(&panel_, QPoint()));
            EXPECT_FALSE(letters.intersects(id))
                << growth << ", " << height << " px: the last line ends at " << letters.right() << ","
                << letters.bottom() << ", the number stands from " << id.left() << "," << id.top();
        }
    EXPECT_GT(fitted, 10);
    panel_.SetTextGrowth(1);
    panel_.resize(800, 600);
}

// The correct answer over the class's shares is marked by its green letters, which must stand out from the back of the
// room on every bar where a shade of green can: on the blue bar a green that only just read on a screen washed out.
TEST_F(QuestionPanelTest, TheCorrectAnswersGreenOnABarReadsAcrossTheRoomWhereAGreenCan) {
    const Question question = home_.Course().Bank().Get(QuestionId(101));
    ASSERT_GE(question.AnswerCount(), 4);
    Load(question, PanelStatus::AllAnswers(), u"1234"_qs);
    panel_.EnableAnswerBars(5);
    const QTextDocument& document = *panel_.Text().document();
    for (const int correct : {1, 3}) {
        SCOPED_TRACE(correct);
        panel_.HighlightRightWrong(correct, correct == 1 ? 2 : 1);
        const QColor bar = Child(panel_, u"answerBar%1"_qs.arg(correct)).palette().color(QPalette::Window);
        const QColor ink = InkOf(document, correct);
        EXPECT_GE(ContrastRatio(ink, bar), kProjectedContrast)
            << ink.name().toStdString() << " on " << bar.name().toStdString();
        EXPECT_GT(ink.green(), std::max(ink.red(), ink.blue())) << "still green";
    }
}

TEST_F(QuestionPanelTest, BarsHighlightsAndClicksFollowTheShownOrder) {
    const Question question = home_.Course().Bank().Get(QuestionId(101));
    ASSERT_GE(question.AnswerCount(), 4);
    Load(question, PanelStatus::AllAnswers(), u"4312"_qs);
    panel_.EnableAnswerBars(5);
    EXPECT_TRUE(panel_.AnswerBarsEnabled());
    const QTextDocument& document = *panel_.Text().document();
    QSignalSpy clicks(&panel_, &QuestionPanel::AnswerClicked);
    for (int shown = 1; shown <= 4; ++shown) {
        const QString stored =
            MarkupToListText(question.Answers[static_cast<size_t>(u"4312"_qs[shown - 1].digitValue() - 1)].Text);
        EXPECT_TRUE(document.findBlock(FindMark(document, shown)).text().contains(stored.trimmed())) << shown;
        const auto& bar = Child(panel_, u"answerBar%1"_qs.arg(shown));
        EXPECT_FALSE(bar.isHidden());
        const QRectF area = AnswerRect(document, shown);
        EXPECT_NEAR(bar.y(), panel_.Text().y() + area.top(), 1);
        // The answer's text stands on its bar: every letter of it must read there, at least as large text does.
        const auto [from, to] = AnswerRun(document, shown);
        for (auto it = document.findBlock(from).begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= from || fragment.position() >= to ||
                fragment.text().trimmed().isEmpty())
                continue;
            const QBrush ink = fragment.charFormat().foreground();
            const QColor letters =
                ink.style() == Qt::NoBrush ? panel_.Text().palette().color(QPalette::Text) : ink.color();
            EXPECT_GE(ContrastRatio(bar.palette().color(QPalette::Window), letters), 3.0)
                << shown << ": " << fragment.text().toStdString();
        }
        QTest::mouseClick(panel_.Text().viewport(), Qt::LeftButton, {}, area.center().toPoint());
        ASSERT_EQ(clicks.size(), shown);
        EXPECT_EQ(clicks.back().front().toInt(), shown);
    }
    Screenshot(panel_, u"panel-bars"_qs);

    panel_.HighlightRightWrong(2, 3);
    const auto& right = Child<QTextEdit>(panel_, u"highlightedAnswer"_qs);
    const auto& wrong = Child<QTextEdit>(panel_, u"wrongAnswer"_qs);
    // Over the bars the right and the wrong answer are marked by their letters' colours, as a box would hide the bar;
    // the boxes come back with the bars' going.
    EXPECT_TRUE(right.isHidden());
    EXPECT_TRUE(wrong.isHidden());
    EXPECT_GT(InkOf(document, 2).green(), InkOf(document, 2).red()) << "right answer";
    EXPECT_GT(InkOf(document, 3).red(), InkOf(document, 3).green()) << "wrong answer";
    panel_.DisableAnswerBars();
    EXPECT_FALSE(right.isHidden());
    EXPECT_FALSE(wrong.isHidden());
    EXPECT_EQ(right.toPlainText(), document.findBlock(FindMark(document, 2)).text());
    EXPECT_NEAR(wrong.y(), panel_.Text().y() + AnswerRect(document, 3).top(), 1);
    Screenshot(panel_, u"panel-right-wrong"_qs);
    panel_.HighlightRightWrong(2, 2);
    EXPECT_TRUE(wrong.isHidden());
    panel_.HighlightAnswer(4, QColor(255, 255, 160));
    EXPECT_TRUE(right.isHidden() == false && right.toPlainText() == document.findBlock(FindMark(document, 4)).text());
    panel_.DisableAnswerBars();
    EXPECT_FALSE(panel_.AnswerBarsEnabled());
    // A game that sets no limit on its answers shows a bar for each of them.
    panel_.EnableAnswerBars(0);
    for (int shown = 1; shown <= 4; ++shown)
        EXPECT_FALSE(Child(panel_, u"answerBar%1"_qs.arg(shown)).isHidden()) << shown;
}

// A game's bars and marks over the question are the class's shares and the answer given: the same question laid out
// again, at another size or text growth, keeps them where its answers now stand.
TEST_F(QuestionPanelTest, BarsAndMarksStayOverTheQuestionLaidOutAgain) {
    const Question question = home_.Course().Bank().Get(QuestionId(101));
    Load(question, PanelStatus::AllAnswers(), u"1234"_qs);
    panel_.EnableAnswerBars(3);
    panel_.HighlightRightWrong(2, 1);
    const QTextDocument& document = *panel_.Text().document();
    const std::function<void()> changes[] = {[this] { panel_.resize(1024, 768); },
                                             [this] { panel_.SetTextGrowth(1.5); }, [this] { panel_.resize(800, 600); },
                                             [this] { panel_.SetTextGrowth(1); }};
    for (const auto& change : changes) {
        change();
        SCOPED_TRACE(u"%1x%2"_qs.arg(panel_.width()).arg(panel_.height()).toStdString());
        ASSERT_TRUE(panel_.AnswerBarsEnabled());
        for (int shown = 1; shown <= 4; ++shown) {
            const QWidget& bar = Child(panel_, u"answerBar%1"_qs.arg(shown));
            EXPECT_EQ(bar.isHidden(), shown > 3) << shown;
            if (shown <= 3) {
                EXPECT_NEAR(bar.y(), panel_.Text().y() + AnswerRect(document, shown).top(), 1) << shown;
            }
        }
        EXPECT_GT(InkOf(document, 2).green(), InkOf(document, 2).red()) << "right answer";
        EXPECT_GT(InkOf(document, 1).red(), InkOf(document, 1).green()) << "wrong answer";
    }
    // Without the bars the marks are boxes, laid again over their answers.
    panel_.DisableAnswerBars();
    panel_.resize(1024, 768);
    const auto& right = Child<QTextEdit>(panel_, u"highlightedAnswer"_qs);
    ASSERT_FALSE(right.isHidden());
    EXPECT_NEAR(right.y(), panel_.Text().y() + AnswerRect(document, 2).top(), 1);
    EXPECT_FALSE(panel_.AnswerBarsEnabled());
    panel_.resize(800, 600);
}

// The captions of picture answers are coloured by the game: in the shares' colours, or the answer a team chose. Laid
// out again at another size or text growth, or loaded afresh, the question keeps them, and a new load starts white.
TEST_F(QuestionPanelTest, PictureCaptionsKeepTheirColoursLaidOutAgain) {
    const Question question = home_.Course().Bank().Get(QuestionId(kQuestionWithPictureAnswers));
    ASSERT_TRUE(question.HasAnswerPictures());
    const PanelColors colors;
    // The colour the caption is drawn on, from its corner.
    const auto ground = [this](int answer) {
        auto& label = Child<QLabel>(panel_, u"answerLabel%1"_qs.arg(answer));
        return label.isHidden() ? QColor() : label.grab().toImage().pixelColor(1, 1);
    };
    const QColor chosen(255, 255, 160);
    const std::function<void()> colourings[] = {
        [this] { panel_.EnableAnswerBars(4); },
        [this, chosen] { panel_.ColorPictureAnswerCaption(3, chosen, Qt::black); }};
    for (size_t colouring = 0; colouring < std::size(colourings); ++colouring) {
        SCOPED_TRACE(colouring == 0 ? "the shares' colours" : "a chosen answer");
        panel_.resize(800, 600);
        panel_.SetTextGrowth(1);
        Load(question, PanelStatus::AllAnswers(), u"1234"_qs);
        colourings[colouring]();
        const std::function<void()> changes[] = {[this] { panel_.resize(1024, 768); },
                                                 [this] { panel_.SetTextGrowth(1.5); },
                                                 [this] { panel_.resize(1920, 1080); }};
        for (const auto& change : changes) {
            change();
            SCOPED_TRACE(u"%1x%2"_qs.arg(panel_.width()).arg(panel_.height()).toStdString());
            for (int answer = 1; answer <= 4; ++answer) {
                const QColor expected =
                    colouring == 0 ? colors.Bars[size_t(answer - 1)] : (answer == 3 ? chosen : QColor(Qt::white));
                EXPECT_EQ(ground(answer).name(), expected.name()) << answer;
            }
        }
        Screenshot(panel_, u"panel-picture-captions-%1"_qs.arg(colouring));
    }
    // Another load shows its captions as loaded.
    Load(question, PanelStatus::AllAnswers(), u"4321"_qs);
    for (int answer = 1; answer <= 4; ++answer)
        EXPECT_EQ(ground(answer).name(), QColor(Qt::white).name()) << answer;
    panel_.resize(800, 600);
    panel_.SetTextGrowth(1);
}

// The question's id stands in the panel's lower right corner, clear of the answers' bars however far down the last
// one reaches.
TEST_F(QuestionPanelTest, TheQuestionsIdKeepsClearOfTheAnswersBars) {
    const Question question = home_.Course().Bank().Get(QuestionId(101));
    for (const int height : {600, 470, 452, 440, 300}) {
        SCOPED_TRACE(height);
        panel_.resize(800, height);
        Load(question, PanelStatus::AllAnswers(), u"1234"_qs);
        panel_.EnableAnswerBars(5);
        const auto& id = Child<QLabel>(panel_, u"questionId"_qs);
        ASSERT_FALSE(id.isHidden());
        EXPECT_TRUE(panel_.rect().contains(id.geometry()));
        for (int shown = 1; shown <= 4; ++shown) {
            const QWidget& bar = Child(panel_, u"answerBar%1"_qs.arg(shown));
            const QRegion drawn = bar.mask().isEmpty() ? QRegion(bar.rect()) : bar.mask();
            EXPECT_FALSE(bar.isVisibleTo(&panel_) && drawn.translated(bar.pos()).intersects(id.geometry())) << shown;
        }
        Screenshot(panel_, u"panel-bars-id-%1"_qs.arg(height));
    }
}

// A long question scrolled down to its answers: the bars move with the text and the id stays in the corner, so each
// bar leaves out only what lies under the id where it stands now, whether the bars came before the scroll or after.
TEST_F(QuestionPanelTest, AScrolledQuestionsBarsLeaveOutOnlyTheCornerOfItsId) {
    const Question question = home_.Course().Bank().Get(QuestionId(128));
    for (const auto& [height, barsFirst] : {std::pair(460, false), std::pair(460, true), std::pair(400, false),
                                            std::pair(340, true), std::pair(300, false)}) {
        SCOPED_TRACE(u"%1 high, %2"_qs.arg(height)
                         .arg(barsFirst ? "bars, then the scroll" : "the scroll, then bars")
                         .toStdString());
        panel_.resize(800, height);
        Load(question, PanelStatus::AllAnswers(), u"1234"_qs);
        ASSERT_TRUE(panel_.Scrolls());
        if (barsFirst)
            panel_.EnableAnswerBars(5);
        std::ignore = panel_.ScrollToBottom();
        if (!barsFirst)
            panel_.EnableAnswerBars(5);
        const QRect id = Child<QLabel>(panel_, u"questionId"_qs).geometry();
        const QRect corner = id.adjusted(-4, -2, 0, 0);
        for (int shown = 1; shown <= 4; ++shown) {
            const QWidget& bar = Child(panel_, u"answerBar%1"_qs.arg(shown));
            ASSERT_TRUE(bar.isVisibleTo(&panel_)) << shown;
            const QRegion drawn = bar.mask().isEmpty() ? QRegion(bar.rect()) : bar.mask();
            const QPoint at = bar.mapTo(&panel_, QPoint());
            EXPECT_FALSE(drawn.translated(at).intersects(id)) << shown;
            const QRegion leftOut = QRegion(bar.rect()).subtracted(drawn).translated(at);
            EXPECT_TRUE(leftOut.subtracted(corner).isEmpty()) << shown << ": a hole away from the id";
        }
        Screenshot(panel_, u"panel-bars-id-scrolled-%1-%2"_qs.arg(height).arg(barsFirst));
    }
    panel_.resize(800, 600);
}

// However a game reveals the correct answer, in the text or marked over it, the class sees one look: its text bold, in
// a colour read on the panel's white from the back of a room, and the other answers as they were.
TEST_F(QuestionPanelTest, TheCorrectAnswerHasOneReadableLookRevealedOrMarked) {
    const Question question = home_.Course().Bank().Get(QuestionId(101));
    const int correct = *question.CorrectPosition(u"4321"_qs);
    const PanelColors colors;
    EXPECT_GE(ContrastRatio(colors.Right, colors.Background), 7.0);
    // What the run of the answer shown at `position` is drawn in, in `document`.
    const auto look = [](const QTextDocument& document, int from, int to) {
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        std::set<std::pair<QString, bool>> seen;
        for (int at = from + 1; at <= to; ++at) {
            cursor.setPosition(at);
            if (!document.characterAt(at - 1).isSpace())
                seen.insert(
                    {cursor.charFormat().foreground().color().name(), cursor.charFormat().fontWeight() >= QFont::Bold});
        }
        return seen;
    };
    const std::set<std::pair<QString, bool>> marked{{colors.Right.name(), true}};
    Load(question, PanelStatus::CorrectMarked(), u"4321"_qs);
    const QTextDocument& document = *panel_.Text().document();
    for (int position = 1; position <= question.AnswerCount(); ++position) {
        const auto [from, to] = AnswerRun(document, position);
        if (position == correct)
            EXPECT_EQ(look(document, from, to), marked) << "revealed in the text";
        else
            EXPECT_FALSE(look(document, from, to).contains({colors.Right.name(), true})) << position;
    }
    Load(question, PanelStatus::AllAnswers(), u"4321"_qs);
    panel_.HighlightRightWrong(correct, 0);
    const auto& box = Child<QTextEdit>(panel_, u"highlightedAnswer"_qs);
    ASSERT_FALSE(box.isHidden());
    EXPECT_EQ(look(*box.document(), 0, box.document()->characterCount() - 1), marked) << "marked over the text";
}

TEST_F(QuestionPanelTest, PictureAnswersFollowTheShownOrderAndTheStatus) {
    const std::vector<Question> questions = SampleQuestions();
    const auto found = std::ranges::find_if(questions, [](const Question& q) { return q.HasAnswerPictures(); });
    ASSERT_NE(found, questions.end());
    const Question& question = *found;
    Load(question, PanelStatus::CorrectMarked(), u"4321"_qs);
    EXPECT_EQ(panel_.Layout(), PanelLayout::PictureAnswers);
    const QImage first = pictures_.Load(question.Answers[3].Picture);
    const QPixmap shown = Child<QLabel>(panel_, u"answerPicture1"_qs).pixmap();
    EXPECT_EQ(shown.size(), first.size());
    const int correct = *question.CorrectPosition(u"4321"_qs);
    // The right one's caption is boxed in green, and its number is black on it.
    EXPECT_EQ(Child<QLabel>(panel_, u"answerLabel%1"_qs.arg(correct)).styleSheet(),
              u"background: #00c000; color: black"_qs);
    EXPECT_EQ(Child<QLabel>(panel_, u"answerLabel%1"_qs.arg(correct % 4 + 1)).styleSheet(),
              u"background: #ffffff; color: black"_qs);

    QSignalSpy clicks(&panel_, &QuestionPanel::AnswerClicked);
    QTest::mouseClick(&Child<QLabel>(panel_, u"answerPicture3"_qs), Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.front().front().toInt(), 3);

    Load(question, PanelStatus::FirstAnswers(2), u"4321"_qs);
    EXPECT_FALSE(Child<QLabel>(panel_, u"answerPicture2"_qs).isHidden());
    EXPECT_TRUE(Child<QLabel>(panel_, u"answerPicture3"_qs).isHidden());
}

TEST_F(QuestionPanelTest, AMissingPictureIsReportedAndTheTextStillShows) {
    Question question = WithMedia(MediaType::Picture);
    question.Description.Picture = PictureId(9876);
    const PanelLoad load = Load(question);
    EXPECT_TRUE(load.Message.endsWith(u"9876.gif could not be loaded."_qs)) << load.Message.toStdString();
    EXPECT_EQ(panel_.Layout(), PanelLayout::TextOnly);
    EXPECT_FALSE(panel_.Text().isHidden());
    EXPECT_FALSE(panel_.Text().toPlainText().isEmpty());
    EXPECT_EQ(session_.CurrentLayout, PanelLayout::TextOnly);
}

TEST_F(QuestionPanelTest, ALongQuestionScrollsAndKeepsItsPlaceWhenShownAgain) {
    Question question = home_.Course().Bank().Get(QuestionId(101));
    for (int i = 0; i < 6; ++i)
        question.Text += u" Read every word of this sentence carefully, for it is long and the panel is small."_qs;
    panel_.resize(400, 200);
    Load(question);
    ASSERT_TRUE(panel_.Scrolls());
    // Each way as far as it goes, which the games ask before they offer a key that scrolls.
    EXPECT_TRUE(panel_.CanScroll(true));
    EXPECT_FALSE(panel_.CanScroll(false)) << "at its top";
    panel_.ScrollToBottom();
    EXPECT_FALSE(panel_.CanScroll(true)) << "at its foot";
    EXPECT_TRUE(panel_.CanScroll(false));
    auto& area = Child(panel_, u"questionArea"_qs);
    EXPECT_LT(area.y(), 0);
    EXPECT_GE(area.y() + area.height(), panel_.height());
    const int scrolled = area.y();
    Load(question);
    EXPECT_EQ(area.y(), scrolled);
    EXPECT_TRUE(panel_.Scrolls());
    panel_.ScrollUp();
    EXPECT_GT(area.y(), scrolled);
    panel_.RestoreScroll();
    EXPECT_EQ(area.y(), scrolled);
    Screenshot(panel_, u"panel-scrolled"_qs);

    Load(home_.Course().Bank().Get(QuestionId(102)));
    EXPECT_FALSE(panel_.CanScroll(true) || panel_.CanScroll(false)) << "a question that fits scrolls neither way";
    Load(question);
    EXPECT_EQ(area.y(), 0) << "another question in between starts at the top";
}

TEST_F(QuestionPanelTest, TheTeacherDrawsOverTheQuestionWithTheLeftButton) {
    Load(home_.Course().Bank().Get(QuestionId(101)));
    QWidget* text = panel_.Text().viewport();
    const auto stroke = [&](Qt::MouseButton button) {
        QTest::mousePress(text, button, {}, {20, 20});
        for (const QPoint point : {QPoint(60, 30), QPoint(120, 60)}) {
            QMouseEvent move(QEvent::MouseMove, point, text->mapToGlobal(point), Qt::NoButton, button, {});
            QCoreApplication::sendEvent(text, &move);
        }
        QTest::mouseRelease(text, button, {}, {120, 60});
    };
    stroke(Qt::LeftButton);
    EXPECT_TRUE(panel_.Drawing().empty()) << "drawing is off";
    panel_.EnableDrawing(true);
    stroke(Qt::LeftButton);
    stroke(Qt::RightButton);
    ASSERT_EQ(panel_.Drawing().size(), 1u);
    EXPECT_EQ(panel_.Drawing().front(), QPolygon({QPoint(60, 30), QPoint(120, 60)}));
    Screenshot(panel_, u"panel-drawing"_qs);
    Load(home_.Course().Bank().Get(QuestionId(102)));
    EXPECT_TRUE(panel_.Drawing().empty());
}

TEST_F(QuestionPanelTest, KeysAndDoubleClicksOfItsPartsReachTheScreenOnce) {
    Load(home_.Course().Bank().Get(QuestionId(101)));
    QSignalSpy keys(&panel_, &QuestionPanel::KeyDown);
    QSignalSpy doubleClicks(&panel_, &QuestionPanel::TextDoubleClicked);
    QTest::keyClick(&panel_.Text(), Qt::Key_3);
    QTest::keyClick(panel_.Text().viewport(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&panel_.Media().Widget(), Qt::Key_A);
    QTest::keyClick(&panel_, Qt::Key_Return);
    std::vector<int> pressed;  // the Shift key itself goes down too
    for (const QList<QVariant>& key : keys)
        pressed.push_back(key[0].toInt());
    EXPECT_EQ(pressed, (std::vector<int>{Qt::Key_3, Qt::Key_Shift, Qt::Key_Down, Qt::Key_A, Qt::Key_Return}));
    EXPECT_EQ(keys[2][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    // A key of its parts that nothing has a use for goes on up unaccepted, told once, as one typed on the panel.
    for (QWidget* part : std::array<QWidget*, 3>{&panel_.Text(), &panel_.Media().Widget(), &panel_}) {
        QKeyEvent pause(QEvent::KeyPress, Qt::Key_Pause, Qt::NoModifier);
        QCoreApplication::sendEvent(part, &pause);
        EXPECT_FALSE(pause.isAccepted()) << part->objectName().toStdString();
    }
    EXPECT_EQ(keys.size(), 8);
    QTest::mouseDClick(panel_.Text().viewport(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(doubleClicks.size(), 1);
    panel_.SetDisabled(true);
    QTest::keyClick(&panel_.Text(), Qt::Key_3);
    QTest::mouseDClick(panel_.Text().viewport(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(keys.size(), 8);
    EXPECT_EQ(doubleClicks.size(), 1);
}

/// Counts the mouse presses that reach the widget it watches.
class PressCounter : public QObject {
public:
    explicit PressCounter(QWidget& watched) { watched.installEventFilter(this); }
    int Presses = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        Presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
        return false;
    }
};

// A click on the question's picture is the panel's click, once: it goes no further up to the screen around the panel,
// which would take it for a second click of its own.
TEST_F(QuestionPanelTest, AClickOnTheMediaIsTheTextsClickAndGoesNoFurther) {
    Load(home_.Course().Bank().Get(QuestionId(101)));
    QSignalSpy clicks(&panel_, &QuestionPanel::TextClicked);
    const PressCounter panel(panel_);
    QTest::mouseClick(&panel_.Media().Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(panel.Presses, 0);
}

TEST_F(QuestionPanelTest, NoQuestionsMessageIsClickable) {
    for (const auto& [node, start] : {std::pair(4, u"Click here"_qs), std::pair(0, u"Sorry"_qs)}) {
        Load(home_.Course().Bank().Get(QuestionId(101)));
        panel_.ShowForBlankQuestion(node);
        EXPECT_TRUE(Child<QLabel>(panel_, u"questionId"_qs).isHidden()) << "the last question is not named";
        const auto labels = panel_.findChildren<QLabel*>();
        const auto message = std::ranges::find_if(labels, [](QLabel* l) { return !l->isHidden() && l->wordWrap(); });
        ASSERT_NE(message, labels.end());
        EXPECT_TRUE((*message)->text().startsWith(start));
        QSignalSpy clicked(&panel_, &QuestionPanel::NoQuestionsClicked);
        panel_.SetDisabled(true);
        QTest::mouseClick(*message, Qt::LeftButton);
        EXPECT_EQ(clicked.size(), 1);
    }
    Screenshot(panel_, u"panel-no-questions"_qs);
}

// The message stands whole in the middle of the panel at every size, also when the panel is sized after it shows, as
// the chooser's panel is.
TEST_F(QuestionPanelTest, TheNoQuestionsMessageIsNeverCut) {
    for (const QSize size : {QSize(300, 220), QSize(800, 600), QSize(1920, 1080)}) {
        for (const bool sizedAfter : {false, true}) {
            panel_.resize(sizedAfter ? QSize(640, 480) : size);
            panel_.ShowForBlankQuestion(0);
            panel_.resize(size);
            QCoreApplication::processEvents();
            const auto labels = panel_.findChildren<QLabel*>();
            const auto found = std::ranges::find_if(labels, [](QLabel* l) { return !l->isHidden() && l->wordWrap(); });
            ASSERT_NE(found, labels.end());
            const QLabel& message = **found;
            const std::string where = std::to_string(size.width()) + (sizedAfter ? " sized after" : "");
            EXPECT_GE(message.height(), message.heightForWidth(message.width())) << where << ": lines cut off";
            EXPECT_TRUE(panel_.rect().contains(message.geometry())) << where;
            EXPECT_NEAR(message.geometry().center().x(), panel_.rect().center().x(), 1) << where;
        }
    }
}

}  // namespace

TEST_F(QuestionPanelTest, APassagePictureWithPictureAnswersReadsAtEverySizeAndItsNumbersGrowWithTheScreen) {
    std::optional<Question> question = home_.Course().Bank().Find(QuestionId(kQuestionWithPictureAnswers));
    ASSERT_TRUE(question);
    question->Description.Picture = PictureId(9);
    question->Media = MediaType::Picture;
    Load(*question);
    // Every picture whole, beside its number, clear of the others, and never larger than its own size.
    ExpectPictureAnswersReadAtEverySize(
        panel_, [&]() -> const QuestionPanel& { return panel_; }, u"panel-passage-and-picture-answers"_qs);
    std::map<int, int> points;
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        panel_.resize(screen);
        const QRect passage = panel_.Media().Widget().geometry();
        ASSERT_FALSE(panel_.Media().Widget().isHidden());
        for (int i = 1; i <= 4; ++i) {
            const auto& picture = Child<QLabel>(panel_, u"answerPicture%1"_qs.arg(i));
            const auto& number = Child<QLabel>(panel_, u"answerLabel%1"_qs.arg(i));
            EXPECT_FALSE(passage.intersects(picture.geometry())) << screen.width() << " picture " << i;
            EXPECT_FALSE(passage.intersects(number.geometry())) << screen.width() << " number " << i;
            EXPECT_LE(number.geometry().bottom(), picture.geometry().bottom()) << screen.width() << " " << i;
        }
        points[screen.width()] = Child<QLabel>(panel_, u"answerLabel1"_qs).font().pointSize();
        EXPECT_GE(passage.height(), screen.height() * 3 / 10 - 1) << "the passage's picture keeps its share";
    }
    EXPECT_GE(points[1920], points[800] * 3 / 2) << "the numbers grow with the screen";
}

TEST_F(QuestionPanelTest, EachChangeOfItsTextShowsAsOnAPanelDrawnAnew) {
    const auto shown = [](QuestionPanel& panel) {
        QImage canvas(panel.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        panel.render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    const Question question = home_.Course().Bank().Get(QuestionId(101));
    DisplayOptions options = DisplayOptionsOf(home_.Course());
    options.Size = 19;
    PanelStatus status = PanelStatus::QuestionAlone();
    std::function<void(QuestionPanel&)> highlight = [](QuestionPanel&) {};
    const auto drawnAnew = [&] {
        QuestionPanel fresh;
        fresh.SetOptions(options);
        fresh.resize(panel_.size());
        fresh.show();
        PanelSession session;
        LoadQuestionIntoPanel(fresh, session, question, {.HideDictation = true}, pictures_, status);
        highlight(fresh);
        return shown(fresh);
    };
    const auto load = [&] {
        LoadQuestionIntoPanel(panel_, session_, question, {.HideDictation = true}, pictures_, status);
    };
    load();
    (void)shown(panel_);
    EXPECT_EQ(shown(panel_), drawnAnew()) << "the same";
    status = PanelStatus::CorrectMarked();
    load();
    EXPECT_EQ(shown(panel_), drawnAnew()) << "the answers revealed";
    highlight = [](QuestionPanel& panel) { panel.HighlightAnswer(2, QColor(255, 255, 160)); };
    highlight(panel_);
    EXPECT_EQ(shown(panel_), drawnAnew()) << "an answer highlighted";
    highlight = [](QuestionPanel& panel) { panel.HighlightRightWrong(1, 3); };
    highlight(panel_);
    EXPECT_EQ(shown(panel_), drawnAnew()) << "right and wrong marked";
    panel_.resize(720, 520);
    highlight(panel_);
    EXPECT_EQ(shown(panel_), drawnAnew()) << "a new size";
    options.Fonts.Names[FontSlots::kPrimary] = u"DejaVu Serif"_qs;
    panel_.SetOptions(options);
    load();
    highlight(panel_);
    EXPECT_EQ(shown(panel_), drawnAnew()) << "a new font";
    highlight = [](QuestionPanel& panel) { panel.UnHighlight(); };
    highlight(panel_);
    EXPECT_EQ(shown(panel_), drawnAnew()) << "the highlight gone";
}

/// The same pictures but for the rounding of the letters' soft edges: letters drawn into a picture first and laid over
/// the ground come out a few shades apart there from letters drawn on the ground. A stale picture differs by far more.
bool AlikeToTheEye(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                          std::abs(qAlpha(p) - qAlpha(q))}) > 24)
                return false;
        }
    }
    return true;
}

TEST(KeptTextEditTest, DrawsWhatAPlainTextControlDraws) {
    const auto shown = [](QTextEdit& text) {
        QImage canvas(text.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        text.render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    KeptTextEdit kept;
    QTextEdit plain;
    for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain}) {
        text->setReadOnly(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        text->resize(600, 300);
        text->setHtml(
            u"<p style='font-size:80px'>Which <b>gas</b> do <i>plants</i> take in?</p><p>Carbon dioxide</p>"_qs);
        text->show();
    }
    (void)shown(kept);
    EXPECT_TRUE(AlikeToTheEye(shown(kept), shown(plain))) << "as set";
    const auto shownThrough = [](QTextEdit& text, const QRegion& parts) {
        QImage canvas(text.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        text.render(&canvas, {}, parts, QWidget::DrawChildren);
        return canvas;
    };
    // What a panel sliding away uncovers beside the controls that stand over the text.
    const QRegion parts = QRegion(0, 0, 600, 300) - QRegion(100, 40, 250, 120);
    EXPECT_TRUE(AlikeToTheEye(shownThrough(kept, parts), shownThrough(plain, parts))) << "through a region";
    for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain})
        text->verticalScrollBar()->setValue(40);
    EXPECT_TRUE(AlikeToTheEye(shown(kept), shown(plain))) << "scrolled";
    for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain}) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::Text, Qt::darkBlue);
        text->setPalette(palette);
    }
    EXPECT_TRUE(AlikeToTheEye(shown(kept), shown(plain))) << "a new colour";
    for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain})
        text->document()->setDefaultFont(QFont(u"DejaVu Serif"_qs, 30));
    EXPECT_TRUE(AlikeToTheEye(shown(kept), shown(plain))) << "a new default font";
    for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain}) {
        QTextCursor cursor(text->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(u" and oxygen"_qs);
    }
    EXPECT_TRUE(AlikeToTheEye(shown(kept), shown(plain))) << "more text";
    // Letters of large text are drawn one at a time where they are letters alone, and by Qt where they have lines or
    // grounds of their own; either way in their places and colours.
    const std::vector<std::pair<const char*, QString>> texts{
        {"centred, to the right and coloured",
         u"<p align='center' style='font-size:90px'>Centred <span style='color:#c00000'>red</span></p>"
         "<p align='right' style='font-size:70px'>Right <i>f</i></p>"_qs},
        {"raised and lowered", u"<p style='font-size:90px'>x<sup>2</sup> + H<sub>2</sub>O</p>"_qs},
        {"underlined", u"<p style='font-size:90px'>An <u>underlined</u> word</p>"_qs},
        {"on a ground", u"<p style='font-size:90px'>A <span style='background:#ffff00'>marked</span> word</p>"_qs},
        // Where letters overlap, Qt fills them as one shape: each drawn apart, their common edge would be covered
        // twice.
        {"overlapping", u"<p style=\"font-family:'Liberation Sans'; font-size:131px\">Different</p>"_qs},
    };
    for (const auto& [what, html] : texts) {
        for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain})
            text->setHtml(html);
        EXPECT_TRUE(AlikeToTheEye(shown(kept), shown(plain))) << what;
    }
    // As a question's markup raises and lowers its letters and writes its fractions: by the baseline's offset alone.
    for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain})
        DisplayMarkup(*text->document(), u"x<sup>2</sup> + H<sub>2</sub>O = <frac><sup>1</sup><sub>2</sub></frac>"_qs,
                      {.Size = 60, .Labels = DisplayLabelStyle::None});
    EXPECT_TRUE(AlikeToTheEye(shown(kept), shown(plain))) << "raised, lowered and a fraction, from markup";
    // A control that shrinks and grows again with each question's layout draws in the memory of its largest picture:
    // each row of the text stands where it belongs, and nothing of an earlier text shows through.
    for (const QSize size : {QSize(420, 200), QSize(520, 260), QSize(640, 320)}) {
        for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain}) {
            text->resize(size);
            text->setHtml(u"<p style='font-size:60px'>Now %1 wide</p><p>and this</p>"_qs.arg(size.width()));
        }
        EXPECT_TRUE(AlikeToTheEye(shown(kept), shown(plain))) << size.width() << " wide";
    }
}

// A panel sliding into view is painted a strip at a time, and the text is drawn as it comes into view: the strips
// together show the whole text, as a plain control draws it at once. So is the next text set while the panel is out
// of view, as the board's next question is under the board sliding off it: the first strip draws no more than itself.
TEST(KeptTextEditTest, DrawsItsTextWholeWhenItComesIntoViewAPieceAtATime) {
    KeptTextEdit kept;
    QTextEdit plain;
    const auto set = [&](const QString& html) {
        for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain})
            text->setHtml(html);
    };
    for (QTextEdit* text : {static_cast<QTextEdit*>(&kept), &plain}) {
        text->setReadOnly(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        text->resize(900, 400);
        text->show();
    }
    const auto slideIn = [&](const char* what) {
        QImage pieces(kept.size(), QImage::Format_ARGB32_Premultiplied);
        pieces.fill(Qt::transparent);
        for (int left = kept.width(); left > 0; left -= 23) {
            const QRect strip(std::max(0, left - 23), 0, std::min(23, left), kept.height());
            kept.render(&pieces, strip.topLeft(), strip, QWidget::DrawChildren);
            if (left == kept.width()) {
                EXPECT_LT(kept.LastDrawn().width(), kept.width() / 4) << what << ": the first strip";
            }
        }
        QImage whole(plain.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        plain.render(&whole, {}, {}, QWidget::DrawChildren);
        EXPECT_TRUE(AlikeToTheEye(pieces, whole)) << what;
    };
    set(u"<p style='font-size:90px'>Which <i>gas</i> do plants take in?</p><p>Oxygen</p>"_qs);
    slideIn("the first text");
    set(u"<p style='font-size:90px'>Which planet is the largest?</p><p>Jupiter</p>"_qs);
    slideIn("the next text");
}

TEST(KeptTextEditTest, DrawsAgainOnlyTheParagraphsThatChangedAndJustAsAWholeDrawing) {
    const auto shown = [](QTextEdit& text) {
        QImage canvas(text.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        text.render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    KeptTextEdit kept;
    kept.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kept.setTextInteractionFlags(Qt::NoTextInteraction);
    kept.resize(700, 600);
    kept.show();
    // Large letters, slanted ones that lean out of their paragraph and lines that touch, as a question on a projector.
    const QString question =
        u"<p style='font-size:70px; line-height:80%'><i>Which gas</i> do <b>plants</b> take "
        "in?</p>"_qs;
    const auto answers = [](const QStringList& shown) {
        QString html;
        for (const QString& answer : shown)
            html += u"<p style='font-size:70px; line-height:80%'><i>f</i> "_qs + answer + u"</p>"_qs;
        return html;
    };
    // The whole text, which a drawing anew covers.
    const auto textArea = [&] {
        return QRect(QPoint(0, 0), kept.document()->size().toSize()) & kept.viewport()->rect();
    };
    // Each picture is compared with the whole picture of the same text, drawn at another size and back. All is in one
    // size: Qt's large letters in two sizes of a font, drawn at two moments, may come out a few shades apart at their
    // soft edges, as their outlines depend on what the font drew before.
    const auto show = [&](const QString& html, const char* what) {
        kept.setHtml(html);
        const QImage picture = shown(kept);
        const QRect drawn = kept.LastDrawn();
        kept.resize(700, 601);
        (void)shown(kept);
        kept.resize(700, 600);
        EXPECT_EQ(picture, shown(kept)) << what;
        EXPECT_TRUE(kept.LastDrawn().contains(textArea())) << what;
        return drawn;
    };
    EXPECT_TRUE(show(question + answers({u"Oxygen"_qs}), "as set").contains(textArea()));
    const QRect revealed = show(question + answers({u"Oxygen"_qs, u"Carbon dioxide"_qs}), "an answer revealed");
    EXPECT_GT(revealed.top(), kept.height() / 4) << "the question and the first answer stay";
    // From the top of the answer's paragraph, not from the band of 64 rows that holds it: the rows above stay as drawn.
    EXPECT_EQ(revealed.top(), static_cast<int>(kept.document()->findBlockByNumber(2).layout()->position().y()))
        << "the rows of the answer revealed, and none above";
    EXPECT_EQ(revealed.width(), kept.viewport()->width());
    EXPECT_TRUE(show(question + answers({u"Oxygen"_qs, u"Carbon dioxide"_qs}), "the same again").isEmpty());
    (void)show(question + answers({u"Oxygen"_qs, u"<b>Carbon dioxide</b>"_qs}), "an answer made bold");
    (void)show(question + answers({u"Oxygen"_qs}), "an answer gone");
    (void)show(question + answers({u"Nitrogen"_qs, u"Oxygen"_qs}), "a new first answer");
    // The lines of a question that stay as they were, when what follows them in their paragraph goes.
    QString waiting = question;
    waiting.replace(u"in?</p>"_qs, u"in?<br> . . . </p>"_qs);
    (void)show(waiting, "the answers to come");
    const QRect answered = show(question + answers({u"Oxygen"_qs}), "the answers in their place");
    EXPECT_GT(answered.top(), 100) << "the question's lines stay";
    (void)show(u"<p style='font-size:70px'>Another question</p>"_qs, "another question");
}

TEST(KeptTextEditTest, APictureDrawnAheadBandByBandIsTheOneDrawnWhole) {
    QWidget page;
    auto* text = new KeptTextEdit(&page);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setGeometry(0, 0, 700, 600);
    page.resize(700, 600);
    page.show();
    const auto shown = [text] {
        QImage canvas(text->size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        text->render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    (void)shown();
    page.hide();
    // Short paragraphs whose hanging letters reach into the next one.
    QString html;
    for (const QString& line : {u"<i>Which gas</i> do <b>plants</b> gulp?"_qs, u"1) Oxygen, by jig"_qs, u"2) Argon"_qs})
        html += u"<p style='font-size:70px; line-height:80%'>"_qs + line + u"</p>"_qs;
    text->setHtml(html);
    int bands = 1;
    int narrowest = text->width();
    while (!text->DrawAhead(7)) {
        ++bands;
        narrowest = std::min(narrowest, text->LastDrawn().width());
    }
    EXPECT_GT(bands, 20) << "a few rows at a time";
    EXPECT_LT(narrowest, text->width() / 2) << "a line's letters a few at a time";
    // Shown in a window that is not the active one, whose colours differ from those a hidden control reports.
    page.show();
    ASSERT_FALSE(page.isActiveWindow());
    const QImage ahead = shown();
    EXPECT_TRUE(text->LastDrawn().isEmpty()) << "all was drawn ahead";
    text->resize(700, 601);
    (void)shown();
    text->resize(700, 600);
    EXPECT_EQ(ahead, shown());

    page.hide();
    text->resize(700, 500);
    EXPECT_FALSE(text->DrawAhead(1000)) << "its size is not yet its viewport's";
}

// The window that holds the text turns active and back as the teacher's bar takes the keys: in the same colours either
// way nothing is drawn again, and the text shows just as before; colours that differ are drawn anew.
TEST(KeptTextEditTest, AWindowTurningActiveDrawsTheTextAgainOnlyInOtherColours) {
    QWidget page;
    auto* text = new KeptTextEdit(&page);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setGeometry(0, 0, 700, 300);
    text->setHtml(u"<p style='font-size:70px'>Which <i>gas</i> do plants take in?</p>"_qs);
    page.resize(700, 300);
    QWidget other;
    other.resize(100, 100);
    const auto activate = [](QWidget& window) {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    };
    const auto shown = [text] {
        QImage canvas(text->size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        text->render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas;
    };
    ASSERT_TRUE(activate(page));
    const QImage active = shown();
    ASSERT_TRUE(activate(other));
    ASSERT_FALSE(page.isActiveWindow());
    EXPECT_EQ(shown(), active);
    EXPECT_TRUE(text->LastDrawn().isEmpty()) << "the same colours";

    QPalette colours = text->palette();
    colours.setColor(QPalette::Inactive, QPalette::Text, QColor(0x80, 0, 0));
    text->setPalette(colours);
    const QImage inactive = shown();
    EXPECT_FALSE(text->LastDrawn().isEmpty());
    EXPECT_NE(inactive, active) << "in the inactive window's colour";
    ASSERT_TRUE(activate(page));
    EXPECT_EQ(shown(), active);
}

// Over the answer bars the right and the wrong answer marked are bold wherever they stand, the last answer and the
// one of two on a line too, and marking them moves no answer off its line or its bar.
TEST_F(QuestionPanelTest, AnswersMarkedOverTheBarsAreBoldAndKeepTheirPlaces) {
    const Question question = home_.Course().Bank().Get(QuestionId(101));
    const QStringList shortAnswers{u"red"_qs, u"green"_qs, u"blue"_qs, u"yellow"_qs};
    const std::pair<const char*, std::function<void()>> layouts[] = {
        {"an answer a paragraph", [&] { Load(question, PanelStatus::AllAnswers(), u"1234"_qs); }},
        {"two answers a line",
         [&] {
             panel_.DisplayQuestion(session_, u"Which colour do plants use least?"_qs, shortAnswers, 2, false,
                                    DisplayLabelStyle::Letter);
         }},
    };
    for (const QSize screen : kScreens)
        for (const auto& [name, show] : layouts)
            for (int right = 1; right <= 4; ++right) {
                const int wrong = right % 4 + 1;
                SCOPED_TRACE(testing::Message() << name << " at " << screen.width() << ", right " << right);
                panel_.resize(screen);
                show();
                panel_.EnableAnswerBars(5);
                const QTextDocument& document = *panel_.Text().document();
                std::vector<QPointF> before;
                for (int answer = 1; answer <= 4; ++answer)
                    before.push_back(AnswerPoint(document, answer));
                panel_.HighlightRightWrong(right, wrong);
                for (const int marked : {right, wrong}) {
                    const auto [at, end] = AnswerRun(document, marked);
                    QTextCursor cursor(const_cast<QTextDocument*>(&document));
                    for (int position = at + 1; position <= end; ++position) {
                        cursor.setPosition(position);
                        if (!document.characterAt(position - 1).isSpace()) {
                            EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold) << marked << " at " << position;
                        }
                    }
                }
                for (int answer = 1; answer <= 4; ++answer) {
                    const QPointF now = AnswerPoint(document, answer);
                    EXPECT_NEAR(now.y(), before[answer - 1].y(), 0.5) << answer << " kept its line";
                    EXPECT_NEAR(now.x(), before[answer - 1].x(), 1) << answer;
                    EXPECT_NEAR(Child(panel_, u"answerBar%1"_qs.arg(answer)).y(), panel_.Text().y() + now.y(), 1)
                        << answer << "'s bar";
                }
                if (screen.width() == 1024)
                    Screenshot(panel_, u"panel-bars-marked-%1-%2"_qs.arg(name[0] == 'a' ? 1 : 2).arg(right));
            }
    // An answer alone in its paragraph whose last line is nearly full takes no line more in bold, which would push the
    // text below the panel's foot: at some length of the last answer its bold letters would wrap.
    panel_.resize(1024, 768);
    for (int letters = 1; letters <= 60; ++letters) {
        SCOPED_TRACE(letters);
        Question longer = question;
        longer.Answers[3].Text +=
            u" and its wall"_qs.repeated(letters / 12) + u" "_qs + QString(letters % 12 + 1, u'm');
        Load(longer, PanelStatus::AllAnswers(), u"1234"_qs);
        panel_.EnableAnswerBars(5);
        const QTextDocument& document = *panel_.Text().document();
        const double height = document.size().height();
        panel_.HighlightRightWrong(4, 3);
        EXPECT_NEAR(document.size().height(), height, 0.5);
        // Marked in its box over the text, likewise: its last line stays inside the box.
        panel_.DisableAnswerBars();
        auto& box = Child<QTextEdit>(panel_, u"highlightedAnswer"_qs);
        ASSERT_TRUE(box.isVisible());
        const QTextBlock answer = document.findBlock(FindMark(document, 4));
        EXPECT_EQ(box.document()->firstBlock().layout()->lineCount(), answer.layout()->lineCount());
    }
}
