#include "game/library/test_versions.h"

#include <algorithm>

#include "game/model/sequence_edits.h"
#include "game/storage/question_answers.h"

void ScrambleOneVersion(Sequence& sequence, int version, bool questions, bool answers, RandomSource& random) {
    if (sequence.Version(version).Entries.empty()) {
        const QuestionGroup source = sequence.Version(std::max(version - 1, 1));
        for (const PlayQuestion& question : source.Entries) {
            PlayQuestion copy{.Id = question.Id, .AnswerOrder = question.AnswerOrder};
            AddQuestion(sequence.Version(version), copy, false);
        }
    }
    ScrambleVersion(sequence, version, questions, answers, random);
}

void ScrambleAllVersions(Sequence& sequence, int count, bool questions, bool answers, RandomSource& random) {
    for (int v = 1; v <= count; ++v)
        ScrambleOneVersion(sequence, v, questions, answers, random);
}

void CutToMostAnswerChoices(GameState& game, const QuestionBank& bank, RandomSource& random) {
    const int most = game.Options.Get(24).ToInt();
    Sequence* sequence = game.AsSequence();
    if (most <= 0 || !sequence)
        return;
    for (QuestionGroup& version : sequence->Versions) {
        for (PlayQuestion& question : version.Entries)
            SetShownAnswerCount(bank, question, most, random);
    }
}
