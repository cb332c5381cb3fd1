#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "database/ids.h"
#include "game/model/option_value.h"
#include "questions/markup/display_markup.h"
#include "responders/answer_press.h"

/// Option 17: where the activity stands.
enum class GameMode { Preparing = 0, InPlay = 1, Recording = 2, LateSignIn = 3 };

/// The forty options of an activity, by the numbers under which the activity file and the teacher's defaults store
/// them. Every reader and writer names the option; its number is only for the stored forms.
enum class Opt {
    Unused = 0,
    /// The team token set: its name, or its number from 1 in folder order as a row stores it.
    TokenSet = 1,
    /// Pacing: 0 the teacher moves the game on, -1 the computer does.
    TimedMode = 2,
    /// Board: 0 any question, 1 only a category's top question.
    QuestionSelection = 3,
    /// Board: seconds to choose a question, 5 to 61; 61 is unlimited.
    ChoosingSeconds = 4,
    /// Board: 0 by lightning bolt, 1 sequential, 2 random, 3 by answer.
    BuzzInMode = 5,
    /// Board: seconds to buzz in, 3 to 11; 11 is unlimited.
    BuzzInSeconds = 6,
    /// Board: seconds to answer after buzzing in, 3 to 11; 11 is unlimited.
    BuzzedInSeconds = 7,
    /// A team game's team selection: 0 the students choose, 1 random teams.
    TeamSelection = 8,
    /// Seconds to answer; the clock runs only for 1 to 60.
    AnswerSeconds = 9,
    /// Board: per cent of a question's points lost for a wrong answer.
    WrongAnswerPenalty = 10,
    /// Seconds the answered question stays up, 3 to 11; 11 is unlimited.
    ReviewSeconds = 11,
    /// Race: 0 speed, 1 performance, 2 first to answer.
    ScoringMethod = 12,
    /// Race: 0 time limit, 1 distance, 2 all questions. Tug of war: 0 questions, 1 time limit, 2 points.
    VictoryCondition = 13,
    /// What ends the game under the victory condition: a distance, points, questions or minutes.
    VictoryValue = 14,
    /// Race: per cent chance of a hazard.
    HazardChance = 15,
    /// How students answer (`PressSource`, by its stored value).
    InputDevice = 16,
    /// Where the activity stands (`GameMode`).
    GameMode = 17,
    /// Board with computer play: the teams numbered above this one are the computer's.
    HumanTeams = 18,
    /// The board's question panel ignores the mouse.
    MouseDisabled = 19,
    EnableVoice = 20,
    EnableMusic = 21,
    /// 1 numbers, 2 letters, 3 ")" alone, 4 nothing.
    AnswerPrefix = 22,
    /// Answers are shown one at a time.
    AnswersOneByOne = 23,
    /// The most answer choices a question shows, 2 to 5; 0 is no limit (read it through `MaxAnswerChoices`).
    MaxAnswerChoices = 24,
    /// The class whose students play.
    ClassId = 25,
    /// Characters a second at which a question is read, 3 to 64; 64 is no reading time.
    ReadingSpeed = 26,
    /// The same for the answers.
    AnswerSpeed = 27,
    /// While set, the teams' responders and tokens cannot change and answers are locked out.
    RemoteLock = 28,
    /// While set, the game's clocks stand and answers are not taken.
    GameLock = 29,
    /// Questions and answers are read aloud.
    EnableSpeech = 30,
    SpeechRate = 31,
    /// The speech engine's voice, counted from 0.
    SpeechVoice = 32,
    SpeechVolume = 33,
    /// Race: seconds left on the race clock.
    SecondsLeft = 34,
    /// Area and course of the questions: area * 1000 + course.
    AreaAndCourse = 35,
    /// Tug of war: the net questions won that pull a side into the mud.
    MudBathQuestions = 36,
    /// Tug of war: 0 the students choose their side, 1 random sides.
    TugTeamSelection = 37,
    /// Tug of war: 0 the teacher gives the turn, 1 back and forth, 2 one whole team then the other.
    ResponseOrder = 38,
    /// Student responses are shown as they come: 1 yes, 0 no.
    ShowResponses = 39,
};

/// The number under which option `option` is stored, 0 to 39.
[[nodiscard]] constexpr int OptionNumber(Opt option) {
    return static_cast<int>(option);
}
/// The option stored under `n`; nothing for a number outside 0 to 39.
[[nodiscard]] std::optional<Opt> OptionOfNumber(int n);

/// The options of an activity, each a typed value; one never set reads as the Integer 0.
class GameOptions {
public:
    static constexpr int kCount = 40;
    /// Every option, in the order of their numbers, for the stored forms that list them all.
    static const std::array<Opt, kCount>& All();

    [[nodiscard]] OptionValue Get(Opt option) const { return values_[static_cast<size_t>(OptionNumber(option))]; }
    /// Replaces the option; false when it held an identical value already.
    bool Set(Opt option, OptionValue value);

    [[nodiscard]] PressSource Device() const { return static_cast<PressSource>(Get(Opt::InputDevice).ToInt()); }
    /// `InputDevice` as its option holds it: the source's stored number.
    [[nodiscard]] static OptionValue DeviceValue(PressSource source) {
        return OptionValue::Integer(static_cast<int>(source));
    }
    [[nodiscard]] GameMode Mode() const { return static_cast<GameMode>(Get(Opt::GameMode).ToInt()); }
    /// The class whose students play; none (0) while unset.
    [[nodiscard]] ClassId PlayingClass() const { return ClassId::FromText(Get(Opt::ClassId).Text()); }
    /// The course of the questions: area * 1000 + course, 0 while unset.
    [[nodiscard]] int AreaAndCourse() const { return Get(Opt::AreaAndCourse).ToInt(); }
    /// The name of the team token set, or its number from 1 as text.
    [[nodiscard]] QString TokenSet() const { return Get(Opt::TokenSet).Text(); }

    // Every yes/no below is set by any value but 0 (a flag reads -1, "True" too), unless it says otherwise.
    [[nodiscard]] bool Timed() const { return Get(Opt::TimedMode).IsSet(); }
    [[nodiscard]] bool AnswersOneByOne() const { return Get(Opt::AnswersOneByOne).IsSet(); }
    [[nodiscard]] bool MouseDisabled() const { return Get(Opt::MouseDisabled).IsSet(); }
    [[nodiscard]] bool VoiceEnabled() const { return Get(Opt::EnableVoice).IsSet(); }
    [[nodiscard]] bool MusicEnabled() const { return Get(Opt::EnableMusic).IsSet(); }
    [[nodiscard]] bool SpeechEnabled() const { return Get(Opt::EnableSpeech).IsSet(); }
    /// The teams' responders and tokens cannot change and answers are locked out.
    [[nodiscard]] bool RespondersLocked() const { return Get(Opt::RemoteLock).IsSet(); }
    /// The game's clocks stand and answers are not taken.
    [[nodiscard]] bool GameLocked() const { return Get(Opt::GameLock).IsSet(); }
    /// Students' responses are shown as they come: only for 1, the one value its row writes for yes.
    [[nodiscard]] bool ShowResponses() const { return Get(Opt::ShowResponses) == 1; }
    /// A team game's teams are drawn at random (1); the students choose for any other value.
    [[nodiscard]] bool RandomTeams() const { return Get(Opt::TeamSelection) == 1; }
    /// A tug of war's sides are drawn at random (1); the students choose for any other value.
    [[nodiscard]] bool RandomSides() const { return Get(Opt::TugTeamSelection) == 1; }

    /// The most answer choices a question shows: the option's value, or 5 while it sets no limit.
    [[nodiscard]] int MaxAnswerChoices() const {
        const int most = Get(Opt::MaxAnswerChoices).ToInt();
        return most > 0 ? most : 5;
    }
    /// Whether the option limits the answer choices at all (any value above 0), so that questions are cut to it.
    [[nodiscard]] bool LimitsAnswerChoices() const { return Get(Opt::MaxAnswerChoices).ToInt() > 0; }
    /// Seconds to answer a question, 1 to 60; 0 for no limit, which every other value means.
    [[nodiscard]] int AnswerTimeLimit() const {
        const int seconds = Get(Opt::AnswerSeconds).ToInt();
        return seconds >= 1 && seconds <= 60 ? seconds : 0;
    }
    /// Characters a second at which a question is read, 3 to 64 (64 gives no reading time); 0 while never set.
    [[nodiscard]] int ReadingSpeed() const { return Get(Opt::ReadingSpeed).ToInt(); }
    /// The same for the answers.
    [[nodiscard]] int AnswerReadingSpeed() const { return Get(Opt::AnswerSpeed).ToInt(); }

    /// Board: only a category's top question may be chosen (1); any question for every other value.
    [[nodiscard]] bool TopQuestionsOnly() const { return Get(Opt::QuestionSelection) == 1; }
    /// Board: how a team comes to answer, 0 by lightning bolt, 1 sequential, 2 random, 3 by answer; by lightning bolt
    /// for any other value.
    [[nodiscard]] int BuzzInMode() const {
        const int mode = Get(Opt::BuzzInMode).ToInt();
        return mode >= 0 && mode <= 3 ? mode : 0;
    }
    /// Board: seconds to choose a question; 0 for no limit, as its row's top value 61 ("Unlimited Time") or none.
    [[nodiscard]] int ChoosingSeconds() const { return BoardSeconds(Opt::ChoosingSeconds, 61); }
    /// Board: seconds to buzz in, to answer once buzzed in, and to show the answered question; 0 for no limit, as
    /// their rows' top value 11 ("Unlimited Time") or none.
    [[nodiscard]] int BuzzInSeconds() const { return BoardSeconds(Opt::BuzzInSeconds, 11); }
    [[nodiscard]] int BuzzedInSeconds() const { return BoardSeconds(Opt::BuzzedInSeconds, 11); }
    [[nodiscard]] int ReviewSeconds() const { return BoardSeconds(Opt::ReviewSeconds, 11); }
    /// Board: per cent of a question's points lost for a wrong answer; none below 0.
    [[nodiscard]] int WrongAnswerPenalty() const { return std::max(Get(Opt::WrongAnswerPenalty).ToInt(), 0); }
    /// Board with computer play: the teams numbered above this one are the computer's; all of them (0) for a value
    /// that is no number or below 0.
    [[nodiscard]] int HumanTeams() const {
        const OptionValue humans = Get(Opt::HumanTeams);
        return humans.IsWord() ? 0 : std::max(humans.ToInt(), 0);
    }

    /// Race and tug of war: what ends the game under its victory condition, a distance, points, questions or
    /// minutes. The condition itself means something else in each game: each reads it through its own accessor.
    [[nodiscard]] int VictoryValue() const { return Get(Opt::VictoryValue).ToInt(); }
    /// Race: per cent chance of a hazard.
    [[nodiscard]] int HazardChance() const { return Get(Opt::HazardChance).ToInt(); }
    /// Race: seconds left on the race clock.
    [[nodiscard]] int SecondsLeft() const { return Get(Opt::SecondsLeft).ToInt(); }
    /// Tug of war: the net questions won that pull a side into the mud, at least 1.
    [[nodiscard]] int MudBathQuestions() const { return std::max(1, Get(Opt::MudBathQuestions).ToInt()); }
    /// Tug of war: 0 the teacher gives the turn, 1 back and forth, 2 one whole team then the other; the teacher for
    /// any other value.
    [[nodiscard]] int ResponseOrder() const {
        const int order = Get(Opt::ResponseOrder).ToInt();
        return order >= 0 && order <= 2 ? order : 0;
    }
    /// The speech's rate as the options window sets it, 0 while unset; its volume, full (100) while unset or none.
    [[nodiscard]] int SpeechRate() const { return Get(Opt::SpeechRate).ToInt(); }
    /// The speech's voice: its number among the `installed` voices, from 0; the first while unset or out of range.
    [[nodiscard]] int SpeechVoice(qsizetype installed) const {
        const int voice = Get(Opt::SpeechVoice).ToInt();
        return voice >= 0 && voice < installed ? voice : 0;
    }
    [[nodiscard]] int SpeechVolume() const {
        const int volume = Get(Opt::SpeechVolume).ToInt();
        return volume > 0 ? volume : 100;
    }
    /// How the answers are labelled wherever the class and the teacher read them: 1 numbers, 2 letters, 3 ")" alone,
    /// 4 nothing; numbers for anything else.
    [[nodiscard]] DisplayLabelStyle AnswerLabels() const {
        const int style = Get(Opt::AnswerPrefix).ToInt();
        return style >= 1 && style <= 4 ? static_cast<DisplayLabelStyle>(style) : DisplayLabelStyle::Number;
    }

    /// Equal when every option is identical in type and text.
    friend bool operator==(const GameOptions& a, const GameOptions& b);

private:
    [[nodiscard]] int BoardSeconds(Opt option, int unlimited) const {
        const int seconds = Get(option).ToInt();
        return seconds == unlimited ? 0 : std::max(seconds, 0);
    }

    std::array<OptionValue, kCount> values_{};
};

/// The older activity files' element name of the option ("token_set"), empty for none.
[[nodiscard]] QString OptionTagName(Opt option);
/// The older key of the option in the program's defaults ("DefaultQuestWallTime"), empty for none.
[[nodiscard]] QString OldOptionKeyName(Opt option);
/// The built-in default of the option, or nothing for an option that keeps its value when defaults are loaded.
[[nodiscard]] std::optional<OptionValue> DefaultOptionValue(Opt option);
