/*
 * Records what keypads answer to a question in play, and translates between the places where
 * answers are shown and their stored numbers. Keypads are checked against 1 to 49 before they
 * index Responses, so a stray number reads as no answer and writes nothing. AnswerOrder holds one
 * digit a place: with "312", place 1 shows stored answer 3, and stored answer 1 stands at place 2.
 */
#include "game/model/play_question.h"

#include <algorithm>

namespace {

bool IsKeypad(int keypad) {
    return keypad >= 1 && keypad <= kResponderCount;
}

}  // namespace

Response PlayQuestion::ResponseOf(int keypad) const {
    return IsKeypad(keypad) ? Responses[keypad - 1] : Response{};
}

ResponseChange PlayQuestion::SetResponse(int keypad, int answer, int time) {
    if (!IsKeypad(keypad))
        return ResponseChange::Unchanged;
    Response& response = Responses[keypad - 1];
    if (answer == 0) {
        response = {};
        return ResponseChange::Cleared;
    }
    // Pressing the same answer again keeps the time of the first press.
    if (response.Answer == answer)
        return ResponseChange::Unchanged;
    response = {answer, time};
    return ResponseChange::Stored;
}

bool PlayQuestion::WasAnswered() const {
    return std::ranges::any_of(Responses, [](const Response& response) { return response.Answer > 0; });
}

bool PlayQuestion::Asks(int keypad) const {
    // An empty list means that no one was left out, not that nobody was asked.
    return IsKeypad(keypad) && (AskedStudents.empty() ||
                                std::ranges::find(AskedStudents, keypad, &AskedStudent::Keypad) != AskedStudents.end());
}

std::vector<int> PlayQuestion::KeypadsAsked() const {
    std::vector<int> keypads;
    for (const AskedStudent& asked : AskedStudents)
        keypads.push_back(asked.Keypad);
    return keypads;
}

int PlayQuestion::StoredAnswerAt(int place) const {
    if (place >= 1 && place <= AnswerOrder.size()) {
        const int stored = AnswerOrder[place - 1].digitValue();
        if (stored > 0)
            return stored;
    }
    return place;
}

int PlayQuestion::PlaceOfStored(int stored) const {
    if (AnswerOrder.isEmpty())
        return stored;
    // The character is only meaningful for 1 to 9 (10 would give a colon), which is why the range
    // is tested along with the result.
    const qsizetype place = AnswerOrder.indexOf(QChar(u'0' + stored));
    return stored >= 1 && stored <= 9 && place >= 0 ? int(place) + 1 : 0;
}

const LeftAnswer* PlayQuestion::LeftBy(StudentId student) const {
    const auto left = std::ranges::find(LeftAnswers, student, &LeftAnswer::Student);
    return left == LeftAnswers.end() ? nullptr : &*left;
}

PlayQuestion PlayQuestion::Copy() const {
    PlayQuestion copy = *this;
    copy.Responses = {};
    copy.AskedStudents.clear();
    copy.LeftAnswers.clear();
    return copy;
}
