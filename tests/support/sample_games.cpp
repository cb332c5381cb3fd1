/*
 * Builds games and database rows for tests by plain arithmetic on question, keypad and team
 * numbers, with nothing random, so the same arguments give the same data. SampleGame sets the
 * options, then teams and keypads, then the board or the question sequence, and last the play
 * state; SampleQuestion and Answer fill the questions for both layouts. AddSampleClass gives its
 * students the ids that SampleGame puts in its slots, so the two fit together.
 */
#include "support/sample_games.h"

#include "database/rows/classroom_rows.h"

namespace {

const QString kOrders[] = {u"31245"_qs, u"12345"_qs, u"54321"_qs, u"24135"_qs, u""_qs};

PlayQuestion SampleQuestion(int number) {
    PlayQuestion question;
    // Ids run from 101 to 250 and then repeat: number 149 gives 250 and number 150 gives 101
    // again.
    question.Id = QuestionId(101 + number % 150);
    question.Course = 105;
    question.AnswerOrder = kOrders[number % 5];
    question.QuestionOrder = number % 3;
    question.Status = number % 3 == 0 ? PanelStatus::CorrectMarked() : PanelStatus::QuestionAlone();
    question.AnswersShown = number % 5;
    question.TypeIn = number % 7 == 0;
    question.Times = {5 + number, 6, 2 * (number % 4)};
    return question;
}

// Leaves the response untouched where keypad plus seed divides by 6, so some keypads have not
// answered. The time is kept positive for place 1 and negated for the others: keypad 3 with seed 1
// stores place 1 and 34, with seed 2 place 2 and -35.
void Answer(PlayQuestion& question, int keypad, int seed) {
    if ((keypad + seed) % 6 == 0)
        return;
    const int place = 1 + (keypad + seed) % 4;
    const int tenths = 12 + (keypad * 7 + seed) % 300;
    question.Responses[keypad - 1] = {place, place == 1 ? tenths : -tenths};
}

void SetOptions(GameOptions& options, ActivityKind kind) {
    options.Set(Opt::TokenSet, OptionValue::String(u"Animals"_qs));
    options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    options.Set(Opt::ChoosingSeconds, OptionValue::Integer(20));
    options.Set(Opt::VictoryCondition, OptionValue::Long(1));
    options.Set(Opt::VictoryValue, OptionValue::Double(2.5));
    options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    options.Set(Opt::GameMode, OptionValue::Long(2));
    options.Set(Opt::AnswerPrefix, OptionValue::Long(2));
    options.Set(Opt::MaxAnswerChoices, OptionValue::Integer(4));
    options.Set(Opt::AreaAndCourse, OptionValue::Long(105));
    options.Set(Opt::ShowResponses, OptionValue::Integer(static_cast<int>(kind)));
}

}  // namespace

GameState SampleGame(ActivityKind kind, int students, int questions) {
    GameState game(kind);
    SetOptions(game.Options, kind);
    game.Session = {.Name = u"Period 3 <review> & more"_qs, .Guid = u"{8f1c-22}"_qs};

    const int teams = kind == ActivityKind::Tug ? 2 : HasTeams(kind) ? 4 : 0;
    // Four teams get the scores -200, -100, 0 and 100, which covers both signs and zero; two teams
    // get only the negative ones.
    for (int t = 1; t <= teams; ++t)
        game.Teams.push_back({.Score = 100 * t - 300, .Token = t + 2, .BuzzerKey = 96 + t, .Keypads = {}});
    for (int keypad = 1; keypad <= students; ++keypad) {
        game.Slots[keypad - 1] = {.Student = StudentId(1000 + keypad),
                                  .Version = kind == ActivityKind::Poll || IsBoard(kind) ? 1 : 1 + (keypad + 1) % 2,
                                  .LastQuestion = keypad % 9};
        // The remainder is an index from 0: of four teams, keypad 1 joins the second and keypad 4
        // the first. The check above also keeps a game without teams from dividing by zero.
        if (teams > 0)
            game.Teams[keypad % teams].Keypads.push_back(keypad);
    }

    if (Board* board = game.AsBoard()) {
        for (int c = 0; c < 5; ++c) {
            Category& column = board->Columns[c];
            column.Title = c == 4 ? u"Æther & <Ω> waves"_qs : u"Topic %1"_qs.arg(c + 1);
            column.Topic = {401, 20 + c};
            for (int r = 0; r < 5; ++r) {
                BoardSlot& slot = column.Slots[r];
                // The same number, 0 to 24, picks the question and seeds its answers, so the 25
                // slots hold different questions, 101 to 125.
                slot.Question = SampleQuestion(c * 5 + r);
                slot.Status = (c + r) % 3;
                slot.Bonus = c == 2 && r == 3 ? 1 : 0;
                slot.TeamResults = {r % 3, (r + 1) % 3, 0, 1};
                for (int keypad = 1; keypad <= students; ++keypad)
                    Answer(slot.Question, keypad, c * 5 + r);
            }
        }
        board->Column = 3;
        board->Row = 2;
        board->Stage = 4;
        board->Turn = 2;
    } else {
        Sequence& sequence = *game.AsSequence();
        const int versions = kind == ActivityKind::Poll ? 1 : 2;
        for (int v = 1; v <= versions; ++v) {
            for (int q = 0; q < questions; ++q) {
                // Two versions take alternate numbers, 1, 3, 5 and 2, 4, 6, so they share no
                // question until the ids repeat.
                PlayQuestion question = SampleQuestion(q * versions + v);
                // A poll's answered places were asked.
                question.Asked = kind == ActivityKind::Poll;
                for (int keypad = 1; keypad <= students; ++keypad) {
                    if (game.Slots[keypad - 1].Version == v)
                        Answer(question, keypad, q);
                }
                sequence.Version(v).Entries.push_back(question);
            }
        }
        sequence.Current = questions / 2;
    }

    // Only the play state that the game already holds is filled; a game holding none of these four
    // keeps what it was constructed with.
    if (auto* play = std::get_if<TeamBoardPlay>(&game.Play))
        *play = {.EarlyBuzzLocks = {true, false, false, true}, .BuzzedKeypad = 7};
    else if (auto* race = std::get_if<RacePlay>(&game.Play))
        race->Ranks = {{1, 2, 3}, {2, 1, 1}, {3, 3, 2}, {4, 4, 4}};
    else if (auto* tug = std::get_if<TugPlay>(&game.Play))
        *tug = {.RopeMiddle = -0.375, .LeftPlayers = 3, .RightPlayers = 4, .Pulled = 5, .Closed = 6};
    else if (auto* timeline = std::get_if<TimelinePlay>(&game.Play)) {
        for (int keypad = 1; keypad <= students; ++keypad)
            timeline->Students[keypad - 1] = {.Position = 1 + keypad % questions,
                                              .Flags = {keypad % 2 == 0, false, keypad % 3 == 0}};
    }
    return game;
}

ClassId AddSampleClass(const CourseDatabase& course, UserId teacher, int students) {
    // The class goes in first, because each student's row needs the id it is given.
    const ClassRow group =
        course.TableOf<ClassRow>().AppendWithNewId({.Teacher = teacher, .Section = u"Period 3"_qs}, kClassIdRange);
    for (int keypad = 1; keypad <= students; ++keypad) {
        course.TableOf<StudentRow>().Append({.Id = StudentId(1000 + keypad),
                                             .Class = group.Id,
                                             .LastName = u"Student"_qs,
                                             .FirstName = QString::number(keypad),
                                             .Responder = keypad});
    }
    return group.Id;
}

std::optional<Question> SampleFreeResponseQuestion(const QuestionBank& bank) {
    // Ids are tried in ascending order and those the bank lacks are passed over; nothing is
    // returned if none up to 399 fits.
    for (int id = 101; id < 400; ++id)
        if (std::optional<Question> question = bank.Find(QuestionId(id)); question && question->IsFreeResponse())
            return question;
    return std::nullopt;
}
