#pragma once

#include <QObject>
#include <QStringList>

#include "responders/answer_press.h"

/// What the routing of presses keeps for diagnosis over a run: the presses given to the diagnosis window itself, by
/// direction, with their count, and the text that the receivers sent while no reader took their bytes. Each list keeps
/// its latest `kKept` lines.
class RoutingDiagnostics : public QObject {
    Q_OBJECT

public:
    static constexpr int kKept = 500;

    /// "UP", "LEFT", "RIGHT", "DOWN" or "OTHER".
    [[nodiscard]] static QString Direction(ResponderKey key);

    void NotePress(ResponderKey key);
    void NoteReceiverText(const QString& text);
    void Clear();

    [[nodiscard]] const QStringList& Presses() const { return presses_; }
    [[nodiscard]] int PressCount() const { return pressCount_; }
    [[nodiscard]] const QStringList& ReceiverText() const { return receiverText_; }

signals:
    void Changed();

private:
    QStringList presses_;
    QStringList receiverText_;
    int pressCount_ = 0;
};
