/*
 * Accounts are exercised through the database files of a scratch folder: signing on, saving and
 * removing users, and granting areas. Save and Remove report a refusal as a returned problem, with
 * nullopt meaning success, so the tests compare return values rather than catch exceptions. A new
 * folder already has its default accounts, which is why the first teacher gets number 2.
 */
#include "database/accounts.h"

#include <gmock/gmock.h>

#include "scratch_database.h"

namespace {

class AccountsTest : public ScratchDatabase {
protected:
    // Save fills in the new Id in the row it is given, so the returned copy can be used for grants
    // and removal.
    UserRow AddTeacher(const QString& name, const QString& password = {}) const {
        UserRow user{.Name = name, .Password = password};
        EXPECT_EQ(accounts_.Save(user), std::nullopt);
        return user;
    }

    Accounts accounts_{folder_, settings_};
};

TEST_F(AccountsTest, DefaultAccountsTakeTheirPasswordsFromTheSettings) {
    EXPECT_TRUE(accounts_.SignOn(u"violin"_qs, u"VIOLIN"_qs).value().IsAdministrator);
    EXPECT_EQ(accounts_.SignOn(u"LERVOT"_qs, u"480265"_qs).value().Id, kReservedUserId);
    // The reserved account can sign on but is left out of the list, so one user is counted.
    EXPECT_EQ(accounts_.Users().size(), 1u);
    EXPECT_FALSE(ReadFileBytes(Path(u"users.dbf"_qs)).contains("480265"));

    ASSERT_TRUE(installation_.SetSetting(u"Security"_qs, u"DefaultPassword"_qs, u"cello"_qs));
    const Accounts elsewhere(CreateFolderPath(Path(u"other"_qs)), installation_);
    EXPECT_FALSE(elsewhere.SignOn(u"VIOLIN"_qs, u"VIOLIN"_qs));
    EXPECT_TRUE(elsewhere.SignOn(u"VIOLIN"_qs, u"cello"_qs));
}

TEST_F(AccountsTest, OnlyTheWholePasswordSignsOn) {
    EXPECT_EQ(AddTeacher(u" Ann "_qs, u"Secret12"_qs).Id, UserId(2));
    EXPECT_TRUE(accounts_.SignOn(u"ANN"_qs, u"Secret12"_qs));
    // The password must match in length and case, although the name is matched in any case and
    // stored without its outer blanks.
    for (const QString& wrong : {QString(), u"Secret1"_qs, u"Secret123"_qs, u"secret12"_qs})
        EXPECT_FALSE(accounts_.SignOn(u"Ann"_qs, wrong));
    EXPECT_FALSE(accounts_.SignOn(u"An"_qs, u"Secret12"_qs));
}

TEST_F(AccountsTest, RefusesWhatWouldLockSomeoneOut) {
    using enum AccountProblem;
    // A password may fill eight bytes, not eight characters: "é2345678" has eight characters but
    // nine bytes in UTF-8 and is too long, while "Secret12" fits. The row for the default user is
    // refused because it does not carry the administrator flag.
    const std::pair<UserRow, AccountProblem> cases[] = {
        {{.Name = u"  "_qs}, BlankName},
        {{.Name = QString(21, u'a')}, NameTooLong},
        {{.Name = u"Violin"_qs}, NameTaken},
        {{.Name = u"lervot"_qs}, NameTaken},
        {{.Name = u"Ann"_qs, .Password = u"123456789"_qs}, PasswordTooLong},
        {{.Name = u"Ann"_qs, .Password = u"é2345678"_qs}, PasswordTooLong},
        {{.Name = u"Ann"_qs, .Password = u"Ω"_qs}, UnstorableCharacter},
        {{.Id = kDefaultUserId, .Name = u"VIOLIN"_qs}, LastAdministrator},
        {{.Id = kReservedUserId, .Name = u"Ann"_qs}, Reserved},
    };
    for (auto [user, problem] : cases)
        EXPECT_EQ(accounts_.Save(user), problem) << user.Name.toStdString();
    EXPECT_EQ(accounts_.Remove(kDefaultUserId), LastAdministrator);
    EXPECT_EQ(accounts_.Users().size(), 1u);
}

TEST_F(AccountsTest, TeachersOpenOnlyGrantedAreas) {
    const UserId ann = AddTeacher(u"Ann"_qs).Id;
    accounts_.GrantArea(ann, 5);
    // Setting the list replaces the earlier grant of 5 and keeps the repeated 3 once.
    accounts_.SetGrantedAreas(ann, {0, 3, 3});
    EXPECT_THAT(accounts_.GrantedAreas(ann), testing::ElementsAre(0, 3));
    EXPECT_TRUE(accounts_.MayOpenArea(ann, 0));
    EXPECT_FALSE(accounts_.MayOpenArea(ann, 5));
    // An administrator needs no grant.
    EXPECT_TRUE(accounts_.MayOpenArea(kDefaultUserId, 5));

    EXPECT_EQ(accounts_.Remove(ann), std::nullopt);
    EXPECT_FALSE(accounts_.MayOpenArea(ann, 3));
}

TEST_F(AccountsTest, NewUserDoesNotInheritTheWorkOfARemovedOne) {
    const UserId ann = AddTeacher(u"Ann"_qs).Id;
    EXPECT_EQ(accounts_.Remove(ann), std::nullopt);
    // A user's number is not handed out again, unlike a purged question's, since other rows may
    // still carry it.
    EXPECT_NE(AddTeacher(u"Bob"_qs).Id, ann);
}

}  // namespace
