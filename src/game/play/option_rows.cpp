/*
 * Describes game options as rows of a set-up screen and converts between stored option values and
 * places on a scroll bar. `SetUpOptionRow` asks `OptionRowPlanOf` for a plan, which depends on the
 * kind of game and the sources passed in, and feeds it to the abstract row: caption and kind
 * first, then range or choices, and the value last. The `OptionRange` methods hold the arithmetic
 * of a bar and keep no state. `VictoryValueFor` stands apart: it derives a range from the victory
 * condition and is the one function here that writes to the game.
 */
#include "game/play/option_rows.h"

#include <algorithm>

#include "game/model/game.h"

// The end value is tested before clamping because it may lie outside the bounds. The answer time
// limit runs from 10 to 61 with end value 0: a stored 0 has to land on 61, while clamping alone
// would put it on 10, the shortest limit.
int OptionRange::Position(int value) const {
    if (EndValue != -1 && value == EndValue)
        return Upper();
    return std::clamp(value, Lower(), Upper());
}

// The inverse of `Position` at the upper bound: on the answer time limit, 61 is reported as 0 and
// 60 as 60. Below the upper bound the position is returned as it is, without clamping to the lower
// bound.
int OptionRange::ValueAt(int position) const {
    if (EndValue != -1 && position >= Upper())
        return EndValue;
    return position;
}

// The end text depends on the position alone, so it also appears when `EndValue` is -1, provided
// the text is not empty.
QString OptionRange::TextAt(int position) const {
    if (position >= Upper() && !EndText.isEmpty())
        return EndText;
    // One of a unit reads in the singular: "1 point", "1 minute".
    const bool one = std::abs(position) == 1 && Unit.endsWith(u's');
    // Only a trailing "s" is dropped, so 1 with "miles" gives "1 mile", while a unit such as "%"
    // stays whole.
    return QString::number(position) + u' ' + (one ? Unit.chopped(1) : Unit);
}

// Legal places are the lower bound plus multiples of the step, and also the upper bound, which
// need not be such a multiple. With bounds 10 and 61 and step 5 they are 10, 15 and so on to 60,
// then 61.
int OptionRange::Snap(int position, int from) const {
    // A step of zero or less would break the remainder and the divisions below, so it counts as 1.
    const int step = std::max(Step, 1);
    position = std::clamp(position, Lower(), Upper());
    if (position == Lower() || position == Upper() || (position - Lower()) % step == 0)
        return position;
    // Rounding to the nearest place could leave a short move where it began, so short moves follow
    // their direction instead. With bounds 10 and 61 and step 5, one step down from 61 asks for 56
    // and gets 60, the next legal place, not 55.
    if (position != from && std::abs(position - from) <= step) {
        // One step: the next place that way from where the bar stood.
        if (position < from)
            return Lower() + (from - 1 - Lower()) / step * step;
        // Counts whole steps below `from` and adds one, so an off-step start goes to the next
        // place up: with lower bound 10 and step 5, 17 goes to 20. The cap matters where the last
        // step is cut short: with bounds 0 and 75 and step 10, moving from 70 to 73 computes 80
        // and yields 75.
        return std::min(Lower() + ((from - Lower()) / step + 1) * step, Upper());
    }
    // A longer move takes the nearer neighbour, and a tie goes up. With bounds 0 and 75 and step
    // 10, a jump from 0 to 35 lands on 40. A jump to 73 compares 70 with the capped 75 and lands
    // on 75.
    const int below = Lower() + (position - Lower()) / step * step;
    const int above = std::min(below + step, Upper());
    return position - below < above - position ? below : above;
}

namespace {

QString Quoted(const QString& word) {
    return u'"' + word + u'"';
}

/// Descriptions are written with a backslash-n between sentences that go on separate lines.
QString Lines(QString text) {
    // The source literals hold a backslash followed by the letter n, two characters, which become
    // one real line break here.
    return text.replace(u"\\n"_qs, u"\n"_qs);
}

// Goes through `Lines`, so descriptions passed here may use the two-character break marker; the
// text of the choice itself is not converted.
OptionChoice Choice(int value, const QString& text, const QString& description = {}) {
    return {text, OptionValue::Integer(value), Lines(description)};
}

// Fills only the fields a list needs; the range keeps its defaults, and `SetUpOptionRow` reads it
// only for the Range kind.
OptionRowPlan List(Opt option, const QString& caption, std::vector<OptionChoice> choices) {
    return {.Option = option, .Caption = caption, .Kind = OptionRowKind::List, .Choices = std::move(choices)};
}

OptionRowPlan Bar(Opt option, const QString& caption, OptionRange range) {
    return {.Option = option, .Caption = caption, .Kind = OptionRowKind::Range, .Range = std::move(range)};
}

OptionRowPlan Box(Opt option, const QString& caption) {
    return {.Option = option, .Caption = caption, .Kind = OptionRowKind::CheckBox};
}

const QString kUnlimited = u"Unlimited Time"_qs;
const QString kSeconds = u"seconds"_qs;
// Shared by the two team selection options, whose random choices are worded differently.
const QString kManual = u"In Manual Mode, the students sign directly onto the team of their choice."_qs;

// The values are 0 and -1 because the option is a flag, and a check box row reports its state in
// the same form.
std::vector<OptionChoice> TimedModeChoices(const Game& game) {
    if (IsBoard(game.Kind())) {
        return {Choice(0, u"User-Controlled"_qs,
                       u"In User Controlled Mode, the game pacing is controlled manually.\\nThe teacher moves the "
                       "game along with the Right button on the teacher Wand."_qs),
                Choice(-1, u"Timed"_qs,
                       u"In Timed Mode, the game pacing is controlled automatically by the computer.\\nPress the "
                       "'Pause' key or the '.' button on the teacher Wand to pause the game."_qs)};
    }
    return {
        Choice(0, u"User-Controlled"_qs, u"In User Controlled, the progress is controlled manually by the teacher."_qs),
        Choice(-1, u"Timed"_qs, u"In Timed Mode, the progress is controlled automatically by the computer."_qs)};
}

// The choices are listed in display order, not by number, and a number means different things in
// the two games: 0 is the time limit in a race but the number of questions in a tug of war. The
// values must agree with the cases in `VictoryValueFor`, which picks the bounds from them. Other
// games get an empty list.
std::vector<OptionChoice> VictoryChoices(const Game& game) {
    if (game.Kind() == ActivityKind::Race) {
        return {Choice(2, u"All ?'s Finished"_qs,
                       u"In this mode, the race will end when all questions have been asked."_qs),
                Choice(0, u"Time Limit"_qs, u"In this mode, the race will end when the time limit reaches 0."_qs),
                Choice(1, u"Distance"_qs,
                       u"In this mode, the race will end when a team reaches the required distance. The furthest a "
                       "team can move for one question is 50 miles."_qs)};
    }
    if (game.Kind() == ActivityKind::Tug) {
        return {Choice(0, u"# of Questions"_qs,
                       u"In this mode, the game will end when the specified number of questions are given."_qs),
                Choice(2, u"Points"_qs, u"In this mode, the game will end when a team gains this many points."_qs),
                Choice(1, u"Time Limit"_qs, u"In this mode, the game will end when the time limit is reached."_qs)};
    }
    return {};
}

// Values count from 1 in the order of the list, so the third name has value 3. Reordering the
// names changes which set a stored number selects.
std::vector<OptionChoice> TokenSetChoices(const OptionRowSources& sources) {
    std::vector<OptionChoice> choices;
    for (int i = 0; i < sources.TokenSets.size(); ++i)
        choices.push_back(Choice(i + 1, sources.TokenSets[i]));
    return choices;
}

// Offers the limits from 2 up to `most`, so 4 gives Two, Three and Four, and anything below 2
// gives an empty list. The cap at 5 also keeps `n - 2` inside the four words; a higher cap needs
// more words.
std::vector<OptionChoice> AnswerLimitChoices(int most) {
    static const QStringList kWords{u"Two"_qs, u"Three"_qs, u"Four"_qs, u"Five"_qs};
    std::vector<OptionChoice> choices;
    for (int n = 2; n <= std::min(most, 5); ++n) {
        choices.push_back(
            Choice(n, kWords[n - 2], u"Limits the maximum number of answer choices each question will have."_qs));
    }
    return choices;
}

}  // namespace

// The plan is built afresh on each call, since some lists depend on the game's kind or on
// `sources`. The braces of a bar are, in order: left end, right end, step, unit, end text and end
// value. An option missing from the switch gives no plan.
std::optional<OptionRowPlan> OptionRowPlanOf(Opt option, const Game& game, const OptionRowSources& sources) {
    switch (option) {
        case Opt::TokenSet: return List(Opt::TokenSet, u"Token Set"_qs, TokenSetChoices(sources));
        case Opt::TimedMode: return List(Opt::TimedMode, u"Timed-Mode"_qs, TimedModeChoices(game));
        case Opt::QuestionSelection:
            return List(
                Opt::QuestionSelection, u"Question Selection"_qs,
                {Choice(0, u"Free for All"_qs, u"Students may choose any question on the screen."_qs),
                 Choice(1, u"Top to Bottom"_qs, u"Students may only choose the top question in any category."_qs)});
        case Opt::ChoosingSeconds:
            // The larger number comes first, so this bar runs from unlimited at its left end down
            // to 5 seconds at its right. The end value equals the upper bound, so unlimited is
            // reported as 61.
            return Bar(Opt::ChoosingSeconds, u"Question Selection Time Limit"_qs, {61, 5, 1, kSeconds, kUnlimited, 61});
        case Opt::BuzzInMode:
            return List(
                Opt::BuzzInMode, u"Buzz-in Mode"_qs,
                {Choice(0, u"By Lightning Bolt"_qs,
                        u"In Buzz-in mode, students are selected to answer questions by "_qs +
                            Quoted(u"buzzing in"_qs) + u".  The first team to buzz in may answer."_qs),
                 Choice(1, u"Sequential"_qs, u"In Sequential mode, an order is set for the teams to answer."_qs),
                 Choice(2, u"Random"_qs, u"In Random mode, teams are selected to answer questions randomly."_qs),
                 Choice(3, u"By Answer"_qs,
                        u"In Immediate mode, students may answer immediately instead of buzzing in. The first student "
                        "to select the answer recieves the points."_qs)});
        case Opt::BuzzInSeconds:
            return Bar(Opt::BuzzInSeconds, Quoted(u"Buzz in!"_qs) + u" Time Limit"_qs,
                       {11, 3, 1, kSeconds, kUnlimited, 11});
        case Opt::BuzzedInSeconds:
            return Bar(Opt::BuzzedInSeconds, Quoted(u"Guess!"_qs) + u" Time Limit"_qs,
                       {11, 3, 1, kSeconds, kUnlimited, 11});
        case Opt::TeamSelection:
            return List(Opt::TeamSelection, u"Team Selection"_qs,
                        {Choice(0, u"Manual"_qs, kManual),
                         Choice(1, u"Random"_qs,
                                u"In Random Selection Mode, the teacher can create up to 10 random teams."_qs)});
        case Opt::AnswerSeconds:
            // Unlike the other time limits here, unlimited is reported as 0, not as the upper
            // bound.
            return Bar(Opt::AnswerSeconds, u"Answer Time Limit"_qs, {61, 10, 5, kSeconds, kUnlimited, 0});
        case Opt::WrongAnswerPenalty:
            // An end value of -1 switches the replacement off, so the upper bound is reported as a
            // plain 150.
            return Bar(Opt::WrongAnswerPenalty, u"Wrong Answer Penalty"_qs,
                       {0, 150, 5, u"% of Point Value"_qs, {}, -1});
        case Opt::ReviewSeconds:
            return Bar(Opt::ReviewSeconds, u"Question Review Time Limit"_qs, {11, 3, 1, kSeconds, kUnlimited, 11});
        case Opt::ScoringMethod:
            return List(Opt::ScoringMethod, u"Scoring Method"_qs,
                        {Choice(0, u"Speed"_qs,
                                u"In this mode, the score of each team will be based on how quickly they get the "
                                "answer right."_qs),
                         Choice(1, u"Performance"_qs,
                                u"In this mode, the score of each team will be based on how many students on the team "
                                "get the question right."_qs),
                         Choice(2, u"First to Answer"_qs,
                                u"In this mode, the score of each team will be based on when they answered relative "
                                "to the rest of the class."_qs)});
        case Opt::VictoryCondition: return List(Opt::VictoryCondition, u"Victory Condition"_qs, VictoryChoices(game));
        case Opt::VictoryValue: return Bar(Opt::VictoryValue, u"Victory Value"_qs, {0, 100, 5, u"%"_qs, {}, -1});
        case Opt::HazardChance: return Bar(Opt::HazardChance, u"Hazard Chance"_qs, {0, 75, 10, u"%"_qs, {}, -1});
        case Opt::EnableVoice: return Box(Opt::EnableVoice, u"Enable Voice"_qs);
        case Opt::EnableMusic: return Box(Opt::EnableMusic, u"Enable Music"_qs);
        case Opt::AnswerPrefix:
            return List(Opt::AnswerPrefix, u"Answer Prefix"_qs, {Choice(2, u"Letters"_qs), Choice(1, u"Numbers"_qs)});
        case Opt::AnswersOneByOne:
            return List(Opt::AnswersOneByOne, u"Answer Display"_qs,
                        {Choice(0, u"Show All at Once"_qs, u"Show the answer choices all at once."_qs),
                         Choice(-1, u"Show One by One"_qs, u"Show the answers choices one at a time."_qs)});
        case Opt::MaxAnswerChoices:
            return List(Opt::MaxAnswerChoices, u"Max Answer Choices"_qs, AnswerLimitChoices(sources.MostAnswers));
        case Opt::ReadingSpeed:
            // Here the smaller number is the left end, so moving right raises the number, and
            // unlimited stands at the right.
            return Bar(Opt::ReadingSpeed, u"Question Reading Speed"_qs, {3, 64, 1, kSeconds, kUnlimited, 64});
        case Opt::AnswerSpeed:
            return Bar(Opt::AnswerSpeed, u"Answer Reading Speed"_qs, {3, 64, 1, kSeconds, kUnlimited, 64});
        case Opt::EnableSpeech: return Box(Opt::EnableSpeech, u"Enable Reading"_qs);
        case Opt::MudBathQuestions:
            return Bar(Opt::MudBathQuestions, u"Net Q's for Mud Bath"_qs, {1, 3, 1, u" Questions"_qs, {}, -1});
        case Opt::TugTeamSelection:
            return List(Opt::TugTeamSelection, u"Team Selection"_qs,
                        {Choice(0, u"Manual"_qs, kManual),
                         Choice(1, u"Random"_qs,
                                u"In Random Selection Mode, the class is evenly divided between two teams."_qs)});
        case Opt::ResponseOrder:
            return List(Opt::ResponseOrder, u"Order of Responses"_qs,
                        {Choice(0, u"Manual"_qs,
                                u"The teacher presses the left or right arrow key to indicate which team's turn it "
                                "is."_qs),
                         Choice(1, u"Back and Forth"_qs,
                                u"One player from the each team gives an answer until all players have answered."_qs),
                         Choice(2, u"Complete Team"_qs,
                                u"One whole team gives a response, then the other team gives a response."_qs)});
        case Opt::ShowResponses:
            return List(Opt::ShowResponses, u"Show Responses"_qs,
                        {Choice(1, u"Yes"_qs, u"Student responses will be exposed as they are entered."_qs),
                         Choice(0, u"No"_qs, u"Student responses will not be exposed as they are entered."_qs)});
        default: return std::nullopt;
    }
}

// The option is the one the row itself remembers, so `InitOption` has to have run for the row to
// show the intended one.
void OptionRow::UpdateOption(const Game& game) {
    ShowValue(game.Option(Option()));
}

void SetUpOptionRow(const Game& game, OptionRow& row, int key, Opt option, const OptionRowSources& sources) {
    const std::optional<OptionRowPlan> plan = OptionRowPlanOf(option, game, sources);
    if (!plan) {
        row.UpdateOption(game);
        return;
    }
    // The order matters: a list can select only an entry it already holds, and a bar keeps a value
    // within bounds it already has, so the value is shown after these calls.
    row.InitOption(option, key, plan->Caption, plan->Kind);
    if (plan->Kind == OptionRowKind::Range)
        row.SetUpRange(plan->Range);
    for (const OptionChoice& choice : plan->Choices)
        row.AddChoice(choice);
    if (option == Opt::MaxAnswerChoices) {
        // The stored limit when the questions reach it, else the most they have.
        row.ShowValue(OptionValue::Integer(std::min(game.Options().MaxAnswerChoices(), sources.MostAnswers)));
    }
    row.UpdateOption(game);
}

QString ReadingSpeedCaption(int value, int max, bool unlimited) {
    // Only an exact match with `max` reads as unlimited. With a maximum of 64 and `unlimited`
    // false, 64 reads "1 sec / 64 chars: Fastest".
    if (unlimited && value == max)
        return u"Unlimited time"_qs;
    // 17 lies between the two faster words; it is read as the faster of them, and anything below 1 as the slowest.
    QString word;
    // The tests run upwards, so each needs only its upper limit: 4 to 7 is slower, 8 alone is
    // normal, 9 to 16 is faster. A value of 12 gives "1 sec / 12 chars: Faster".
    if (value <= 3)
        word = u"Slowest"_qs;
    else if (value <= 7)
        word = u"Slower"_qs;
    else if (value == 8)
        word = u"Normal"_qs;
    else if (value <= 16)
        word = u"Faster"_qs;
    else
        word = u"Fastest"_qs;
    return u"1 sec / %1 chars: %2"_qs.arg(value).arg(word);
}

// For the tug of war a call is not a mere query: a known condition overwrites the stored victory
// value, so calling again discards what was chosen since. The race leaves the stored value alone
// and only clamps what is shown.
std::optional<VictoryValueRow> VictoryValueFor(Game& game, int condition) {
    // Reads the stored value at the moment it is called, so the tug of war cases must set the
    // option before calling it. The clamp affects only the returned value: a stored 500 shows as
    // 60 on a race's time limit and stays 500 in the game.
    const auto row = [&game](const QString& caption, OptionRange range) {
        return VictoryValueRow{caption, range, std::clamp(game.Options().VictoryValue(), range.Lower(), range.Upper())};
    };
    if (game.Kind() == ActivityKind::Race) {
        switch (condition) {
            case 0: return row(u"Time Limit"_qs, {5, 60, 5, u"minutes"_qs, {}, -1});
            case 1: return row(u"Miles to Win"_qs, {200, 500, 5, u"miles"_qs, {}, -1});
            case 2: return VictoryValueRow{.Shown = false};
            default: return std::nullopt;
        }
    }
    if (game.Kind() != ActivityKind::Tug)
        return std::nullopt;
    switch (condition) {
        case 0: {
            // The game may have no sequence, or one without versions; both count as 0 questions.
            // Otherwise the entries of the first version are counted.
            const Sequence* sequence = game.State().AsSequence();
            const int questions = sequence && !sequence->Versions.empty()
                                      ? static_cast<int>(sequence->Versions.front().Entries.size())
                                      : 0;
            game.SetOption(Opt::VictoryValue, OptionValue::Integer(questions));
            // With 20 questions the bar runs from 1 to 20. With none the upper bound falls back to
            // 50, as 0 would put it below the lower bound of 1.
            return row(u"# of Questions"_qs, {1, questions > 0 ? questions : 50, 1, u"questions"_qs, {}, -1});
        }
        case 1:
            game.SetOption(Opt::VictoryValue, OptionValue::Integer(300));
            return row(u"Time Limit"_qs, {5, 60, 5, u"minutes"_qs, {}, -1});
        case 2:
            game.SetOption(Opt::VictoryValue, OptionValue::Integer(5));
            return row(u"Points to Win"_qs, {1, 10, 1, u"points"_qs, {}, -1});
        default: return std::nullopt;
    }
}
