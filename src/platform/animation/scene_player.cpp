/*
 * Carries calls between the program and one loaded scene through two queues, each emptied by its
 * own zero-delay timer. Call fills outgoing_, which DispatchCalls hands to the scene; the scene's
 * Send fills incoming_, which RaiseQueuedCalls turns into MovieCall signals. Waits share a single
 * awaited name and time limit, and all of them end together in EndWait.
 */
#include "platform/animation/scene_player.h"

ScenePlayer::ScenePlayer(Scheduler& time, SceneMaker makeScenes, QObject* parent)
    : QObject(parent), time_(time), makeScenes_(std::move(makeScenes)) {}

ScenePlayer::~ScenePlayer() = default;

void ScenePlayer::SetMoviePath(const QString& path) {
    path_ = path;
    scene_ = path.isEmpty() || !makeScenes_ ? nullptr : makeScenes_(path);
    if (scene_) {
        // Both handlers hold a bare this, which works because the player owns the scene. They are
        // set right after the making, so a scene cannot use them in its constructor.
        scene_->Send = [this](SceneCall call) { TakeFromScene(std::move(call)); };
        scene_->Repaint = [this] { emit RepaintWanted(); };
    }
    // Sent even when no scene was made, so that a view wipes the old picture.
    emit RepaintWanted();
}

void ScenePlayer::Call(const QString& name, SceneArguments arguments) {
    outgoing_.push_back({name, std::move(arguments)});
    // A timer already running will take this call along, so several calls made in one pass go out
    // together and in order.
    if (manualTiming_ && !sending_.IsActive())
        sending_ = time_.After(0, [this] { DispatchCalls(); });
}

void ScenePlayer::CallAndWait(const QString& awaited, const QString& name, SceneArguments arguments, Answer answer) {
    Call(name, std::move(arguments));
    Wait(awaited, std::move(answer));
}

void ScenePlayer::CallDirectly(const QString& name, SceneArguments arguments) {
    Note(u"call function direct"_qs);
    const SceneCall call{name, std::move(arguments)};
    Note(RequestText(call));
    if (scene_)
        scene_->Take(call);
}

void ScenePlayer::PlayAnimation(const QString& name, Answer done) {
    // This goes past the queue and so overtakes calls that are still waiting in it.
    CallDirectly(u"select"_qs, {name});
    if (!done)
        return;
    Wait(u"doStop"_qs, [this, done = std::move(done)](std::optional<SceneArguments> answer) {
        // The scene returns to idle before done runs, so an animation that done starts is not
        // replaced by idle. After a time-out the same happens, with an empty answer.
        CallDirectly(u"select"_qs, {u"idle"_qs});
        done(std::move(answer));
    });
}

void ScenePlayer::UpdateQueue() {
    // The timer is stopped first, since the calls it was set for go out now.
    sending_.Stop();
    DispatchCalls();
}

void ScenePlayer::TakeFromScene(SceneCall call) {
    Note(u"Flashcall"_qs + RequestText(call));
    incoming_.push_back(std::move(call));
    if (!raising_.IsActive())
        raising_ = time_.After(0, [this] { RaiseQueuedCalls(); });
}

void ScenePlayer::Wait(const QString& awaited, Answer answer) {
    awaited_ = awaited;
    waiters_.push_back(std::move(answer));
    waitLimit_ = time_.After(kWaitLimit, [this] {
        Note(u"no answer: "_qs + awaited_);
        EndWait(std::nullopt);
    });
}

void ScenePlayer::DispatchCalls() {
    // A scene may answer while it takes a call; its answer is queued, so taking the whole list here is safe.
    std::vector<SceneCall> calls;
    calls.swap(outgoing_);
    for (const SceneCall& call : calls) {
        Note(RequestText(call));
        // Without a scene the calls are still logged, but then dropped rather than kept for the
        // next scene.
        if (scene_)
            scene_->Take(call);
    }
}

void ScenePlayer::RaiseQueuedCalls() {
    while (!incoming_.empty()) {
        // The call is copied and taken off the queue before it is raised, because a handler may
        // lead to new calls that change the vector.
        const SceneCall call = incoming_.front();
        incoming_.erase(incoming_.begin());
        // Decided before the signal: if nobody is waiting yet, a wait begun by a handler of this
        // call is not ended by the same call.
        const bool ends = !waiters_.empty() && call.Name == awaited_;
        emit MovieCall(call);
        if (ends)
            EndWait(call.Arguments);
    }
}

void ScenePlayer::EndWait(std::optional<SceneArguments> answer) {
    waitLimit_.Stop();
    awaited_.clear();
    std::vector<Answer> waiters;
    // The list is emptied before any answer runs, so that an answer may begin a new wait without
    // it being ended or lost here.
    waiters.swap(waiters_);
    for (Answer& waiter : waiters)
        if (waiter)
            waiter(answer);
}

void ScenePlayer::Note(const QString& line) {
    if (log_)
        log_(line);
}
