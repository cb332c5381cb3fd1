// The Select Questions Suite in the real main window, on the 18,000-question course. Every figure includes painting.

#include <QAbstractButton>
#include <QApplication>

#include "database/source/generated_course.h"
#include "measure.h"
#include "platform/widgets/theme.h"
#include "support/test_tovrel.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree_group.h"

namespace {

constexpr StandardKey kLargeNode{401, 9000};
constexpr StandardKey kOtherLargeNode{401, 9001};

const int kQuestions = Sized(18'000, 1'000);

// Adds two broad nodes to the generated course, both directly below the root, and gives them
// questions in equal shares.
CourseSource CourseWithLargeNodes() {
    CourseSource course = GeneratedCourseSource(kQuestions);
    for (const StandardKey key : {kLargeNode, kOtherLargeNode})
        course.Nodes.push_back({key, kRootNode, 100 + key.Node % 2, u"A broad standard"_qs});
    // Every fourth question gets one of the nodes in turn: indexes 0 to 15,996, so 2,000 questions
    // each. A quick run ends at index 596 with 75 each. The highest index must stay below
    // kQuestions.
    for (int index = 0; index < Sized(4000, 150); ++index)
        course.Questions[index * 4].Nodes.push_back(index % 2 == 0 ? kLargeNode : kOtherLargeNode);
    return course;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ApplyTheme();
    TestInstallation installation(CourseWithLargeNodes());
    TestTovrel tovrel(installation);
    tovrel.Window().ShowSelection(Arrival::Opened);
    QWidget& page = tovrel.Window().FrontPage();
    // The name must belong to a button on the page. Handling the events right after the click
    // brings the repaint into the measured time.
    const auto press = [&](const QString& name) {
        page.findChild<QAbstractButton*>(name)->click();
        QApplication::processEvents();
    };

    FamilyTreeGroup& trees = *page.findChild<FamilyTreeGroup*>();
    trees.Selector().SetCurrentTreeType(TreeType::State);
    bool other = false;
    // Switches between the two nodes, since choosing the current one again might leave nothing to
    // load.
    const auto chooseNode = [&] {
        other = !other;
        trees.CurrentFamilyTree().SelectStandard(other ? kOtherLargeNode : kLargeNode);
        QApplication::processEvents();
    };
    Report("choose_node_of_2000", MedianMilliseconds(21, chooseNode), "ms");
    Report("next_question", MedianMilliseconds(101, [&] { press(u"btnNextQuestion"_qs); }), "ms");

    CurrentExam& exam = tovrel.Work().Exam;
    // Questions of neither large node.
    const int first = kQuestions - Sized(999, 199);
    // Ids 17,001 to 17,200, or 801 to 1,000 in a quick run.
    for (int number = first; number < first + 200; ++number)
        exam.AddAll({QuestionId(number)}, tovrel.Work().Course.Bank());
    std::vector<double> times;
    const int adds = Sized(21, 2);
    for (int run = 0; run < adds; ++run) {
        // Moving on stays outside the timing and gives each Add a different question.
        press(u"btnNextQuestion"_qs);
        times.push_back(MedianMilliseconds(1, [&] { press(u"btnAdd"_qs); }));
    }
    std::ranges::sort(times);
    Report("add_to_exam_of_200", times[times.size() / 2], "ms");
    Report("selection_peak_18000", PeakMegabytes(QCoreApplication::applicationPid()), "MB");
    // A press of Add that added nothing would make the figure worthless, so the exit code demands
    // 221 entries, or 202 in a quick run.
    return exam.EntryCount() == 200 + adds ? 0 : 1;
}
