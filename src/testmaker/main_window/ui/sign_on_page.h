/*
 * A page that has a name and password checked and passes the user on; a refused attempt leaves it
 * in front.
 */
#pragma once

#include <functional>

#include "database/signed_on_user.h"
#include "testmaker/shell/ui/shell.h"

class Installation;
class QLabel;
class QLineEdit;

/// Asks for a user name and a password.
class SignOnPage : public Suite {
public:
    SignOnPage(const Installation& installation, std::function<void(SignedOnUser)> signedOn);

    void Arrive(Arrival arrival) override;
    [[nodiscard]] QString HelpTopic() const override { return u"accounts"_qs; }

private:
    [[nodiscard]] QWidget* MakeFormCard();
    void TrySignOn();

    // Held by reference, so it must outlive the page.
    const Installation& installation_;
    // Called on success only.
    std::function<void(SignedOnUser)> signedOn_;
    QLineEdit* name_;
    QLineEdit* password_;
    QLabel* refusal_;
};
