/*
 * Builds and shuffles the versions of a test, asking the question bank which answers may be moved.
 * An empty version is filled from its predecessor before it is scrambled, so versions have to be
 * handled in ascending order. The shuffling itself is left to ScrambleVersion, which gets the
 * answers to deal through a callback. The random source is passed in by the caller and shared by
 * all steps of a run.
 */
#include "game/library/test_versions.h"

#include <algorithm>
#include <set>

#include "game/model/sequence_edits.h"
#include "game/storage/question_answers.h"

namespace {

/// The answers a question's new order is dealt from: those it shows, or all that the bank holds for one that shows
/// them as stored; none for a question that is never to be shuffled, or that asks first and was refused.
QString AnswersToDeal(const QuestionBank& bank, const PlayQuestion& question, RandomSource& random,
                      bool mayShufflePrompted) {
    const std::optional<Question> stored = bank.Find(question.Id);
    // A question the bank does not hold is treated like one never to be shuffled: there are no
    // answers to deal.
    if (!stored || stored->Shuffling == AnswerShuffling::Never ||
        (stored->Shuffling == AnswerShuffling::Prompt && !mayShufflePrompted))
        return {};
    // The question's own order wins over the bank's, so answers already cut from it do not come
    // back.
    if (!question.AnswerOrder.isEmpty())
        return question.AnswerOrder;
    // The cut below needs a question it can change, so it works on a copy and leaves the caller's
    // as it was.
    PlayQuestion shown = question;
    shown.AnswerOrder = stored->DefaultAnswerOrder();
    // Five picture answers show four, the correct one among them.
    if (stored->HasAnswerPictures())
        SetShownAnswerCount(bank, shown, 4, random);
    return shown.AnswerOrder;
}

}  // namespace

void ScrambleOneVersion(Sequence& sequence, int version, bool questions, bool answers, const QuestionBank& bank,
                        RandomSource& random, bool mayShufflePrompted) {
    if (sequence.Version(version).Entries.empty()) {
        // Version 3 is filled from 2, while an empty version 1 has only itself and stays empty.
        // The group is copied, so the loop does not read from a list that is being added to.
        const QuestionGroup source = sequence.Version(std::max(version - 1, 1));
        for (const PlayQuestion& question : source.Entries) {
            // Only the id and answer order carry over; the other fields start at their defaults.
            PlayQuestion copy{.Id = question.Id, .AnswerOrder = question.AnswerOrder};
            AddQuestion(sequence.Version(version), copy, false);
        }
    }
    ScrambleVersion(sequence, version, questions, answers, random, [&](const PlayQuestion& question) {
        return AnswersToDeal(bank, question, random, mayShufflePrompted);
    });
}

void ScrambleAllVersions(Sequence& sequence, int count, bool questions, bool answers, const QuestionBank& bank,
                         RandomSource& random, bool mayShufflePrompted) {
    // Going upwards matters: version 3 can only be filled once version 2 has its questions.
    for (int v = 1; v <= count; ++v)
        ScrambleOneVersion(sequence, v, questions, answers, bank, random, mayShufflePrompted);
}

int PromptedShuffleCount(const Sequence& sequence, const QuestionBank& bank) {
    // The set makes a question that appears in versions 1 and 2 count as one.
    std::set<QuestionId> prompted;
    for (const QuestionGroup& version : sequence.Versions) {
        for (const PlayQuestion& question : version.Entries) {
            if (question.IsBlank() || prompted.contains(question.Id))
                continue;
            const std::optional<Question> stored = bank.Find(question.Id);
            if (stored && stored->Shuffling == AnswerShuffling::Prompt)
                prompted.insert(question.Id);
        }
    }
    return static_cast<int>(prompted.size());
}

void CutToMostAnswerChoices(GameState& game, const QuestionBank& bank, RandomSource& random) {
    const int most = game.Options.MaxAnswerChoices();
    Sequence* sequence = game.AsSequence();
    // Leaves the questions alone when no limit is set or the game is not a sequence, such as a
    // board.
    if (!game.Options.LimitsAnswerChoices() || !sequence)
        return;
    for (QuestionGroup& version : sequence->Versions) {
        for (PlayQuestion& question : version.Entries)
            SetShownAnswerCount(bank, question, most, random);
    }
}
