#include "game/library/test_versions.h"

#include <algorithm>

#include "game/model/sequence_edits.h"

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
