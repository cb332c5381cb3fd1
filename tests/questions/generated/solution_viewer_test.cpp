/*
 * Drives the window that shows a solution step by step, pressing its buttons and counting the
 * steps on show. SetSolution comes before ShowForm, and showing the form again returns to the
 * first step of the same solution. The end of the test writes plain step texts to XML and expects
 * them back unchanged.
 */
#include "questions/generated/ui/solution_viewer.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "questions/display/ui/markup_view.h"
#include "questions/generated/expression_error.h"
#include "questions/generated/template_xml.h"
#include "support/windows.h"

namespace {

const QString kThreeSteps =
    u"<Solution><Steps><Step><Text>Subtract 7: 3x = 15</Text></Step><Step><Text>Divide by 3: x = 5</Text></Step>"
    "<Step><Text>Check: 3 &#215; 5 + 7 = 22</Text></Step></Steps></Solution>"_qs;

TEST(SolutionViewerTest, ShowsOneStepMoreAtEachPressAndStartsAgainAfterClosing) {
    SolutionViewer viewer;
    int closed = 0;
    viewer.SetSolution(kThreeSteps, [&] { ++closed; });
    viewer.ShowForm();
    ShowWindow(viewer);
    EXPECT_EQ(viewer.ShownSteps(), 1);
    EXPECT_EQ(Child<MarkupView>(viewer, u"stepATX1"_qs).Markup(), u"Subtract 7: 3x = 15"_qs);
    Click(viewer, u"btnSolutionNext"_qs);
    Click(viewer, u"btnSolutionNext"_qs);
    EXPECT_EQ(viewer.ShownSteps(), 3);
    // Two presses after the first step have shown all three, so there is nothing left to press
    // for.
    EXPECT_FALSE(Child(viewer, u"btnSolutionNext"_qs).isVisibleTo(&viewer));
    Screenshot(viewer, u"solution-viewer"_qs);

    Click(viewer, u"btnSolutionExit"_qs);
    // Closing calls the callback once and only hides the viewer, which is then shown again without
    // a new SetSolution.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(viewer.isVisible());
    viewer.ShowForm();
    EXPECT_EQ(viewer.ShownSteps(), 1);
    EXPECT_TRUE(Child(viewer, u"btnSolutionNext"_qs).isVisibleTo(&viewer));

    SolutionViewer single;
    single.SetSolution(u"<Solution><Steps><Step><Text>Only</Text></Step></Steps></Solution>"_qs);
    single.ShowForm();
    EXPECT_FALSE(Child(single, u"btnSolutionNext"_qs).isVisibleTo(&single));
    // A solution without steps is refused with an exception.
    EXPECT_THROW(single.SetSolution(u"<Solution/>"_qs), ExpressionError);

    // A generated problem's steps, with their values and tags, go in the same way.
    const QStringList filled{u"Divide by <b>3</b>: x = 5"_qs, u"Check & done"_qs};
    single.SetSolution(SolutionToXml(filled));
    EXPECT_EQ(single.StepCount(), 2);
    EXPECT_EQ(ReadSolutionSteps(SolutionToXml(filled)), filled);
}

}  // namespace
