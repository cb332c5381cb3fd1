#pragma once

#include <QObject>

/// Whether game screens take keys and answer presses now. Modal steps and animations close it while they run; the
/// gate is open again once every one that closed it has opened it. Announces each change.
class InputGate : public QObject {
    Q_OBJECT

public:
    [[nodiscard]] bool IsOpen() const { return closers_ == 0; }

    void Close() {
        if (closers_++ == 0)
            emit Changed(false);
    }
    void Open() {
        if (closers_ > 0 && --closers_ == 0)
            emit Changed(true);
    }

    /// Closes the gate for as long as it lives.
    class [[nodiscard]] Closed {
    public:
        explicit Closed(InputGate& gate) : gate_(gate) { gate_.Close(); }
        ~Closed() { gate_.Open(); }
        Closed(const Closed&) = delete;
        Closed& operator=(const Closed&) = delete;

    private:
        InputGate& gate_;
    };

signals:
    void Changed(bool open);

private:
    int closers_ = 0;
};
