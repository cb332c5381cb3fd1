/*
 * Keeps the values of a game's options in an array indexed by option number, along with the names
 * they are stored under and their built-in defaults. Names come from a table in the same numeric
 * order, while defaults come from a switch and may be missing. Nothing here fills in a default by
 * itself: a caller asks for it and stores it through Set.
 */
#include "game/model/game_options.h"

namespace {

// The row's position is the option number: row 4 pairs "quest_wall_time" with
// "DefaultQuestWallTime". A row inserted or removed in the middle would shift the names of every
// option after it.
struct OptionNames {
    const char16_t* Tag;
    const char16_t* OldKey;
};

// Indexed by option number.
constexpr OptionNames kNames[GameOptions::kCount] = {
    {u"", u""},
    {u"token_set", u"TokenSet"},
    {u"timed_mode", u""},
    {u"question_selection_mode", u""},
    {u"quest_wall_time", u"DefaultQuestWallTime"},
    {u"buzzin_mode", u"DefaultBuzzInMode"},
    {u"buzzin_time", u"DefaultBuzzInTime"},
    {u"buzzedin_time", u"DefaultBuzzedInTime"},
    {u"", u""},
    {u"answer_time", u""},
    {u"wrong_answer_penalty", u"DefaultWrongAnswerPenaltyPercentage"},
    {u"quest_done_time", u"DefaultQuestDoneTime"},
    {u"scoring_method", u""},
    {u"victory_condition", u""},
    {u"victory_value", u""},
    {u"hazard_chance", u"DefaultRaceHazard"},
    {u"input_device", u""},
    {u"game_mode", u""},
    {u"", u""},
    {u"", u""},
    {u"enable_voice", u"EnableVoice"},
    {u"enable_music", u"EnableMusic"},
    {u"answer_prefixtype", u"AnswerPrefixType"},
    {u"answer_onebyone", u"AnswerOneByOne"},
    {u"max_answerchoices", u"MaxAnswerChoices"},
    {u"class_id", u""},
    {u"reading_speed", u"DefaultQuestionSpeed"},
    {u"answer_speed", u"DefaultAnswerSpeed"},
    {u"", u""},
    {u"", u""},
    {u"enable_speech", u"EnableTTS"},
    {u"speech_rate", u"Rate"},
    {u"speech_voice", u"Voice"},
    {u"speech_volume", u"Volume"},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
    {u"", u""},
};

// Does no range check, so a number read from outside has to pass through OptionOfNumber first.
const OptionNames& NamesOf(Opt option) {
    return kNames[OptionNumber(option)];
}

}  // namespace

// Accepts 0 up to kCount - 1; anything else gives nullopt instead of an index beyond the arrays.
std::optional<Opt> OptionOfNumber(int n) {
    if (n < 0 || n >= GameOptions::kCount)
        return std::nullopt;
    return static_cast<Opt>(n);
}

const std::array<Opt, GameOptions::kCount>& GameOptions::All() {
    // Built once, on the first call, in ascending number order.
    static const std::array<Opt, kCount> all = [] {
        std::array<Opt, kCount> options{};
        for (int n = 0; n < kCount; ++n)
            options[static_cast<size_t>(n)] = static_cast<Opt>(n);
        return options;
    }();
    return all;
}

bool GameOptions::Set(Opt option, OptionValue value) {
    OptionValue& held = values_[static_cast<size_t>(OptionNumber(option))];
    // An identical value is reported as no change, which lets Game::SetOption skip both its
    // signals and the dirty flag.
    if (held.IsIdentical(value))
        return false;
    held = std::move(value);
    return true;
}

// Uses the same test as Set, so two sets are equal exactly when copying each value from one to the
// other would change nothing.
bool operator==(const GameOptions& a, const GameOptions& b) {
    for (int n = 0; n < GameOptions::kCount; ++n) {
        if (!a.values_[n].IsIdentical(b.values_[n]))
            return false;
    }
    return true;
}

QString OptionTagName(Opt option) {
    return QString::fromUtf16(NamesOf(option).Tag);
}

QString OldOptionKeyName(Opt option) {
    return QString::fromUtf16(NamesOf(option).OldKey);
}

// Gives nullopt for an option without a built-in default, which the caller must handle. The kind
// of value matters as well as the number: VictoryCondition is a Long 2, MudBathQuestions an
// Integer 2.
std::optional<OptionValue> DefaultOptionValue(Opt option) {
    switch (option) {
        case Opt::TokenSet: return OptionValue::String(u"Classic"_qs);
        case Opt::ChoosingSeconds: return OptionValue::Integer(15);
        case Opt::BuzzInSeconds:
        case Opt::BuzzedInSeconds:
        case Opt::ReviewSeconds: return OptionValue::Integer(5);
        // These three share only the number 100; to change one default, give it a case of its own.
        case Opt::AnswerSeconds:
        case Opt::WrongAnswerPenalty:
        case Opt::VictoryValue: return OptionValue::Integer(100);
        case Opt::VictoryCondition: return OptionValue::Long(2);
        case Opt::EnableVoice: return OptionValue::Boolean(true);
        case Opt::EnableMusic:
        case Opt::AnswersOneByOne:
        case Opt::EnableSpeech: return OptionValue::Boolean(false);
        case Opt::AnswerPrefix: return OptionValue::Long(1);
        case Opt::ReadingSpeed:
        case Opt::AnswerSpeed: return OptionValue::Integer(16);
        case Opt::MudBathQuestions: return OptionValue::Integer(2);
        case Opt::ResponseOrder:
        case Opt::ShowResponses: return OptionValue::Long(0);
        default: return std::nullopt;
    }
}
