#include <gtest/gtest.h>

#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "platform/system/failure.h"
#include "platform/widgets/commands.h"

// A handler that throws is reported once, as a command's failure is, and the program goes on with the next event; a
// fault inside that report is not reported again.
TEST(GuardedDispatch, AnExceptionFromAHandlerBecomesOneReportAndTheEventCountsAsHandled) {
    std::vector<QString> reported;
    SetCommandFailureReporter([&reported](const std::exception& error) {
        reported.push_back(MessageOf(error));
        // A fault while the report shows, as in the message box's own handlers.
        EXPECT_TRUE(DispatchGuarded([]() -> bool { throw std::runtime_error("again"); }));
    });
    const auto reset = qScopeGuard([] { SetCommandFailureReporter({}); });
    QPushButton button(u"Save"_qs);
    QObject::connect(&button, &QPushButton::clicked, [] { throw Failure(u"The name cannot be stored."_qs); });
    // As the program's application delivers the click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, {}, {});
    button.resize(80, 30);
    EXPECT_NO_THROW({
        EXPECT_TRUE(DispatchGuarded([&] { return QCoreApplication::sendEvent(&button, &press); }));
        EXPECT_TRUE(DispatchGuarded([&] { return QCoreApplication::sendEvent(&button, &release); }));
    });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front(), u"The name cannot be stored."_qs);
    EXPECT_FALSE(DispatchGuarded([] { return false; })) << "an event that no one handled stays unhandled";
}
