#include <gmock/gmock.h>

#include <QCheckBox>

#include "game/library/ui/test_versions_dialog.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

std::vector<int> IdsOf(const QuestionGroup& group) {
    std::vector<int> ids;
    for (const PlayQuestion& question : group.Entries)
        ids.push_back(question.Id.Number());
    return ids;
}

TEST(TestVersions, AllVersionsAreBuiltOneFromAnotherWithTheSameQuestions) {
    GameState game(ActivityKind::Timeline);
    for (int id = 101; id <= 110; ++id)
        game.AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(id), .AnswerOrder = u"1234"_qs});
    TestVersionsDialog dialog;
    ExpectInput(u"How many versions will this test contain(1-4)?"_qs, u"7"_qs);
    ExpectMessage(u"Please choose a number between 1 and 4"_qs);
    ExpectInput(u"How many versions will this test contain(1-4)?"_qs, u"3"_qs);
    ExpectModal(u"frmTestVer"_qs, [](QWidget& window) {
        Screenshot(window, u"quovlet-test-versions"_qs);
        Child<QCheckBox>(window, u"chkAnswer"_qs).setChecked(true);
        Click(window, u"btnOkay"_qs);
    });
    ASSERT_TRUE(dialog.ShowDialog(game, 0, true, 1));
    const Sequence& sequence = *game.AsSequence();
    ASSERT_EQ(sequence.Versions.size(), 3u);
    std::vector<int> first = IdsOf(sequence.Versions[0]);
    std::ranges::sort(first);
    for (const QuestionGroup& version : sequence.Versions) {
        std::vector<int> ids = IdsOf(version);
        std::ranges::sort(ids);
        EXPECT_EQ(ids, first) << "each version holds every question once";
    }
}

}  // namespace
