#pragma once

#include "game/model/game_state.h"

class QuestionBank;
class RandomSource;

/// Scrambles version `version` (from 1) of the sequence: an empty version is first filled from the one before it
/// (version 1 from itself), each question once with its answer order; then its question order and/or its answer
/// orders are dealt anew. A new answer order is dealt from those the question shows, or from all of its answers in the
/// bank when it has no order of its own yet; a question that the bank marks never to be shuffled keeps its order, and
/// so does one that asks first unless `mayShufflePrompted`.
void ScrambleOneVersion(Sequence& sequence, int version, bool questions, bool answers, const QuestionBank& bank,
                        RandomSource& random, bool mayShufflePrompted = true);

/// Scrambles versions 1 to `count` in order, so that each new version is built from the one before it.
void ScrambleAllVersions(Sequence& sequence, int count, bool questions, bool answers, const QuestionBank& bank,
                         RandomSource& random, bool mayShufflePrompted = true);

/// How many of the sequence's questions the bank marks to be asked about before their answers are shuffled, each
/// counted once.
[[nodiscard]] int PromptedShuffleCount(const Sequence& sequence, const QuestionBank& bank);

/// Cuts every question of every version to the game's most answer choices (option 24), keeping each correct answer
/// shown. Nothing when the option is 0.
void CutToMostAnswerChoices(GameState& game, const QuestionBank& bank, RandomSource& random);
