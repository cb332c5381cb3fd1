#include "game/play/impromptu_questions.h"

#include <gtest/gtest.h>

#include "game/model/game.h"
#include "responders/key_codes.h"

namespace {

/// A poll of four questions (ids 1 to 4) in play at question 2, which keypad 1 has answered.
class ImpromptuQuestionsTest : public ::testing::Test {
protected:
    // GameMode 1 puts the game in play. EndingTheModeOutsidePlayDoesNothing sets it to 0 later to
    // get the opposite case.
    void SetUp() override {
        GameState state(ActivityKind::Poll);
        Sequence sequence;
        for (int q = 1; q <= 4; ++q)
            sequence.Versions[0].Entries.push_back(PlayQuestion{.Id = QuestionId(q)});
        // Current counts from 1 while Entries counts from 0, so Current 2 and Entries[1] are the
        // same question.
        sequence.Current = 2;
        // The arguments are keypad, answer and points. Having a response is what moves the place
        // for impromptu questions behind question 2, so ReturnIndex is 3 in the first test.
        sequence.Versions[0].Entries[1].SetResponse(1, 2, 30);
        state.Content = sequence;
        // The name holds slashes, a colon and leading dots on purpose: the capture test checks
        // that none of these gets into the name handed to CaptureScreen.
        state.Session.Name = u"../Period 3: a/b"_qs;
        state.Options.Set(Opt::GameMode, OptionValue::Integer(1));
        game = std::make_unique<Game>(state);
        calls.ChooseFromBank = [this] { return chosen; };
        calls.ModeChanged = [this](int mode) { modes.push_back(mode); };
        // The name is appended before the size is read, so the first capture gets id 20001, the
        // second 20002 and so on. Tests use these ids to tell which capture was stored, kept or
        // purged.
        calls.CaptureScreen = [this](const QString& name) {
            captures << name;
            return std::optional<QuestionId>(QuestionId(20000 + int(captures.size())));
        };
        calls.StoreCorrectAnswer = [this](QuestionId id, int correct) { stored.push_back({id.Number(), correct}); };
        calls.AskInclude = [this] { return include; };
        calls.Purge = [this](QuestionId id) { purged.push_back(id.Number()); };
    }
    [[nodiscard]] std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const PlayQuestion& question : game->State().AsSequence()->Versions[0].Entries)
            ids.push_back(question.Id.Number());
        return ids;
    }

    std::unique_ptr<Game> game;
    ImpromptuCalls calls;
    // The callbacks read this and include through the fixture when they are called, so a test can
    // change either one after the ImpromptuQuestions is built.
    std::vector<PlayQuestion> chosen;
    std::vector<int> modes, purged;
    std::vector<std::pair<int, int>> stored;
    QStringList captures;
    // The answer to whether a finished capture is kept: 1 leaves it in the activity, 0 takes it
    // out.
    int include = 1;
};

TEST_F(ImpromptuQuestionsTest, BankQuestionsStandInAndAreInsertedOnceEachAfterTheAnsweredQuestion) {
    chosen = {PlayQuestion{.Id = QuestionId(50)}, PlayQuestion{.Id = QuestionId(51)}};
    ImpromptuQuestions impromptu(*game, calls);
    impromptu.ModeOn(ImpromptuQuestions::FromBank);
    // Positions count from 1. The two bank questions therefore take places 3 and 4, and the old
    // question 3 moves from place 3 to place 5, which is what ModeOff returns below.
    EXPECT_EQ(impromptu.ReturnIndex(), 3) << "question 2 was answered";
    EXPECT_EQ(game->Current()->Id.Number(), 50);
    EXPECT_EQ(impromptu.Header(), u"Impromptu Question # 1 of 2"_qs);
    EXPECT_TRUE(impromptu.OnReadyForAnswers());
    impromptu.OnQuestionFinished();
    ASSERT_TRUE(impromptu.GotoNext());
    EXPECT_EQ(impromptu.Header(), u"Impromptu Question # 2 of 2"_qs);
    impromptu.OnQuestionFinished();
    // Both bank questions are used up. GotoNext says so by returning false, and the mode itself
    // stays on until ModeOff.
    EXPECT_FALSE(impromptu.GotoNext());
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 50, 51, 3, 4}));
    EXPECT_EQ(impromptu.ModeOff(), 5);
    EXPECT_EQ(game->State().AsSequence()->Current, 5);
    // ModeChanged is called once on entering, with 6 for FromBank, and once on leaving, with 0.
    // Going from one bank question to the next does not call it.
    EXPECT_EQ(modes, (std::vector<int>{6, 0}));
}

TEST_F(ImpromptuQuestionsTest, AModeWithNothingToAskLeavesTheModeAndTheQuestion) {
    chosen = {PlayQuestion{.Id = QuestionId(50)}};
    ImpromptuQuestions impromptu(*game, calls);
    impromptu.ModeOn(ImpromptuQuestions::FromBank);
    // With the bank now empty, the second ModeOn has nothing to put in place of question 50, so it
    // must leave both the mode and that question as they were.
    chosen.clear();
    impromptu.ModeOn(ImpromptuQuestions::FromBank);
    EXPECT_EQ(impromptu.CurrentMode(), ImpromptuQuestions::FromBank);
    EXPECT_EQ(game->Current()->Id.Number(), 50);
    // The fixture assigns neither GenerateSimilar nor SubtopicQuestions, so Similar has no source
    // at all. Afterwards the game shows its own question 2 again, not the 50 that stood in for the
    // first object.
    ImpromptuQuestions fresh(*game, calls);
    fresh.ModeOn(ImpromptuQuestions::Similar);  // no subtopic questions either
    EXPECT_FALSE(fresh.InMode());
    EXPECT_EQ(game->Current()->Id.Number(), 2);
}

TEST_F(ImpromptuQuestionsTest, ACaptureIsStoredOnceUnderASafeNameAndWaitsForItsCorrectAnswer) {
    std::vector<bool> shown;
    calls.ShowCorrectAnswerMessage = [&shown](bool on) { shown.push_back(on); };
    ImpromptuQuestions impromptu(*game, calls);
    impromptu.ModeOn(ImpromptuQuestions::Desktop);
    EXPECT_TRUE(impromptu.OnReadyForAnswers());
    // The second call stands for the same question becoming ready again. It must not take another
    // picture, or one question would end up with two stored captures.
    EXPECT_TRUE(impromptu.OnReadyForAnswers());
    ASSERT_EQ(captures.size(), 1);
    EXPECT_FALSE(captures[0].contains(u'/'));
    EXPECT_FALSE(captures[0].contains(u':'));
    EXPECT_FALSE(captures[0].startsWith(u'.'));
    impromptu.OnQuestionFinished();
    EXPECT_TRUE(impromptu.NeedsCorrectAnswer());
    // A stray key (Enter, key 7) ends the wait as key 0 does: "no correct answer" is stored, the question is kept
    // with its answers, and the request for its answer goes.
    EXPECT_TRUE(impromptu.HandleKey(ResponderKey::Enter));
    // 10 is the value stored for "no correct answer". The same value is expected for keys 7 and 0
    // below.
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{20001, 10}}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 20001, 3, 4}));
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(impromptu.HandleKey(ResponderKey::Key0)) << "the wait is over";

    // Captures do not run out as bank questions do, so GotoNext succeeds each time. Every kept
    // capture goes in behind the one before it: 20001, 20002, 20003, then the old question 3.
    for (const ResponderKey key : {ResponderKey::Key7, ResponderKey::Key0}) {
        ASSERT_TRUE(impromptu.GotoNext());
        (void)impromptu.OnReadyForAnswers();
        impromptu.OnQuestionFinished();
        EXPECT_TRUE(impromptu.HandleKey(key));
    }
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{20001, 10}, {20002, 10}, {20003, 10}}));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 20001, 20002, 20003, 3, 4}));

    include = 0;  // not kept: the capture leaves the course again
    ASSERT_TRUE(impromptu.GotoNext());
    (void)impromptu.OnReadyForAnswers();
    impromptu.OnQuestionFinished();
    EXPECT_TRUE(impromptu.HandleKey(ResponderKey::Key3));
    // This is the fourth capture, hence 20004. The purge hands back the id that CaptureScreen gave
    // out.
    EXPECT_EQ(purged, (std::vector<int>{20004}));
}

// The class answers a capture before its correct answer is known: the answer given afterwards judges every one, so
// that the student who pressed the answer the teacher then gave is stored right, and the others wrong.
TEST_F(ImpromptuQuestionsTest, TheCorrectAnswerGivenAfterACaptureJudgesTheAnswersAlreadyGiven) {
    // The second value is the keypad that should end up right, which is also the answer it
    // pressed; 0 means nobody is right.
    for (const auto& [key, right] : {std::pair{ResponderKey::Key2, 2},
                                     {ResponderKey::Key1, 1},
                                     {ResponderKey::Key0, 0},
                                     {ResponderKey::Enter, 0}}) {
        SCOPED_TRACE(right);
        // Not keeping the question leaves the activity with its four questions, so each pass
        // starts from the same list.
        include = 0;
        ImpromptuQuestions impromptu(*game, calls);
        impromptu.ModeOn(ImpromptuQuestions::Desktop);
        (void)impromptu.OnReadyForAnswers();
        // Judged as answer 1 was right, as a new capture is stored.
        for (int keypad = 1; keypad <= 3; ++keypad)
            (void)game->SetResponse(keypad, keypad, keypad == 1 ? 40 : -40);
        impromptu.OnQuestionFinished();
        ASSERT_TRUE(impromptu.HandleKey(key));
        // Only the sign of the points changes, never the answer pressed. With key 2, keypad 1 goes
        // from 40 to -40, keypad 2 from -40 to 40, and keypad 3 stays at -40. With key 1 the
        // provisional judgement already holds.
        for (int keypad = 1; keypad <= 3; ++keypad)
            EXPECT_EQ(impromptu.Question()->ResponseOf(keypad), (Response{keypad, keypad == right ? 40 : -40}))
                << keypad;
    }
}

// A capture left while its correct answer was awaited went on waiting: the next question's answers were all refused as
// if the class were still being asked for that one.
TEST_F(ImpromptuQuestionsTest, LeavingACaptureThatAwaitsItsCorrectAnswerEndsTheWait) {
    std::vector<bool> shown;
    calls.ShowCorrectAnswerMessage = [&shown](bool on) { shown.push_back(on); };
    // The lambdas return nothing because ASSERT_TRUE leaves its function with a plain return,
    // which does not compile in one that returns a value.
    const std::pair<const char*, std::function<void(ImpromptuQuestions&)>> leaving[] = {
        {"the next capture", [](ImpromptuQuestions& q) { ASSERT_TRUE(q.GotoNext()); }},
        {"the mode ended", [](ImpromptuQuestions& q) { (void)q.ModeOff(); }},
        {"another mode", [](ImpromptuQuestions& q) { q.ModeOn(ImpromptuQuestions::Drawing); }},
    };
    for (const auto& [way, leave] : leaving) {
        SCOPED_TRACE(way);
        // Each way of leaving must produce exactly one request and one withdrawal, so the record
        // of the previous pass has to go first.
        shown.clear();
        ImpromptuQuestions impromptu(*game, calls);
        impromptu.ModeOn(ImpromptuQuestions::Desktop);
        (void)impromptu.OnReadyForAnswers();
        impromptu.OnQuestionFinished();
        ASSERT_TRUE(impromptu.NeedsCorrectAnswer());
        leave(impromptu);
        EXPECT_FALSE(impromptu.NeedsCorrectAnswer());
        EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "the request for the correct answer goes";
        EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4})) << "the question left is not kept";
    }
}

TEST_F(ImpromptuQuestionsTest, AGeneratedProblemGoesIntoTheActivityOnlyWhenKeptUnderANumberOfItsOwn) {
    // Each new problem is played under the one question that the next overwrites, until the course keeps it.
    constexpr int kPlayed = 19999;
    calls.GenerateSimilar = [](const PlayQuestion&) { return std::optional(PlayQuestion{.Id = QuestionId(kPlayed)}); };
    std::optional<int> free = 30001;
    // Captures free by reference, so resetting it below makes the course run out of numbers in the
    // middle of the mode.
    calls.KeepGenerated = [&free](const PlayQuestion&) {
        return free ? std::optional(QuestionId(*free)) : std::nullopt;
    };
    QStringList messages;
    calls.Message = [&messages](const QString& text) { messages << text; };
    ImpromptuQuestions impromptu(*game, calls);
    impromptu.ModeOn(ImpromptuQuestions::Similar);
    ASSERT_EQ(game->Current()->Id.Number(), kPlayed);
    (void)impromptu.OnReadyForAnswers();
    impromptu.OnQuestionFinished();
    // The list holds the number given by KeepGenerated, not 19999. Recording 19999 would make the
    // entry change with the next problem generated under that id.
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 30001, 3, 4}));

    // With no number left it is still asked, but not recorded as the question that a later problem will be.
    free.reset();
    ASSERT_TRUE(impromptu.GotoNext());
    (void)impromptu.OnReadyForAnswers();
    EXPECT_EQ(game->Current()->Id.Number(), kPlayed) << "the class still sees the problem";
    impromptu.OnQuestionFinished();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 30001, 3, 4}));
    // The refusal is reported once, and the problem that is kept afterwards adds no second
    // message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"could not be kept"_qs));

    free = 30002;
    ASSERT_TRUE(impromptu.GotoNext());
    (void)impromptu.OnReadyForAnswers();
    impromptu.OnQuestionFinished();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 30001, 30002, 3, 4})) << "the next one that is kept goes in";
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(ImpromptuQuestionsTest, APlaceWhoseProblemWasNotKeptHasNothingSimilar) {
    // Entries[1] is the question in play. The mark has to be set before ModeOn, which decides
    // whether there is anything to be similar to.
    game->Edit(GamePart::Content)->AsSequence()->Version(1).Entries[1].NotKept = true;
    bool asked = false;
    calls.GenerateSimilar = [&asked](const PlayQuestion&) {
        asked = true;
        return std::optional(PlayQuestion{.Id = QuestionId(19999)});
    };
    // Both sources set the flag and both have a question to offer, so a refusal can only come from
    // the NotKept mark and not from a lack of questions.
    calls.SubtopicQuestions = [&asked](const PlayQuestion&) {
        asked = true;
        return std::vector<PlayQuestion>{{.Id = QuestionId(50)}};
    };
    QStringList messages;
    calls.Message = [&messages](const QString& text) { messages << text; };
    ImpromptuQuestions impromptu(*game, calls);
    impromptu.ModeOn(ImpromptuQuestions::Similar);
    EXPECT_FALSE(asked) << "the question's present problem is not what the class was asked";
    EXPECT_FALSE(impromptu.InMode());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"not kept"_qs));
}

TEST_F(ImpromptuQuestionsTest, EndingTheModeOutsidePlayDoesNothing) {
    chosen = {PlayQuestion{.Id = QuestionId(50)}};
    ImpromptuQuestions impromptu(*game, calls);
    impromptu.ModeOn(ImpromptuQuestions::FromBank);
    game->SetOption(Opt::GameMode, OptionValue::Integer(0));
    // 0 is no position in the activity, since positions count from 1. The mode stays on because
    // nothing was undone.
    EXPECT_EQ(impromptu.ModeOff(), 0);
    EXPECT_TRUE(impromptu.InMode());
}

TEST_F(ImpromptuQuestionsTest, OutlivingItsGameItLeavesTheGameThatFollowsAlone) {
    // A closed screen is deleted once back in the event loop, and the next game may be made before that.
    chosen = {PlayQuestion{.Id = QuestionId(50)}};
    auto closed = std::make_unique<ImpromptuQuestions>(*game, calls);
    closed->ModeOn(ImpromptuQuestions::FromBank);
    // A copy, not a reference, because the game that owns the state is destroyed on the next line.
    const GameState next = game->State();
    game.reset();
    game = std::make_unique<Game>(next);
    chosen = {PlayQuestion{.Id = QuestionId(60)}};
    ImpromptuQuestions shown(*game, calls);
    shown.ModeOn(ImpromptuQuestions::FromBank);
    closed.reset();
    ASSERT_NE(game->Current(), nullptr);
    EXPECT_EQ(game->Current()->Id.Number(), 60) << "the next game's impromptu question still stands in";
}

}  // namespace
