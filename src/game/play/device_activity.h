#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "game/flow/screens.h"
#include "game/play/server_step.h"
#include "responders/server/activity_screens.h"

class CourseDatabase;
class Game;
class GameWorkspace;
class ServerLink;
struct PlayQuestion;

/// The name under which a game is bound to the server's devices, made on first asking and kept by the game. Its set-up
/// and its play give the same one, so that the students who logged in at the roll call stay logged in when the game
/// begins; any other game, even one made where an earlier one stood in memory, gives another.
[[nodiscard]] QString DeviceGameKey(Game& game);

/// What the server's devices are shown of `game`: its session, the students of its class with the ID numbers they
/// log in with and the remote numbers they answer on, its questions, and who has answered the current one. The calls
/// in it read the game as it is when they run, so the game must outlive them.
[[nodiscard]] ServerActivity DeviceActivity(const CourseDatabase& course, const Game& game);

/// The screen of a student at his own pace: `question`, the `number`-th of his version, with as many choices as the
/// game shows of it.
[[nodiscard]] ActivityDocument::Question DeviceQuestion(const CourseDatabase& course, const Game& game,
                                                        const PlayQuestion& question, int number);

/// What the devices are shown, built when one asks from the game and course that `workspace` holds then; a screen
/// adds what only it knows through `adjust`. With no game or course, an activity of nobody.
[[nodiscard]] std::function<ServerActivity()> FollowWorkspaceOnDevices(
    GameWorkspace& workspace, std::function<void(ServerActivity&, const CourseDatabase&, const Game&)> adjust = {});

/// What the class's devices ask of a student in a game that takes only the choices it shows, while the question on
/// show has none, as a question whose answer the student would write: no answer, and why. None while `answerCount`
/// gives a choice, the devices then asking as ever; none too once `answerCount` is empty, as when the game has gone.
[[nodiscard]] std::function<std::optional<ServerActivity::StudentPrompt>(int remote)> NoChoicesToAnswer(
    std::function<std::optional<int>()> answerCount);

/// Seats the student of `game`'s class who answers on `remote` and has just logged in on a device, unless the game has
/// ended or the remote's slot is taken: his answers count from then on, and in a test at his own pace he starts on
/// its first question. Returns whether he was seated; the set-up and its late sign-in seat students themselves.
bool SeatLoggedInStudent(Game& game, const CourseDatabase& course, int remote);

/// Tells the devices that the game has come to `step`.
void TellDevices(ActivityScreens& devices, ServerStep step);

/// `next`, which first lets go of the server unless the screen leaves for a late sign-in, whose set-up goes on with
/// the same devices.
[[nodiscard]] NextScreen LettingGoOfServer(ServerLink& link, NextScreen next);
