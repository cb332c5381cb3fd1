#pragma once

#include <QDialog>

#include "database/accounts.h"

class Installation;
class QPushButton;
class QTreeWidget;

/// The administrator's list of users, with the commands to add, change and delete them.
class AccountsWindow : public QDialog {
public:
    AccountsWindow(QWidget* parent, const Installation& installation, UserId signedOn);

private:
    void Fill(UserId current);
    [[nodiscard]] QString SubjectsOf(const UserRow& user) const;
    [[nodiscard]] std::optional<UserRow> Chosen() const;
    void Edit(const std::optional<UserRow>& user);
    void DeleteChosen();

    const Installation& installation_;
    Accounts accounts_;
    UserId signedOn_;
    QTreeWidget* list_;
};

/// Lets an administrator choose between being asked at each start and being signed on as `user` without asking.
void ShowSignInOptions(QWidget* parent, const Installation& installation, UserId user);
