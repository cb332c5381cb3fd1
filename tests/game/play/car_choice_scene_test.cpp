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

}  // namespace
