#include "game/play/car_choice_scene.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "support/driven_scheduler.h"

namespace {

using testing::ElementsAre;

struct CarsFixture : testing::Test {
    DrivenScheduler time;
    ScenePlayer player{time, [](const QString& path) -> std::unique_ptr<Scene> {
                           if (path.endsWith(u"characterselect.swf"_qs, Qt::CaseInsensitive))
                               return std::make_unique<CarChoiceScene>();
                           return nullptr;
                       }};
    std::vector<SceneCall> heard;
    CarsFixture() {
        player.SetMoviePath(u"\\FlashGames\\CarRace\\CharacterSelect.swf"_qs);
        QObject::connect(&player, &ScenePlayer::MovieCall, [this](const SceneCall& call) { heard.push_back(call); });
    }
    CarChoiceScene& scene() { return *static_cast<CarChoiceScene*>(player.CurrentScene()); }
};

TEST_F(CarsFixture, EachTeamTakesAFreeCarAndTheSceneCompletes) {
    player.Call(u"qyl_setNumTeams"_qs, {u"3"_qs});
    player.Call(u"qyl_moveRight"_qs);
    player.Call(u"qyl_select"_qs);                        // team 1: car 2
    player.Call(u"qyl_selectCharacter"_qs, {qint64{1}});  // team 2 wants car 2 too: refused
    player.Call(u"qyl_selectCharacter"_qs, {qint64{4}});  // team 2: car 5
    time.RunDue();
    EXPECT_EQ(scene().ChoosingTeam(), 3);
    const QRectF area(0, 0, 400, 300);
    scene().Click({390, 180}, area);  // the last car of the second row
    time.RunDue();
    EXPECT_THAT(
        heard,
        ElementsAre(SceneCall{u"qyl_setTeam"_qs, {qint64{1}}}, SceneCall{u"qyl_carChosen"_qs, {qint64{1}, qint64{2}}},
                    SceneCall{u"qyl_setTeam"_qs, {qint64{2}}}, SceneCall{u"qyl_carChosen"_qs, {qint64{2}, qint64{5}}},
                    SceneCall{u"qyl_setTeam"_qs, {qint64{3}}}, SceneCall{u"qyl_carChosen"_qs, {qint64{3}, qint64{10}}},
                    SceneCall{u"qyl_onComplete"_qs, {}}));

    // Clearing a team gives its car back and makes that team choose again.
    heard.clear();
    player.Call(u"qyl_selectCharacter"_qs, {qint64{2}, qint64{0}});
    time.RunDue();
    EXPECT_EQ(scene().HolderOf(5), 0);
    EXPECT_THAT(heard, ElementsAre(SceneCall{u"qyl_setTeam"_qs, {qint64{2}}}));

    QImage picture(400, 300, QImage::Format_RGB32);
    QPainter painter(&picture);
    scene().Paint(painter, area);
}

// Once the turns end, as at the teacher's 1 on Team Cars, no team works the grid and it says that the teams choose by
// number: the grid's own keys and clicks choose nothing, each team's number takes its car, and the last one
// completes the choice.
TEST_F(CarsFixture, WithTheTurnsEndedEachTeamChoosesByNumberUntilAllHaveCars) {
    player.Call(u"qyl_setNumTeams"_qs, {u"2"_qs});
    player.Call(u"qyl_chooseByNumber"_qs);
    player.Call(u"qyl_select"_qs);
    player.Call(u"qyl_selectCharacter"_qs, {qint64{3}});  // the grid's choice, of nobody's turn
    time.RunDue();
    EXPECT_EQ(scene().ChoosingTeam(), 0);
    EXPECT_EQ(scene().Title(), u"Each team, choose your car by its number"_qs);
    scene().Click({10, 100}, QRectF(0, 0, 400, 300));
    EXPECT_EQ(scene().FreeCars(), CarChoiceScene::kCars);
    heard.clear();
    player.Call(u"qyl_selectCharacter"_qs, {qint64{2}, qint64{7}});
    time.RunDue();
    EXPECT_EQ(scene().ChoosingTeam(), 0) << "team 2's number gave team 1 the grid";
    EXPECT_EQ(scene().Title(), u"Each team, choose your car by its number"_qs);
    player.Call(u"qyl_selectCharacter"_qs, {qint64{1}, qint64{4}});
    time.RunDue();
    EXPECT_THAT(heard, ElementsAre(SceneCall{u"qyl_carChosen"_qs, {qint64{2}, qint64{7}}},
                                   SceneCall{u"qyl_carChosen"_qs, {qint64{1}, qint64{4}}},
                                   SceneCall{u"qyl_onComplete"_qs, {}}));
    EXPECT_EQ(scene().Title(), u"Ready to race!"_qs);
}

// The cursor that frames a car for the team choosing never stands on a car taken already: not after the last team's
// choice, nor as it moves.
TEST_F(CarsFixture, TheCursorFramesOnlyCarsNobodyHolds) {
    player.Call(u"qyl_setNumTeams"_qs, {qint64{4}});
    player.Call(u"qyl_select"_qs);  // team 1: car 1, under the cursor
    time.RunDue();
    ASSERT_EQ(scene().HolderOf(1), 1);
    EXPECT_EQ(scene().ChoosingTeam(), 2);
    EXPECT_EQ(scene().HolderOf(scene().Cursor()), 0) << "on car " << scene().Cursor();
    player.Call(u"qyl_selectCharacter"_qs, {qint64{2}});  // team 2: car 3
    time.RunDue();
    for (const char* move : {"qyl_moveLeft", "qyl_moveLeft", "qyl_moveRight", "qyl_moveDown", "qyl_moveUp"}) {
        player.Call(QString::fromLatin1(move));
        time.RunDue();
        EXPECT_EQ(scene().HolderOf(scene().Cursor()), 0) << move << " to car " << scene().Cursor();
    }
}

// On a wide screen the cars take its width, each keeping its shape, rather than a box in its middle.
TEST_F(CarsFixture, TheCarsTakeTheWidthOfAWideRoom) {
    player.Call(u"qyl_setNumTeams"_qs, {qint64{2}});
    time.RunDue();
    EXPECT_EQ(scene().Aspect(), 0);
    const QRectF wide(0, 0, 1890, 700);
    QImage picture(wide.size().toSize(), QImage::Format_RGB32);
    QPainter painter(&picture);
    scene().Paint(painter, wide);
    painter.end();
    // Where the cars' cells stand on the middle line of the first row: lighter than the sky around them.
    const int y = static_cast<int>(wide.height() * 0.37);
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, y).lightness() > 60) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    EXPECT_LT(first, wide.width() * 0.12);
    EXPECT_GT(last, wide.width() * 0.88);
}

// The cars' rows fill the room below the title, leaving no empty band beneath them, on a projector's page as on a
// wide screen.
TEST_F(CarsFixture, TheCarsFillTheRoomDownToItsBottom) {
    player.Call(u"qyl_setNumTeams"_qs, {qint64{2}});
    time.RunDue();
    for (const QSizeF size : {QSizeF(728, 389), QSizeF(940, 507), QSizeF(1890, 700)}) {
        QImage picture(size.toSize(), QImage::Format_RGB32);
        QPainter painter(&picture);
        scene().Paint(painter, QRectF(QPointF(0, 0), size));
        painter.end();
        // Down the middle of car 8, below its caption: the lowest point of its cell, lighter than the sky.
        const int x = picture.width() / 2;
        int lowest = -1;
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(x, y).lightness() > 60)
                lowest = y;
        EXPECT_GT(lowest, size.height() * 0.94) << size.width() << "x" << size.height();
    }
}

}  // namespace
