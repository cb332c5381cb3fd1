#pragma once

#include <QDialog>

#include "database/accounts.h"

class Installation;
class QPushButton;
class QTreeWidget;

/// The administrator's list of users, with the commands to add, change and delete them. With `growsWithScreen`, for a
/// program read from across the room, it grows with the screen of `parent` as the game's pages do, and so do the
/// windows it opens.
class AccountsWindow : public QDialog {
public:
    AccountsWindow(QWidget* parent, const Installation& installation, UserId signedOn, bool growsWithScreen = false);

private:
    void Fill(UserId current);
    [[nodiscard]] QString SubjectsOf(const UserRow& user) const;
    [[nodiscard]] std::optional<UserRow> Chosen() const;
    void Edit(const std::optional<UserRow>& user);
    void DeleteChosen();

    const Installation& installation_;
    Accounts accounts_;
    UserId signedOn_;
    bool growsWithScreen_;
    QTreeWidget* list_;
};

/// Lets an administrator choose between being asked at each start and being signed on as `user` without asking; grown
/// with the screen of `parent` when `growsWithScreen`.
void ShowSignInOptions(QWidget* parent, const Installation& installation, UserId user, bool growsWithScreen = false);
