#pragma once

#include <QWidget>

#include <functional>

#include "database/signed_on_user.h"
#include "game/look/key_sequence.h"

class Installation;
class QLabel;
class QLineEdit;

/// The login window: a user name and a password, checked against the accounts. Keys released in the user-name box
/// also go to a key-sequence listener, whose code only calls `secretCode`: it never signs anyone on.
class LoginPage : public QWidget {
public:
    struct Calls {
        std::function<void(SignedOnUser)> SignedOn;
        std::function<void()> Exit;
        std::function<void()> SecretCode = {};
    };

    LoginPage(const Installation& installation, Calls calls, const QString& refusal = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Signs on with what the fields hold, and logs what became of `by`, the key or click that asked for it.
    void TrySignOn(const QString& by);
    /// Logs that the password was changed since it was last logged, as one change for all the keys typed: the count of
    /// lines would tell its length.
    void LogPasswordEdit();

    const Installation& installation_;
    Calls calls_;
    KeySequenceListener listener_;
    QLineEdit* name_;
    QLineEdit* password_;
    QLabel* refusal_;
    bool passwordEdited_ = false;
};

/// The nine keys of the login window's listener, as Qt key codes.
[[nodiscard]] std::vector<int> LoginSequence();
