#include "game/flow/ui/login_page.h"

#include <QKeyEvent>
#include <QLabel>

#include <utility>

#include "common/installation.h"
#include "database/accounts.h"
#include "game/flow/ui/screen_host.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "responders/responder_hub.h"
#include "responders/ui/logged_clicks.h"

std::vector<int> LoginSequence() {
    return {Qt::Key_F9, Qt::Key_Q, Qt::Key_U, Qt::Key_O, Qt::Key_V, Qt::Key_L, Qt::Key_E, Qt::Key_T, Qt::Key_F9};
}

LoginPage::LoginPage(const Installation& installation, Calls calls, const QString& refusal)
    : installation_(installation),
      calls_(std::move(calls)),
      listener_([this] {
          if (calls_.SecretCode)
              calls_.SecretCode();
      }),
      name_(MakeLineEdit(u"txtUserName"_qs)),
      password_(MakeLineEdit(u"txtPassword"_qs)),
      refusal_(MakeLabel(refusal, u"lblRefusal"_qs)) {
    setObjectName(u"frmAbout"_qs);
    ScaleWithSize(*this);
    listener_.Load(LoginSequence());
    name_->installEventFilter(this);
    password_->setEchoMode(QLineEdit::Password);
    SetTextColor(refusal_, Theme::Danger);
    refusal_->setWordWrap(true);
    for (QLineEdit* field : {name_, password_})
        connect(field, &QLineEdit::textEdited, refusal_, &QLabel::clear);
    // What a key typed into the user name changed, and never the text; the password's keys are one change, logged as
    // the field is left or signs on.
    connect(name_, &QLineEdit::textEdited, this, [this] {
        ResponderHub::LogOutcome(u"a change of "_qs + name_->objectName(), window()->objectName(),
                                 PressResult::Acted());
    });
    connect(password_, &QLineEdit::textEdited, this, [this] { passwordEdited_ = true; });
    connect(name_, &QLineEdit::returnPressed, password_, qOverload<>(&QWidget::setFocus));
    password_->installEventFilter(this);

    QLabel* brand = MakeHeading(u"Quovlet!"_qs, u"lblProduct"_qs);
    SetScaledFont(*brand, 40);
    brand->setForegroundRole(QPalette::BrightText);
    QLabel* tagline = MakeSubheading(u"Classroom games from your question bank"_qs);
    SetScaledFont(*tagline, tagline->font().pointSizeF());
    tagline->setForegroundRole(QPalette::BrightText);
    const QString number = QCoreApplication::applicationVersion();
    QLabel* version = MakeLabel(number.isEmpty() ? QString() : u"Version "_qs + number, u"lblVersion"_qs);
    version->setForegroundRole(QPalette::BrightText);

    // Its buttons' clicks and Alt keys are logged as its keys are, by the window it shows on; the sign-on's with what
    // became of it.
    auto* clicks = new LoggedClicks(*this);
    QPushButton* exitButton = MakeButton(u"cmdExit"_qs, u"E&xit"_qs, {}, [this, clicks] {
        ResponderHub::LogOutcome(clicks->ClickOf(u"cmdExit"_qs), window()->objectName(), PressResult::Acted());
        calls_.Exit();
    });
    QPushButton* signIn =
        MakePrimaryButton(u"cmdOK"_qs, u"Sign &In"_qs, {}, [this, clicks] { TrySignOn(clicks->ClickOf(u"cmdOK"_qs)); });
    clicks->Watch(*exitButton, false);
    clicks->Watch(*signIn, false);

    QLabel* heading = MakeHeading(u"Sign in"_qs);
    SetScaledFont(*heading, heading->font().pointSizeF());
    // Drawn large once, and shown at the page's size.
    QLabel* logo = MakeIconLabel(u":/art/quovlet.svg"_qs, 232);
    logo->setScaledContents(true);
    SetScaledFixedSize(*logo, {128, 128});
    QWidget* card = Card(Column{
        heading,
        MakeHint(u"Use the account that you sign in to Tovrel with."_qs),
        Space{},
        Form{{u"&User name:"_qs, name_}, {u"&Password:"_qs, password_}},
        refusal_,
        Row{Stretch{}, exitButton, signIn},
    }
                             .ToWidget(16));
    SetScaledFixedSize(*card, {420, 0});

    Column{Stretch{},
           Aligned(logo, Qt::AlignHCenter),
           Aligned(brand, Qt::AlignHCenter),
           Aligned(tagline, Qt::AlignHCenter),
           Space{24},
           Aligned(card, Qt::AlignHCenter),
           Stretch{},
           Aligned(version, Qt::AlignHCenter)}
        .AttachTo(this, 32);
    setFocusProxy(name_);
    // A field's label takes its Alt key, which moves the focus to the field: the keyboard's reader logs it.
}

bool LoginPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::KeyRelease)
        listener_.OnKeyReleased(static_cast<QKeyEvent*>(event)->key());
    if (watched == password_ && event->type() == QEvent::FocusOut)
        LogPasswordEdit();
    // Enter in the password signs on, logged with its outcome as the key it is; the field would pass it on untaken.
    if (watched == password_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            event->accept();
            const AnswerPress enter{.Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = 13};
            RunCommand([this, enter] { TrySignOn(ResponderHub::Named(enter) + u" on "_qs + password_->objectName()); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LoginPage::TrySignOn(const QString& by) {
    LogPasswordEdit();
    std::optional<SignedOnUser> user = Accounts(installation_).SignOn(name_->text(), password_->text());
    password_->clear();
    const QString refusal = user ? QString() : u"The user name or the password is not correct."_qs;
    // Before what the sign-on opens, whose keys are logged after it.
    ResponderHub::LogOutcome(by, window()->objectName(), PressResult::RefusedUnless(refusal));
    if (user)
        return calls_.SignedOn(std::move(*user));
    refusal_->setText(refusal);
    password_->setFocus();
}

void LoginPage::LogPasswordEdit() {
    if (std::exchange(passwordEdited_, false))
        ResponderHub::LogOutcome(u"a change of "_qs + password_->objectName(), window()->objectName(),
                                 PressResult::Acted());
}
