#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <vector>

class BalloonTip;
class QWidget;

/// The notice over the class's screen that a way in of the class's presses went away or came back: the receiver, the
/// wireless server. It stands on the window the class sees on top, clear of what the class must keep in sight there
/// (see KeptInSight), goes along to whatever window comes over that one while it stands, and moves as the screen
/// beneath it changes. One notice at a time: a new one replaces the one on show. Lives for the program's run.
class ClassNotice : public QObject {
public:
    /// `mainWindow` is the program's main window, or null.
    explicit ClassNotice(QWidget* mainWindow);
    ~ClassNotice() override;
    ClassNotice(const ClassNotice&) = delete;
    ClassNotice& operator=(const ClassNotice&) = delete;

    /// Shows `title` and `text` over the class's screen: for a way in that is back (`present`) a few seconds, for
    /// one that went away until the next notice or until the teacher clicks it away. Nothing when no window shows.
    void Tell(const QString& title, const QString& text, bool present);

    /// The window that the class reads on top, where the notice stands: the front-most of the program's windows that
    /// covers the one that shows the class a question over the main window (as a poll's question does, though it
    /// leaves the bar beneath it uncovered) or, with none, the largest on show; null when none shows.
    [[nodiscard]] QWidget* Window() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Told {
        QString Title, Text;
        bool Present = false;
        QDeadlineTimer Until;
    };

    /// Shows what was told on `owner`, for `milliseconds`.
    void Show(QWidget& owner, const Told& told, int milliseconds);
    /// Takes the notice to the window the class reads now, where another has come over the one it stands on, and
    /// places it there.
    void Follow();
    /// Where the notice would stand on `owner`, in which shape, and how much it would cover there of what the class
    /// keeps in sight and of what it reads. Its own shape where that finds a place clear of both; else, of the shapes
    /// its text can take with fewer lines, as wide as the window, the one that covers least.
    struct Plan {
        QPoint At;
        QSize Size;
        long long Kept = 0, Read = 0;
    };
    [[nodiscard]] Plan PlanOn(QWidget& owner) const;
    /// The notice's own shape, then those of its text on fewer lines, no wider than `widest`.
    [[nodiscard]] std::vector<QSize> Shapes(int widest) const;
    /// Moves the notice on show to where it covers least of what the class reads on the screen as it stands now: on
    /// the window the class reads, or on one beside it where that one has no such room.
    void Place();
    /// Whether `window` came to the front after `other`, as far as this run has seen them come.
    [[nodiscard]] bool CameAfter(const QWidget& window, const QWidget& other) const;

    QWidget* mainWindow_;
    QPointer<BalloonTip> notice_;
    /// The notice's size as it was told, before a place with no room for it made it wider.
    QSize ownSize_;
    /// What the notice on show says, until it is clicked away, runs out or is replaced: a window that goes with the
    /// notice on it, as a drawing board closed, leaves it to be told again on the window beneath.
    std::optional<Told> told_;
    /// While the notice changes windows, which hides it on the way.
    bool moving_ = false;
    /// The program's windows in the order in which they came to the front, the latest last: Qt keeps no order of the
    /// windows on top of each other.
    std::vector<QPointer<QWidget>> fronts_;
    QTimer follow_;
    QTimer placing_;
};
