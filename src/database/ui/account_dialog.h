#pragma once

#include <QDialog>

#include "common/areas.h"
#include "database/accounts.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

/// Adds an account, when the user's id is blank, or changes one. It is accepted once that is stored. Without
/// `mayGrant` (a teacher changing his own account) the administrator flag and the subjects are shown but cannot be
/// changed, so that nobody grants himself rights. With `growsWithScreen`, for a program read from across the room, it
/// grows with the screen of `parent` as the game's pages do.
class AccountDialog : public QDialog {
public:
    AccountDialog(QWidget* parent, const Accounts& accounts, const std::vector<AreaRecord>& areas, UserRow user,
                  bool mayGrant = true, bool growsWithScreen = false);

    [[nodiscard]] const UserRow& User() const { return user_; }

private:
    void ListAreas(const std::vector<AreaRecord>& areas);
    [[nodiscard]] std::vector<int> AreasToGrant() const;
    void Save();

    const Accounts& accounts_;
    UserRow user_;
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* repeated_;
    QCheckBox* administrator_;
    QListWidget* areas_;
    bool mayGrant_;
};
