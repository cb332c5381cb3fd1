/*
 * Builds the sign-on page, a welcome panel beside a form card, and checks what is typed there
 * against the accounts. The Enter key in the password field and the button both lead to TrySignOn,
 * which hands an accepted user to the callback from the constructor or shows a refusal and stays.
 */
#include "testmaker/main_window/ui/sign_on_page.h"

#include "common/installation.h"
#include "database/accounts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "testmaker/shell/ui/support_windows.h"

namespace {

QWidget* MakeWelcome(const Installation& installation) {
    QLabel* title = MakeHeading(u"Tovrel"_qs);
    QFont font = title->font();
    font.setPointSize(34);
    title->setFont(font);
    QLabel* version = MakeLabel(VersionText(installation), u"lblVersion"_qs);
    SetTextColor(version, BlendColors(Theme::Banner, Qt::white, 0.65));

    QWidget* panel =
        Column{
            Stretch{},
            Aligned(MakeIconLabel(u":/art/study.svg"_qs, 260), Qt::AlignHCenter),
            Aligned(title, Qt::AlignHCenter),
            Aligned(MakeSubheading(u"Build and print tests from your question bank."_qs), Qt::AlignHCenter),
            Stretch{},
            Aligned(version, Qt::AlignHCenter),
        }
            .ToWidget(24);
    // A plain child widget does not paint its palette's window colour by itself, so the banner
    // colour shows only with the automatic fill switched on. The white text colour is inherited by
    // the labels inside.
    QPalette colors;
    colors.setColor(QPalette::Window, Theme::Banner);
    colors.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(colors);
    panel->setAutoFillBackground(true);
    return panel;
}

}  // namespace

SignOnPage::SignOnPage(const Installation& installation, std::function<void(SignedOnUser)> signedOn)
    : installation_(installation),
      signedOn_(std::move(signedOn)),
      name_(MakeLineEdit(u"txtUserName"_qs)),
      password_(MakeLineEdit(u"txtPassword"_qs)),
      refusal_(MakeLabel({}, u"lblRefusal"_qs)) {
    NameWindow(this, u"frmSignOn"_qs, u"Sign In"_qs);
    password_->setEchoMode(QLineEdit::Password);
    SetTextColor(refusal_, Theme::Danger);
    // textEdited is sent for typing, not for changes made by code, so the refusal goes away once
    // the teacher starts to correct either field.
    for (QLineEdit* field : {name_, password_})
        connect(field, &QLineEdit::textEdited, refusal_, &QLabel::clear);
    connect(name_, &QLineEdit::returnPressed, password_, qOverload<>(&QWidget::setFocus));
    connect(password_, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { TrySignOn(); }); });

    Row{Grow(MakeWelcome(installation), 4),
        Grow(Row{Stretch{}, Aligned(MakeFormCard(), Qt::AlignVCenter), Stretch{}}, 5)}
        .AttachTo(this, 0);
}

void SignOnPage::Arrive(Arrival) {
    name_->setFocus();
}

QWidget* SignOnPage::MakeFormCard() {
    QWidget* card = Card(Column{
        MakeHeading(u"Sign in"_qs),
        MakeHint(u"Here for the first time? Press F1 to see how to begin."_qs),
        Space{},
        Form{{u"&User name:"_qs, name_}, {u"&Password:"_qs, password_}},
        refusal_,
        MakePrimaryButton(u"btnSignOn"_qs, u"Sign &In"_qs, {}, [this] { TrySignOn(); }),
    }
                             .ToWidget(16));
    card->setFixedWidth(400);
    return card;
}

// The password is cleared whatever the outcome, after it has been checked. On success the callback
// makes the window take this page off its stack, so nothing here touches the page afterwards. The
// refusal does not tell which of the two entries was wrong.
void SignOnPage::TrySignOn() {
    std::optional<SignedOnUser> user = Accounts(installation_).SignOn(name_->text(), password_->text());
    password_->clear();
    if (user)
        return signedOn_(std::move(*user));
    refusal_->setText(u"The user name or the password is not correct."_qs);
    password_->setFocus();
}
