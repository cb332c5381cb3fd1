#pragma once

#include <QLabel>

/// A small line under a teacher's button that names the key doing the same from the remote or the keyboard, so that
/// a teacher away from the mouse finds it. It shows, hides and comes to the front with its button; its place and text
/// are the owner's.
class KeyHint : public QLabel {
public:
    /// Watches `button` (not owned), which must outlive the hint or share its parent.
    KeyHint(const QString& name, QWidget& button, QWidget* parent);

    /// "Remote: 1", "Keyboard: Esc": where the key is and its name; no key hides the line.
    void SetKey(bool keyboard, const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& button_;
};
