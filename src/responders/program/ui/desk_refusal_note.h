#pragma once

#include <QObject>
#include <QPointer>

class BalloonTip;
class QWidget;
class ResponderHub;

/// Tells the teacher on the screen why a key that he typed at the keyboard, or a click, did nothing on a window that
/// reads them as keypad 0's (a game's screen, the set-up's pages) while his remote has another number: the hub's log
/// alone said so. A small note on the window that was given the press, clear of what the class reads and of the
/// buttons there, for a few seconds. One note at a time: a burst of such keys keeps the one on show, its time started
/// afresh, rather than piling notes up. A press that acts while the note shows may put up what the class reads where
/// the note stands, as a poll's correct answer: the note then moves clear of it. Lives beside the hub, which must
/// outlive it.
class DeskRefusalNote : public QObject {
public:
    explicit DeskRefusalNote(ResponderHub& hub);
    ~DeskRefusalNote() override;
    DeskRefusalNote(const DeskRefusalNote&) = delete;
    DeskRefusalNote& operator=(const DeskRefusalNote&) = delete;

    /// The note while it shows; null otherwise.
    [[nodiscard]] QWidget* Shown() const;

private:
    void Tell(QWidget& window, const QString& reason);
    /// Puts the note shown on `window` in its place, clear of what the window shows now.
    void Place(QWidget& window);

    ResponderHub& hub_;
    QPointer<BalloonTip> note_;
};
