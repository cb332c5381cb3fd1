#include "game/model/game_options.h"

namespace {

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

bool InRange(int n) {
    return n >= 0 && n < GameOptions::kCount;
}

}  // namespace

OptionValue GameOptions::Get(int n) const {
    return InRange(n) ? values_[n] : OptionValue();
}

bool GameOptions::Set(int n, OptionValue value) {
    if (!InRange(n) || values_[n].IsIdentical(value))
        return false;
    values_[n] = std::move(value);
    return true;
}

bool operator==(const GameOptions& a, const GameOptions& b) {
    for (int n = 0; n < GameOptions::kCount; ++n) {
        if (!a.values_[n].IsIdentical(b.values_[n]))
            return false;
    }
    return true;
}

QString OptionTagName(int n) {
    return InRange(n) ? QString::fromUtf16(kNames[n].Tag) : QString();
}

QString OldOptionKeyName(int n) {
    return InRange(n) ? QString::fromUtf16(kNames[n].OldKey) : QString();
}

std::optional<OptionValue> DefaultOptionValue(int n) {
    switch (n) {
        case 1: return OptionValue::String(u"Classic"_qs);
        case 4: return OptionValue::Integer(15);
        case 6:
        case 7:
        case 11: return OptionValue::Integer(5);
        case 9:
        case 10:
        case 14: return OptionValue::Integer(100);
        case 13: return OptionValue::Long(2);
        case 20: return OptionValue::Boolean(true);
        case 21:
        case 23:
        case 30: return OptionValue::Boolean(false);
        case 22: return OptionValue::Long(1);
        case 26:
        case 27: return OptionValue::Integer(16);
        case 36: return OptionValue::Integer(2);
        case 38:
        case 39: return OptionValue::Long(0);
        default: return std::nullopt;
    }
}
