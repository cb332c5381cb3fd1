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
/// afresh, rather than piling notes up. Lives beside the hub, which must outlive it.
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

    ResponderHub& hub_;
    QPointer<BalloonTip> note_;
};
