#pragma once

#include <set>

#include "game/model/game_state.h"
#include "game/timeline/timeline_test.h"

/// Four answers, the correct one at place (id mod 4) + 1; listed ones are free-response.
class FakeQuestions final : public TimelineQuestions {
public:
    [[nodiscard]] int AnswerCount(const PlayQuestion& q) const override { return IsFreeResponse(q) ? 0 : 4; }
    [[nodiscard]] bool IsFreeResponse(const PlayQuestion& q) const override {
        return FreeResponse.contains(q.Id.Number());
    }
    [[nodiscard]] int CorrectPlace(const PlayQuestion& q) const override {
        return IsFreeResponse(q) ? 10 : q.Id.Number() % 4 + 1;
    }
    std::set<int> FreeResponse;
};

/// A test of `questions` questions on `versions` versions; keypads 1 to `students` signed in, alternately on each
/// version. Version 2 holds the same questions in reverse order.
inline GameState MakeTest(int students, int questions, int versions = 1) {
    GameState game(ActivityKind::Timeline);
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    Sequence& sequence = *game.AsSequence();
    for (int v = 1; v <= versions; ++v) {
        for (int q = 1; q <= questions; ++q) {
            const int id = v == 1 ? 100 + q : 100 + questions + 1 - q;
            sequence.Version(v).Entries.push_back({.Id = QuestionId(id)});
        }
    }
    for (int keypad = 1; keypad <= students; ++keypad)
        game.Slots[keypad - 1] = {.Student = StudentId(1000 + keypad), .Version = (keypad - 1) % versions + 1};
    return game;
}
