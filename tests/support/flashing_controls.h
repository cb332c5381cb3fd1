#pragma once

#include <QObject>
#include <QStringList>

/// Notes every label or button that is shown as a window of its own while it lives: shown before the window that
/// holds it has taken it, such a control stands on the screen for a moment and is gone.
class FlashingControls : public QObject {
public:
    FlashingControls();

    /// Their names, each once, in the order first shown.
    [[nodiscard]] const QStringList& Names() const { return names_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList names_;
};
