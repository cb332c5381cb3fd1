/*
 * Checks that calls to an animation scene are queued, delivered and answered in order, and that
 * the text form of a call survives being written and read back. The fixture's player runs on a
 * scheduler that the test moves by hand, and its factory makes an EchoScene. A call therefore
 * stays queued until the test runs or advances the time, or calls UpdateQueue; it then reaches
 * Take, and a "ping" is answered within the same RunDue. The tests of the text form need no
 * player.
 */
#include "platform/animation/scene_player.h"

#include <gmock/gmock.h>

#include <QSignalSpy>

#include "support/driven_scheduler.h"

namespace {

using testing::ElementsAre;

/// A scene that notes what it takes and answers "ping" with "pong" carrying the same arguments.
class EchoScene final : public Scene {
public:
    // Must be set before the first call arrives, since Take writes through it unchecked. The list
    // belongs to the fixture and has to outlive the scene.
    std::vector<SceneCall>* taken = nullptr;
    void Take(const SceneCall& call) override {
        taken->push_back(call);
        if (call.Name == u"ping"_qs)
            Send({u"pong"_qs, call.Arguments});
    }
    void Paint(QPainter&, QRectF) const override {}
};

// The player comes last because it uses `time` and its factory writes to `taken` and `paths`:
// members are built in this order and destroyed in reverse, so the player never outlives them.
struct PlayerFixture : testing::Test {
    DrivenScheduler time;
    std::vector<SceneCall> taken;
    std::vector<QString> paths;
    ScenePlayer player{time, [this](const QString& path) -> std::unique_ptr<Scene> {
                           paths.push_back(path);
                           // Case is ignored because the fixture loads "ECHO.SWF". Any other file
                           // name yields no scene, which is how a test gets a player without one.
                           if (!path.endsWith(u"echo.swf"_qs, Qt::CaseInsensitive))
                               return nullptr;
                           auto scene = std::make_unique<EchoScene>();
                           scene->taken = &taken;
                           return scene;
                       }};
    PlayerFixture() { player.SetMoviePath(u"\\Movies\\ECHO.SWF"_qs); }
};

TEST(SceneRequest, IsWrittenAndReadBack) {
    struct Case {
        SceneCall call;
        QString text;
    };
    // An empty list still has its `<arguments>` element. Whole and fractional numbers share
    // `<number>`, so the reader must tell 0 from 0.5 by the digits alone.
    const std::vector<Case> cases{
        {{u"x"_qs, {}}, u"<invoke name=\"x\" returntype=\"xml\"><arguments></arguments></invoke>"_qs},
        {{u"qyl_selectCharacter"_qs, {qint64{3}}},
         u"<invoke name=\"qyl_selectCharacter\" returntype=\"xml\"><arguments><number>3</number></arguments></invoke>"_qs},
        {{u"f"_qs, {false, qint64{0}, 0.5, u"a<b & c>"_qs}},
         u"<invoke name=\"f\" returntype=\"xml\"><arguments><false/><number>0</number><number>0.5</number>"
         "<string>a&lt;b &amp; c&gt;</string></arguments></invoke>"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RequestText(c.call), c.text);
        EXPECT_EQ(ReadRequest(c.text), c.call) << c.text.toStdString();
    }
    // Text that would close the string early cannot add an argument.
    const SceneCall sneaky{u"f"_qs, {u"</string><true/><string>"_qs}};
    EXPECT_EQ(ReadRequest(RequestText(sneaky)), sneaky);
    // Three ways to be no request: another root element, no name, and text that breaks off midway.
    // Each gives nothing rather than a partly filled call.
    EXPECT_EQ(ReadRequest(u"<call name=\"x\"/>"_qs), std::nullopt);
    EXPECT_EQ(ReadRequest(u"<invoke><arguments/></invoke>"_qs), std::nullopt);
    EXPECT_EQ(ReadRequest(u"<invoke name=\"x\"><argu"_qs), std::nullopt);
}

TEST(SceneRequest, CommandArgumentsTakeTheirTypes) {
    EXPECT_THAT(CommandArguments(u"1,2.5,true,abc,False"_qs),
                ElementsAre(SceneValue{qint64{1}}, SceneValue{2.5}, SceneValue{true}, SceneValue{u"abc"_qs},
                            SceneValue{false}));
    // Empty text means no arguments at all, while a comma with nothing after it still makes one: "
    // -3 ," gives -3, its blanks dropped, and an empty string.
    EXPECT_TRUE(CommandArguments(QString()).empty());
    EXPECT_THAT(CommandArguments(u" -3 ,"_qs), ElementsAre(SceneValue{qint64{-3}}, SceneValue{QString()}));
}

TEST_F(PlayerFixture, CallsGoOutInOrderOnALaterPass) {
    EXPECT_THAT(paths, ElementsAre(u"\\Movies\\ECHO.SWF"_qs));
    player.Call(u"a"_qs);
    player.Call(u"b"_qs, {qint64{2}});
    EXPECT_TRUE(taken.empty());
    time.RunDue();
    EXPECT_THAT(taken, ElementsAre(SceneCall{u"a"_qs, {}}, SceneCall{u"b"_qs, {qint64{2}}}));

    player.SetManualTiming(false);
    player.Call(u"c"_qs);
    // With the timing switched off, passing time delivers nothing: "c" stays queued and the count
    // remains at 2 until UpdateQueue hands it over.
    time.Advance(1000);
    EXPECT_EQ(taken.size(), 2U);
    player.UpdateQueue();
    EXPECT_EQ(taken.back().Name, u"c"_qs);
}

TEST_F(PlayerFixture, AWaitEndsWithTheAnswerAfterItsCallIsRaised) {
    QSignalSpy calls(&player, &ScenePlayer::MovieCall);
    std::vector<std::optional<SceneArguments>> answers;
    // Starts at -1 so that a callback that never ran differs from one that ran before the signal,
    // which would leave 0.
    int raisedBeforeAnswer = -1;
    player.CallAndWait(u"pong"_qs, u"ping"_qs, {qint64{2}, u"a"_qs}, [&](std::optional<SceneArguments> answer) {
        raisedBeforeAnswer = static_cast<int>(calls.count());
        answers.push_back(std::move(answer));
    });
    EXPECT_TRUE(player.IsWaiting());
    time.RunDue();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], (SceneArguments{qint64{2}, u"a"_qs}));
    EXPECT_EQ(raisedBeforeAnswer, 1);
    EXPECT_FALSE(player.IsWaiting());
    // The limit of a wait that was answered must not fire later and add a second, empty answer.
    time.Advance(ScenePlayer::kWaitLimit);
    EXPECT_EQ(answers.size(), 1U);
}

TEST_F(PlayerFixture, EveryWaitEndsAtItsLimit) {
    std::vector<std::optional<SceneArguments>> answers;
    auto note = [&](std::optional<SceneArguments> answer) { answers.push_back(std::move(answer)); };
    // The awaited name is compared letter for letter: "Pong" is not "pong".
    player.CallAndWait(u"Pong"_qs, u"ping"_qs, {}, note);
    time.Advance(ScenePlayer::kWaitLimit - 1);
    EXPECT_TRUE(answers.empty());
    time.Advance(1);
    EXPECT_THAT(answers, ElementsAre(std::nullopt));

    // A later wait has its own full limit; a wait begun during another takes it over and both end together.
    time.Advance(30000);
    player.CallAndWait(u"never"_qs, u"quiet"_qs, {}, note);
    time.Advance(30000);
    player.CallAndWait(u"pong"_qs, u"ping"_qs, {qint64{7}}, note);
    // The one "pong" ends both waits, so the 7 appears twice, although the first wait was for
    // "never".
    time.RunDue();
    EXPECT_THAT(answers, ElementsAre(std::nullopt, SceneArguments{qint64{7}}, SceneArguments{qint64{7}}));

    // With no scene at all, an animation's wait still ends, and the scene is told to go back to idle.
    player.SetMoviePath(u"missing.swf"_qs);
    // Becomes true only when the callback runs with no answer, so neither silence nor a real
    // answer passes.
    bool done = false;
    player.PlayAnimation(u"intro"_qs, [&](std::optional<SceneArguments> answer) { done = !answer.has_value(); });
    time.Advance(ScenePlayer::kWaitLimit);
    EXPECT_TRUE(done);
}

}  // namespace
