/*
 * Drives a SoundHandler by hand with fake devices, checking which sounds, speech and music it
 * starts and in what order. The fake keeps the callback of what was started, and a test calls
 * EndEffect, EndSpeech or EndMusic to let it finish, so the handler moves on at once and no event
 * loop or real time is needed. The last two tests cover the entries that SpeakQuestion queues and
 * the labels that SpokenAnswer takes from a game's options.
 */
#include "game/sound/sound_handler.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "game/model/game.h"
#include "game/sound/spoken_question.h"
#include "support/driven_scheduler.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Records what is started, and ends it when the test says so.
class FakeDevices final : public SoundDevices {
public:
    void PlayEffect(const QString& path, Finished finished) override {
        // The base name alone is kept, so waves/getready.wav is compared as getready.
        Played << QFileInfo(path).completeBaseName();
        effectDone_ = std::move(finished);
    }
    void StopEffect() override {
        // A stopped sound never reports its end: the callback is dropped, not called, so a handler
        // that waited for it would stall.
        effectDone_ = nullptr;
        ++EffectStops;
    }
    void PlayMusic(const QString& path, Finished finished) override {
        Music << QFileInfo(path).completeBaseName();
        musicDone_ = std::move(finished);
    }
    void StopMusic() override { musicDone_ = nullptr; }
    QString SpeechProblem() const override { return Problem; }
    QStringList Voices() const override { return VoiceNames; }
    bool CanBeHeard() const override { return Heard; }
    void SetVoice(int voice, int rate, int volume) override { Voice = {voice, rate, volume}; }
    void Speak(const QString& text, Finished finished) override {
        Spoken << text;
        speechDone_ = std::move(finished);
    }
    void StopSpeech() override { speechDone_ = nullptr; }

    // The slot is emptied before the call, because the callback may start the next sound, which
    // stores its own callback here; clearing afterwards would lose that one. Something must be
    // pending when one of these three is called.
    void EndEffect() { std::exchange(effectDone_, nullptr)(); }
    void EndSpeech() { std::exchange(speechDone_, nullptr)(); }
    void EndMusic() { std::exchange(musicDone_, nullptr)(); }
    [[nodiscard]] bool IsPlayingEffect() const { return bool(effectDone_); }

    QStringList Played, Music, Spoken;
    std::array<int, 3> Voice{};
    QString Problem;
    // Two voices make 0 and 1 the valid numbers, which the cases on mended speech options rely on.
    QStringList VoiceNames{u"kal"_qs, u"slt"_qs};
    bool Heard = true;
    int EffectStops = 0;

private:
    Finished effectDone_, musicDone_, speechDone_;
};

class Options final : public SoundOptions {
public:
    // An option absent from the table reads as 0, which is off; on is -1.
    int Option(Opt option) const override { return values.value(option); }
    void SetOption(Opt option, int value) override { values[option] = value; }
    QHash<Opt, int> values{{Opt::EnableVoice, -1}, {Opt::EnableMusic, -1}, {Opt::EnableSpeech, -1}};
};

class SoundHandlerTest : public testing::Test {
protected:
    SoundHandlerTest() {
        QDir(folder_.path()).mkpath(u"waves"_qs);
        // The files are empty, which is enough: a wave is queued only if its file exists, and the
        // fake never opens it.
        for (const char* name : {"getready", "answernow", "buzzer", "team03"}) {
            QFile file(folder_.filePath(u"waves/%1.wav"_qs.arg(QLatin1String(name))));
            // ASSERT cannot be used in a constructor, because it returns from the function, so a
            // failure here is reported and the setup goes on.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        sound_.Bind(&options_, false);
    }

    // The folder comes first because its path is needed to build the handler, and the handler
    // last, so that it is destroyed while the devices and options it was given still exist.
    QTemporaryDir folder_;
    FakeDevices devices_;
    Options options_;
    SoundHandler sound_{devices_, {.Program = folder_.path()}};
};

TEST_F(SoundHandlerTest, PlaysEntriesOneAfterAnotherAndDrains) {
    int drained = 0;
    QObject::connect(&sound_, &SoundHandler::Drained, [&] { ++drained; });
    sound_.QueueWave(u"getready"_qs, false);
    // The #TTS prefix marks text to speak; what follows it is passed on as it stands, leading
    // blank included.
    sound_.QueueWave(u"#TTS What is 2 < 3 & 4?"_qs, false);
    sound_.QueueWave(u"team03"_qs, false);
    EXPECT_THAT(devices_.Played, ElementsAre(u"getready"_qs));
    EXPECT_THAT(devices_.Spoken, IsEmpty()) << "the second waits for the first's end";
    devices_.EndEffect();
    EXPECT_THAT(devices_.Spoken, ElementsAre(u" What is 2 < 3 & 4?"_qs)) << "plain text, not markup";
    devices_.EndSpeech();
    EXPECT_THAT(devices_.Played, ElementsAre(u"getready"_qs, u"team03"_qs));
    // The last entry has only started: the signal belongs to its end, when nothing is left in the
    // queue.
    EXPECT_EQ(drained, 0);
    devices_.EndEffect();
    EXPECT_TRUE(sound_.IsIdle());
    EXPECT_EQ(drained, 1);
}

TEST_F(SoundHandlerTest, InterruptDropsWhatWaitsAndStopsWhatPlays) {
    sound_.QueueWave(u"getready"_qs, false);
    sound_.QueueWave(u"answernow"_qs, false);
    sound_.QueueWave(u"#TTS later"_qs, false);
    sound_.QueueWave(u"buzzer"_qs, true);
    // The queue counts the entry that is playing, so it holds buzzer although that has already
    // started.
    EXPECT_THAT(sound_.Queue(), ElementsAre(u"buzzer"_qs));
    EXPECT_THAT(devices_.Played, ElementsAre(u"getready"_qs, u"buzzer"_qs));
    devices_.EndEffect();
    EXPECT_TRUE(sound_.IsIdle());
}

TEST_F(SoundHandlerTest, NeverWaitsForWhatCannotPlay) {
    struct Case {
        const char* name;
        // Left empty where the case needs no change, so every sound stays on.
        std::function<void(Options&, FakeDevices&)> set;
        QStringList queue;
    };
    const Case cases[] = {
        {"a missing file is not queued", nullptr, {u"nosuchsound"_qs}},
        {"voice sounds off", [](Options& o, FakeDevices&) { o.values[Opt::EnableVoice] = 0; }, {u"getready"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one case only, so the handler is bound anew in each round and to the fixture's
        // options after the loop.
        Options options;
        if (c.set)
            c.set(options, devices_);
        sound_.Bind(&options, false);
        for (const QString& entry : c.queue)
            sound_.QueueWave(entry, false);
        EXPECT_TRUE(sound_.IsIdle());
    }

    // An interrupting missing file cuts off what played and lets the rest go on.
    sound_.Bind(&options_, false);
    // One EndEffect is enough at the end: the interruption itself ends getready, and since the
    // missing file adds nothing, buzzer is next and starts at once.
    sound_.QueueWave(u"getready"_qs, false);
    sound_.QueueWave(u"buzzer"_qs, false);
    sound_.QueueWave(u"nosuchsound"_qs, true);
    EXPECT_THAT(devices_.Played.last(), u"buzzer"_qs);
    devices_.EndEffect();
    EXPECT_TRUE(sound_.IsIdle());

    // Speech that is off or has no engine still ends its entry.
    devices_.Problem = u"No speech engine is installed."_qs;
    sound_.QueueWave(u"#TTS unheard"_qs, false);
    sound_.QueueWave(u"buzzer"_qs, false);
    // This callback exists because Speak was called in spite of the problem: the handler leaves it
    // to the devices to report the end of speech they cannot say, and goes on only then.
    devices_.EndSpeech();
    EXPECT_THAT(devices_.Played.last(), u"buzzer"_qs);
}

TEST_F(SoundHandlerTest, ForcePlaysWithEveryOptionOff) {
    Options off;
    // With an empty table every option reads as off, so the second argument of Bind is all that
    // lets these play.
    off.values = {};
    sound_.Bind(&off, true);
    sound_.QueueWave(u"getready"_qs, false);
    // No midi file was made, so a tune, unlike a wave, is handed to the devices without a check
    // that its file exists.
    sound_.PlayMidi(u"theme"_qs, false);
    EXPECT_THAT(devices_.Played, ElementsAre(u"getready"_qs));
    EXPECT_THAT(devices_.Music, ElementsAre(u"theme"_qs));
}

TEST_F(SoundHandlerTest, BindingMendsTheSpeechOptions) {
    struct Case {
        int voice, rate, volume;
        std::array<int, 3> stored;
    };
    // Three values of -1 become voice 0, rate 0 and volume 100. Voice 2 is past the two that exist
    // and becomes 0, while its rate 3 and volume 40 stay. A volume of 0 stays stored as 0 but is
    // played as 100.
    for (const Case& c : {Case{-1, -1, -1, {0, 0, 100}}, Case{2, 3, 40, {0, 3, 40}}, Case{1, 5, 0, {1, 5, 0}}}) {
        options_.values[Opt::SpeechVoice] = c.voice;
        options_.values[Opt::SpeechRate] = c.rate;
        options_.values[Opt::SpeechVolume] = c.volume;
        sound_.Bind(&options_, false);
        EXPECT_EQ((std::array{options_.Option(Opt::SpeechVoice), options_.Option(Opt::SpeechRate),
                              options_.Option(Opt::SpeechVolume)}),
                  c.stored);
        EXPECT_EQ(devices_.Voice, (std::array{c.stored[0], c.stored[1], c.stored[2] > 0 ? c.stored[2] : 100}))
            << "the voice plays as it is stored, and a silent one is made audible";
    }
}

// The options window's sample is said whatever the bound game's speech option, in the voice, rate and volume chosen
// there; where nothing could be heard it says why instead of seeming to work.
TEST_F(SoundHandlerTest, ASampleIsSaidInTheChosenVoiceOrSaysWhyItCannotBeHeard) {
    options_.values[Opt::EnableSpeech] = 0;
    sound_.QueueWave(u"getready"_qs, false);
    // An empty result means that the sample was said; otherwise the result is the reason to show.
    EXPECT_EQ(sound_.SaySample(u"slt"_qs, 1, -4, 0), QString());
    EXPECT_THAT(devices_.Spoken, ElementsAre(u" slt"_qs));
    EXPECT_EQ(devices_.Voice, (std::array{1, -4, 100})) << "a volume of 0 reads as the game reads it";
    // The sample's callback is still pending here, so a sample is spoken outside the queue and
    // does not count against being idle.
    EXPECT_TRUE(sound_.IsIdle()) << "what waited is dropped, so that nothing waits on the sample";

    struct Case {
        QString problem;
        QStringList voices;
        bool heard;
        QString told;
    };
    // The first case also has no voices, yet the engine's problem is told, so that reason comes
    // before a missing voice. Each of the other two cases has one thing wrong.
    for (const Case& c : {Case{u"No speech engine is installed."_qs, {}, true, u"No speech engine is installed."_qs},
                          Case{{}, {}, true, u"No voice is installed."_qs},
                          Case{{}, {u"kal"_qs}, false, u"There is no sound device to play it on."_qs}}) {
        devices_.Problem = c.problem;
        devices_.VoiceNames = c.voices;
        devices_.Heard = c.heard;
        EXPECT_EQ(sound_.SaySample(u"kal"_qs, 0, 0, 50), c.told);
    }
    EXPECT_EQ(devices_.Spoken.size(), 1) << "nothing more was said";
}

TEST_F(SoundHandlerTest, SpeaksWordsWithSingleBlanksAndDropsRegisteredSigns) {
    // Runs of blanks shrink to one before the sign is taken out, which is why two blanks are left
    // between "the" and "river". One leading blank stays and the trailing ones go.
    EXPECT_EQ(SoundHandler::SpokenText(u"   Name   the ® river  "_qs), u" Name the  river"_qs);
    // Either argument can refuse: a count of 1 does so here, and the flag does so in the next line
    // although there are 4 answers.
    EXPECT_FALSE(sound_.CanSpeakAnswers(false, 1));
    EXPECT_FALSE(sound_.CanSpeakAnswers(true, 4));
    EXPECT_TRUE(sound_.CanSpeakAnswers(false, 4));
    options_.values[Opt::AnswersOneByOne] = -1;
    EXPECT_FALSE(sound_.CanSpeakAnswers(false, 4)) << "answers shown one by one";
}

TEST_F(SoundHandlerTest, LoopsMusicUntilStoppedOrPaused) {
    sound_.PlayMidi(u"theme"_qs, true);
    // The devices play a tune once; the loop is the handler starting it again at each end, so a
    // second entry is recorded.
    devices_.EndMusic();
    EXPECT_THAT(devices_.Music, ElementsAre(u"theme"_qs, u"theme"_qs));
    sound_.ResumeMidi();
    EXPECT_EQ(devices_.Music.size(), 2) << "resuming while it plays does nothing";
    sound_.PauseMidi();
    EXPECT_FALSE(sound_.IsMusicPlaying());
    sound_.ResumeMidi();
    EXPECT_EQ(devices_.Music.size(), 3) << "resumed from its beginning";
    sound_.StopMidi();
    EXPECT_FALSE(sound_.IsMusicPlaying());

    // The third argument holds the tune back, so nothing reaches the devices until ResumeMidi
    // starts it.
    sound_.PlayMidi(u"quiet"_qs, true, true);
    EXPECT_EQ(devices_.Music.size(), 3) << "only remembered while media plays";
    sound_.ResumeMidi();
    EXPECT_THAT(devices_.Music.last(), u"quiet"_qs);
}

}  // namespace

namespace {

// Speech is never ended here, so the entries stay in the queue to be compared, the one being
// spoken included. No wave files are needed for that.
TEST(SpokenQuestionTest, QueuesTheQuestionAndItsLabelledAnswersWhenSpeechIsOn) {
    QTemporaryDir folder;
    FakeDevices devices;
    SoundHandler sound(devices, {.Program = folder.path()});
    Game game(ActivityKind::Poll);
    sound.Bind(game, false);
    const SpokenQuestion spoken{u"Which planet is largest?"_qs, {u"Mars"_qs, u"Jupiter"_qs}};

    // The three flags ask for the question, for its answers and for an interruption; the calls
    // further down leave out the question and interrupt.
    SpeakQuestion(sound, game, spoken, true, true, false);
    EXPECT_TRUE(sound.IsIdle()) << "speech is off";

    // The handler is not bound again after this, so a changed option counts from the next question
    // spoken.
    game.SetOption(Opt::EnableSpeech, OptionValue::Boolean(true));
    // A prefix of 2 labels the answers with letters, and 1, set further down, with numbers.
    game.SetOption(Opt::AnswerPrefix, OptionValue::Long(2));
    SpeakQuestion(sound, game, spoken, true, true, false);
    EXPECT_THAT(sound.Queue(),
                ElementsAre(u"#TTSWhich planet is largest?"_qs, u"#TTSAnswer A: Mars"_qs, u"#TTSAnswer B: Jupiter"_qs));
    game.SetOption(Opt::AnswerPrefix, OptionValue::Long(1));
    SpeakQuestion(sound, game, spoken, false, true, true);
    EXPECT_THAT(sound.Queue(), ElementsAre(u"#TTSAnswer 1: Mars"_qs, u"#TTSAnswer 2: Jupiter"_qs))
        << "interrupting drops what waited";
    // Nothing is queued by this call, yet its interruption still clears the two answers left from
    // the call before.
    SpeakQuestion(sound, game, {u"Name it."_qs, {u"Venus"_qs}}, false, true, true);
    EXPECT_TRUE(sound.IsIdle()) << "one text answer is not read";
}

// An activity whose file holds no answer prefix shows its answers numbered; the speech names them so too.
TEST(SpokenQuestionTest, AnswersAreSpokenWithTheLabelsTheClassSees) {
    Game game(ActivityKind::Poll);
    // An unset prefix and the unknown 9 both fall back to numbers, as 1 gives; 2 gives letters.
    // Answers are counted from 1, so answer 2 is "2" or "B".
    const struct {
        OptionValue Prefix;
        QString Spoken;
    } cases[] = {{OptionValue(), u"Answer 2: Jupiter"_qs},
                 {OptionValue::Long(9), u"Answer 2: Jupiter"_qs},
                 {OptionValue::Long(1), u"Answer 2: Jupiter"_qs},
                 {OptionValue::Long(2), u"Answer B: Jupiter"_qs}};
    for (const auto& each : cases) {
        game.SetOption(Opt::AnswerPrefix, each.Prefix);
        EXPECT_EQ(SpokenAnswer(game, 2, u"Jupiter"_qs), each.Spoken) << each.Prefix.Text().toStdString();
    }
}

}  // namespace
