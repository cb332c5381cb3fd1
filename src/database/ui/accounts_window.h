#pragma once

#include <QDialog>

#include "database/accounts.h"
#include "platform/widgets/window_stack.h"

class Installation;
class QPushButton;
class QTreeWidget;

/// How the account windows stand in a program. By default they are modal to the application, at their own size.
struct AccountWindowsPlace {
    /// Runs an account window until it closes, as on a program's window stack, where its companion windows stay
    /// usable; unset, the window runs modally.
    DialogRun Run{};
    /// For a program read from across the room: the windows grow with the screen of their parent as its pages do.
    bool GrowsWithScreen = false;
    /// The program that the sign-in options speak of.
    QString Program = QStringLiteral("Tovrel");
    /// Whether choosing to sign in each time while the default account is signed on first has an administrator
    /// account of the teacher's own made, and chooses nothing when none is.
    bool AdministratorBeforeEachTime = false;
};

/// The administrator's list of users, with the commands to add, change and delete them. The windows it opens stand
/// as `place` says; the caller runs this one.
class AccountsWindow : public QDialog {
public:
    AccountsWindow(QWidget* parent, const Installation& installation, UserId signedOn, AccountWindowsPlace place = {});

private:
    void Fill(UserId current);
    [[nodiscard]] QString SubjectsOf(const UserRow& user) const;
    [[nodiscard]] std::optional<UserRow> Chosen() const;
    void Edit(const std::optional<UserRow>& user);
    void DeleteChosen();

    const Installation& installation_;
    Accounts accounts_;
    UserId signedOn_;
    AccountWindowsPlace place_;
    QTreeWidget* list_;
};

/// Lets an administrator choose between being asked at each start and being signed on as `user` without asking. The
/// window stands as `place` says, and is gone on return; so are the windows it opens.
void ShowSignInOptions(QWidget* parent, const Installation& installation, UserId user,
                       const AccountWindowsPlace& place = {});
