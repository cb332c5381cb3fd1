// What the class reads on each game's screen, at the projectors' sizes: every text whole, the question's raised and
// lowered letters and its fractions off the baseline, the answer bars on show where the strip says they are, and a
// verdict on the screen long enough to be read. Run with SCREENSHOT_DIR set to see every stage.

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <vector>

#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "database/open_course.h"
#include "database/question_bank.h"
#include "game/board/ui/board_screen.h"
#include "game/board/ui/board_wall.h"
#include "game/board/ui/question_display.h"
#include "game/board/ui/status_strip.h"
#include "game/flow/screens.h"
#include "game/flow/ui/screen_host.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/impromptu_questions.h"
#include "game/play/ui/question_viewer.h"
#include "game/play/ui/status_bar.h"
#include "game/polls/ui/activity_bar.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/race/race_cycle.h"
#include "game/race/race_rules.h"
#include "game/race/race_scene.h"
#include "game/race/ui/race_screen.h"
#include "game/timeline/timeline_test.h"
#include "game/timeline/ui/timeline_screen.h"
#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "game/tug/tug_match.h"
#include "game/tug/ui/tug_screen.h"
#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/media_control.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/ui/media_view.h"
#include "responders/key_codes.h"
#include "responders/program/ui/responder_program.h"
#include "responders/serial/responder_services.h"
#include "responders/ui/kept_in_sight.h"
#include "support/cut_texts.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/sample_games.h"
#include "support/teacher_script.h"
#include "support/windows.h"

namespace {

/// Raised and lowered letters and a fraction, added to the questions that each game asks first.
const QString kRuns = u" (x<sup>2</sup>, H<sub>2</sub>O, <frac><sup>1</sup><sub>2</sub></frac>)"_qs;

void AddRunsTo(const QuestionBank& bank, int id) {
    Question question = bank.Get(QuestionId(id));
    question.Text += kRuns;
    bank.Update(question);
}

/// What the games ask first: their questions with raised and lowered runs, or else a copy of the sample's question of
/// that number.
using Asked = int;
constexpr Asked kWithRuns = 0;

/// The question of `id` becomes a copy of the sample's question `source`, in a group of its own.
void CopyQuestion(const QuestionBank& bank, int source, int id) {
    Question question = bank.Get(QuestionId(source));
    question.Id = QuestionId(id);
    question.Place = bank.Get(QuestionId(id)).Place;
    question.Group = {};
    bank.Update(question);
}

/// Whether the pixel is of the text's dark letters, on the panel's white or on a bar's colour.
bool IsInk(QRgb pixel) {
    return qGray(pixel) < 110;
}

/// The texts of the screen that the class cannot read whole: a label or a button cut, and the question itself where it
/// needs more room than its panel gives and the panel does not scroll to the rest.
/// Where a verdict's card stands over the correct answer to the question on show, one line a card.
QStringList CardsOverCorrect(QWidget& screen, const QuestionPanel* panel, int correct) {
    QStringList faults;
    if (!panel || !panel->isVisible())
        return faults;
    const QRect answer = panel->AnswerArea(correct).translated(panel->mapTo(&screen, QPoint()));
    if (answer.isEmpty())
        return faults;
    for (const QWidget* card : screen.findChildren<QWidget*>(u"vseFlash"_qs))
        if (card->isVisible() && QRect(card->mapTo(&screen, QPoint()), card->size()).intersects(answer))
            faults << u"the card at %1,%2 %3x%4 covers answer %5 at %6,%7 %8x%9"_qs
                          .arg(card->mapTo(&screen, QPoint()).x())
                          .arg(card->mapTo(&screen, QPoint()).y())
                          .arg(card->width())
                          .arg(card->height())
                          .arg(correct)
                          .arg(answer.x())
                          .arg(answer.y())
                          .arg(answer.width())
                          .arg(answer.height());
    return faults;
}

QStringList CutOnScreen(QWidget& screen, const QuestionPanel* panel) {
    QStringList cut = CutTexts(screen);
    if (panel && panel->isVisible() && panel->Text().isVisible()) {
        // The text as laid out, where it stands in its panel: whole within the panel, or within what the panel's own
        // scrolling brings into view.
        const QTextEdit& text = panel->Text();
        const QRect laidOut(text.viewport()->mapTo(panel, QPoint()), text.document()->size().toSize());
        if (laidOut.right() > panel->width() + 2)
            cut << u"the question reaches %1 px past its panel's right edge"_qs.arg(laidOut.right() - panel->width());
        if (laidOut.bottom() > panel->height() + 2 && !panel->Scrolls())
            cut << u"the question reaches %1 px below its panel"_qs.arg(laidOut.bottom() - panel->height());
    }
    return cut;
}

struct RunsSeen {
    int Raised = 0, Lowered = 0;
    QStringList Faults;
};

/// Each raised or lowered run of the question, as the screen shows it: its letters' ink must end clear above the
/// line's baseline, or reach clear below it. A run drawn on the baseline, or not drawn, is a fault.
RunsSeen RunsOnScreen(QWidget& screen, const QuestionPanel& panel) {
    RunsSeen seen;
    const QImage shown = screen.grab().toImage();
    const QTextEdit& text = panel.Text();
    const QTextDocument& document = *text.document();
    const QPoint scrolled(text.horizontalScrollBar()->value(), text.verticalScrollBar()->value());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF blockAt = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const bool raised =
                format.verticalAlignment() == QTextCharFormat::AlignSuperScript || format.baselineOffset() > 0;
            const bool lowered =
                format.verticalAlignment() == QTextCharFormat::AlignSubScript || format.baselineOffset() < 0;
            if ((!raised && !lowered) || fragment.text().trimmed().isEmpty())
                continue;
            const int start = fragment.position() - block.position();
            const QTextLine line = layout->lineForTextPosition(start);
            if (!line.isValid())
                continue;
            const double left = blockAt.x() + line.cursorToX(start);
            const double right = blockAt.x() + line.cursorToX(start + fragment.length());
            const double top = blockAt.y() + line.y();
            const double baseline = top + line.ascent();
            const QPoint origin = text.viewport()->mapTo(&screen, QPoint()) - scrolled;
            // A fifth of the run's width at each side is left out: a neighbour's slash or italic may overhang it.
            const double inset = (right - left) / 5;
            const QRect area =
                QRectF(left + inset, top, right - left - 2 * inset, line.height()).toAlignedRect().translated(origin);
            int inkBottom = -1;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (shown.rect().contains(x, y) && IsInk(shown.pixel(x, y)))
                        inkBottom = y;
            const QString what = u"\"%1\" (%2)"_qs.arg(fragment.text(), raised ? u"raised"_qs : u"lowered"_qs);
            if (inkBottom < 0) {
                seen.Faults << what + u": not drawn"_qs;
                continue;
            }
            // Off the baseline by a twelfth of the line at least, as the editor and the page set them.
            const double off = (inkBottom + 1 - origin.y()) - baseline;
            const double least = std::max(2.0, line.ascent() / 12);
            if (raised ? off > -least : off < least)
                seen.Faults << what + u": ends %1 px from the baseline, at a line %2 px high"_qs.arg(off).arg(
                                          line.ascent());
            (raised ? seen.Raised : seen.Lowered)++;
        }
    }
    return seen;
}

/// Each answer bar on show must be seen in its answer's row, beside the answer's words: a bar hidden behind the text,
/// or not drawn, is a fault.
QStringList MissingBars(QWidget& screen, const QuestionPanel& panel, int answers) {
    QStringList missing;
    const QImage shown = screen.grab().toImage();
    const QTextEdit& text = panel.Text();
    const QPoint scrolled(text.horizontalScrollBar()->value(), text.verticalScrollBar()->value());
    const QPoint origin = text.viewport()->mapTo(&screen, QPoint()) - scrolled;
    for (int answer = 1; answer <= answers; ++answer) {
        const auto* bar = panel.findChild<QWidget*>(u"answerBar%1"_qs.arg(answer));
        if (!bar || !bar->isVisibleTo(&screen)) {
            missing << u"answer %1 has no bar"_qs.arg(answer);
            continue;
        }
        const QColor colour = bar->palette().color(QPalette::Window);
        const QRect row = AnswerRect(*text.document(), answer).toAlignedRect().translated(origin) & shown.rect();
        int coloured = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                coloured += shown.pixelColor(x, y) == colour;
        if (row.isEmpty() || coloured < row.width() * row.height() / 4)
            missing << u"answer %1's bar shows in %2 of its row's %3 pixels"_qs.arg(answer).arg(coloured).arg(
                row.width() * row.height());
    }
    return missing;
}

/// The answers whose letters do not read on their bars: every run of an answer on show over its bar must stand at a
/// contrast of 4.5 to 1 on the bar's colour at the least.
QStringList UnreadableOnBars(const QuestionPanel& panel, int answers) {
    QStringList unreadable;
    const QTextEdit& text = panel.Text();
    const QTextDocument& document = *text.document();
    for (int answer = 1; answer <= answers; ++answer) {
        const auto* bar = panel.findChild<QWidget*>(u"answerBar%1"_qs.arg(answer));
        const auto [at, end] = AnswerRun(document, answer);
        if (!bar || bar->isHidden() || at < 0)
            continue;
        const QColor ground = bar->palette().color(QPalette::Window);
        for (QTextBlock block = document.findBlock(at); block.isValid() && block.position() < end; block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.position() >= end || fragment.position() + fragment.length() <= at ||
                    fragment.text().trimmed().isEmpty())
                    continue;
                const QBrush brush = fragment.charFormat().foreground();
                const QColor ink = brush.style() == Qt::NoBrush ? text.palette().color(QPalette::Text) : brush.color();
                if (const double contrast = ContrastRatio(ink, ground); contrast < kReadableContrast)
                    unreadable << u"answer %1's \"%2\" in %3 on %4, at %5:1"_qs.arg(answer)
                                      .arg(fragment.text().trimmed(), ink.name(), ground.name())
                                      .arg(contrast, 0, 'f', 1);
            }
    }
    return unreadable;
}

/// Whether every letter of the answer at `place` is drawn in a green and in bold, as the correct answer is marked.
bool MarkedCorrect(const QuestionPanel& panel, int place) {
    const QTextEdit& text = panel.Text();
    const QTextDocument& document = *text.document();
    const auto [at, end] = AnswerRun(document, place);
    if (at < 0)
        return false;
    for (QTextBlock block = document.findBlock(at); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() >= end || fragment.position() + fragment.length() <= at ||
                fragment.text().trimmed().isEmpty())
                continue;
            const QBrush brush = fragment.charFormat().foreground();
            const QColor ink = brush.style() == Qt::NoBrush ? text.palette().color(QPalette::Text) : brush.color();
            if (ink.green() <= ink.red() || ink.green() <= ink.blue() ||
                fragment.charFormat().fontWeight() < QFont::Bold)
                return false;
        }
    return true;
}

/// How long a verdict of a word or two must stay at the least for the back of the room to read it, in milliseconds:
/// as long as the screen takes to change.
constexpr int kReadingTime = 1000;

/// What one stage checks beyond the texts being whole.
enum Check : unsigned { Texts = 0, Runs = 1, Bars = 2, Revealed = 4 };

/// A game's screen in a test: started on its game at a size, with a way through its stages.
class Rig {
public:
    virtual ~Rig() = default;
    [[nodiscard]] virtual QWidget& Screen() = 0;
    /// The question panel the class reads, or null where none is on show.
    [[nodiscard]] virtual QuestionPanel* Panel() = 0;
    /// The verdict on an answer that the class reads, where the screen shows one; empty otherwise.
    [[nodiscard]] virtual QString Verdict() { return {}; }
    /// Other windows that the class reads beside the screen.
    [[nodiscard]] virtual std::vector<QWidget*> Beside() { return {}; }
    /// The program's main window, which the screen stands in or over.
    [[nodiscard]] virtual QWidget& MainWindow() { return Screen(); }

    void Settle(int milliseconds = 100) {
        for (int done = 0; done < milliseconds; done += 100) {
            fixture.Scheduler().Advance(std::min(100, milliseconds - done));
            QCoreApplication::processEvents();
        }
    }
    /// The place of the correct answer to the question on show.
    int Correct() {
        RandomSource random(1);
        return BankGameQuestions(*workspace.Course(), random).CorrectAnswer(*workspace.CurrentGame->Current());
    }

    GameFixture fixture;
    GameWorkspace& workspace = fixture.Workspace();

protected:
    /// With `students`, the course has a class of that many, whose teacher is signed on.
    explicit Rig(int students = 0, Asked asked = kWithRuns) {
        if (students > 0) {
            AddSampleClass(fixture.Installation().Course(), kDefaultUserId, students);
            workspace.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
        }
        workspace.OpenCourseOf(fixture.Installation().Course().Record());
        for (const int id : {101, 103})
            asked == kWithRuns ? AddRunsTo(workspace.Course()->Bank(), id)
                               : CopyQuestion(workspace.Course()->Bank(), asked, id);
    }
    template <typename GameScreen>
    std::unique_ptr<GameScreen> Make(GameState game, typename GameScreen::Calls calls, QSize size) {
        workspace.CurrentGame = std::make_unique<Game>(std::move(game));
        workspace.Sound.Bind(*workspace.CurrentGame, false);
        auto screen = std::make_unique<GameScreen>(
            workspace,
            [this](RandomSource& random) -> std::unique_ptr<GameQuestions> {
                return std::make_unique<BankGameQuestions>(*workspace.Course(), random);
            },
            std::move(calls));
        ShowWindow(*screen);
        // Sized once shown, as a window larger than the test's screen is made to fit it on showing.
        screen->resize(size);
        fixture.Hub().SetTop(screen.get());
        return screen;
    }
};

/// Two keypads on each side or team, students on all of them.
void AddTeams(GameState& game, int teams, int perTeam) {
    for (int t = 1; t <= teams; ++t) {
        Team team{.Score = 0, .Token = t, .BuzzerKey = u'0' + t, .Keypads = {}};
        for (int k = 1; k <= perTeam; ++k) {
            const int keypad = (t - 1) * perTeam + k;
            team.Keypads.push_back(keypad);
            game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        }
        game.Teams.push_back(team);
    }
}

GameState Sequenced(ActivityKind kind, int questions) {
    GameState game(kind);
    for (int q = 0; q < questions; ++q)
        game.AsSequence()->Versions[0].Entries.push_back(PlayQuestion{.Id = QuestionId(101 + q)});
    return game;
}

/// A rig over a game's own screen, made, started and settled by `Begin`.
template <typename GameScreen>
class GameScreenRig : public Rig {
public:
    QWidget& Screen() override { return *screen; }
    QuestionPanel* Panel() override { return screen->HostQuestionPanel(); }

    std::unique_ptr<GameScreen> screen;

protected:
    explicit GameScreenRig(Asked asked) : Rig(0, asked) {}
    void Begin(GameState game, typename GameScreen::Calls calls, QSize size, int settle = 100) {
        screen = Make<GameScreen>(std::move(game), std::move(calls), size);
        screen->Start();
        Settle(settle);
    }
    /// Gives the screen the press, and lets `milliseconds` pass.
    void PressFor(int keypad, ResponderKey key, int milliseconds) {
        std::ignore = screen->TakePress({.Keypad = keypad, .Key = key});
        Settle(milliseconds);
    }
};

class BoardRig final : public GameScreenRig<BoardScreen> {
public:
    /// A board of `columns` categories. A short one has its questions but the first column's last played already, won
    /// by each team in turn and some without a winner.
    BoardRig(ActivityKind kind, QSize size, int columns = 5, Asked asked = kWithRuns) : GameScreenRig(asked) {
        GameState game(kind);
        Board board;
        for (int c = 0; c < columns; ++c) {
            board.Columns[c].Title = u"Topic %1"_qs.arg(c + 1);
            for (int r = 0; r < 5; ++r)
                board.Columns[c].Slots[r].Question.Id = QuestionId(101 + c * 5 + r);
        }
        for (int c = 0; c < columns && columns < 5; ++c)
            for (int r = 0; r < 5; ++r)
                if (c > 0 || r < 4)
                    board.Columns[c].Slots[r].Status = r == 3 ? -1 : (c * 5 + r) % 3 + 1;
        game.Content = board;
        AddTeams(game, 3, 2);
        game.Options.Set(Opt::GameMode, OptionValue::Integer(1));
        game.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
        game.Options.Set(Opt::WrongAnswerPenalty, OptionValue::Integer(100));
        game.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
        game.Options.Set(Opt::HumanTeams, OptionValue::Integer(3));
        BoardScreen::Calls calls;
        // The teacher's menu, whenever it opens, takes the item that switches between timed and manual play.
        calls.ShowMenu = [](const std::vector<QMenuItem>& items) {
            const auto mode = std::ranges::find_if(items, [](const QMenuItem& item) {
                return item.Caption == u"Timed Mode"_qs || item.Caption == u"Manual Mode"_qs;
            });
            return mode == items.end() ? 0 : static_cast<int>(mode - items.begin()) + 1;
        };
        Begin(std::move(game), std::move(calls), size, 1500);
    }
    QString Verdict() override {
        const QLabel& line = screen->Strip().QuestStatus();
        return line.isVisible() ? line.text() : QString();
    }
    void Key(ResponderKey key, int keypad = 0) {
        Settle(1500);
        std::ignore = screen->Play().HandleKey(PressSource::Responder, keypad, key);
        Settle(1500);
    }
    /// The teacher's key that judges the answer given, and no time after it: the verdict is read from here on.
    void Judge() {
        Settle(1500);
        std::ignore = screen->Play().HandleKey(PressSource::Responder, 0, ResponderKey::Right);
        QCoreApplication::processEvents();
    }
    /// The slot of the question with raised and lowered letters, up to where the class answers.
    void OpenQuestion() {
        screen->Play().ChooseSlot(1, 3);
        Settle(3000);
        Key(ResponderKey::Right);
        Key(ResponderKey::Right);
    }
    /// The last question of a short board, answered right by a team or by every student, then played on by the
    /// teacher's key until the board stands at its end.
    void PlayTheLast() {
        screen->Play().ChooseSlot(1, 5);
        Settle(3000);
        Key(ResponderKey::Right);
        Key(ResponderKey::Right);
        if (screen->Play().IsTeamGame()) {
            Key(ResponderKey::Enter, 1);
            Key(*DigitKey(Correct()), 1);
            Judge();
        } else {
            for (int keypad = 1; keypad <= 6; ++keypad)
                Key(*DigitKey(Correct()), keypad);
        }
        for (int presses = 0; presses < 12 && !AtTheEnd(); ++presses)
            Key(ResponderKey::Right);
        Settle(10000);
        ASSERT_TRUE(AtTheEnd());
    }
    [[nodiscard]] bool AtTheEnd() const {
        return workspace.CurrentGame->State().Options.Mode() == GameMode::Recording && screen->Wall().isVisible() &&
               !screen->IsChanging();
    }
};

/// An order of the question's own answers that shows its correct answer last.
QString CorrectLast(const Question& question) {
    const int correct = question.CorrectIndex.value_or(0) + 1;
    QString order;
    for (int answer = 1; answer <= question.AnswerCount(); ++answer)
        if (answer != correct)
            order += QChar(u'0' + answer);
    return order + QChar(u'0' + correct);
}

class RaceRig final : public GameScreenRig<RaceScreen> {
public:
    explicit RaceRig(QSize size, Asked asked = kWithRuns) : GameScreenRig(asked) {
        GameState game = Sequenced(ActivityKind::Race, 10);
        // The first question's correct answer shown last, where a mark over the bars once lost its bold.
        game.AsSequence()->Versions[0].Entries[0].AnswerOrder =
            CorrectLast(workspace.Course()->Bank().Get(game.AsSequence()->Versions[0].Entries[0].Id));
        game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(int(Victory::TimeLimit)));
        game.Options.Set(Opt::VictoryValue, OptionValue::Integer(1));
        game.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
        game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
        AddTeams(game, 2, 3);
        RaceScreen::Calls calls;
        calls.ShowStatistics = [this] {
            statisticsShown = Shown();
            Screenshot(*screen, u"class-race-under-statistics-%1x%2"_qs.arg(screen->width()).arg(screen->height()));
            ++statistics;
            // The statistics stay open over the race, as the teacher looks at them.
            return true;
        };
        Begin(std::move(game), std::move(calls), size);
    }
    void Press(int keypad, ResponderKey key) { PressFor(keypad, key, 100); }

    /// What the class reads on the screen: its labels on show, and the question's text where its panel shows.
    QStringList Shown() const {
        QStringList texts;
        for (const QLabel* label : screen->findChildren<QLabel*>())
            if (label->isVisibleTo(screen.get()) && !label->text().isEmpty())
                texts << label->text();
        if (const QuestionPanel* panel = screen->HostQuestionPanel(); panel && panel->isVisibleTo(screen.get()))
            texts << panel->Text().toPlainText();
        return texts;
    }

    QStringList statisticsShown;
    int statistics = 0;
};

class TugRig final : public GameScreenRig<TugScreen> {
public:
    explicit TugRig(QSize size, Asked asked = kWithRuns) : GameScreenRig(asked) {
        GameState game = Sequenced(ActivityKind::Tug, 3);
        AddTeams(game, 2, 3);
        for (Team& team : game.Teams)
            team.BuzzerKey = 0;
        game.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
        game.Options.Set(Opt::AnswerSeconds, OptionValue::Integer(0));
        game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(0));
        game.Options.Set(Opt::VictoryValue, OptionValue::Integer(3));
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        game.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
        game.Options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
        TugScreen::Calls calls;
        calls.ShowStatistics = [] { return false; };
        Begin(std::move(game), std::move(calls), size);
    }
    void Press(int keypad, ResponderKey key) { PressFor(keypad, key, 1200); }
};

/// A poll as the program runs it, from its bar docked at the foot of the screen, whose question the class reads in a
/// window above the bar: both take the screen's size.
class PollRig final : public Rig {
public:
    static constexpr int kStudents = 12;

    explicit PollRig(Asked asked = kWithRuns) : Rig(kStudents, asked) {
        workspace.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
        {
            GameEdit edit = workspace.CurrentGame->Edit(GamePart::All);
            for (const int id : {101, 102})
                edit->AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
            for (int keypad = 1; keypad <= kStudents; ++keypad)
                edit->Slots[keypad - 1].Student = StudentId(1000 + keypad);
            edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
            edit->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        }
        const QWidgetList before = QApplication::topLevelWidgets();
        ShowWindow(host_);
        screens_.Play(workspace, [](::Screen) {});
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (before.contains(window) || !window->isVisible())
                continue;
            if (auto* found = qobject_cast<ActivityBar*>(window))
                bar = found;
            if (auto* found = qobject_cast<QuestionViewer*>(window))
                viewer = found;
        }
        Settle();
    }
    ~PollRig() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window) || qobject_cast<QuestionViewer*>(window))
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget& Screen() override { return *viewer; }
    QuestionPanel* Panel() override { return &viewer->CurQuestPanel(); }
    QWidget& MainWindow() override { return host_; }
    /// The bar, and the statistics window that the teacher has opened from it.
    std::vector<QWidget*> Beside() override {
        std::vector<QWidget*> windows{bar};
        if (QWidget* statistics = bar->StatisticsWindow(); statistics && statistics->isVisible())
            windows.push_back(statistics);
        return windows;
    }
    void Press(int keypad, ResponderKey key) {
        std::ignore = bar->TakePress({.Keypad = keypad, .Key = key});
        Settle(1200);
    }

    ActivityBar* bar = nullptr;
    QuestionViewer* viewer = nullptr;

private:
    ScreenHost host_{workspace.Colors};
    WindowStack windows_;
    Screens screens_ = QuovletScreens(host_, windows_);
};

/// Four answers, the correct one at place (id mod 4) + 1.
class FourAnswers final : public TimelineQuestions {
public:
    [[nodiscard]] int AnswerCount(const PlayQuestion&) const override { return 4; }
    [[nodiscard]] bool IsFreeResponse(const PlayQuestion&) const override { return false; }
    [[nodiscard]] int CorrectPlace(const PlayQuestion& q) const override { return q.Id.Number() % 4 + 1; }
};

class TimelineRig final : public Rig {
public:
    explicit TimelineRig(QSize size, int questions = 12) {
        GameState game = Sequenced(ActivityKind::Timeline, questions);
        game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        constexpr int kStudents = 24;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            game.Slots[keypad - 1] = {.Student = StudentId(1000 + keypad), .Version = 1};
        workspace.CurrentGame = std::make_unique<Game>(std::move(game));
        TimelineScreen::Calls calls;
        calls.ShowMenu = [](const auto&) { return 2; };
        screen = std::make_unique<TimelineScreen>(workspace, std::make_unique<FourAnswers>(), std::move(calls));
        ShowWindow(*screen);
        screen->resize(size);
        screen->Start();
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            for (int step = 0; step < (keypad * 5) % questions; ++step) {
                std::ignore = screen->TakePress({.Keypad = keypad, .Key = *DigitKey(1 + keypad % 4)});
                std::ignore = screen->TakePress({.Keypad = keypad, .Key = ResponderKey::Right});
            }
        Settle(1000);
    }
    QWidget& Screen() override { return *screen; }
    QuestionPanel* Panel() override { return nullptr; }

    std::unique_ptr<TimelineScreen> screen;
};

/// The race's end as the class reads it: no question's text on show, the count of questions at the last one asked, and
/// a clock that has stopped, not one paused as if the race went on.
void ExpectTheEnd(const QStringList& shown, int asked, const std::string& at) {
    const QString count = u"Question %1 of 10"_qs.arg(asked);
    EXPECT_THAT(shown, testing::Contains(u"Time's up!"_qs)) << at;
    EXPECT_THAT(shown, testing::Not(testing::Contains(u"Paused"_qs))) << at;
    for (const QString& text : shown) {
        EXPECT_FALSE(text.contains(u"1)"_qs)) << at << ": a question's answers, \"" << text.toStdString() << "\"";
        if (text.startsWith(u"Question "_qs)) {
            EXPECT_EQ(text, count) << at;
        }
    }
}

/// The test's board stands down to the foot of the screen, with no empty band below its columns.
void ExpectTheBoardDown(Rig& rig, const std::string& at) {
    const QImage shown = rig.Screen().grab().toImage();
    const QColor foot = shown.pixelColor(shown.width() / 10, shown.height() - 3);
    EXPECT_NE(foot, QColor(0, 0, 0x80)) << at << ": the board stops short of the screen's foot";
}

template <typename R>
R& As(Rig& rig) {
    return static_cast<R&>(rig);
}

/// Where the widgets that the screen shows stand across it, together.
QRect Across(const QWidget& screen, const std::vector<const QWidget*>& widgets) {
    QRect together;
    for (const QWidget* widget : widgets)
        if (widget->isVisibleTo(&screen))
            together |= QRect(widget->mapTo(&screen, QPoint()), widget->size());
    return together;
}

/// The board's columns, and its teams' ranks, tokens and scores, stand in the middle of the screen, however few they
/// are.
void ExpectTheWallCentred(Rig& rig, const std::string& at) {
    BoardScreen& screen = *As<BoardRig>(rig).screen;
    ASSERT_TRUE(screen.Wall().isVisible()) << at;
    std::vector<const QWidget*> headings;
    std::vector<const QWidget*> teams;
    for (int c = 1; c <= 5; ++c)
        headings.push_back(&screen.Wall().Category(c));
    for (int t = 1; t <= static_cast<int>(rig.workspace.CurrentGame->State().Teams.size()); ++t) {
        const StandingsEntry& entry = screen.Wall().Entry(t);
        teams.insert(teams.end(), {entry.Rank, entry.Token, entry.Score});
    }
    const int middle = screen.width() / 2;
    const int within = std::max(3, screen.width() / 100);
    for (const auto& [what, widgets] : {std::pair("the columns", headings), std::pair("the teams", teams)}) {
        const QRect together = Across(screen, widgets);
        ASSERT_FALSE(together.isEmpty()) << at << ": " << what << " are not on show";
        EXPECT_NEAR(together.center().x(), middle, within)
            << at << ": " << what << " stand from " << together.left() << " to " << together.right() << " px";
    }
}

/// The answers' share spans its strip, as the cells over it do, with no black band at its right end.
void ExpectTheShareAcross(const StatusBar& strip, const std::string& at) {
    int right = 0;
    for (int n = 0; n < 6; ++n)
        right = std::max(right, strip.ShareBar(n).right());
    EXPECT_GE(right, strip.width() - 2) << at << ": the share stops at " << right << " px of " << strip.width();
}

/// Nothing on the board's strip says the game is paused, and it is not.
void ExpectNoPause(Rig& rig, const std::string& at) {
    BoardScreen& screen = *As<BoardRig>(rig).screen;
    EXPECT_FALSE(screen.Play().IsPaused()) << at;
    EXPECT_FALSE(screen.Strip().PausedCaption().isVisible() && !screen.Strip().PausedCaption().text().isEmpty())
        << at << ": \"" << screen.Strip().PausedCaption().text().toStdString() << "\"";
}

/// The teacher's buttons along the top stand on one line, as high as one another.
void ExpectTheButtonsInLine(Rig& rig, const std::string& at) {
    BoardScreen& screen = *As<BoardRig>(rig).screen;
    const auto* close = screen.findChild<QWidget*>(u"btnClose"_qs);
    const auto* advance = &screen.Display().Continue();
    ASSERT_TRUE(close && close->isVisible() && advance->isVisible()) << at;
    const QRect closeAt(close->mapTo(&screen, QPoint()), close->size());
    const QRect advanceAt(advance->mapTo(&screen, QPoint()), advance->size());
    EXPECT_NEAR(advanceAt.top(), closeAt.top(), 1) << at;
    EXPECT_NEAR(advanceAt.height(), closeAt.height(), 1) << at;
}

/// One stage of a game where the class reads something; `reach` goes there from the stage before.
struct Stage {
    const char* Name;
    std::function<void(Rig&)> Reach;
    unsigned Checks = Texts;
    int Answers = 4;
    /// The verdict that reaching the stage gives, which must stay on the screen while the class reads it.
    QString Verdict{};
    /// What else the class must see there.
    std::function<void(Rig&, const std::string& at)> Expect{};
};

struct GameCase {
    const char* Name;
    std::function<std::unique_ptr<Rig>(QSize)> Open;
    std::vector<Stage> Stages;
};

const std::vector<GameCase>& Games() {
    static const std::vector<GameCase> games{
        {"board",
         [](QSize size) { return std::make_unique<BoardRig>(ActivityKind::TeamBoard, size); },
         {{"board", [](Rig&) {}, Texts, 4, {}, ExpectTheWallCentred},
          {"question", [](Rig& rig) { As<BoardRig>(rig).OpenQuestion(); }, Runs, 4, {}, ExpectTheButtonsInLine},
          {"timed-and-manual-again",
           [](Rig& rig) {
               // The teacher's menu switches to timed play, which leaves the open question unpaused, and back.
               As<BoardRig>(rig).Key(ResponderKey::Question);
               As<BoardRig>(rig).Key(ResponderKey::Question);
           },
           Texts,
           4,
           {},
           ExpectNoPause},
          {"buzzed-in", [](Rig& rig) { As<BoardRig>(rig).Key(ResponderKey::Enter, 3); }},
          {"wrong",
           [](Rig& rig) {
               As<BoardRig>(rig).Key(*DigitKey(rig.Correct() % 4 + 1), 3);
               As<BoardRig>(rig).Judge();
           },
           Texts, 4, u"Wrong!"_qs},
          {"no-answer",
           [](Rig& rig) {
               As<BoardRig>(rig).Key(ResponderKey::Enter, 1);
               As<BoardRig>(rig).Judge();
           },
           Texts, 4, u"No answer!"_qs},
          {"correct",
           [](Rig& rig) {
               As<BoardRig>(rig).Key(ResponderKey::Enter, 5);
               As<BoardRig>(rig).Key(*DigitKey(rig.Correct()), 5);
               As<BoardRig>(rig).Judge();
           },
           Texts, 4, u"Correct!"_qs},
          {"standings", [](Rig& rig) { As<BoardRig>(rig).Key(ResponderKey::Right); }}}},
        {"graded-board",
         [](QSize size) { return std::make_unique<BoardRig>(ActivityKind::GradedBoard, size); },
         {{"question", [](Rig& rig) { As<BoardRig>(rig).OpenQuestion(); }, Runs},
          {"answered",
           [](Rig& rig) {
               for (int keypad = 1; keypad <= 6; ++keypad)
                   As<BoardRig>(rig).Key(*DigitKey(keypad % 4 + 1), keypad);
               As<BoardRig>(rig).Key(ResponderKey::Right);
           }},
          {"shares",
           [](Rig& rig) {
               As<BoardRig>(rig).Key(ResponderKey::Down);
               rig.Settle(3000);
           },
           Bars | Revealed,
           4,
           {},
           [](Rig& rig, const std::string& at) { ExpectTheShareAcross(As<BoardRig>(rig).screen->Responders(), at); }}}},
        {"short-board",
         [](QSize size) { return std::make_unique<BoardRig>(ActivityKind::TeamBoard, size, 1); },
         {{"board", [](Rig&) {}, Texts, 4, {}, ExpectTheWallCentred},
          {"end", [](Rig& rig) { As<BoardRig>(rig).PlayTheLast(); }, Texts, 4, {}, ExpectTheWallCentred}}},
        {"short-graded-board",
         [](QSize size) { return std::make_unique<BoardRig>(ActivityKind::GradedBoard, size, 2); },
         {{"board", [](Rig&) {}, Texts, 4, {}, ExpectTheWallCentred},
          {"end", [](Rig& rig) { As<BoardRig>(rig).PlayTheLast(); }, Texts, 4, {}, ExpectTheWallCentred}}},
        {"race",
         [](QSize size) { return std::make_unique<RaceRig>(size); },
         {{"get-ready", [](Rig&) {}},
          {"question", [](Rig& rig) { As<RaceRig>(rig).Press(0, ResponderKey::Enter); }, Runs},
          {"answered",
           [](Rig& rig) {
               for (int keypad = 1; keypad <= 6; ++keypad)
                   As<RaceRig>(rig).Press(keypad, *DigitKey(keypad % 4 + 1));
               As<RaceRig>(rig).Press(0, ResponderKey::Right);
           }},
          {"shares",
           [](Rig& rig) {
               As<RaceRig>(rig).Press(0, ResponderKey::Down);
               rig.Settle(1200);
           },
           Bars | Revealed},
          // The race's minute runs out while the cars run: what the class sees once they stop is the race's end, under
          // the count of the questions asked.
          {"run",
           [](Rig& rig) {
               RaceRig& race = As<RaceRig>(rig);
               race.Press(0, ResponderKey::Up);
               rig.Settle(1200);
               for (int waited = 0; rig.workspace.CurrentGame->Option(Opt::SecondsLeft).ToInt() > 1 && waited < 70000;
                    waited += 100)
                   rig.Settle(100);
               race.Press(0, ResponderKey::Right);
               ASSERT_TRUE(race.screen->Cycle().CarsDriving());
           }},
          {"end",
           [](Rig& rig) { rig.Settle(10000); },
           Texts,
           4,
           {},
           [](Rig& rig, const std::string& at) {
               RaceRig& race = As<RaceRig>(rig);
               ASSERT_EQ(race.statistics, 1) << at;
               ExpectTheEnd(race.statisticsShown, 1, at + ", as the statistics open");
               ExpectTheEnd(race.Shown(), 1, at + ", under the statistics");
               // "Time's up!" reads apart from the clock beside it.
               const auto letters = [&race](const QString& name) {
                   const auto* label = race.screen->findChild<QLabel*>(name);
                   const int width = label->fontMetrics().horizontalAdvance(label->text());
                   const QRect box = label->geometry();
                   const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
                   const int left = align & Qt::AlignRight     ? box.right() + 1 - width
                                    : align & Qt::AlignHCenter ? box.left() + (box.width() - width) / 2
                                                               : box.left();
                   return std::pair(left, left + width);
               };
               EXPECT_GE(letters(u"TotalTimer"_qs).first - letters(u"lblTotalTime"_qs).second, 6) << at;
               // The track stays on show, with every team's car where the last run left it.
               const auto* track = race.screen->findChild<QWidget*>(u"FlashIntermission"_qs);
               ASSERT_TRUE(track) << at;
               EXPECT_TRUE(track->isVisible()) << at << ": the race's end is an empty page";
               const auto* scene = dynamic_cast<const RaceScene*>(race.screen->Movie().CurrentScene());
               ASSERT_TRUE(scene) << at;
               EXPECT_EQ(scene->Players().size(), 2u) << at;
           }}}},
        {"tug",
         [](QSize size) { return std::make_unique<TugRig>(size); },
         {{"get-ready", [](Rig&) {}},
          {"question",
           [](Rig& rig) {
               As<TugRig>(rig).Press(0, ResponderKey::Right);
               As<TugRig>(rig).Press(0, ResponderKey::Right);
           },
           Runs},
          {"review",
           [](Rig& rig) {
               for (int keypad = 1; keypad <= 6; ++keypad)
                   As<TugRig>(rig).Press(keypad, *DigitKey(keypad % 4 + 1));
               As<TugRig>(rig).Press(0, ResponderKey::Right);
           }},
          {"shares",
           [](Rig& rig) { As<TugRig>(rig).Press(0, ResponderKey::Down); },
           Bars,
           4,
           {},
           [](Rig& rig, const std::string& at) { ExpectTheShareAcross(As<TugRig>(rig).screen->Responders(), at); }}}},
        {"poll",
         [](QSize) { return std::make_unique<PollRig>(); },
         {{"get-ready", [](Rig&) {}, Runs},
          {"answering",
           [](Rig& rig) {
               As<PollRig>(rig).Press(0, ResponderKey::Key1);
               for (int keypad = 1; keypad <= PollRig::kStudents; ++keypad)
                   As<PollRig>(rig).Press(keypad, *DigitKey(keypad % 4 + 1));
           },
           Runs},
          {"review", [](Rig& rig) { As<PollRig>(rig).Press(0, ResponderKey::Key2); }},
          {"correct-answer", [](Rig& rig) { As<PollRig>(rig).Press(0, ResponderKey::Enter); }},
          {"shares", [](Rig& rig) { As<PollRig>(rig).Press(0, ResponderKey::Down); }, Bars | Revealed},
          {"question-results",
           [](Rig& rig) {
               As<PollRig>(rig).bar->HandleQuestionMenuKey(3);
               rig.Settle(1200);
           },
           Texts,
           4,
           {},
           [](Rig& rig, const std::string& at) {
               // The question's raised and lowered letters keep their places in its row.
               QStringList rows;
               for (const QLabel* label : As<PollRig>(rig).bar->StatisticsWindow()->findChildren<QLabel*>())
                   if (label->isVisible() && label->text().contains(u"genetic"_qs))
                       rows << label->text();
               ASSERT_EQ(rows.size(), 1) << at;
               EXPECT_THAT(rows.front().toStdString(), testing::HasSubstr("x\u00B2, H\u2082O, \u00B9/\u2082")) << at;
           }},
          {"grade-chart",
           [](Rig& rig) {
               TeacherScript script;
               script.Then(u"frmQMenu"_qs, {ResponderKey::Enter});
               As<PollRig>(rig).bar->HandleQuestionMenuKey(4);
               rig.Settle(1200);
           }}}},
        {"timeline",
         [](QSize size) { return std::make_unique<TimelineRig>(size); },
         {{"board", [](Rig&) {}, Texts, 4, {}, ExpectTheBoardDown},
          {"question-results",
           [](Rig& rig) {
               ExpectMessage(u"show the exam results"_qs, u"Yes"_qs);
               std::ignore = As<TimelineRig>(rig).screen->Test().Click();
           }},
          {"student-results",
           [](Rig& rig) { std::ignore = As<TimelineRig>(rig).screen->TakePress({.Key = ResponderKey::Right}); }}}},
        {"short-timeline",
         [](QSize size) { return std::make_unique<TimelineRig>(size, 5); },
         {{"board", [](Rig&) {}, Texts, 4, {}, ExpectTheBoardDown}}},
    };
    return games;
}

struct Case {
    int Game;
    QSize Size;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << Games()[static_cast<size_t>(c.Game)].Name << " at " << c.Size.width() << "x" << c.Size.height();
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = Games()[static_cast<size_t>(info.param.Game)].Name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name + "_" + std::to_string(info.param.Size.width()) + "x" + std::to_string(info.param.Size.height());
}

class ClassScreens : public testing::TestWithParam<Case> {};

TEST_P(ClassScreens, EveryStageReadsWhole) {
    const GameCase& game = Games()[static_cast<size_t>(GetParam().Game)];
    const QSize size = GetParam().Size;
    // The poll's windows take the screen's size: it runs on an offscreen screen of its own.
    if (game.Name == std::string("poll") && !OnScreenOf(size))
        return;
    const std::unique_ptr<Rig> rig = game.Open(size);
    for (const Stage& stage : game.Stages) {
        stage.Reach(*rig);
        const std::string at = std::string(game.Name) + ", " + stage.Name;
        if (!stage.Verdict.isEmpty()) {
            // Shown at once, and kept while the class reads it, however the game goes on after.
            EXPECT_EQ(rig->Verdict(), stage.Verdict) << at;
            Screenshot(rig->Screen(), u"class-%1-%2-verdict-%3x%4"_qs
                                          .arg(QString::fromLatin1(game.Name), QString::fromLatin1(stage.Name))
                                          .arg(size.width())
                                          .arg(size.height()));
            int shown = 0;
            QStringList covered;
            while (rig->Verdict() == stage.Verdict && shown < 10000) {
                rig->Settle(100);
                shown += 100;
                covered << CardsOverCorrect(rig->Screen(), rig->Panel(), rig->Correct());
                if (shown == 300)
                    Screenshot(rig->Screen(), u"class-%1-%2-card-%3x%4"_qs
                                                  .arg(QString::fromLatin1(game.Name), QString::fromLatin1(stage.Name))
                                                  .arg(size.width())
                                                  .arg(size.height()));
            }
            // The class sees which answer was right while the team's card plays beside it.
            EXPECT_THAT(covered, testing::IsEmpty()) << at;
            EXPECT_GE(shown, kReadingTime) << at << ": then \"" << rig->Verdict().toStdString() << "\"";
        }
        QWidget& screen = rig->Screen();
        if (rig->Beside().empty()) {
            ASSERT_EQ(screen.size(), size) << at;
        }
        Screenshot(screen, u"class-%1-%2-%3x%4"_qs.arg(QString::fromLatin1(game.Name), QString::fromLatin1(stage.Name))
                               .arg(size.width())
                               .arg(size.height()));
        const QuestionPanel* panel = rig->Panel();
        EXPECT_THAT(CutOnScreen(screen, panel), testing::IsEmpty()) << at;
        for (QWidget* window : rig->Beside()) {
            EXPECT_THAT(CutTexts(*window), testing::IsEmpty()) << at << ", " << window->objectName().toStdString();
            Screenshot(*window,
                       u"class-%1-%2-%3x%4-%5"_qs.arg(QString::fromLatin1(game.Name), QString::fromLatin1(stage.Name))
                           .arg(size.width())
                           .arg(size.height())
                           .arg(window->objectName()));
        }
        if (stage.Checks & Runs) {
            ASSERT_TRUE(panel && panel->isVisible()) << at;
            const RunsSeen runs = RunsOnScreen(screen, *panel);
            EXPECT_THAT(runs.Faults, testing::IsEmpty()) << at;
            // The question's "x²" and the fraction's numerator; "H₂O" and the denominator.
            EXPECT_GE(runs.Raised, 2) << at;
            EXPECT_GE(runs.Lowered, 2) << at;
        }
        if (stage.Checks & Bars) {
            ASSERT_TRUE(panel && panel->isVisible()) << at;
            EXPECT_THAT(MissingBars(screen, *panel, stage.Answers), testing::IsEmpty()) << at;
            EXPECT_THAT(UnreadableOnBars(*panel, stage.Answers), testing::IsEmpty()) << at;
            // Where the correct answer was revealed, the class still sees which it is over the bars.
            if (stage.Checks & Revealed) {
                EXPECT_TRUE(MarkedCorrect(*panel, rig->Correct())) << at << ": answer " << rig->Correct();
            }
        }
        if (stage.Expect)
            stage.Expect(*rig, at);
    }
    // A teacher's box over the class's screen opens in its middle, not at a corner of the desktop.
    QWidget& opener = *rig->Screen().window();
    const QRect seen = opener.frameGeometry() & opener.screen()->availableGeometry();
    QRect box;
    ExpectModal(u"frmMsgBox"_qs, [&box](QWidget& window) {
        box = window.frameGeometry();
        window.close();
    });
    MessageBox(&rig->Screen(), u"The class reads this in the middle of its screen."_qs);
    const QRect middle = seen.adjusted(seen.width() / 4, seen.height() / 4, -seen.width() / 4, -seen.height() / 4);
    EXPECT_TRUE(middle.contains(box.center()))
        << "the box at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height() << " over "
        << seen.x() << "," << seen.y() << " " << seen.width() << "x" << seen.height();
}

/// Where the letters of an answer stand in its panel: its text's lines from its label to its last letter, or its
/// picture and label. Empty when the answer is not laid out.
QRect AnswerLetters(const QuestionPanel& panel, int answer) {
    if (panel.HasAnswerPictures())
        return panel.AnswerArea(answer);
    const QTextEdit& text = panel.Text();
    const QTextDocument& document = *text.document();
    const auto [at, end] = AnswerRun(document, answer);
    const QPoint origin = text.viewport()->mapTo(&panel, QPoint()) -
                          QPoint(text.horizontalScrollBar()->value(), text.verticalScrollBar()->value());
    QRectF letters;
    for (QTextBlock block = document.findBlock(at); at >= 0 && block.isValid() && block.position() < end;
         block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF blockAt = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (int n = 0; n < layout->lineCount(); ++n) {
            const QTextLine line = layout->lineAt(n);
            const int from = std::max(at, block.position() + line.textStart());
            const int to = std::min(end, block.position() + line.textStart() + line.textLength());
            if (from >= to)
                continue;
            const double left = line.cursorToX(from - block.position());
            const double right = line.cursorToX(to - block.position());
            letters |= QRectF(blockAt.x() + left, blockAt.y() + line.y(), right - left, line.height());
        }
    }
    return letters.toAlignedRect().translated(origin);
}

/// The answers of the question on show that the class cannot read whole: the letters of each must stand inside the
/// panel, clear of its scroll bar and of the question's number, where the panel stands now or, for a question that
/// scrolls, once it is scrolled to its foot.
QStringList AnswersCut(QuestionPanel& panel, int answers) {
    const auto clear = [&panel](int answer) -> QString {
        const QRect letters = AnswerLetters(panel, answer);
        if (letters.isEmpty())
            return u"not laid out"_qs;
        const QString where = u" (%1,%2 %3x%4 in %5x%6)"_qs.arg(letters.x())
                                  .arg(letters.y())
                                  .arg(letters.width())
                                  .arg(letters.height())
                                  .arg(panel.width())
                                  .arg(panel.height());
        if (!panel.rect().contains(letters))
            return u"cut at the panel's edge"_qs + where;
        const auto* id = panel.findChild<QWidget*>(u"questionId"_qs, Qt::FindDirectChildrenOnly);
        if (id && id->isVisible() && id->geometry().intersects(letters))
            return u"under the question's number"_qs + where;
        const auto* bar = panel.findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar && bar->isVisible() && bar->geometry().intersects(letters))
            return u"under the scroll bar"_qs + where;
        return {};
    };
    QStringList cut;
    std::vector<QString> atTop;
    for (int answer = 1; answer <= answers; ++answer)
        atTop.push_back(clear(answer));
    const bool scrolls = panel.Scrolls() && panel.ScrollToBottom();
    for (int answer = 1; answer <= answers; ++answer) {
        const QString there = atTop[static_cast<size_t>(answer - 1)];
        if (!there.isEmpty() && (!scrolls || !clear(answer).isEmpty()))
            cut << u"answer %1: %2"_qs.arg(answer).arg(there);
    }
    return cut;
}

/// A game and the stage at which it shows its first question, for the sample's questions that need the most room.
struct LongCase {
    const char* Name;
    std::function<std::unique_ptr<Rig>(QSize, Asked)> Open;
    std::function<void(Rig&)> Ask;
};

const std::vector<LongCase>& LongCases() {
    static const std::vector<LongCase> cases{
        {"board",
         [](QSize size, Asked asked) { return std::make_unique<BoardRig>(ActivityKind::TeamBoard, size, 5, asked); },
         [](Rig& rig) { As<BoardRig>(rig).OpenQuestion(); }},
        {"graded-board",
         [](QSize size, Asked asked) { return std::make_unique<BoardRig>(ActivityKind::GradedBoard, size, 5, asked); },
         [](Rig& rig) { As<BoardRig>(rig).OpenQuestion(); }},
        {"race", [](QSize size, Asked asked) { return std::make_unique<RaceRig>(size, asked); },
         [](Rig& rig) { As<RaceRig>(rig).Press(0, ResponderKey::Enter); }},
        {"tug", [](QSize size, Asked asked) { return std::make_unique<TugRig>(size, asked); },
         [](Rig& rig) {
             As<TugRig>(rig).Press(0, ResponderKey::Right);
             As<TugRig>(rig).Press(0, ResponderKey::Right);
         }},
        {"poll", [](QSize, Asked asked) { return std::make_unique<PollRig>(asked); }, [](Rig&) {}},
    };
    return cases;
}

/// The sample's long reading passage, its question with a picture beside the text, its question with a sound, its
/// question whose answers are pictures of 240 pixels square, and a question of one answer.
constexpr int kLongPassage = 126, kPunnettSquare = 123, kTone = 253, kParticles = 146, kOneAnswer = 106;

struct LongAt {
    int Game;
    Asked Question;
    QSize Size;
};

void PrintTo(const LongAt& c, std::ostream* out) {
    *out << LongCases()[static_cast<size_t>(c.Game)].Name << ", question " << c.Question << ", at " << c.Size.width()
         << "x" << c.Size.height();
}

/// The game of `at` opened at its size, its question asked; null where this run's screen is not of that size for a
/// poll, which takes the whole screen (a run of that size, started for it, checks it).
std::unique_ptr<Rig> AskedAt(const LongAt& at) {
    const LongCase& game = LongCases()[static_cast<size_t>(at.Game)];
    if (game.Name == std::string("poll") && !OnScreenOf(at.Size))
        return nullptr;
    std::unique_ptr<Rig> rig = game.Open(at.Size, at.Question);
    game.Ask(*rig);
    return rig;
}

class LongQuestionScreens : public testing::TestWithParam<LongAt> {};

// The sample's questions that need the most room (a long passage, a picture beside the text, a sound's player, answers
// that are pictures) show every answer whole on every game's screen, the last one too, clear of the question's number;
// answer pictures no larger than they were made.
TEST_P(LongQuestionScreens, EveryAnswerReadsWhole) {
    const LongCase& game = LongCases()[static_cast<size_t>(GetParam().Game)];
    const QSize size = GetParam().Size;
    const std::unique_ptr<Rig> rig = AskedAt(GetParam());
    if (!rig)
        return;
    QuestionPanel* panel = rig->Panel();
    ASSERT_TRUE(panel && panel->isVisible()) << game.Name;
    const QString name = u"class-long-%1-%2-%3x%4"_qs.arg(QString::fromLatin1(game.Name))
                             .arg(GetParam().Question)
                             .arg(size.width())
                             .arg(size.height());
    Screenshot(rig->Screen(), name);
    const int answers = rig->workspace.Course()->Bank().Get(QuestionId(GetParam().Question)).AnswerCount();
    EXPECT_THAT(AnswersCut(*panel, answers), testing::IsEmpty()) << game.Name;
    // A sound has its player on every game's screen, the poll's too, so that the class can hear it.
    if (GetParam().Question == kTone) {
        const auto* control = dynamic_cast<const MediaControl*>(&panel->Media());
        ASSERT_TRUE(control) << game.Name << ": the panel has no player";
        EXPECT_EQ(control->View().Kind(), MediaKind::Sound) << game.Name;
        // Its caption and buttons grow with the screen, as the question's text does, and stand whole in its strip.
        const QWidget& player = control->View();
        for (const QWidget* part : player.findChildren<const QWidget*>()) {
            if (!part->isVisible() || (!qobject_cast<const QLabel*>(part) && !qobject_cast<const QPushButton*>(part)))
                continue;
            const QString text = qobject_cast<const QLabel*>(part) ? qobject_cast<const QLabel*>(part)->text()
                                                                   : qobject_cast<const QPushButton*>(part)->text();
            const double growth = part->font().pointSizeF() / QApplication::font().pointSizeF();
            EXPECT_GE(growth, size.width() == 1920 ? 1.4 : 1.0) << game.Name << ": \"" << text.toStdString() << "\"";
            EXPECT_TRUE(player.rect().contains(QRect(part->mapTo(&player, QPoint()), part->size())))
                << game.Name << ": \"" << text.toStdString() << "\" cut";
            // Each keeps its natural height: a button squeezed below it is cut off by its own frame.
            EXPECT_GE(part->height(), part->sizeHint().height())
                << game.Name << ": \"" << text.toStdString() << "\" squeezed to " << part->height() << " px";
        }
    }
    // The question's number stands clear of a sound's player, which spans the panel's foot.
    const auto* id = panel->findChild<QWidget*>(u"questionId"_qs, Qt::FindDirectChildrenOnly);
    const QWidget& media = panel->Media().Widget();
    ASSERT_TRUE(id) << game.Name;
    EXPECT_FALSE(GetParam().Question == kTone && id->isVisible() && media.isVisible() &&
                 QRect(media.mapTo(panel, QPoint()), media.size()).intersects(id->geometry()))
        << game.Name << ": the number over the media at " << media.mapTo(panel, QPoint()).x() << ","
        << media.mapTo(panel, QPoint()).y() << " " << media.width() << "x" << media.height();
    // Answer pictures are drawn no larger than they were made, and at their own size where they fit, as they do on a
    // full screen.
    for (int i = 1; panel->HasAnswerPictures() && i <= 4; ++i) {
        const auto& picture = *panel->findChild<QLabel*>(u"answerPicture%1"_qs.arg(i));
        const QSize own = picture.pixmap().size();
        const double scale = std::max(double(picture.width()) / own.width(), double(picture.height()) / own.height());
        EXPECT_LE(scale, 1.01) << game.Name << ", picture " << i << " drawn " << picture.width() << "x"
                               << picture.height() << " from " << own.width() << "x" << own.height();
        if (size.width() == 1920) {
            EXPECT_GE(scale, 0.99) << game.Name << ", picture " << i;
        }
    }
    Screenshot(rig->Screen(), name + u"-foot"_qs);
}

/// The notice on the screen that the receiver is gone, while it shows.
const BalloonTip* ReceiverNotice(const QWidget& screen) {
    for (const BalloonTip* balloon : screen.findChildren<const BalloonTip*>())
        for (const QLabel* label : balloon->findChildren<const QLabel*>())
            if (balloon->isVisible() && label->text().contains(u"is gone"_qs))
                return balloon;
    return nullptr;
}

/// A game's question open on the class's screen at a size, the receiver the class answers on then unplugged.
class ReceiverGoneScreens : public testing::TestWithParam<LongAt> {};

// The notice that the receiver is gone stands at the head of the class's screen while the class waits for it, over
// the window the class reads (a poll's question stands over the main window), and leaves in sight what the class
// must read meanwhile: the game's step and clock, which say that the time stands, the teacher's buttons, the question
// and its answers. Where that window has no room for it but over them, as a poll's four picture answers on a small
// screen, it stands on the poll's bar beside it.
TEST_P(ReceiverGoneScreens, TheNoticeLeavesTheStepTheClockTheQuestionAndItsAnswersInSight) {
    const LongCase& game = LongCases()[static_cast<size_t>(GetParam().Game)];
    const QSize size = GetParam().Size;
    const std::unique_ptr<Rig> rig = AskedAt(GetParam());
    if (!rig)
        return;
    QWidget& screen = rig->Screen();
    QuestionPanel* panel = rig->Panel();
    ASSERT_TRUE(panel && panel->isVisible()) << game.Name;
    const QImage before = screen.grab().toImage();
    WindowStack windows;
    ResponderProgram responders(
        rig->fixture.Installation().Home(), rig->fixture.Hub(),
        [&windows](QWidget& window) { windows.Run(window, WindowStack::Beneath::Disable); }, &rig->MainWindow());
    responders.Services().Ports.PresenceChanged(1, false);
    // On the screen, or, where that has no room but over what the class reads, on a window of the game's beside it.
    QWidget* on = &screen;
    const BalloonTip* notice = ReceiverNotice(screen);
    for (QWidget* beside : rig->Beside())
        if (!notice && (notice = ReceiverNotice(*beside)))
            on = beside;
    ASSERT_TRUE(notice) << game.Name << ": neither over the class's screen nor beside it";
    const QRect told(notice->mapTo(on, QPoint()), notice->size());
    const auto at = [on](const QWidget& widget) { return QRect(widget.mapTo(on, QPoint()), widget.size()); };
    const auto where = [](const QRect& r) {
        return u"%1,%2 %3x%4"_qs.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList covered;
    std::vector<const QWidget*> kept;
    if (const auto* inSight = dynamic_cast<const KeptInSight*>(on))
        kept = inSight->KeptInSightWidgets();
    for (const QAbstractButton* button : on->findChildren<QAbstractButton*>())
        kept.push_back(button);
    for (const QWidget* widget : kept)
        if (widget->isVisibleTo(on) && at(*widget).intersects(told))
            covered << widget->objectName() + u" at "_qs + where(at(*widget));
    ASSERT_TRUE(panel->Shown()) << game.Name;
    if (on == &screen) {
        // The question's letters and its answers as the screen showed them before the notice came: none under it,
        // where the question leaves it room; a long passage that fills its panel is covered as little as can be.
        // Pictures that are the answers are never covered: a corner of one may be what tells it from the others.
        const QRect overPanel = told & at(*panel);
        int ink = 0;
        for (int y = overPanel.top(); y <= overPanel.bottom(); ++y)
            for (int x = overPanel.left(); x <= overPanel.right(); ++x)
                ink += IsInk(before.pixel(x, y));
        if (GetParam().Question == kWithRuns && ink > 0)
            covered << u"%1 pixels of the question's letters"_qs.arg(ink);
        for (int answer = 1; answer <= panel->Shown()->AnswerCount(); ++answer) {
            // As far as the panel shows them: a long passage scrolls its answers out of sight.
            const QRect shown = AnswerLetters(*panel, answer) & panel->rect();
            if (const QRect letters = shown.translated(panel->mapTo(&screen, QPoint()));
                !shown.isEmpty() && letters.intersects(told))
                covered << u"answer %1 at "_qs.arg(answer) + where(letters);
        }
    }
    const QString name = u"class-receiver-gone-%1-%2-%3x%4"_qs.arg(QString::fromLatin1(game.Name))
                             .arg(GetParam().Question)
                             .arg(size.width())
                             .arg(size.height());
    Screenshot(screen, name);
    if (on != &screen)
        Screenshot(*on, name + u"-beside"_qs);
    EXPECT_THAT(covered, testing::IsEmpty()) << game.Name << ": the notice at " << where(told).toStdString();
    EXPECT_TRUE(on->rect().contains(told)) << game.Name << ": the notice at " << where(told).toStdString();
}

// A notice raised before the question is asked moves out of the way of the answers once they come, as the receiver
// may be unplugged at any step.
TEST(ReceiverGoneScreens, TheNoticeMovesClearOfTheAnswersThatComeAfterIt) {
    for (const LongCase& game : LongCases()) {
        if (game.Name == std::string("poll"))
            continue;
        SCOPED_TRACE(game.Name);
        const std::unique_ptr<Rig> rig = game.Open(QSize(800, 600), kWithRuns);
        QWidget& screen = rig->Screen();
        WindowStack windows;
        ResponderProgram responders(
            rig->fixture.Installation().Home(), rig->fixture.Hub(),
            [&windows](QWidget& window) { windows.Run(window, WindowStack::Beneath::Disable); }, &screen);
        responders.Services().Ports.PresenceChanged(1, false);
        game.Ask(*rig);
        QuestionPanel* panel = rig->Panel();
        ASSERT_TRUE(panel && panel->isVisible() && panel->Shown());
        const BalloonTip* notice = ReceiverNotice(screen);
        ASSERT_TRUE(notice);
        const auto covered = [&] {
            QStringList answers;
            const QRect told(notice->mapTo(&screen, QPoint()), notice->size());
            for (int answer = 1; answer <= panel->Shown()->AnswerCount(); ++answer)
                if (AnswerLetters(*panel, answer).translated(panel->mapTo(&screen, QPoint())).intersects(told))
                    answers << QString::number(answer);
            return answers;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return covered().isEmpty(); }, 5000))
            << "answers covered: " << covered().join(u", "_qs).toStdString();
        Screenshot(screen, u"class-receiver-gone-before-%1"_qs.arg(QString::fromLatin1(game.Name)));
    }
}

// The teacher draws on the board over a poll's question while the receiver is out: the class sees the board, and so
// does the notice, which goes back to the screen beneath once the board is closed, for as long as the receiver is
// gone.
TEST(ReceiverGoneScreens, TheNoticeStandsOnTheDrawingBoardOverAPollsQuestion) {
    PollRig rig;
    WindowStack windows;
    ResponderProgram responders(
        rig.fixture.Installation().Home(), rig.fixture.Hub(),
        [&windows](QWidget& window) { windows.Run(window, WindowStack::Beneath::Disable); }, &rig.MainWindow());
    responders.Services().Ports.PresenceChanged(1, false);
    ASSERT_TRUE(ReceiverNotice(rig.Screen())) << "not over the poll's question";
    rig.bar->Impromptu()->ModeOn(ImpromptuQuestions::Drawing);
    const QPointer<DrawingBoard> board = rig.bar->Tools()->Board();
    ASSERT_TRUE(board && board->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReceiverNotice(*board) != nullptr; }, 5000))
        << "the notice stands on the question beneath the board";
    if (const BalloonTip* notice = ReceiverNotice(*board)) {
        const QRect told(notice->mapTo(board, QPoint()), notice->size());
        for (const QAbstractButton* button : board->findChildren<QAbstractButton*>())
            EXPECT_FALSE(button->isVisible() && QRect(button->mapTo(board, QPoint()), button->size()).intersects(told))
                << button->objectName().toStdString() << " covered";
    }
    Screenshot(*board, u"class-receiver-gone-drawing-board"_qs);
    board->close();
    EXPECT_TRUE(AwaitDeletions([&] { return !board; }));
    const auto toldOnAWindow = [] {
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && ReceiverNotice(*window))
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(toldOnAWindow, 5000))
        << "the notice went with the board while the receiver is still out";
    Screenshot(rig.MainWindow(), u"class-receiver-gone-drawing-board-closed"_qs);
}

// A poll's question of one answer is free response, as the other games show it: its one stored answer is what the
// teacher expects, so the class reads the question alone through Get Ready, answering and Review, and that answer only
// once the teacher shows the correct answer. The class answers it by its one choice.
TEST(PollScreens, AQuestionOfOneAnswerKeepsItsAnswerFromTheClassUntilTheCorrectAnswerIsShown) {
    PollRig rig(kOneAnswer);
    const Question asked = rig.workspace.Course()->Bank().Get(QuestionId(101));
    ASSERT_EQ(asked.AnswerCount(), 1);
    const std::string expected = "has no nucleus";
    ASSERT_THAT(asked.Answers.front().Text.toStdString(), testing::HasSubstr(expected));
    const QSize size = rig.Screen().size();
    const auto seen = [&rig, &size](const char* stage) {
        Screenshot(
            rig.Screen(),
            u"class-poll-one-answer-%1-%2x%3"_qs.arg(QString::fromLatin1(stage)).arg(size.width()).arg(size.height()));
        return rig.viewer->CurQuestPanel().Text().toPlainText().toStdString();
    };
    const auto hidden =
        testing::AllOf(testing::Not(testing::HasSubstr(expected)), testing::HasSubstr("(Free Response)"));
    EXPECT_THAT(seen("get-ready"), hidden);
    rig.Press(0, ResponderKey::Key1);
    EXPECT_THAT(seen("answering"), hidden);
    EXPECT_TRUE(rig.bar->TakePress({.Keypad = 1, .Key = ResponderKey::Key1}).IsActed());
    EXPECT_FALSE(rig.bar->TakePress({.Keypad = 2, .Key = ResponderKey::Key2}).IsActed());
    rig.Settle(1200);
    EXPECT_EQ(rig.workspace.CurrentGame->Current()->ResponseOf(1).Answer, 1);
    EXPECT_EQ(rig.workspace.CurrentGame->Current()->ResponseOf(2).Answer, 0);
    rig.Press(0, ResponderKey::Key2);
    EXPECT_THAT(seen("review"), hidden);
    rig.Press(0, ResponderKey::Down);
    EXPECT_THAT(seen("review-shares"), hidden);
    Screenshot(*rig.bar, u"class-poll-one-answer-review-shares-bar"_qs);
    rig.Press(0, ResponderKey::Up);
    rig.Press(0, ResponderKey::Enter);
    EXPECT_THAT(seen("correct-answer"), testing::HasSubstr(expected));
    // Item Analysis lists it, and counts no right answers of it.
    rig.bar->HandleQuestionMenuKey(3);
    rig.Settle(1200);
    QWidget* analysis = rig.bar->StatisticsWindow();
    ASSERT_TRUE(analysis && analysis->isVisible());
    QStringList rows;
    for (const QLabel* label : analysis->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(u"Not scored"_qs))
            rows << label->text();
    EXPECT_EQ(rows.size(), 1) << "the question asked";
    Screenshot(*analysis, u"class-poll-one-answer-item-analysis"_qs);
}

std::vector<LongAt> ReceiverGoneCases() {
    std::vector<LongAt> cases;
    for (int game = 0; game < static_cast<int>(LongCases().size()); ++game)
        for (const Asked question : {kWithRuns, kLongPassage, kParticles, kOneAnswer})
            for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)})
                cases.push_back({game, question, size});
    return cases;
}

std::vector<LongAt> LongCaseList() {
    std::vector<LongAt> cases;
    for (int game = 0; game < static_cast<int>(LongCases().size()); ++game)
        for (const Asked question : {kLongPassage, kPunnettSquare, kTone, kParticles})
            for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)})
                cases.push_back({game, question, size});
    return cases;
}

std::string LongCaseName(const testing::TestParamInfo<LongAt>& info) {
    std::string name = LongCases()[static_cast<size_t>(info.param.Game)].Name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name + "_" + std::to_string(info.param.Question) + "_" + std::to_string(info.param.Size.width()) + "x" +
           std::to_string(info.param.Size.height());
}

INSTANTIATE_TEST_SUITE_P(Projectors, LongQuestionScreens, testing::ValuesIn(LongCaseList()), LongCaseName);
INSTANTIATE_TEST_SUITE_P(Projectors, ReceiverGoneScreens, testing::ValuesIn(ReceiverGoneCases()), LongCaseName);

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (int game = 0; game < static_cast<int>(Games().size()); ++game)
        for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)})
            cases.push_back({game, size});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Projectors, ClassScreens, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
