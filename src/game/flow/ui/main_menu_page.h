#pragma once

#include <QWidget>

#include <functional>

#include "game/flow/screens.h"
#include "responders/answer_press.h"

class GameWorkspace;
class LoggedClicks;

/// The main menu: where the teacher chooses a course and an activity, opens the settings, or quits.
class MainMenuPage : public QWidget, public PressTarget {
public:
    struct Calls {
        NextScreen Next;
        /// Unset while the window is not built: its button then says so.
        std::function<void()> Settings = {};
        std::function<void()> SupplementalUpdates = {};
        /// With no course open, Play an Activity asks for one this way, and goes on to the activities once it is
        /// chosen. Unset, it only leads to the library.
        std::function<void()> ChooseCourseToPlay = {};
    };

    MainMenuPage(GameWorkspace& workspace, Calls calls);

    /// Asks "Are you sure you want to quit?" and ends the flow on Yes.
    void Quit();

    /// The teacher's remote, and his keyboard's arrows, Tab and Enter, move among the buttons and press them. Every
    /// other key of the keyboard comes too, and is refused as one the menu does not use, so that each key is logged.
    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardArrows | KeyboardEveryKey; }

protected:
    /// Tab and Shift+Tab come by the hub as every key does, and move nothing on their own here.
    bool focusNextPrevChild(bool next) override;

private:
    void PlayActivity();

    GameWorkspace& workspace_;
    Calls calls_;
    LoggedClicks* clicks_ = nullptr;
};
