/*
 * Checks the order in which LoginName looks for a name: USER, then LOGNAME, then the account of
 * the effective user. The test removes one source after another, so each step shows the next in
 * line.
 */
#include "platform/system/login_name.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QScopeGuard>

namespace {

TEST(LoginName, ComesFromTheEnvironmentAndElseFromTheAccount) {
    const QByteArray user = qgetenv("USER");
    const QByteArray logname = qgetenv("LOGNAME");
    // A scope guard, because a failed ASSERT returns early and later tests share this environment.
    const auto restore = qScopeGuard([&] {
        qputenv("USER", user);
        qputenv("LOGNAME", logname);
    });

    qputenv("USER", "ada");
    EXPECT_EQ(LoginName(), u"ada"_qs);
    qunsetenv("USER");
    qputenv("LOGNAME", "grace");
    EXPECT_EQ(LoginName(), u"grace"_qs);

    qunsetenv("LOGNAME");
    const passwd* account = getpwuid(geteuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(LoginName(), QString::fromLocal8Bit(account->pw_name));
    EXPECT_FALSE(LoginName().isEmpty());
}

}  // namespace
