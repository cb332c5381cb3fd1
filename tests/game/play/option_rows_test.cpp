/*
 * Checks how a game option becomes a row in the options pages and how the row gives the value
 * back. SetUpOptionRow reads the option from the Game, fits it to the choices or range that the
 * option has for that kind of game, and fills one of the widget's controls: a list, a bar or a
 * check box. OptionRowPlanOf gives the same plan without a widget, or nothing for an option that
 * has no row. Options are set on the game before the row is set up. Later tests show the rows in a
 * window and measure what is drawn.
 */
#include "game/play/option_rows.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "game/model/game.h"
#include "game/play/ui/option_row_widget.h"
#include "support/windows.h"

namespace {

// Gives the list's entries in the order shown, so comparisons check the order as well as the
// words.
QStringList ChoiceTexts(const OptionRowWidget& row) {
    QStringList texts;
    for (int i = 0; i < row.Choices()->count(); ++i)
        texts << row.Choices()->itemText(i);
    return texts;
}

TEST(OptionRows, RangesReportTheirEndValueAndShowTheirEndText) {
    struct Case {
        Opt Option;
        int Value;     // the option as the game holds it
        int Position;  // where the bar stands for it
        QString Text;  // beside the bar
        int Reported;  // what the row gives back
    };
    // A bar's position and the value it reports can differ. For AnswerSeconds a stored 0 stands at
    // position 61 and is reported as 0 again, whereas ChoosingSeconds keeps 61 for the same words.
    // A stored 99 is pulled back to 61, and the row then reports 61, not 99.
    const Case cases[] = {
        {Opt::ChoosingSeconds, 61, 61, u"Unlimited Time"_qs, 61},
        {Opt::ChoosingSeconds, 5, 5, u"5 seconds"_qs, 5},
        {Opt::ChoosingSeconds, 99, 61, u"Unlimited Time"_qs, 61},  // kept within the bounds
        {Opt::AnswerSeconds, 0, 61, u"Unlimited Time"_qs, 0},      // the unlimited end stands for 0
        {Opt::AnswerSeconds, 25, 25, u"25 seconds"_qs, 25},
        {Opt::WrongAnswerPenalty, 150, 150, u"150 % of Point Value"_qs, 150},  // no end text: the value even at the end
        {Opt::MudBathQuestions, 2, 2, u"2  Questions"_qs, 2},
    };
    for (const Case& c : cases) {
        Game game(ActivityKind::TeamBoard);
        game.SetOption(c.Option, OptionValue::Integer(c.Value));
        OptionRowWidget row;
        // The 3 is only the number put before the caption; it does not choose the option.
        SetUpOptionRow(game, row, 3, c.Option);
        SCOPED_TRACE(OptionNumber(c.Option));
        EXPECT_EQ(row.Range()->value(), c.Position);
        EXPECT_EQ(row.ValueText()->text(), c.Text);
        EXPECT_EQ(row.Value(), c.Reported);
    }
    // One of a unit is said in the singular.
    const OptionRange points{.From = 1, .To = 10, .Step = 1, .Unit = u"points"_qs};
    // The unit is given in the plural, and the text for 1 drops its ending.
    EXPECT_EQ(points.TextAt(1), u"1 point"_qs);
    EXPECT_EQ(points.TextAt(2), u"2 points"_qs);
}

// What a clock's row reports at "Unlimited Time" is what the game reads as no limit, and every other place of the bar
// is its seconds.
TEST(OptionRows, AClocksUnlimitedTimeIsNoLimitToTheGame) {
    // Each option is paired with the getter through which the game reads it. The getters matter
    // because the stored value for unlimited differs: ChoosingSeconds stores 61 and AnswerSeconds
    // stores 0, yet both must read as 0.
    const std::pair<Opt, int (GameOptions::*)() const> clocks[] = {
        {Opt::ChoosingSeconds, &GameOptions::ChoosingSeconds},
        {Opt::BuzzInSeconds, &GameOptions::BuzzInSeconds},
        {Opt::BuzzedInSeconds, &GameOptions::BuzzedInSeconds},
        {Opt::ReviewSeconds, &GameOptions::ReviewSeconds},
        {Opt::AnswerSeconds, &GameOptions::AnswerTimeLimit}};
    for (const auto& [option, seconds] : clocks) {
        SCOPED_TRACE(OptionNumber(option));
        Game game(ActivityKind::TeamBoard);
        const std::optional<OptionRowPlan> plan = OptionRowPlanOf(option, game, {});
        // The plan is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(plan);
        const OptionRange& range = plan->Range;
        ASSERT_EQ(range.EndText, u"Unlimited Time"_qs);
        for (int position = range.Lower(); position <= range.Upper(); ++position) {
            // Goes the same way as a teacher's choice: position to reported value, into the game,
            // and out through the getter. Position 25 must come back as 25, and only the upper end
            // as 0.
            game.SetOption(option, OptionValue::Integer(range.ValueAt(position)));
            EXPECT_EQ((game.Options().*seconds)(), position == range.Upper() ? 0 : position) << position;
        }
    }
}

TEST(OptionRows, ABarThatRunsDownHasItsFirstValueAtTheLeftAndStepsTowardsTheRight) {
    Game game(ActivityKind::TeamBoard);
    game.SetOption(Opt::ChoosingSeconds, OptionValue::Integer(61));
    OptionRowWidget row;
    SetUpOptionRow(game, row, 1, Opt::ChoosingSeconds);
    // An inverted bar draws its maximum at the left, so 61, "Unlimited Time", is the first place.
    EXPECT_TRUE(row.Range()->invertedAppearance());
    EXPECT_EQ(row.findChild<QLabel*>(u"caption"_qs)->text(), u"1. Question Selection Time Limit"_qs);
    // A step of 1 means one to the right as seen, which on this bar lowers the value from 61 to
    // 60.
    row.Step(1);
    EXPECT_EQ(row.Value(), 60);
    EXPECT_EQ(row.ValueText()->text(), u"60 seconds"_qs);
}

// A range is drawn as a slider: a groove as tall as a line of text, with a handle in the program's accent to drag.
TEST(OptionRows, ARangeIsDrawnAsASliderWithAHandleThatStandsOut) {
    Game game(ActivityKind::GradedBoard);
    OptionRowWidget row;
    SetUpOptionRow(game, row, 0, Opt::AnswerSeconds);
    row.resize(600, 60);
    ShowWindow(row);
    QScrollBar& bar = *row.Range();
    EXPECT_GE(bar.height(), 20) << "not a thin scroll bar";
    const QImage drawn = bar.grab().toImage();
    int handle = 0;
    // Counts the pixels in the accent colour along the middle line of the bar. The comparison is
    // exact, so blended edge pixels do not count, and more than ten matches means a handle wide
    // enough to see.
    for (int x = 0; x < drawn.width(); ++x)
        handle += drawn.pixelColor(x, drawn.height() / 2) == QColor(0x5b, 0x3f, 0xc4) ? 1 : 0;
    EXPECT_GT(handle, 10);
}

// The Answer Time Limit runs down from "Unlimited Time" at its left end to 10 seconds at its right, in steps of 5:
// its arrows, the keys and the remote's steps all move the handle the way they point, onto those steps.
TEST(OptionRows, ABarThatRunsDownMovesTheWayItsArrowsAndKeysPointOntoItsSteps) {
    Game game(ActivityKind::GradedBoard);
    game.SetOption(Opt::AnswerSeconds, OptionValue::Integer(25));
    OptionRowWidget row;
    SetUpOptionRow(game, row, 0, Opt::AnswerSeconds);
    row.resize(600, 60);
    ShowWindow(row);
    QScrollBar& bar = *row.Range();
    // Three pixels inside the bar at either end, where the style draws the arrow buttons, so that
    // a click hits an arrow and not the groove.
    const QPoint leftArrow(3, bar.height() / 2);
    const QPoint rightArrow(bar.width() - 4, bar.height() / 2);
    // Asks the style where it draws the handle, as the scroll bar has no public call for it. The
    // style option is filled by hand because QScrollBar::initStyleOption is protected. upsideDown
    // has to be copied too, or the handle would be computed at the mirrored place and the left and
    // right checks would be reversed.
    const auto handleX = [&] {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.upsideDown = bar.invertedAppearance();
        return bar.style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar)
            .center()
            .x();
    };
    int x = handleX();
    // On this bar left means more time, so the value goes from 25 to 30 while the handle moves
    // left.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, leftArrow);
    EXPECT_EQ(row.Value(), 30) << "the left arrow: more time";
    EXPECT_LT(handleX(), x) << "and the handle moves left";
    x = handleX();
    // Two clicks: 30 to 25, then 25 to 20.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, rightArrow);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, rightArrow);
    EXPECT_EQ(row.Value(), 20);
    EXPECT_GT(handleX(), x);
    QTest::keyClick(&bar, Qt::Key_Left);
    EXPECT_EQ(row.Value().ToInt(), 25) << "the Left key the same way";
    // Three clicks are enough to go 20, 15, 10 from 25; the other five check that the bar stays at
    // its end.
    for (int i = 0; i < 8; ++i)
        QTest::mouseClick(&bar, Qt::LeftButton, {}, rightArrow);
    EXPECT_EQ(row.Value(), 10);
    EXPECT_EQ(row.ValueText()->text(), u"10 seconds"_qs) << "what it shows is what it gives";
    // From 10 it takes ten clicks to reach 60 and one more for the unlimited end. The remaining
    // nine must change nothing.
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(&bar, Qt::LeftButton, {}, leftArrow);
    EXPECT_EQ(row.Value(), 0) << "unlimited is kept as 0";
    EXPECT_EQ(row.ValueText()->text(), u"Unlimited Time"_qs);
    // From the unlimited end the steps are 60, 55, ...: every value shown is one the game takes as it reads.
    std::vector<int> seen;
    // The first click covers only the single place from 61 to 60, and after that each one takes 5.
    // Eleven clicks reach 10, so the twelfth repeats it, which is why the expected list ends in 10
    // twice.
    for (int i = 0; i < 12; ++i) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, rightArrow);
        seen.push_back(row.Value().ToInt());
        EXPECT_EQ(row.ValueText()->text(), u"%1 seconds"_qs.arg(seen.back()));
    }
    EXPECT_EQ(seen, (std::vector<int>{60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 10}));
    // Home and End go to the end they name: the left one is the unlimited time, the right one the shortest.
    x = handleX();
    QTest::keyClick(&bar, Qt::Key_Home);
    EXPECT_EQ(row.ValueText()->text(), u"Unlimited Time"_qs) << "Home";
    EXPECT_LT(handleX(), x);
    QTest::keyClick(&bar, Qt::Key_End);
    EXPECT_EQ(row.ValueText()->text(), u"10 seconds"_qs) << "End";
    // The handle was at the 10 second end before Home, so End has to bring it back to exactly the
    // same place.
    EXPECT_EQ(handleX(), x);
}

TEST(OptionRows, TheAnswerLimitOffersOnlyWhatTheQuestionsHave) {
    struct Case {
        int Stored;
        int Most;
        QStringList Texts;
        QString Shown;
    };
    // The list starts at "Two", so a most of 1 leaves it empty. A stored 5 with a most of 3 shows
    // "Three", and a stored 0 shows the largest choice, here "Five". A stored 2 is within the
    // limit and is shown as it is.
    const Case cases[] = {
        {5, 3, {u"Two"_qs, u"Three"_qs}, u"Three"_qs},
        {2, 3, {u"Two"_qs, u"Three"_qs}, u"Two"_qs},
        {0, 5, {u"Two"_qs, u"Three"_qs, u"Four"_qs, u"Five"_qs}, u"Five"_qs},
        {4, 1, {}, QString()},
    };
    for (const Case& c : cases) {
        Game game(ActivityKind::Poll);
        game.SetOption(Opt::MaxAnswerChoices, OptionValue::Integer(c.Stored));
        OptionRowWidget row;
        SetUpOptionRow(game, row, 0, Opt::MaxAnswerChoices, {.MostAnswers = c.Most});
        // Makes one number of the two values for the failure message: stored 5 and most 3 give 53.
        SCOPED_TRACE(c.Stored * 10 + c.Most);
        EXPECT_EQ(ChoiceTexts(row), c.Texts);
        EXPECT_EQ(row.Choices()->currentText(), c.Shown);
    }
}

TEST(OptionRows, ChoicesFollowTheKindOfGame) {
    const QStringList race{u"All ?'s Finished"_qs, u"Time Limit"_qs, u"Distance"_qs};
    const QStringList tug{u"# of Questions"_qs, u"Points"_qs, u"Time Limit"_qs};
    // A team board and a poll offer no choices for this option, so their lists are expected to be
    // empty even though the option has a value.
    for (auto [kind, texts] : {std::pair{ActivityKind::Race, race},
                               {ActivityKind::Tug, tug},
                               {ActivityKind::TeamBoard, QStringList()},
                               {ActivityKind::Poll, QStringList()}}) {
        Game game(kind);
        game.SetOption(Opt::VictoryCondition, OptionValue::Integer(1));
        OptionRowWidget row;
        SetUpOptionRow(game, row, 0, Opt::VictoryCondition);
        EXPECT_EQ(ChoiceTexts(row), texts);
    }
    // The same option 13 of 1 is a distance race but a tug of war to the time limit.
    Game race13(ActivityKind::Race);
    race13.SetOption(Opt::VictoryCondition, OptionValue::Integer(1));
    OptionRowWidget raceRow;
    SetUpOptionRow(race13, raceRow, 0, Opt::VictoryCondition);
    // The stored value is not an index into the list. Index 1 of the race list is "Time Limit",
    // while the value 1 has to select "Distance" at index 2.
    EXPECT_EQ(raceRow.Choices()->currentText(), u"Distance"_qs);

    Game board(ActivityKind::GradedBoard);
    board.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    OptionRowWidget timed;
    SetUpOptionRow(board, timed, 0, Opt::TimedMode);
    EXPECT_EQ(timed.Choices()->currentText(), u"Timed"_qs) << "True is -1";
    // The description belongs to the choice selected, not to the option: the poll below, with
    // TimedMode left unset, gets the words for "User Controlled" instead.
    EXPECT_EQ(timed.findChild<QLabel*>(u"description"_qs)->text(),
              u"In Timed Mode, the game pacing is controlled automatically by the computer.\nPress the 'Pause' key or "
              "the '.' button on the teacher Wand to pause the game."_qs);
    Game poll(ActivityKind::Poll);
    OptionRowWidget user;
    SetUpOptionRow(poll, user, 0, Opt::TimedMode);
    EXPECT_EQ(user.findChild<QLabel*>(u"description"_qs)->text(),
              u"In User Controlled, the progress is controlled manually by the teacher."_qs);

    Game tokens(ActivityKind::Race);
    tokens.SetOption(Opt::TokenSet, OptionValue::Integer(2));
    OptionRowWidget sets;
    SetUpOptionRow(tokens, sets, 0, Opt::TokenSet, {.TokenSets = {u"Classic"_qs, u"Animals"_qs, u"Team#"_qs}});
    // Token sets count from 1, so 2 selects the second name given, not the third.
    EXPECT_EQ(sets.Choices()->currentText(), u"Animals"_qs);
}

TEST(OptionRows, CheckBoxesAndOptionsWithoutARow) {
    Game game(ActivityKind::Poll);
    // The option holds the text "True" here and not a boolean. The row must still read it as on,
    // and afterwards it reports a boolean.
    game.SetOption(Opt::EnableVoice, OptionValue::String(u"True"_qs));
    OptionRowWidget voice;
    SetUpOptionRow(game, voice, 0, Opt::EnableVoice);
    EXPECT_TRUE(voice.Check()->isChecked());
    EXPECT_EQ(voice.Value(), true);
    voice.Check()->setChecked(false);
    EXPECT_EQ(voice.Value(), false);

    // These options have no row, which shows as an empty plan. A caller has to test the plan
    // before using it.
    for (const Opt option : {Opt::Unused, Opt::InputDevice, Opt::ClassId, Opt::GameLock, Opt::AreaAndCourse}) {
        EXPECT_FALSE(OptionRowPlanOf(option, game)) << OptionNumber(option);
    }
}

TEST(OptionRows, ReadingSpeedCaptions) {
    // Each case gives the value, whether the top end means no limit, and the caption. At the top
    // value of 64 the flag alone decides between "Unlimited time" and "Fastest". The pairs 3 and
    // 4, and 16 and 17, sit on either side of a change of word.
    const std::tuple<int, bool, QString> cases[] = {
        {64, true, u"Unlimited time"_qs},
        {64, false, u"1 sec / 64 chars: Fastest"_qs},
        {8, true, u"1 sec / 8 chars: Normal"_qs},
        {3, true, u"1 sec / 3 chars: Slowest"_qs},
        {4, true, u"1 sec / 4 chars: Slower"_qs},
        {16, true, u"1 sec / 16 chars: Faster"_qs},
        {17, true, u"1 sec / 17 chars: Fastest"_qs},
    };
    for (const auto& [value, unlimited, caption] : cases)
        EXPECT_EQ(ReadingSpeedCaption(value, 64, unlimited), caption) << value;
}

// Each kind of row shows its caption with its key, the one control of its kind with the game's value, and its parts
// whole, side by side without overlapping.
TEST(OptionRows, RowsLookRight) {
    Game game(ActivityKind::Race);
    game.SetOption(Opt::ChoosingSeconds, OptionValue::Integer(61));
    game.SetOption(Opt::ReadingSpeed, OptionValue::Integer(16));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    struct Case {
        Opt Option;
        QString Caption;
        OptionRowKind Kind;
        QString Shown;  ///< The list's choice, the words beside the bar, or "on"/"off" for a check box.
    };
    // The reading speed shows plain "16 seconds" here: a row set up on its own uses the range's
    // unit, not the words of ReadingSpeedCaption.
    const Case cases[] = {
        {Opt::QuestionSelection, u"3. Question Selection"_qs, OptionRowKind::List, u"Free for All"_qs},
        {Opt::ChoosingSeconds, u"4. Question Selection Time Limit"_qs, OptionRowKind::Range, u"Unlimited Time"_qs},
        {Opt::VictoryCondition, u"13. Victory Condition"_qs, OptionRowKind::List, u"Time Limit"_qs},
        {Opt::EnableVoice, u"20. Enable Voice"_qs, OptionRowKind::CheckBox, u"off"_qs},
        {Opt::ReadingSpeed, u"26. Question Reading Speed"_qs, OptionRowKind::Range, u"16 seconds"_qs},
    };
    std::vector<OptionRowWidget*> rows;
    for (const Case& c : cases) {
        // The window is the parent and deletes the rows with itself, so the vector below only
        // borrows them.
        auto* row = new OptionRowWidget(&window);
        SetUpOptionRow(game, *row, OptionNumber(c.Option), c.Option);
        layout->addWidget(row);
        rows.push_back(row);
    }
    window.resize(640, 420);
    ShowWindow(window);
    // Lets pending layout and paint events run first. Geometry read before that could still be
    // from the old layout.
    QCoreApplication::processEvents();
    Screenshot(window, u"quovlet-option-rows"_qs);

    // geometry() is relative to a widget's parent, so rectangles from different rows can only be
    // compared once they are mapped to the window.
    const auto rectIn = [&window](const QWidget& part) { return QRect(part.mapTo(&window, QPoint()), part.size()); };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        OptionRowWidget& row = *rows[i];
        SCOPED_TRACE(c.Caption.toStdString());
        const auto& caption = Child<QLabel>(row, u"caption"_qs);
        EXPECT_EQ(caption.text(), c.Caption);
        // isVisible is true only when the ancestors are shown too, so these checks need the window
        // on the screen.
        EXPECT_EQ(row.Choices()->isVisible(), c.Kind == OptionRowKind::List);
        EXPECT_EQ(row.Range()->isVisible(), c.Kind == OptionRowKind::Range);
        EXPECT_EQ(row.ValueText()->isVisible(), c.Kind == OptionRowKind::Range);
        EXPECT_EQ(row.Check()->isVisible(), c.Kind == OptionRowKind::CheckBox);
        switch (c.Kind) {
            case OptionRowKind::List: EXPECT_EQ(row.Choices()->currentText(), c.Shown); break;
            case OptionRowKind::Range: EXPECT_EQ(row.ValueText()->text(), c.Shown); break;
            case OptionRowKind::CheckBox: EXPECT_EQ(row.Check()->isChecked(), c.Shown == u"on"_qs); break;
        }
        if (c.Kind == OptionRowKind::List) {
            const auto& description = Child<QLabel>(row, u"description"_qs);
            EXPECT_TRUE(description.isVisible());
            EXPECT_FALSE(description.text().isEmpty());
        }
        // The parts shown lie inside the row, each whole, and none over another.
        std::vector<QWidget*> shown;
        // Only direct children count. A combo box has child widgets of its own, whose geometry is
        // relative to the box and would be compared wrongly with the row's parts.
        for (QWidget* part : row.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (part->isVisible())
                shown.push_back(part);
        for (QWidget* part : shown) {
            EXPECT_TRUE(QRect(QPoint(), row.size()).contains(part->geometry())) << part->objectName().toStdString();
            // A label that wraps may be narrower than its size hint and still show all its words,
            // so the width check covers single-line labels only.
            if (auto* label = qobject_cast<QLabel*>(part); label && !label->wordWrap()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
            }
            for (QWidget* other : shown)
                if (other != part) {
                    EXPECT_FALSE(part->geometry().intersects(other->geometry()))
                        << part->objectName().toStdString() << " over " << other->objectName().toStdString();
                }
        }
        if (i > 0) {
            EXPECT_FALSE(rectIn(row).intersects(rectIn(*rows[i - 1])));
        }
        EXPECT_TRUE(QRect(QPoint(), window.size()).contains(rectIn(row)));
    }
}

TEST(OptionRows, OnANarrowPageABarAndItsValueGoUnderTheCaption) {
    Game game(ActivityKind::Race);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* range = new OptionRowWidget(&window);
    SetUpOptionRow(game, *range, 1, Opt::HazardChance);
    layout->addWidget(range);
    // Looks the part up anew on each call, so the rectangles follow the layout after every resize.
    const auto place = [&](const QString& name) {
        const auto& part = Child<QWidget>(*range, name);
        return QRect(part.mapTo(&window, QPoint()), part.size());
    };
    for (const int width : {640, 280}) {
        window.resize(width, 120);
        ShowWindow(window);
        QCoreApplication::processEvents();
        EXPECT_FALSE(place(u"caption"_qs).intersects(place(u"range"_qs))) << width;
        EXPECT_FALSE(place(u"range"_qs).intersects(place(u"valueText"_qs))) << width;
        EXPECT_LE(place(u"valueText"_qs).right(), range->geometry().right()) << width;
        // Compares two truth values, so it checks both directions: at 280 the bar must lie below
        // the caption, and at 640 it must not.
        EXPECT_EQ(place(u"range"_qs).top() > place(u"caption"_qs).bottom(), width == 280)
            << width << ": under the caption only when narrow";
    }
    // A row made as tall as a neighbour with a long description keeps its bar just under its caption, with the room
    // left below them.
    window.resize(280, 400);
    QCoreApplication::processEvents();
    // The row is alone in the layout and should take up the extra height. If it had not grown, the
    // gap check below would pass without proving anything.
    ASSERT_GT(range->height(), 300);
    // Uses the height the caption asks for, because its real height could have been stretched with
    // the row and would then hide a gap. The bar may start at most 16 pixels beyond that height,
    // measured from the caption's top.
    const int captionHeight = Child<QWidget>(*range, u"caption"_qs).sizeHint().height();
    EXPECT_LE(place(u"range"_qs).top() - place(u"caption"_qs).top(), captionHeight + 16);
    Screenshot(window, u"quovlet-option-rows-narrow"_qs);
}

}  // namespace
