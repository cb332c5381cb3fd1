#pragma once

#include <QWidget>

#include <functional>

class CommandSwitches;
class Hints;
class QMenu;
class Workspace;
struct Suites;

/// Why a page has come to the front.
enum class Arrival {
    Opened,      ///< The teacher chose it. The Select Questions Suite shows the bank.
    ReviewExam,  ///< An exam has just been loaded, restored or built: show its questions.
    Returned,    ///< The page above it was left.
};

/// The main window, as the suites see it.
class Shell {
public:
    /// Only while a course is open, which it is for the whole life of a suite.
    [[nodiscard]] virtual Workspace& Work() = 0;
    /// The way to the other suites' windows.
    [[nodiscard]] virtual const Suites& Windows() const = 0;
    [[nodiscard]] virtual Hints& HintState() = 0;
    [[nodiscard]] virtual const CommandSwitches& Switches() const = 0;

    // The pages lie in a stack on the Study. One that is in it already comes to the front again, and those above it
    // close. None of these asks anything or touches the exam.
    virtual void ShowSelection(Arrival arrival) = 0;
    virtual void ShowVault() = 0;
    /// Closes the front page. It is deleted once control is back in the event loop.
    virtual void Back() = 0;

    /// Closes the course, after offering to save the exam.
    virtual void ReturnToLibrary() = 0;
    /// Ends the program, after offering to save the exam. False when the teacher cancelled.
    virtual bool Exit() = 0;
    /// Has something done when the program ends in good order, in place of what was asked for before.
    virtual void RunAtExit(std::function<void()> action) = 0;

protected:
    ~Shell() = default;
};

/// A page of the main window. Its window title names it there.
class Suite : public QWidget {
public:
    /// The page's own menus, which it owns. They stand in the menu bar while it is in front.
    [[nodiscard]] virtual QList<QMenu*> Menus() { return {}; }

    /// Called each time the page has come to the front, the first time included.
    virtual void Arrive(Arrival /*arrival*/) {}

    /// Asked when the main window's close button is used on this page, which then goes back.
    [[nodiscard]] virtual bool MayLeave() { return true; }

    /// The page of the guide that F1 opens.
    [[nodiscard]] virtual QString HelpTopic() const { return {}; }
};
