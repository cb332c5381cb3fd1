/*
 * Exercises the chooser's rules for putting questions on a board or on a timeline. A fixture holds
 * a game and a ChooserState made on it. A test sets the shown question with Show, hands the state
 * and the stub checks to a rule function, and compares the returned action or message with what
 * the state or the game then holds. Board positions are two-digit indexes or column and row pairs;
 * timeline positions count from 1. Timeline tests that write versions straight into the game call
 * Restart before they use the state, since it was made while the game was still empty.
 */
#include "game/chooser/selection_rules.h"

#include <gmock/gmock.h>

#include "game/model/game.h"

namespace {

// Questions 100 to 199 lie under topic 1, 200 to 299 under topic 2; 666 may not be played.
ChooserChecks Checks() {
    // Integer division drops the last two digits: 105 gives 1 and 205 gives 2. The result is
    // compared with the node alone, so the rest of the key plays no part.
    return {.IsUnder = [](QuestionId question, StandardKey node) { return question.Number() / 100 == node.Node; },
            .Use =
                [](QuestionId question) {
                    // Number 0 counts as playable here, so the not-found message expected for an
                    // empty entry has to come from the rules and not from this check.
                    return question.Number() == 666 ? QuestionUse::TooLong : QuestionUse::Playable;
                }};
}

// Leaves all but the number and the answer order at their defaults. The tests also build stored
// version entries with it.
PlayQuestion Shown(int id, const QString& order = {}) {
    PlayQuestion question;
    question.Id = QuestionId(id);
    question.AnswerOrder = order;
    return question;
}

class BoardRules : public testing::Test {
protected:
    BoardRules() {
        GameEdit edit = game_.Edit(GamePart::Content);
        // Columns are numbered from 1 but stored from 0. Three of them get a title and a topic;
        // the blank count relies on the rest of the board having neither.
        for (int column = 1; column <= 3; ++column) {
            Category& category = edit->AsBoard()->Columns[size_t(column - 1)];
            category.Title = u"Topic %1"_qs.arg(column);
            category.Topic = {1, column};
        }
    }
    // An index holds the column in its tens and the row in its units, so 12 is column 1, row 2. An
    // empty slot reads as 0.
    int At(int index) const { return state_.Slot(SlotPlace::FromIndex(index)).Question.Id.Number(); }

    // Has to stay declared ahead of state_, which is constructed from it.
    Game game_{ActivityKind::TeamBoard};
    ChooserState state_{game_};
};

TEST_F(BoardRules, AClickOnAnEmptySlotTakesTheShownQuestionOfItsTopicOnly) {
    state_.Show(Shown(105));
    // Column 1 is current from the start and 105 lies under its topic, so a single click places
    // it.
    EXPECT_EQ(ClickSlot(state_, Checks(), 12).Action, SlotAction::Assigned);
    EXPECT_EQ(At(12), 105);
    EXPECT_EQ(ClickSlot(state_, Checks(), 13).Action, SlotAction::Nothing) << "already on the board";
    EXPECT_EQ(At(13), 0);

    state_.Show(Shown(205));
    const SlotResult refused = ClickSlot(state_, Checks(), 14);
    EXPECT_EQ(refused.Action, SlotAction::Refused);
    // The text is compared exactly: no full stop follows the topic title here, while the message
    // for a typed number has one.
    EXPECT_EQ(refused.Message,
              u"Catalog # 205 is not a question located in Topic 1\r\n\r\nAll questions in a category "
              "must fall under the chosen category topic."_qs);
    EXPECT_EQ(At(14), 0);
}

TEST_F(BoardRules, AClickInAnotherColumnChoosesItAndAnEmptySlotThereDoesNoMore) {
    state_.Show(Shown(205));
    // Index 21 is column 2, row 1. 205 would fit there, so Nothing is due to the change of column
    // alone; the same click repeated below, with column 2 now current, assigns it.
    const SlotResult result = ClickSlot(state_, Checks(), 21);
    EXPECT_TRUE(result.ColumnChanged);
    EXPECT_EQ(result.Action, SlotAction::Nothing);
    EXPECT_EQ(state_.CurrentColumn(), 2);
    EXPECT_EQ(At(21), 0);
    EXPECT_EQ(ClickSlot(state_, Checks(), 21).Action, SlotAction::Assigned);
}

TEST_F(BoardRules, AFilledSlotIsViewedOrOffersItsPlaceToAFittingQuestion) {
    state_.AssignToSlot({1, 1}, QuestionId(101));
    state_.Show(Shown(101));
    EXPECT_EQ(ClickSlot(state_, Checks(), 11).Action, SlotAction::View) << "the shown question is on the board";
    state_.Show(Shown(102));
    // 102 fits topic 1 and is not on the board, so it could replace 101, and the choice is left to
    // a menu. 202 below fits topic 2 only, which leaves nothing to offer but a view.
    EXPECT_EQ(ClickSlot(state_, Checks(), 11).Action, SlotAction::OfferMenu);
    state_.Show(Shown(202));
    EXPECT_EQ(ClickSlot(state_, Checks(), 11).Action, SlotAction::View) << "outside the topic";

    state_.AssignToSlot({1, 3}, QuestionId(102));
    state_.Show(Shown(102));
    // 102 leaves slot 13 for slot 11 and pushes 101 off the board. A question stands in one slot
    // at a time, so its old slot has to be emptied.
    EXPECT_EQ(AssignShownToSlot(state_, Checks(), 11).Action, SlotAction::Assigned);
    EXPECT_EQ(At(11), 102);
    EXPECT_EQ(At(13), 0) << "the shown question moved";
}

TEST_F(BoardRules, ARefusedDropOfTheShownQuestionChangesNothing) {
    // AssignToSlot does not look at topics, which is how 205 gets into column 1. The drop that
    // follows does look, and refuses it.
    state_.AssignToSlot({1, 2}, QuestionId(205));
    state_.Show(Shown(205));
    EXPECT_EQ(DropShownOnSlot(state_, Checks(), 14).Action, SlotAction::Refused);
    EXPECT_EQ(At(12), 205) << "checked before it leaves its slot";
    // The direct AssignToSlot above does not count as a change, and neither does the refused drop.
    EXPECT_FALSE(state_.HasChanges());

    state_.Show(Shown(107));
    // Index 24 names column 2, row 4, but column 1 is current: the row is kept and the column
    // replaced, so 107 lands in 14.
    EXPECT_EQ(DropShownOnSlot(state_, Checks(), 24).Action, SlotAction::Assigned);
    EXPECT_EQ(At(14), 107) << "the same row of the current column";
    EXPECT_EQ(At(24), 0);
    EXPECT_TRUE(state_.HasChanges());
}

TEST_F(BoardRules, SlotsSwapOrMoveTheirQuestionsAndKeepTheirBonus) {
    state_.AssignToSlot({1, 1}, QuestionId(101));
    state_.AssignToSlot({1, 2}, QuestionId(102));
    state_.ToggleBonus({1, 1});
    // Both slots are filled, so 101 and 102 change places. The later drop on 35 finds an empty
    // slot, so 101 simply moves and leaves 12 blank. No checks are passed in, hence no topic can
    // refuse the drag.
    DropSlotOnSlot(state_, 11, 12);
    EXPECT_EQ(At(11), 102);
    EXPECT_EQ(At(12), 101);
    DropSlotOnSlot(state_, 12, 35);
    EXPECT_EQ(At(12), 0);
    EXPECT_EQ(At(35), 101) << "a drag may carry a question to another column";
    // The bonus was set on slot 11 while 101 stood there. It belongs to the slot, so it stays
    // behind when 101 travels by way of 12 to 35.
    EXPECT_EQ(state_.Slot({1, 1}).Bonus, 1);
    EXPECT_EQ(state_.Slot({3, 5}).Bonus, 0);
    EXPECT_TRUE(state_.BoardHasBonus());
}

TEST_F(BoardRules, TypedNumbersAreCheckedThenMoveTheQuestion) {
    state_.AssignToSlot({1, 1}, QuestionId(101));
    struct Case {
        QString Typed;
        int Placed;
        QString Message;
    };
    const QString outside =
        u"Catalog # 201 is not a question located in Topic 1.\r\n\r\nAll questions in a category "
        "must fall under the chosen category topic."_qs;
    // 666 lies outside topic 1 too, yet the expected message is about its length: whether a
    // question can be used is decided before its topic. Leading zeros and anything after the
    // digits are ignored, so the last two entries both mean 101.
    const std::vector<Case> cases = {
        {u""_qs, 0,
         u"Catalog # 0 is not a valid question for use with the Quovlet!\r\n\r\nThis question was not found in the database."_qs},
        {u"666"_qs, 0,
         u"Catalog # 666 is not a valid question for use with the Quovlet!\r\n\r\nThis question is too long for use in the Quovlet!"_qs},
        {u"201"_qs, 0, outside},
        {u"0000101"_qs, 101, {}},
        {u"101abc"_qs, 101, {}},
    };
    for (const Case& entry : cases) {
        // Index 23 is turned into slot 13, as column 1 is current. 101 starts in slot 11, so an
        // accepted entry moves it and a refused one leaves it there.
        const CatalogResult result = EnterCatalogOnSlot(state_, Checks(), 23, entry.Typed, {1, 1}, u"Topic 1"_qs);
        EXPECT_EQ(result.Message, entry.Message) << entry.Typed.toStdString();
        EXPECT_EQ(result.Placed, entry.Placed != 0) << entry.Typed.toStdString();
        EXPECT_EQ(At(13), entry.Placed) << "the same row of the current column: " << entry.Typed.toStdString();
        EXPECT_EQ(At(11), entry.Placed == 0 ? 101 : 0) << entry.Typed.toStdString();
        // An accepted entry has moved 101 to slot 13; put it back so that the next case starts
        // from the same board. Refused entries changed nothing.
        if (entry.Placed)
            state_.AssignToSlot({1, 1}, QuestionId(101)), state_.AssignToSlot({1, 3}, {});
    }
}

TEST_F(BoardRules, BlankSlotsCountOnlyTheFilledColumns) {
    // Three columns with a topic times five rows make 15; the columns without one are left out, so
    // the board can be complete without them.
    EXPECT_EQ(state_.BlankSlotCount(), 15);
    for (int column = 1; column <= 3; ++column) {
        for (int row = 1; row <= 5; ++row)
            state_.AssignToSlot({column, row}, QuestionId(column * 100 + row));
    }
    EXPECT_TRUE(state_.BoardComplete());
    state_.RemoveFromBoard(QuestionId(204));
    EXPECT_FALSE(state_.BoardComplete());
}

class TimelineRules : public testing::Test {
protected:
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const PlayQuestion& question : state_.Timeline())
            ids.push_back(question.Id.Number());
        return ids;
    }
    // Append takes no checks, so numbers that lie under no topic can be listed. Its result is
    // dropped, and a full list would therefore go unnoticed here.
    void Fill(std::initializer_list<int> ids) {
        for (int id : ids)
            (void)state_.Append(QuestionId(id));
    }

    Game game_{ActivityKind::Timeline};
    ChooserState state_{game_};
};

TEST_F(TimelineRules, AddingTheShownQuestionRefusesDuplicatesAndUnplayableOnes) {
    state_.Show(Shown(101));
    // An empty string means that the question was added.
    EXPECT_EQ(AddShownToTimeline(state_, Checks(), true), QString());
    EXPECT_EQ(AddShownToTimeline(state_, Checks(), true), kAlreadyInActivity);
    state_.Show(Shown(666));
    EXPECT_EQ(AddShownToTimeline(state_, Checks(), false),
              u"Catalog # 666 is not a valid question for use with the Quovlet!"_qs);
    // The last argument changes the wording of a refusal: with true it speaks of Polling mode,
    // with false it is the plain sentence above.
    EXPECT_THAT(AddShownToTimeline(state_, Checks(), true).toStdString(), testing::HasSubstr("in Polling mode."));
    EXPECT_EQ(Ids(), std::vector<int>{101});
}

TEST_F(TimelineRules, ItHoldsAHundredAndAnAppendedListedQuestionMovesToTheEnd) {
    // The numbers run from 1001 to 1101, and the last of these 101 appends is turned away.
    for (int id = 1; id <= 101; ++id)
        (void)state_.Append(QuestionId(1000 + id));
    EXPECT_EQ(state_.TimelineCount(), 100);
    // 1001 is already listed and moving it would need no room, but a full list is refused before
    // that is looked at. With the last entry removed, the same call moves 1001 from the front to
    // the end, and the count stays at 99.
    EXPECT_EQ(state_.Append(QuestionId(1001)), TimelineChange::Full);
    state_.RemoveAt(100);
    EXPECT_EQ(state_.Append(QuestionId(1001)), TimelineChange::Done);
    EXPECT_EQ(state_.Timeline().back().Id.Number(), 1001);
    EXPECT_EQ(state_.TimelineCount(), 99) << "moved, not listed twice";
}

TEST_F(TimelineRules, DropsLandBeforeOnOrAfterAButton) {
    struct Case {
        int From;
        int On;
        DropThird Third;
        std::vector<int> After;
    };
    // Before and After insert the dragged question beside the target, while On makes the two
    // change places. Position 6 is one past the five entries: Before it means the end of the list,
    // and On it does nothing, as does a drop on itself.
    const std::vector<Case> cases = {
        {5, 2, DropThird::Before, {1, 5, 2, 3, 4}}, {5, 2, DropThird::After, {1, 2, 5, 3, 4}},
        {5, 2, DropThird::On, {1, 5, 3, 4, 2}},     {2, 6, DropThird::Before, {1, 3, 4, 5, 2}},
        {2, 6, DropThird::On, {1, 2, 3, 4, 5}},     {3, 3, DropThird::On, {1, 2, 3, 4, 5}},
    };
    for (const Case& entry : cases) {
        // Positions close up after a removal, so removing the first until none is left empties the
        // list for the next case.
        while (state_.TimelineCount() > 0)
            state_.RemoveAt(1);
        Fill({1, 2, 3, 4, 5});
        DropTimelineOnTimeline(state_, entry.From, entry.On, entry.Third);
        EXPECT_EQ(Ids(), entry.After) << entry.From << " on " << entry.On << " third " << int(entry.Third);
    }
}

TEST_F(TimelineRules, TheShownQuestionDroppedOnTheListIsAppendedThenPlaced) {
    Fill({1, 2, 3});
    state_.Show(Shown(104));
    // 104 is first appended, giving 1, 2, 3, 104, and then dropped from position 4 on position 2.
    // On swaps the two, which leaves 1, 104, 3, 2.
    EXPECT_EQ(DropShownOnTimeline(state_, Checks(), 2, DropThird::On, true), QString());
    EXPECT_EQ(Ids(), (std::vector<int>{1, 104, 3, 2}));
    state_.Show(Shown(3));
    // A listed question is refused here and stays where it is, unlike with Append, which moves it
    // to the end.
    EXPECT_EQ(DropShownOnTimeline(state_, Checks(), 1, DropThird::Before, true), kAlreadyIncluded);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 104, 3, 2}));
}

TEST_F(TimelineRules, AFullListTakesNoDropAndMovesNothing) {
    for (int id = 1; id <= 100; ++id)
        (void)state_.Append(QuestionId(id));
    const std::vector<int> before = Ids();
    state_.Show(Shown(150));
    // 150 is not listed, so the full list is what stops it. The returned text is empty just as
    // after a success; the unchanged order is what tells the two apart.
    EXPECT_EQ(DropShownOnTimeline(state_, Checks(), 2, DropThird::Before, true), QString());
    EXPECT_EQ(Ids(), before);
}

TEST_F(TimelineRules, ANumberTypedOnAButtonMayNotStandTwice) {
    Fill({101, 102, 103});
    const CatalogResult twice = EnterCatalogOnTimeline(state_, Checks(), 1, u"103"_qs, {1, 1}, u"Course"_qs);
    EXPECT_EQ(twice.Message, kAlreadyInActivity);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 102, 103}));
    EXPECT_TRUE(EnterCatalogOnTimeline(state_, Checks(), 1, u"104"_qs, {1, 1}, u"Course"_qs).Placed);
    // Position 4 is one past the three entries, so 105 is appended. Position 1 above held a
    // question, and 104 took its place.
    EXPECT_TRUE(EnterCatalogOnTimeline(state_, Checks(), 4, u"105"_qs, {1, 1}, u"Course"_qs).Placed);
    EXPECT_EQ(Ids(), (std::vector<int>{104, 102, 103, 105}));
    const CatalogResult nothing = EnterCatalogOnTimeline(state_, Checks(), 5, u""_qs, {1, 1}, u"Course"_qs);
    EXPECT_FALSE(nothing.Placed);
    EXPECT_TRUE(nothing.Message.isEmpty()) << "an empty box on Add Question just closes";
}

TEST_F(TimelineRules, AnswerOrdersSurviveStoringAndSwitchingVersions) {
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        Sequence& sequence = *edit->AsSequence();
        sequence.Versions.resize(2);
        // 102 stands in both versions with different answer orders, so an order taken from the
        // wrong version would show in the checks below.
        sequence.Versions[0].Entries = {Shown(101, u"4321"_qs), Shown(102, u"2143"_qs)};
        sequence.Versions[1].Entries = {Shown(102, u"1234"_qs)};
    }
    state_.Restart();
    Fill({103});
    state_.SwitchVersion(2);
    EXPECT_EQ(Ids(), std::vector<int>{102});
    // Going to version 2 and back has to keep 103, which was added to version 1 after Restart,
    // along with the stored orders of 101 and 102.
    state_.SwitchVersion(1);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 102, 103}));
    const std::vector<PlayQuestion>& stored = game_.State().AsSequence()->Versions[0].Entries;
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].AnswerOrder, u"4321"_qs);
    EXPECT_EQ(stored[1].AnswerOrder, u"2143"_qs);
    // The stored place counts from 1, so the third entry holds 3.
    EXPECT_EQ(stored[2].QuestionOrder, 3);
}

TEST_F(TimelineRules, ShortVersionsAreOfferedTheLongestOnesQuestions) {
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        Sequence& sequence = *edit->AsSequence();
        sequence.Versions.resize(3);
        for (int id = 1; id <= 12; ++id) {
            if (id <= 10)
                sequence.Versions[0].Entries.push_back(Shown(id));
            // Versions 2 and 3 are equally long, but only version 2 carries an answer order.
            // Finding 21 on the added question later shows that it was copied from version 2.
            sequence.Versions[1].Entries.push_back(Shown(id, u"21"_qs));
            sequence.Versions[2].Entries.push_back(Shown(id));
        }
    }
    state_.Restart();
    const std::vector<VersionShortfall> shortfalls = state_.VersionShortfalls();
    ASSERT_EQ(shortfalls.size(), 1u);
    EXPECT_EQ(shortfalls[0].Version, 1);
    EXPECT_EQ(shortfalls[0].Longest, 2) << "the first of the longest";
    EXPECT_EQ(ShortfallMessage(shortfalls[0]),
              u"Version 1 of this exam has fewer questions than Version 2. All versions of an exam must have the same "
              "number of questions in order to be properly graded.\r\n\r\nThe following question(s) can be added to "
              "Version 1: 0000011, 0000012"_qs);
    // Missing holds 11 and 12, which brings version 1 from ten questions to twelve. The message
    // above writes the same numbers padded to seven digits.
    state_.AddToVersion(1, shortfalls[0].Missing);
    EXPECT_EQ(state_.TimelineCount(), 12) << "the version shown gets them on the list too";
    EXPECT_EQ(game_.State().AsSequence()->Versions[0].Entries.back().AnswerOrder, u"21"_qs);
    EXPECT_TRUE(state_.VersionShortfalls().empty());
}

TEST_F(TimelineRules, AddingToAllVersionsAppendsWithoutCuttingOrBlanks) {
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        Sequence& sequence = *edit->AsSequence();
        sequence.Versions.resize(3);
        sequence.Versions[0].Entries = {Shown(1), Shown(2), Shown(3), Shown(4)};
        sequence.Versions[1].Entries = {Shown(1)};
        sequence.Versions[2].Entries = {};
    }
    state_.Restart();
    state_.SwitchVersion(2);
    // Version 2 now lists 1, 5, 4. Version 1 already has 4 and gains just 5; the empty version 3
    // ends with two questions, so not all three are passed on.
    Fill({5, 4});
    state_.AddToAllVersions(2);
    const Sequence& sequence = *game_.State().AsSequence();
    std::vector<int> first;
    for (const PlayQuestion& question : sequence.Versions[0].Entries)
        first.push_back(question.Id.Number());
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4, 5})) << "4 is refused as a duplicate, nothing is cut";
    EXPECT_EQ(sequence.Versions[2].Entries.size(), 2u);
}

TEST_F(TimelineRules, RemovingEverywhereLeavesTheRestOfEachVersion) {
    {
        GameEdit edit = game_.Edit(GamePart::Content);
        Sequence& sequence = *edit->AsSequence();
        sequence.Versions.resize(2);
        // 20001 stands second in one version and first in the other, so it has to be found by its
        // number and not by its position.
        sequence.Versions[0].Entries = {Shown(1), Shown(20001), Shown(3)};
        sequence.Versions[1].Entries = {Shown(20001), Shown(3)};
    }
    state_.Restart();
    state_.RemoveEverywhere(QuestionId(20001));
    EXPECT_EQ(Ids(), (std::vector<int>{1, 3}));
    EXPECT_EQ(game_.State().AsSequence()->Versions[1].Entries.size(), 1u);
}

// The second argument selects the kind of label for the same version number; with 4 just the word
// and its trailing space remain.
TEST(VersionCaptions, FollowTheAnswerLabels) {
    EXPECT_EQ(VersionCaption(3, 1), u"Version 3"_qs);
    EXPECT_EQ(VersionCaption(3, 2), u"Version C"_qs);
    EXPECT_EQ(VersionCaption(3, 3), u"Version )"_qs);
    EXPECT_EQ(VersionCaption(3, 4), u"Version "_qs);
}

}  // namespace
