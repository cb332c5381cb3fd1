#pragma once

#include <QObject>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/animation/scene_call.h"
#include "platform/system/scheduler.h"

class QPainter;

/// A picture that moves, drawn by our own code: it takes calls by name and answers with calls of its own through
/// `Send`, never from inside the call that it is taking.
class Scene {
public:
    virtual ~Scene() = default;

    /// A call from the program.
    virtual void Take(const SceneCall& call) = 0;
    /// A click at a point of `area`, as last painted.
    virtual void Click(QPointF /*point*/, QRectF /*area*/) {}
    virtual void Paint(QPainter& painter, QRectF area) const = 0;
    /// The shape it keeps, width over height; 0 fills whatever it is given.
    [[nodiscard]] virtual double Aspect() const { return 0; }

    /// Where the scene's calls go; set by the player.
    std::function<void(SceneCall)> Send;
    /// Asks for a new painting; set by the player.
    std::function<void()> Repaint;
};

/// Makes the scene of a movie path, or null for a path it does not know.
using SceneMaker = std::function<std::unique_ptr<Scene>(const QString& path)>;

/// Plays one scene at a time and carries calls to it and back. Calls to the scene are queued and sent on a later pass
/// of the event loop, and the scene's calls are raised on a later pass again, so that no caller runs inside the scene
/// and the scene is never called from inside its own call. A caller may wait for a named call back; every wait ends, at
/// the latest after `kWaitLimit` milliseconds, with no answer. Nothing here blocks.
class ScenePlayer : public QObject {
    Q_OBJECT

public:
    static constexpr int kWaitLimit = 60000;
    /// The answer of a wait: the awaited call's arguments, or nothing after the time-out.
    using Answer = std::function<void(std::optional<SceneArguments>)>;

    ScenePlayer(Scheduler& time, SceneMaker makeScenes, QObject* parent = nullptr);
    ~ScenePlayer() override;

    /// Loads the scene of `path` (letters in any case); an empty path, or one no scene knows, leaves none. Queued calls
    /// go to whichever scene is loaded when they are sent.
    void SetMoviePath(const QString& path);
    [[nodiscard]] const QString& MoviePath() const { return path_; }
    [[nodiscard]] Scene* CurrentScene() const { return scene_.get(); }

    /// False: queued calls wait for `UpdateQueue`.
    void SetManualTiming(bool on) { manualTiming_ = on; }

    void Call(const QString& name, SceneArguments arguments = {});
    /// Calls, then waits for the scene to call `awaited` (letters as they stand): `answer` runs after the
    /// `MovieCall` of that call has been raised, or with nothing once the wait limit has passed. A second wait begun
    /// meanwhile takes over the awaited name, and both end together with its result.
    void CallAndWait(const QString& awaited, const QString& name, SceneArguments arguments, Answer answer);
    /// Sends at once, past the queue.
    void CallDirectly(const QString& name, SceneArguments arguments = {});
    /// Plays the scene's animation `name` (the call "select" with the name); with an answer, waits for "doStop" and
    /// then goes back to "idle".
    void PlayAnimation(const QString& name, Answer done = {});
    /// Sends every queued call now.
    void UpdateQueue();
    void Close() { SetMoviePath({}); }

    [[nodiscard]] bool IsWaiting() const { return !waiters_.empty(); }
    /// Where each request sent and each call taken is written, such as the debug log.
    void SetLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

    /// A call from the scene: queued and raised later as `MovieCall`.
    void TakeFromScene(SceneCall call);

signals:
    void MovieCall(const SceneCall& call);
    void RepaintWanted();

private:
    void Wait(const QString& awaited, Answer answer);
    void DispatchCalls();
    void RaiseQueuedCalls();
    void EndWait(std::optional<SceneArguments> answer);
    void Note(const QString& line);

    Scheduler& time_;
    SceneMaker makeScenes_;
    QString path_;
    std::unique_ptr<Scene> scene_;
    bool manualTiming_ = true;
    std::vector<SceneCall> outgoing_;
    std::vector<SceneCall> incoming_;
    Timer sending_;
    Timer raising_;
    Timer waitLimit_;
    QString awaited_;
    std::vector<Answer> waiters_;
    std::function<void(const QString&)> log_;
};
