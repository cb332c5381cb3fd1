/*
 * Checks how a captured picture becomes a question stored in a course, and how further questions
 * are drawn from the topics a question is filed under. Both tests write to the course of their own
 * test installation and read the result back through its question bank or the returned list. The
 * second builds its small topic tree by hand, as what is found depends on where each question is
 * filed.
 */
#include "game/play/impromptu_bank.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "database/course_database.h"
#include "database/rows/tree_rows.h"
#include "game/storage/user_questions.h"
#include "platform/system/random_source.h"
#include "support/test_installation.h"
#include "trees/tree_nodes.h"

namespace {

TEST(ImpromptuBank, ACaptureBecomesAQuestionOfTheCourseWhoseCorrectAnswerTheTeacherGives) {
    TestInstallation place;
    const CourseDatabase& course = place.Course();
    QTemporaryDir folder;
    const QString picture = folder.filePath(u"screenshot.jpg"_qs);
    QImage shot(40, 30, QImage::Format_RGB32);
    shot.fill(Qt::red);
    ASSERT_TRUE(shot.save(picture, "JPG"));

    const QuestionId id = StoreScreenshotQuestion(course, picture, QDate(2026, 12, 29));
    const std::optional<Question> stored = course.Bank().Find(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Text, u"Screenshot");
    EXPECT_EQ(stored->Type, QuestionType::MediaOnly);
    EXPECT_EQ(stored->Answers[4].Text, u"Answer 5 (This text will not be displayed.)");
    // Until the teacher gives an answer, the first place counts as correct.
    EXPECT_EQ(stored->CorrectIndex, 0);
    ASSERT_FALSE(stored->Description.Picture.IsBlank());
    EXPECT_TRUE(QFileInfo::exists(QDir(course.Folder()).filePath(stored->Description.Picture.Key() + u".jpg"_qs)));
    EXPECT_FALSE(QFileInfo::exists(picture)) << "the capture is moved into the course";
    const std::optional<StandardKey> node = FindStandardNodeByName(course, u"Activity Bar Questions"_qs);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Node, 996);

    // Answers are numbered from 1 on the remote and from 0 in the question, so 3 is stored as
    // index 2, while 10 clears the index.
    StoreScreenshotAnswer(course, id, 10);
    EXPECT_EQ(course.Bank().Find(id)->CorrectIndex, std::nullopt) << "0 on the remote: no answer is correct";
    StoreScreenshotAnswer(course, id, 3);
    EXPECT_EQ(course.Bank().Find(id)->CorrectIndex, 2);
    // An empty path stores a question without a picture, and the same date still gives it an id of
    // its own.
    const QuestionId second = StoreScreenshotQuestion(course, {}, QDate(2026, 12, 29));
    EXPECT_NE(second, id);
    EXPECT_TRUE(course.Bank().Find(second)->Description.Picture.IsBlank());
}

TEST(ImpromptuBank, TheTopicsQuestionsComeOnceEachWithoutTheOneInPlay) {
    TestInstallation place;
    const CourseDatabase& course = place.Course();
    std::vector<QuestionId> ids;
    for (int n = 0; n < 4; ++n)
        ids.push_back(StoreScreenshotQuestion(course, {}, QDate(2026, 12, 29)));
    course.Standards().Append({.Key = {.Tree = 1, .Node = 500}, .Parent = 1, .Order = 1, .Text = u"Cells"_qs});
    // Node 501 hangs beneath 500, so ids[1] is reached only if the search goes down into
    // subtopics.
    course.Standards().Append({.Key = {.Tree = 1, .Node = 501}, .Parent = 500, .Order = 1, .Text = u"Organelles"_qs});
    course.Classifications().Append({.Key = {.Tree = 1, .Node = 500}, .Question = ids[0]});
    course.Classifications().Append({.Key = {.Tree = 1, .Node = 501}, .Question = ids[1]});
    course.Classifications().Append({.Key = {.Tree = 1, .Node = 500}, .Question = ids[2]});
    // Filed a second time, under another tree, ids[2] must still be found just once.
    course.Classifications().Append({.Key = {.Tree = 2, .Node = 500}, .Question = ids[2]});

    RandomSource random(3);
    std::vector<int> found;
    for (const PlayQuestion& question : SubtopicQuestions(course, PlayQuestion{.Id = ids[0]}, random)) {
        found.push_back(question.Id.Number());
        EXPECT_FALSE(question.AnswerOrder.isEmpty());
    }
    // The order is left open because the questions are drawn with a random source; ids[0] is
    // absent as the one in play.
    EXPECT_THAT(found, testing::UnorderedElementsAre(ids[1].Number(), ids[2].Number()));
    EXPECT_TRUE(SubtopicQuestions(course, PlayQuestion{.Id = ids[3]}, random).empty()) << "filed nowhere";
    EXPECT_FALSE(SimilarGeneratedQuestion(course, PlayQuestion{.Id = ids[0]}, 4, random))
        << "a topic without math activities makes no problem";
}

}  // namespace
