#include "game/play/impromptu_questions.h"

#include <cstdlib>
#include <utility>

#include "game/model/game.h"
#include "responders/key_codes.h"

QString SafeFileName(const QString& name) {
    QString safe;
    for (const QChar c : name) {
        const bool unsafe = c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
                            c == u'>' || c == u'|' || c.unicode() < 32;
        safe += unsafe ? u'_' : c;
    }
    // Nothing may climb out of the folder the picture goes in.
    while (safe.startsWith(u'.'))
        safe[0] = u'_';
    return safe.isEmpty() ? u"question"_qs : safe;
}

ImpromptuQuestions::ImpromptuQuestions(Game& game, ImpromptuCalls calls, Kept kept)
    : game_(game), registered_(&game), calls_(std::move(calls)) {
    // Questions of the teacher's own that a game left behind belong to where it stood, not to a game begun afresh.
    if (kept == Kept::Dropped)
        LetGo();
    game_.SetImpromptuSource([this] { return Question(); });
}

ImpromptuQuestions::~ImpromptuQuestions() {
    if (registered_)
        registered_->SetImpromptuSource({});
}

const PlayQuestion* ImpromptuQuestions::Question() const {
    const ImpromptuState& held = Held();
    if (held.Mode == Off || !held.Current)
        return nullptr;
    // Once it has joined the game, the question on show is the one the game keeps: answers given to it when it is
    // opened again, and the verdict of its correct answer, are the game's.
    if (const Sequence* sequence = game_.State().AsSequence();
        sequence && held.IncludedAt >= 1 && held.IncludedAt <= int(sequence->Versions[0].Entries.size()))
        return &sequence->Versions[0].Entries[size_t(held.IncludedAt - 1)];
    return &*held.Current;
}

PlayQuestion* ImpromptuQuestions::Question() {
    // The question is answered in place, as the game's own are, and the game signals what its answers change.
    return const_cast<PlayQuestion*>(std::as_const(*this).Question());
}

ImpromptuQuestions::Kind ImpromptuQuestions::KindOf(int mode) const {
    if (mode >= Desktop && mode <= Presentation)
        return Kind::Capture;
    if (mode == Similar && Held().Generated)
        return Kind::Generated;
    return Kind::Bank;
}

bool ImpromptuQuestions::Played(const PlayQuestion* own) const {
    return own && (calls_.WasPlayed ? calls_.WasPlayed(*own) : own->WasAnswered());
}

void ImpromptuQuestions::ModeOn(int mode) {
    if (mode < Desktop || mode > FromBank)
        return;
    // What the game stands on now, while nothing stands in for it.
    const Sequence* sequence = game_.State().AsSequence();
    const int index = sequence ? sequence->Current : 0;
    std::optional<PlayQuestion> own;
    if (sequence && index >= 1 && index <= int(sequence->Versions[0].Entries.size()))
        own = sequence->Versions[0].Entries[index - 1];
    if (mode == Similar && own && own->NotKept) {
        // What its question holds now is another problem, so it has no topic of its own to draw from.
        if (calls_.Message)
            calls_.Message(u"The problem asked here was not kept, so no similar questions can be found for it."_qs);
        return;
    }
    const int returnIndex = Held().Mode == Off ? index + (Played(own ? &*own : nullptr) ? 1 : 0) : Held().ReturnIndex;
    if (mode == Similar || mode == FromBank) {
        // Gathered first, so that a mode with nothing to ask changes nothing.
        std::vector<std::optional<PlayQuestion>> found;
        bool generated = false;
        std::optional<PlayQuestion> first;
        if (mode == Similar && own && calls_.GenerateSimilar) {
            first = calls_.GenerateSimilar(*own);
            generated = first.has_value();
        }
        if (!generated) {
            std::vector<PlayQuestion> candidates;
            if (mode == FromBank && calls_.ChooseFromBank)
                candidates = calls_.ChooseFromBank();
            else if (mode == Similar && own && calls_.SubtopicQuestions)
                candidates = calls_.SubtopicQuestions(*own);
            std::vector<QuestionId> inGame;
            for (const PlayQuestion* question : game_.State().AllQuestions())
                inGame.push_back(question->Id);
            for (PlayQuestion& candidate : candidates) {
                if (candidate.Id.IsBlank() || candidate.Id.Number() == 0)
                    continue;
                if (mode == Similar && std::find(inGame.begin(), inGame.end(), candidate.Id) != inGame.end())
                    continue;
                found.emplace_back(std::move(candidate));
            }
            if (found.empty()) {
                if (mode == Similar && calls_.Message)
                    calls_.Message(u"You have already asked all of the questions in this subtopic."_qs);
                return;
            }
        }
        EndAnswerWait();
        Hold([&](ImpromptuState& held) {
            held.ReturnIndex = returnIndex;
            held.IncludedAt = 0;
            held.Mode = mode;
            held.Generated = generated;
            held.Collected = std::move(found);
            held.Taken = 0;
            if (generated)
                held.Current = std::move(first);
        });
        if (!generated)
            (void)GotoNext();
        Hold([](ImpromptuState& held) {
            held.Readied = false;
            held.Finished = false;
            held.Unkept = false;
        });
    } else {
        EndAnswerWait();
        Hold([&](ImpromptuState& held) {
            held.ReturnIndex = returnIndex;
            held.IncludedAt = 0;
            held.Mode = mode;
            held.Generated = false;
            held.Collected.clear();
            held.Taken = 0;
        });
        // A tool's window may ask the teacher something, and the game may be closed meanwhile, and this with it.
        const std::weak_ptr<const char> alive = lifetime_;
        if (mode == File && calls_.OpenFile)
            calls_.OpenFile();
        if (mode == Drawing && calls_.ShowDrawing)
            calls_.ShowDrawing();
        if (mode == Presentation && calls_.ShowPresentation)
            calls_.ShowPresentation();
        if (alive.expired())
            return;
        (void)GotoNext();
    }
    if (calls_.ModeChanged)
        calls_.ModeChanged(Held().Mode);
}

void ImpromptuQuestions::ComeBack() {
    if (!InMode())
        return;
    if (NeedsCorrectAnswer() && calls_.ShowCorrectAnswerMessage)
        calls_.ShowCorrectAnswerMessage(true);
    if (calls_.ModeChanged)
        calls_.ModeChanged(Held().Mode);
}

void ImpromptuQuestions::LetGo() {
    if (Held() != ImpromptuState{})
        Hold([](ImpromptuState& held) { held = {}; });
}

bool ImpromptuQuestions::GotoNext() {
    EndAnswerWait();
    Hold([](ImpromptuState& held) {
        held.IncludedAt = 0;
        held.Readied = false;
        held.Finished = false;
        held.Unkept = false;
    });
    switch (KindOf(Held().Mode)) {
        case Kind::Capture: Hold([](ImpromptuState& held) { held.Current = PlayQuestion{}; }); return true;
        case Kind::Generated: {
            const Sequence* sequence = game_.State().AsSequence();
            if (!sequence || !calls_.GenerateSimilar || sequence->Current < 1)
                return false;
            const int index = std::min<int>(sequence->Current, sequence->Versions[0].Entries.size());
            std::optional<PlayQuestion> next = calls_.GenerateSimilar(sequence->Versions[0].Entries[index - 1]);
            if (!next)
                return false;
            Hold([&](ImpromptuState& held) { held.Current = std::move(next); });
            return true;
        }
        case Kind::Bank:
            for (std::size_t i = 0; i < Held().Collected.size(); ++i) {
                if (Held().Collected[i]) {
                    Hold([i](ImpromptuState& held) {
                        held.Current = std::exchange(held.Collected[i], std::nullopt);
                        held.Taken = static_cast<int>(i) + 1;
                    });
                    return true;
                }
            }
            return false;
    }
    return false;
}

bool ImpromptuQuestions::OnReadyForAnswers() {
    if (!InMode())
        return false;
    if (Held().Readied || !Held().Current)
        return true;
    Hold([](ImpromptuState& held) { held.Readied = true; });
    const Kind kind = KindOf(Held().Mode);
    if (kind == Kind::Capture && calls_.CaptureScreen) {
        const QString name = SafeFileName(game_.State().Session.Name + QString::number(game_.CurrentIndex()));
        if (const std::optional<QuestionId> id = calls_.CaptureScreen(name))
            Hold([&](ImpromptuState& held) { held.Current = PlayQuestion{.Id = *id}; });
    } else if (kind == Kind::Generated && calls_.KeepGenerated) {
        const std::optional<QuestionId> id = calls_.KeepGenerated(*Held().Current);
        Hold([&](ImpromptuState& held) {
            if (id)
                held.Current->Id = *id;
            else
                held.Unkept = true;
        });
    }
    return true;
}

void ImpromptuQuestions::OnQuestionFinished() {
    if (!InMode() || !Held().Current)
        return;
    if (KindOf(Held().Mode) == Kind::Capture) {
        if (calls_.ShowCorrectAnswerMessage)
            calls_.ShowCorrectAnswerMessage(true);
        Hold([](ImpromptuState& held) { held.AwaitsCorrectAnswer = true; });
        return;
    }
    Finish();
}

namespace {

/// The class answered before the teacher said which answer was right: each answer's time takes its sign from the
/// answer given now, as it would have had the answer been known (`stored` 0: none is right).
void JudgeAgainst(PlayQuestion& question, int stored) {
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        Response& response = question.Responses[static_cast<size_t>(keypad - 1)];
        if (response.Answer <= 0)
            continue;
        const bool right = stored > 0 && question.StoredAnswerAt(response.Answer) == stored;
        response.Time = right ? std::abs(response.Time) : -std::abs(response.Time);
    }
}

}  // namespace

bool ImpromptuQuestions::HandleKey(ResponderKey key) {
    if (!NeedsCorrectAnswer())
        return false;
    Hold([](ImpromptuState& held) { held.AwaitsCorrectAnswer = false; });
    // Any other key (a stray Enter) ends the wait as 0 does: the question has no correct answer, and it is kept with
    // the class's answers all the same, rather than lost while the request for its answer stays on screen.
    int digit = KeyDigit(key);
    if (digit < 0 || digit > 5)
        digit = 0;
    if (Held().Current && calls_.StoreCorrectAnswer)
        calls_.StoreCorrectAnswer(Held().Current->Id, digit == 0 ? 10 : digit);
    if (Question()) {
        GameEdit edit = game_.Edit(GamePart::Content);
        JudgeAgainst(*Question(), digit);
    }
    if (calls_.ShowCorrectAnswerMessage)
        calls_.ShowCorrectAnswerMessage(false);
    Finish();
    return true;
}

void ImpromptuQuestions::EndAnswerWait() {
    // Left waiting, the game would go on refusing every answer as if the class were still being asked for this one.
    if (!NeedsCorrectAnswer())
        return;
    Hold([](ImpromptuState& held) { held.AwaitsCorrectAnswer = false; });
    if (calls_.ShowCorrectAnswerMessage)
        calls_.ShowCorrectAnswerMessage(false);
}

void ImpromptuQuestions::Finish() {
    // Once per question: it stays on show, with its answers, until the next one is had by GotoNext.
    if (!Held().Current || Held().Current->IsBlank() || Held().Finished)
        return;
    Hold([](ImpromptuState& held) { held.Finished = true; });
    if (Held().Unkept) {
        // Kept only where the next problem made for the game overwrites it, it would show another problem in the
        // session than the class was asked.
        if (calls_.Message)
            calls_.Message(
                u"This problem could not be kept: the course has no number left for another made question. It is left "
                "out of the activity and of its results."_qs);
        return;
    }
    int answer = Held().IncludeAlways ? 1 : (calls_.AskInclude ? calls_.AskInclude() : 1);
    if (answer == 2) {
        Hold([](ImpromptuState& held) { held.IncludeAlways = true; });
        answer = 1;
    }
    if (answer == 1) {
        GameEdit edit = game_.Edit(GamePart::Content);
        if (Sequence* sequence = edit->AsSequence()) {
            ImpromptuState& held = edit->Impromptu;
            std::vector<PlayQuestion>& entries = sequence->Version(1).Entries;
            const int at = std::clamp(held.ReturnIndex, 1, int(entries.size()) + 1);
            entries.insert(entries.begin() + (at - 1), *held.Current);
            held.ReturnIndex = at + 1;
            // The game's place follows the question just played into it: left here, by a kill or a save, the game
            // comes back to it with its answers rather than to the one before, whose next would ask it again.
            sequence->Current = at;
            held.IncludedAt = at;
        }
    } else if (KindOf(Held().Mode) == Kind::Capture && calls_.Purge) {
        calls_.Purge(Held().Current->Id);
    }
}

int ImpromptuQuestions::ModeOff() {
    if (game_.State().Options.Mode() != GameMode::InPlay)
        return 0;
    int result = 0;
    EndAnswerWait();
    if (InMode()) {
        GameEdit edit = game_.Edit(GamePart::Content);
        ImpromptuState& held = edit->Impromptu;
        if (Sequence* sequence = edit->AsSequence())
            sequence->Current = std::clamp(held.ReturnIndex, 1, std::max<int>(1, sequence->Versions[0].Entries.size()));
        result = held.ReturnIndex;
        // Nothing of them stays with the game once they end, but that the teacher includes them all.
        held = {.IncludeAlways = held.IncludeAlways};
    }
    if (calls_.ModeChanged)
        calls_.ModeChanged(Off);
    return result;
}

QString ImpromptuQuestions::Header() const {
    if (Held().Collected.size() <= 1 || Held().Generated)
        return u"Impromptu Question"_qs;
    return u"Impromptu Question # %1 of %2"_qs.arg(Held().Taken).arg(Held().Collected.size());
}
