/*
 * Drives a drag from one button to another with simulated mouse events and records what the target
 * is told. The fixture registers the source and the target with the drag object; the target's
 * callbacks write to `passes_` and `dropped_`, which the tests read afterwards. The tests cover a
 * press too short to be a drag, a full drag and a disabled window.
 */
#include "platform/widgets/manual_drag.h"

#include <gmock/gmock.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "support/windows.h"

namespace {

struct Pass {
    DragPass What;
    int Index;
};

class ManualDragTest : public testing::Test {
protected:
    ManualDragTest() {
        auto* row = new QHBoxLayout(&window_);
        row->addWidget(&source_);
        row->addWidget(&target_);
        window_.resize(300, 60);
        // Gives an item for the left button and an empty one for any other; the index 7 can be
        // told from the 0 that `dropped_` starts with.
        drag_.AddSource(&source_, {.ItemAt = [](QPoint, Qt::MouseButton button) {
            return button == Qt::LeftButton ? DragItem{.Kind = u"thing"_qs, .Index = 7} : DragItem{};
        }});
        drag_.AddTarget(&target_, {.Pass =
                                       [this](const DragItem& item, QPoint, DragPass pass) {
                                           passes_.push_back({pass, item.Index});
                                           return true;
                                       },
                                   .Drop = [this](const DragItem& item, QPoint) { dropped_ = item.Index; }});
        ShowWindow(window_);
    }

    // Declared before the buttons so that it is destroyed after them: the layout makes them its
    // children, and a parent destroyed first would delete members it does not own.
    QWidget window_;
    QPushButton source_{u"from"_qs};
    QPushButton target_{u"to"_qs};
    ManualDrag drag_;
    std::vector<Pass> passes_;
    int dropped_ = 0;
};

TEST_F(ManualDragTest, APressThatMovesTwoPixelsOrLessIsAClick) {
    QSignalSpy clicks(&source_, &QPushButton::clicked);
    const QPoint start = source_.rect().center();
    QTest::mousePress(&source_, Qt::LeftButton, {}, start);
    // Two pixels along both axes at once is still a click; the next test starts its drag with
    // three along one axis.
    QTest::mouseMove(&source_, start + QPoint(2, 2));
    QTest::mouseRelease(&source_, Qt::LeftButton, {}, start + QPoint(2, 2));
    EXPECT_FALSE(drag_.IsDragging());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(dropped_, 0);
}

TEST_F(ManualDragTest, ATargetHearsTheDragEnterMoveLeaveAndTheDrop) {
    QSignalSpy finished(&drag_, &ManualDrag::Finished);
    const QPoint start = source_.rect().center();
    // The source receives the moves and the release even over the target, so the target's middle
    // is converted from window to source coordinates.
    const QPoint over = source_.mapFrom(&window_, target_.geometry().center());
    QTest::mousePress(&source_, Qt::LeftButton, {}, start);
    QTest::mouseMove(&source_, start + QPoint(3, 0));
    EXPECT_TRUE(drag_.IsDragging());
    QTest::mouseMove(&source_, over);
    QTest::mouseMove(&source_, over + QPoint(1, 0));
    QTest::mouseMove(&source_, start);
    QTest::mouseMove(&source_, over);
    QTest::mouseRelease(&source_, Qt::LeftButton, {}, over);
    EXPECT_FALSE(drag_.IsDragging());
    EXPECT_EQ(dropped_, 7);
    ASSERT_EQ(finished.count(), 1);
    std::vector<DragPass> seen;
    for (const Pass& pass : passes_)
        seen.push_back(pass.What);
    // Moving onto the target gives Enter, one pixel further Over, back to the start Leave, and
    // onto it again Enter; the release then adds the last Leave besides the drop.
    EXPECT_THAT(
        seen, testing::ElementsAre(DragPass::Enter, DragPass::Over, DragPass::Leave, DragPass::Enter, DragPass::Leave));
}

// As when another window stands over its own.
TEST_F(ManualDragTest, ADisabledWindowStartsNoDrag) {
    // The same path onto the target drops 7 in an enabled window; here `dropped_` has to stay 0.
    window_.setEnabled(false);
    const QPoint start = source_.rect().center();
    const QPoint over = source_.mapFrom(&window_, target_.geometry().center());
    QTest::mousePress(&source_, Qt::LeftButton, {}, start);
    QTest::mouseMove(&source_, over);
    QTest::mouseRelease(&source_, Qt::LeftButton, {}, over);
    EXPECT_FALSE(drag_.IsDragging());
    EXPECT_EQ(dropped_, 0);
}

}  // namespace
