/*
 * Covers small rules that the game flow rests on: translating key codes, reading the compatibility
 * settings, counting overlapping locks, and deciding which questions a class can play. The tests
 * share no state; each builds its own games, questions or installation. The question rules are
 * first tried on questions built in memory, one reason for refusal at a time, and then on the
 * sample course and its saved activities, where every question found must pass.
 */
#include <gmock/gmock.h>

#include "database/accounts.h"
#include "game/flow/compatibility.h"
#include "game/flow/key_codes.h"
#include "game/flow/lock_keeper.h"
#include "game/flow/question_checks.h"
#include "game/storage/saved_activities.h"
#include "platform/system/ini_file.h"
#include "support/test_installation.h"

namespace {

TEST(KeyCodesTest, MapsNumberPadAndMiniWandKeys) {
    // Codes 96 to 105 are lowered by 48, so 96 becomes 48 and 105 becomes 57. The neighbours on
    // either side, 95 and 106, come back unchanged.
    EXPECT_EQ(NumpadKeyToDigitKey(96), 48);
    EXPECT_EQ(NumpadKeyToDigitKey(105), 57);
    EXPECT_EQ(NumpadKeyToDigitKey(106), 106);
    EXPECT_EQ(NumpadKeyToDigitKey(95), 95);
    using enum ResponderKey;
    // The numbers do not follow the key names throughout: 5 belongs to Question, so Key5 yields 0.
    const std::pair<ResponderKey, int> wand[] = {{Key1, 1},  {Key2, 2}, {Key3, 3}, {Key4, 4},  {Question, 5},
                                                 {Enter, 6}, {Up, 7},   {Left, 8}, {Right, 9}, {Key5, 0}};
    for (auto [key, number] : wand)
        EXPECT_EQ(WandKeyToNumber(key), number) << static_cast<int>(key);
    EXPECT_TRUE(IsResponder(PressSource::Responder) && IsResponder(PressSource::OnScreenRemote));
    EXPECT_FALSE(IsResponder(PressSource::Keyboard) || IsResponder(PressSource::ServerResponder));
    // 6 is the last value accepted as it is; 7 falls back to 0.
    EXPECT_EQ(MediaKindFromOption(6), 6);
    EXPECT_EQ(MediaKindFromOption(7), 0);
}

TEST(CompatibilityTest, ReadsTheModeAndInCustomModeTheTwoKeys) {
    struct Case {
        QString text;
        int mode;
        bool resolution, screenSaver;
    };
    // Mode 1 switches both settings off, and an unknown mode such as 7 is read as 0 with both on.
    // The two separate keys count in mode -1, where 0 means off, another number such as 5 means
    // on, and a missing key means on.
    const Case cases[] = {
        {u""_qs, 0, true, true},
        {u"CompatMode=1"_qs, 1, false, false},
        {u"CompatMode=7"_qs, 0, true, true},
        {u"CompatMode=-1\nResChange=0\nScrSaverDeact=5"_qs, -1, false, true},
        {u"CompatMode=-1"_qs, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The section heading is put in front here, so a case lists just its keys and an empty
        // case is a section without any.
        const Compatibility read = Compatibility::Read(IniFile::Parse(u"[Compatibility]\n"_qs + c.text));
        EXPECT_EQ(read.Mode, c.mode);
        EXPECT_EQ(read.ResolutionChange, c.resolution);
        EXPECT_EQ(read.ScreenSaverOff, c.screenSaver);
    }
}

TEST(LockKeeperTest, OverlappingHoldsPutEachLockBackAsTheFirstFoundItInAnyOrder) {
    Game game(ActivityKind::Race);
    // Gives the remote lock first and the game lock second, read afresh from the game at each
    // call.
    const auto locks = [&game] {
        return std::pair(game.Option(Opt::RemoteLock) == true, game.Option(Opt::GameLock) == true);
    };
    game.SetOption(Opt::RemoteLock,
                   OptionValue::Boolean(true));  // the question is being read: answers held back, clocks run
    LockKeeper keeper;
    // The first hold finds the remote lock set and the game lock clear. That is the state to
    // return to when the last hold ends, whichever hold that is.
    GameLock menu = keeper.Lock(game);
    EXPECT_EQ(locks(), std::pair(true, true));
    GameLock guide = keeper.Lock(game);
    EXPECT_EQ(keeper.Holds(), 2);
    menu.Release();  // the first hold goes first: the second still keeps the game locked
    EXPECT_EQ(locks(), std::pair(true, true));
    // If a second release counted again, the guide's hold would be lost and Holds would drop to 0
    // while it still needs the lock.
    menu.Release();  // once only
    EXPECT_EQ(keeper.Holds(), 1);
    guide.Release();
    // The remote lock stays set because it was set before any hold; clearing both would let
    // answers in while the question is being read.
    EXPECT_EQ(locks(), std::pair(true, false)) << "as the first hold found it";
    EXPECT_EQ(keeper.Holds(), 0);

    // A hold of the clocks only leaves the class answering; one moved on is handed back by its new owner, once.
    game.SetOption(Opt::RemoteLock, OptionValue::Boolean(false));
    {
        GameLock question = keeper.Lock(game, LockKeeper::Hold::ClocksOnly);
        EXPECT_EQ(locks(), std::pair(false, true));
        // The hold now belongs to moved. The emptied question is also destroyed at the end of this
        // block and must not release it a second time.
        GameLock moved = std::move(question);
        {
            // A full hold inside a hold of the clocks adds the remote lock. When it ends, that
            // lock goes again while the game lock stays for the outer hold.
            GameLock inner = keeper.Lock(game);
            EXPECT_EQ(locks(), std::pair(true, true));
        }
        EXPECT_EQ(locks(), std::pair(false, true));
    }
    EXPECT_EQ(locks(), std::pair(false, false));
    EXPECT_EQ(keeper.Holds(), 0);
}

TEST(QuestionChecksTest, NamesTheReasonsAndTheTeachersRange) {
    EXPECT_EQ(QuestionUseMessage(QuestionUse::NotFound), u"This question was not found in the database."_qs);
    // Other and Playable both give an empty text, so an empty message does not prove that a
    // question can be played.
    EXPECT_TRUE(QuestionUseMessage(QuestionUse::Other).isEmpty());
    EXPECT_TRUE(QuestionUseMessage(QuestionUse::Playable).isEmpty());
    EXPECT_EQ(UserQuestionIdRange(false).Top, 29999);
    EXPECT_EQ(UserQuestionIdRange(true).Top, 99999999);

    GameState board(ActivityKind::GradedBoard);
    // The fourth slot of the third column is used, so the search has to go beyond the first column
    // and the first row.
    board.AsBoard()->Columns[2].Slots[3].Question.Id = QuestionId(123);
    EXPECT_TRUE(QuestionIsSelected(board, 123));
    EXPECT_FALSE(QuestionIsSelected(board, 124));
    // A game without a board or any questions simply answers no.
    EXPECT_FALSE(QuestionIsSelected(GameState(ActivityKind::Poll), 123));
}

// Builds a question whose first answer is correct. One answer makes it a short answer, more make
// it multiple choice. The number of answers must not exceed the size of Answers, as the index is
// not checked.
Question ChoiceQuestion(QString text, int answers) {
    Question question;
    question.Id = QuestionId(20001);
    question.Text = std::move(text);
    for (int i = 0; i < answers; ++i)
        question.Answers[static_cast<size_t>(i)].Text = u"answer %1"_qs.arg(i + 1);
    question.CorrectIndex = 0;
    question.Type = answers > 1 ? QuestionType::MultipleChoice : QuestionType::ShortAnswer;
    return question;
}

TEST(QuestionChecksTest, RefusesWhatTheClassCannotPlayWithTheReason) {
    // Takes the question by value, so the change is made to a copy and the shared choice and open
    // stay as they are for later cases.
    const auto with = [](Question question, const std::function<void(Question&)>& change) {
        change(question);
        return question;
    };
    const Question choice = ChoiceQuestion(u"Which is it?"_qs, 4);
    const Question open = ChoiceQuestion(u"Explain it."_qs, 1);
    const QuestionKinds any{}, choicesOnly{.MultipleChoiceOnly = true}, openOnly{.FreeResponseOnly = true};
    // Forty characters below the limit leave room for four answers of eight characters, 32 in all.
    const QString longest = QString(GameQuestionLimits::kMostCharacters - 40, u'x');
    struct Case {
        const char* what;
        Question question;
        QuestionKinds kinds;
        QuestionUse use;
    };
    // Some cases sit close to a limit. Sixty more visible characters exceed the maximum, while
    // forty empty bold pairs, 280 characters of markup, do not count. Sixteen paragraph breaks
    // with four answers make 20 and pass; eighteen hard returns with four answers make 22 and are
    // refused.
    const Case cases[] = {
        {"choices", choice, any, QuestionUse::Playable},
        {"free response", open, any, QuestionUse::Playable},
        {"free response, choices only", open, choicesOnly, QuestionUse::FreeResponseExcluded},
        {"choices, free response only", choice, openOnly, QuestionUse::MultipleChoiceExcluded},
        {"true/false counts as choices", with(choice, [](Question& q) { q.Type = QuestionType::TrueFalse; }), openOnly,
         QuestionUse::MultipleChoiceExcluded},
        {"the editor's preview", with(choice, [](Question& q) { q.Id = QuestionId(19999); }), any,
         QuestionUse::NotFound},
        {"instruction", with(open, [](Question& q) { q.Type = QuestionType::Instruction; }), any, QuestionUse::Other},
        {"page break", with(open, [](Question& q) { q.Type = QuestionType::PageBreak; }), any, QuestionUse::Other},
        {"just short enough", ChoiceQuestion(longest, 4), any, QuestionUse::Playable},
        {"too long, markup not counted", ChoiceQuestion(longest + u"<b>"_qs + QString(60, u'y') + u"</b>"_qs, 4), any,
         QuestionUse::TooLong},
        {"long in markup only", ChoiceQuestion(longest + QString(u"<b></b>"_qs).repeated(40), 4), any,
         QuestionUse::Playable},
        {"twenty line breaks with the answers", ChoiceQuestion(QString(u"a<par>"_qs).repeated(16), 4), any,
         QuestionUse::Playable},
        {"too many hard returns", ChoiceQuestion(QString(u"a\r\n"_qs).repeated(18), 4), any,
         QuestionUse::TooManyHardReturns},
        {"picture with a lead-in",
         with(choice,
              [](Question& q) {
                  q.Description.Picture = PictureId(3);
                  // Eighteen characters beside the picture are accepted as a lead-in; the next
                  // case has 320 and is refused.
                  q.Description.Text = u"the diagram below."_qs;
              }),
         any, QuestionUse::Playable},
        {"picture with a reading passage",
         with(choice,
              [](Question& q) {
                  q.Description.Picture = PictureId(3);
                  q.Description.Text = QString(u"A long passage. "_qs).repeated(20);
              }),
         any, QuestionUse::DescriptionImageWithText},
        {"picture over picture answers",
         with(choice,
              [](Question& q) {
                  q.Description.Picture = PictureId(3);
                  // A single picture among the answers is enough to refuse a question that has a
                  // picture in its description.
                  q.Answers[0].Picture = PictureId(4);
              }),
         any, QuestionUse::DescriptionImageWithImageAnswers},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(CheckQuestionForGame(c.question, c.kinds)), static_cast<int>(c.use)) << c.what;
}

TEST(QuestionChecksTest, PlaysEveryQuestionOfTheSampleCourse) {
    const TestInstallation installation;
    const QuestionBank bank = installation.Course().Bank();
    // Yields a test that takes a question's number; the empty braces exclude neither choices nor
    // free response.
    const QuestionTest playable = PlayableQuestions(bank, {});
    for (int number = 101; number <= 256; ++number) {
        const std::optional<Question> question = bank.Find(QuestionId(number));
        // Numbers in the range without a question are passed over, and so are instructions, which
        // are never played.
        if (question && !question->IsInstruction()) {
            EXPECT_TRUE(playable(question->Id)) << number;
        }
    }
    EXPECT_EQ(CheckQuestionIdForGame(bank, QuestionId(99999), {}), QuestionUse::NotFound);
    EXPECT_FALSE(playable(QuestionId(99999)));
}

// What a new teacher opens first: a whole board and a whole race, with nothing the class could not answer on keypads.
TEST(QuestionChecksTest, TheSampleCourseSavedActivitiesAreWholeAndPlayable) {
    const TestInstallation installation(TestInstallation::WithSampleActivities{});
    const OpenCourse& course = installation.Course();
    std::map<QString, ActivityKind> kinds;
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId)) {
        SCOPED_TRACE(row.Name.toStdString());
        const std::optional<GameState> game = LoadSavedActivity(course, row.Id);
        ASSERT_TRUE(game);
        kinds.emplace(row.Name, game->Kind);
        const std::vector<const PlayQuestion*> questions = game->AllQuestions();
        // A board holds five columns of five questions, 25 in all; the other activity holds 10.
        EXPECT_EQ(questions.size(), game->AsBoard() ? 25 : 10);
        for (const PlayQuestion* question : questions) {
            // Free response is excluded, so an open question in a saved activity would fail here
            // even though it is playable elsewhere.
            EXPECT_EQ(CheckQuestionIdForGame(course.Bank(), question->Id, {.MultipleChoiceOnly = true}),
                      QuestionUse::Playable)
                << question->Id.Number();
            // A saved activity has to present the answers in the order that the bank gives by
            // default.
            EXPECT_EQ(question->AnswerOrder, course.Bank().Find(question->Id)->DefaultAnswerOrder());
        }
        if (const Board* board = game->AsBoard()) {
            for (const Category& column : board->Columns)
                EXPECT_FALSE(column.Title.isEmpty());
        }
    }
    // Exactly these two activities must be listed. This also catches an empty list, with which the
    // loop above would check nothing and still pass.
    EXPECT_THAT(kinds,
                testing::UnorderedElementsAre(testing::Pair(u"General Science Review"_qs, ActivityKind::TeamBoard),
                                              testing::Pair(u"General Science Race"_qs, ActivityKind::Race)));
}

}  // namespace
