#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>

#include <optional>

#include "common/ui/file_dialogs.h"
#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "game/flow/ui/screen_host.h"
#include "platform/widgets/window_stack.h"
#include "printing/run/ui/shuffle_dialog.h"
#include "questions/generated/ui/generated_questions_window.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_settings.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/program_with_responders.h"
#include "support/windows.h"

// The boxes that the game program runs over a game stand clear of the on-screen remote that the teacher keeps up, on
// the smallest projector and on a larger one, and open where they always did when no remote is up or none is in the
// way.

namespace {

class BoxesBesideTheRemote : public ProgramWithRespondersTest {
protected:
    void SetUp() override {
        responders_.Settings().SetKind(ResponderKind::LargeWand);
        // Made at its size before it is placed.
        responders_.Remote().ShowRemote();
        host_.setGeometry(host_.screen()->availableGeometry());
        ShowWindow(host_);
    }

    /// Where the box opened by `open` stands, once it has settled: with no remote up, or with the remote up at
    /// `remoteAt`.
    QRect Opened(const QString& name, std::optional<QPoint> remoteAt, const std::function<void()>& open) {
        OnScreenRemote& remote = responders_.Remote();
        if (remoteAt) {
            remote.ShowRemote();
            remote.move(*remoteAt);
        } else {
            remote.hide();
        }
        QRect where;
        ExpectModal(name, [&](QWidget& box) {
            // The box is moved once it has shown; where nothing is to move it, the wait runs out at once.
            std::ignore = QTest::qWaitFor(
                [&] {
                    return box.isVisible() && (!remoteAt || !box.frameGeometry().intersects(remote.frameGeometry()));
                },
                remoteAt ? 5000 : 0);
            QCoreApplication::processEvents();
            where = box.frameGeometry();
            const QRect screen = box.screen()->geometry();
            EXPECT_TRUE(screen.contains(where)) << name.toStdString() << " is cut by the screen";
            if (remoteAt) {
                EXPECT_TRUE(remote.isVisible()) << name.toStdString() << ": the remote gave way";
                ScreenshotOfScreen(*box.screen(), u"box-%1-beside-remote-%2x%3-%4"_qs.arg(name)
                                                      .arg(screen.width())
                                                      .arg(screen.height())
                                                      .arg(remoteAt->x()));
            }
            static_cast<QDialog&>(box).reject();
        });
        open();
        return where;
    }

    /// The box stands where it opens alone when the remote is up in a corner clear of it, and beside the remote
    /// when the teacher has it over the box's right side.
    void ExpectClearOfTheRemote(const QString& name, const std::function<void()>& open) {
        const QRect alone = Opened(name, std::nullopt, open);
        const QRect screen = host_.screen()->geometry();
        const QSize remote = responders_.Remote().frameGeometry().size();
        const QPoint corner(screen.left(), screen.bottom() + 1 - remote.height());
        if (!QRect(corner, remote).intersects(alone)) {
            // Where it stands: a window manager may frame it later in one run than in the other.
            EXPECT_EQ(Opened(name, corner, open).topLeft(), alone.topLeft())
                << name.toStdString() << " moved though the remote was not in its way";
        }
        const QPoint over(alone.right() - remote.width() / 2, alone.top() - remote.height() / 4);
        ASSERT_TRUE(QRect(over, remote).intersects(alone));
        const QRect beside = Opened(name, over, open);
        EXPECT_FALSE(beside.intersects(responders_.Remote().frameGeometry()))
            << name.toStdString() << " stands under the remote";
        responders_.Remote().hide();
    }

    BoxesOnStack boxes_{responders_, workspace_.Responders, windows_};
};

TEST_P(BoxesBesideTheRemote, AMessageBoxAndAnInputBoxStandClearOfIt) {
    if (!OnScreenOf(GetParam()))
        return;
    ExpectClearOfTheRemote(u"frmMsgBox"_qs, [this] {
        std::ignore = MessageBox(
            &host_, u"Would you like to save this session and record its results to the gradebook?"_qs, Buttons::YesNo);
    });
    ExpectClearOfTheRemote(u"frmInputBox"_qs,
                           [this] { std::ignore = InputBox(&host_, u"How many points should the team get?"_qs); });
}

// A dialog of the windows that the game program shares with the test maker, as the printing's question about shuffling,
// runs on a road of its own, and stands clear of the remote as the program's own boxes do.
TEST_P(BoxesBesideTheRemote, ADialogSharedWithTheTestMakerStandsClearOfIt) {
    if (!OnScreenOf(GetParam()))
        return;
    ExpectClearOfTheRemote(u"frmShuffle"_qs, [this] { std::ignore = AskShufflePermission(&host_, 3); });
}

// The largest of them, the window that makes math questions for the question chooser, grown with the screen, narrows
// beside the remote as far as its layout lets it.
TEST_P(BoxesBesideTheRemote, TheGeneratedQuestionsWindowStandsClearOfIt) {
    if (!OnScreenOf(GetParam()))
        return;
    class NoExam : public GeneratedQuestionsTarget {
    public:
        bool Contains(QuestionId) const override { return false; }
        void Add(QuestionId) override {}
        void Remove(QuestionId) override {}
        std::vector<QuestionId> Questions() const override { return {}; }
    } exam;
    RandomSource random(5);
    ExpectClearOfTheRemote(u"frmGenPreview"_qs, [&] {
        ShowGeneratedQuestions(&host_, {.Course = fixture_.Installation().Course(),
                                        .Node = {kClassificationTree, 63},
                                        .Category = u"Equations & Order"_qs,
                                        .Range = kUserMadeIdRange,
                                        .Random = random,
                                        .Target = exam,
                                        .GrowsWithScreen = true});
    });
}

// The file chooser, as the save of a session's results opens it, is large: beside the remote it narrows to the room,
// beside the widest of the remotes, the server's responder, too.
TEST_P(BoxesBesideTheRemote, AFileChooserStandsClearOfIt) {
    if (!OnScreenOf(GetParam()))
        return;
    for (const ResponderKind kind : {ResponderKind::LargeWand, ResponderKind::ServerResponder}) {
        responders_.Settings().SetKind(kind);
        // Made at its size before it is measured.
        responders_.Remote().ShowRemote();
        ExpectClearOfTheRemote(u"frmFileDialog"_qs, [this] {
            std::ignore = ShowSaveDialog(&host_, u"Export Results"_qs, u"Text files (*.txt)"_qs, u"results.txt"_qs);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, BoxesBesideTheRemote, testing::Values(QSize(800, 600), QSize(1024, 768)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
