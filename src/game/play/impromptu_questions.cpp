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

ImpromptuQuestions::ImpromptuQuestions(Game& game, ImpromptuCalls calls)
    : game_(game), registered_(&game), calls_(std::move(calls)) {
    game_.SetImpromptuSource([this] { return Question(); });
}

ImpromptuQuestions::~ImpromptuQuestions() {
    if (registered_)
        registered_->SetImpromptuSource({});
}

const PlayQuestion* ImpromptuQuestions::Question() const {
    return mode_ != Off && current_ ? &*current_ : nullptr;
}

PlayQuestion* ImpromptuQuestions::Question() {
    return mode_ != Off && current_ ? &*current_ : nullptr;
}

ImpromptuQuestions::Kind ImpromptuQuestions::KindOf(int mode) const {
    if (mode >= Desktop && mode <= Presentation)
        return Kind::Capture;
    if (mode == Similar && generated_)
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
    const PlayQuestion* own = nullptr;
    if (sequence && index >= 1 && index <= int(sequence->Versions[0].Entries.size()))
        own = &sequence->Versions[0].Entries[index - 1];
    if (mode == Similar && own && own->NotKept) {
        // What its question holds now is another problem, so it has no topic of its own to draw from.
        if (calls_.Message)
            calls_.Message(u"The problem asked here was not kept, so no similar questions can be found for it."_qs);
        return;
    }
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
        if (mode_ == Off)
            returnIndex_ = index + (Played(own) ? 1 : 0);
        EndAnswerWait();
        includedAt_ = 0;
        mode_ = mode;
        generated_ = generated;
        collected_ = std::move(found);
        taken_ = 0;
        if (generated)
            current_ = std::move(first);
        else
            (void)GotoNext();
        readied_ = false;
        finished_ = false;
        unkept_ = false;
    } else {
        if (mode_ == Off)
            returnIndex_ = index + (Played(own) ? 1 : 0);
        EndAnswerWait();
        includedAt_ = 0;
        mode_ = mode;
        generated_ = false;
        collected_.clear();
        taken_ = 0;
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
        calls_.ModeChanged(mode_);
}

bool ImpromptuQuestions::GotoNext() {
    EndAnswerWait();
    includedAt_ = 0;
    readied_ = false;
    finished_ = false;
    unkept_ = false;
    switch (KindOf(mode_)) {
        case Kind::Capture: current_ = PlayQuestion{}; return true;
        case Kind::Generated: {
            const Sequence* sequence = game_.State().AsSequence();
            if (!sequence || !calls_.GenerateSimilar || sequence->Current < 1)
                return false;
            const int index = std::min<int>(sequence->Current, sequence->Versions[0].Entries.size());
            std::optional<PlayQuestion> next = calls_.GenerateSimilar(sequence->Versions[0].Entries[index - 1]);
            if (!next)
                return false;
            current_ = std::move(next);
            return true;
        }
        case Kind::Bank:
            for (std::size_t i = 0; i < collected_.size(); ++i) {
                if (collected_[i]) {
                    current_ = std::exchange(collected_[i], std::nullopt);
                    taken_ = static_cast<int>(i) + 1;
                    return true;
                }
            }
            return false;
    }
    return false;
}

bool ImpromptuQuestions::OnReadyForAnswers() {
    if (mode_ == Off)
        return false;
    if (readied_ || !current_)
        return true;
    readied_ = true;
    const Kind kind = KindOf(mode_);
    if (kind == Kind::Capture && calls_.CaptureScreen) {
        const QString name = SafeFileName(game_.State().Session.Name + QString::number(game_.CurrentIndex()));
        if (const std::optional<QuestionId> id = calls_.CaptureScreen(name))
            current_ = PlayQuestion{.Id = *id};
    } else if (kind == Kind::Generated && calls_.KeepGenerated) {
        if (const std::optional<QuestionId> id = calls_.KeepGenerated(*current_))
            current_->Id = *id;
        else
            unkept_ = true;
    }
    return true;
}

void ImpromptuQuestions::OnQuestionFinished() {
    if (mode_ == Off || !current_)
        return;
    if (KindOf(mode_) == Kind::Capture) {
        if (calls_.ShowCorrectAnswerMessage)
            calls_.ShowCorrectAnswerMessage(true);
        needsAnswer_ = true;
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
    if (!needsAnswer_)
        return false;
    needsAnswer_ = false;
    // Any other key (a stray Enter) ends the wait as 0 does: the question has no correct answer, and it is kept with
    // the class's answers all the same, rather than lost while the request for its answer stays on screen.
    int digit = KeyDigit(key);
    if (digit < 0 || digit > 5)
        digit = 0;
    if (current_ && calls_.StoreCorrectAnswer)
        calls_.StoreCorrectAnswer(current_->Id, digit == 0 ? 10 : digit);
    if (current_)
        JudgeAgainst(*current_, digit);
    if (calls_.ShowCorrectAnswerMessage)
        calls_.ShowCorrectAnswerMessage(false);
    Finish();
    return true;
}

void ImpromptuQuestions::EndAnswerWait() {
    // Left waiting, the game would go on refusing every answer as if the class were still being asked for this one.
    if (std::exchange(needsAnswer_, false) && calls_.ShowCorrectAnswerMessage)
        calls_.ShowCorrectAnswerMessage(false);
}

void ImpromptuQuestions::Finish() {
    // Once per question: it stays on show, with its answers, until the next one is had by GotoNext.
    if (!current_ || current_->IsBlank() || finished_)
        return;
    finished_ = true;
    if (unkept_) {
        // Kept only where the next problem made for the game overwrites it, it would show another problem in the
        // session than the class was asked.
        if (calls_.Message)
            calls_.Message(
                u"This problem could not be kept: the course has no number left for another made question. It is left "
                "out of the activity and of its results."_qs);
        return;
    }
    int answer = includeAlways_ ? 1 : (calls_.AskInclude ? calls_.AskInclude() : 1);
    if (answer == 2) {
        includeAlways_ = true;
        answer = 1;
    }
    if (answer == 1) {
        GameEdit edit = game_.Edit(GamePart::Content);
        if (Sequence* sequence = edit->AsSequence()) {
            std::vector<PlayQuestion>& entries = sequence->Version(1).Entries;
            const int at = std::clamp(returnIndex_, 1, int(entries.size()) + 1);
            entries.insert(entries.begin() + (at - 1), *current_);
            returnIndex_ = at + 1;
            // The game's place follows the question just played into it: left here, by a kill or a save, the game
            // comes back to it with its answers rather than to the one before, whose next would ask it again.
            sequence->Current = at;
            includedAt_ = at;
        }
    } else if (KindOf(mode_) == Kind::Capture && calls_.Purge) {
        calls_.Purge(current_->Id);
    }
}

int ImpromptuQuestions::ModeOff() {
    if (game_.State().Options.Mode() != GameMode::InPlay)
        return 0;
    int result = 0;
    EndAnswerWait();
    if (mode_ != Off) {
        GameEdit edit = game_.Edit(GamePart::Content);
        if (Sequence* sequence = edit->AsSequence())
            sequence->Current = std::clamp(returnIndex_, 1, std::max<int>(1, sequence->Versions[0].Entries.size()));
        current_.reset();
        includedAt_ = 0;
        result = returnIndex_;
        mode_ = Off;
    }
    if (calls_.ModeChanged)
        calls_.ModeChanged(Off);
    return result;
}

QString ImpromptuQuestions::Header() const {
    if (collected_.size() <= 1 || generated_)
        return u"Impromptu Question"_qs;
    return u"Impromptu Question # %1 of %2"_qs.arg(taken_).arg(collected_.size());
}
