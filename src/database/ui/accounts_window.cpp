#include "database/ui/accounts_window.h"

#include <QTreeWidget>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/sign_in_options.h"
#include "database/ui/account_dialog.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"

namespace {

/// The default account is the same on every new installation, so before everybody is asked to sign in, the teacher
/// makes an administrator account of his own. True once one is stored.
bool MadeAdministrator(QWidget* parent, const Installation& installation, const AccountWindowsPlace& place) {
    MessageBox(parent,
               u"You are signed in with the default account. Before everybody signs in each time, please create an "
               "administrator account of your own."_qs,
               Icon::Information, u"Sign-in Options"_qs);
    const Accounts accounts(installation);
    AccountDialog dialog(parent, accounts, installation.Areas(), UserRow{.IsAdministrator = true}, true,
                         place.GrowsWithScreen);
    if (RunDialog(dialog, place.Run) != QDialog::Accepted)
        return false;
    if (!dialog.User().IsAdministrator) {
        MessageBox(parent,
                   u"%1 is not an administrator. Everybody signs in each time only once there is an administrator "
                   "account besides the default one."_qs.arg(dialog.User().Name),
                   Icon::Exclamation, u"Sign-in Options"_qs);
        return false;
    }
    return true;
}

}  // namespace

AccountsWindow::AccountsWindow(QWidget* parent, const Installation& installation, UserId signedOn,
                               AccountWindowsPlace place)
    : QDialog(parent),
      installation_(installation),
      accounts_(installation),
      signedOn_(signedOn),
      place_(std::move(place)),
      list_(new QTreeWidget) {
    NameWindow(this, u"frmUsers"_qs, u"User Accounts"_qs);
    list_->setObjectName(u"lstUsers"_qs);
    list_->setHeaderLabels({u"User name"_qs, u"Role"_qs, u"Subjects"_qs});
    list_->setRootIsDecorated(false);
    list_->setColumnWidth(0, 170);
    list_->setColumnWidth(1, 120);
    const Command editChosen = [this] {
        if (const std::optional<UserRow> user = Chosen())
            Edit(user);
    };
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [editChosen] { RunCommand(editChosen); });

    Column{
        MakeHeading(u"User Accounts"_qs),
        MakeHint(u"Each teacher has a Vault and print schemes of their own. Administrators also manage accounts."_qs),
        Grow(Row{Grow(list_),
                 Column{MakeButton(u"btnNew"_qs, u"&New User..."_qs, u"list-add-user"_qs, [this] { Edit({}); }),
                        MakeButton(u"btnEdit"_qs, u"&Edit User..."_qs, u"document-edit"_qs, editChosen),
                        MakeButton(u"btnDelete"_qs, u"&Delete User"_qs, u"edit-delete"_qs, [this] { DeleteChosen(); }),
                        Stretch{}}}),
        ButtonRow({MakePrimaryButton(u"btnClose"_qs, u"Close"_qs, {}, [this] { accept(); })},
                  {MakeButton(u"btnSignInOptions"_qs, u"Sign-in &Options..."_qs, {},
                              [this] {
                                  ShowSignInOptions(this, installation_, signedOn_, place_);
                                  // An administrator may have been added first.
                                  Fill(signedOn_);
                              })}),
    }
        .AttachTo(this);
    resize(680, 420);
    Fill(signedOn);
    if (place_.GrowsWithScreen) {
        GrowWithScreenOf(*this, parent);
        // The columns keep their share of the grown list.
        const double factor = PageScaleOf(*this);
        list_->setColumnWidth(0, qRound(170 * factor));
        list_->setColumnWidth(1, qRound(120 * factor));
    }
}

void AccountsWindow::Fill(UserId current) {
    list_->clear();
    for (const UserRow& user : accounts_.Users()) {
        auto* item = new QTreeWidgetItem(
            list_, {user.Name, user.IsAdministrator ? u"Administrator"_qs : u"Teacher"_qs, SubjectsOf(user)});
        item->setData(0, Qt::UserRole, user.Id.Number());
        if (!list_->currentItem() || user.Id == current)
            list_->setCurrentItem(item);
    }
}

QString AccountsWindow::SubjectsOf(const UserRow& user) const {
    if (user.IsAdministrator)
        return u"All"_qs;
    QStringList names;
    for (const AreaRecord& area : installation_.Areas()) {
        if (accounts_.MayOpenArea(user.Id, area.AreaId))
            names << area.Name;
    }
    return names.isEmpty() ? u"None"_qs : names.join(u", ");
}

std::optional<UserRow> AccountsWindow::Chosen() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? accounts_.Find(UserId(item->data(0, Qt::UserRole).toInt())) : std::nullopt;
}

void AccountsWindow::Edit(const std::optional<UserRow>& user) {
    AccountDialog dialog(this, accounts_, installation_.Areas(), user.value_or(UserRow()), true,
                         place_.GrowsWithScreen);
    if (RunDialog(dialog, place_.Run) == Accepted)
        Fill(dialog.User().Id);
}

void AccountsWindow::DeleteChosen() {
    const std::optional<UserRow> user = Chosen();
    if (!user)
        return;
    if (user->Id == signedOn_)
        return MessageBox(this, u"You cannot delete the account that you are signed in with."_qs, Icon::Exclamation);
    const QString question = u"Delete the account %1?  Its exams and questions stay in the courses."_qs.arg(user->Name);
    if (MessageBox(this, question, Buttons::YesNo, Icon::Question, u"Delete User"_qs, 2) != Reply::Yes)
        return;
    // A later account may get the same id, and must not be signed on in this one's place.
    const std::optional<SignedOnUser> automatic = AutomaticUser(installation_);
    if (const std::optional<AccountProblem> problem = accounts_.Remove(user->Id))
        MessageBox(this, AccountProblemText(*problem), Icon::Exclamation);
    else if (automatic && automatic->Id == user->Id)
        SetAutomaticUser(installation_, std::nullopt);
    Fill(signedOn_);
}

void ShowSignInOptions(QWidget* parent, const Installation& installation, UserId user,
                       const AccountWindowsPlace& place) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmAutoLogin"_qs, u"Sign-in Options"_qs);
    const auto choose = [&](std::optional<UserId> automatic) {
        SetAutomaticUser(installation, automatic);
        dialog.accept();
    };
    QPushButton* ask = MakeButton(u"btnEachTime"_qs, u"Sign-in Each Time"_qs, {}, [&] {
        if (place.AdministratorBeforeEachTime && user == kDefaultUserId &&
            !MadeAdministrator(&dialog, installation, place))
            return;
        choose(std::nullopt);
    });
    QPushButton* skip = MakeButton(u"btnSkip"_qs, u"Skip Sign-in"_qs, {}, [&] { choose(user); });
    skip->setEnabled(user != kReservedUserId);
    const std::optional<SignedOnUser> automatic = AutomaticUser(installation);

    Column{
        MakeHeading(u"Sign-in Options"_qs),
        MakeHint(automatic ? u"At present, %1 is signed in without being asked."_qs.arg(automatic->Name)
                           : u"At present, everybody signs in each time."_qs),
        Card(Grid{{ask, Grow(MakeParagraph(u"For a computer that others use too."_qs))},
                  {skip, MakeParagraph(u"Whoever starts %1 here works under your account, without a password."_qs.arg(
                             place.Program))}}
                 .Spacing(12)),
        ButtonRow({MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    SetScaledMinimumSize(dialog, {500, 0});
    if (place.GrowsWithScreen)
        GrowWithScreenOf(dialog, parent);
    (void)RunDialog(dialog, place.Run);
}
