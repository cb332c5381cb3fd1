/*
 * Times a question panel taking a new question, with and without a picture, and then displaying a
 * question again with other answers. Both loads go through one shared panel and session, each
 * timed load following an untimed load of a third question.
 */
#include <QApplication>

#include "database/question_bank.h"
#include "measure.h"
#include "questions/display/course_display.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/media/course_pictures.h"
#include "support/test_installation.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const TestInstallation home;
    const CoursePictures pictures(home.Course());
    DisplayOptions options = DisplayOptionsOf(home.Course());
    options.Size = 19;
    QuestionPanel panel;
    panel.SetOptions(options);
    panel.resize(1024, 768);
    panel.show();
    PanelSession session;

    const QuestionBank& bank = home.Course().Bank();
    const Question text = bank.Get(QuestionId(101));
    const Question picture = bank.Get(QuestionId(107));
    const Question other = bank.Get(QuestionId(102));
    // Each load shows a question new to the panel, as a game moving on does.
    const auto load = [&](const Question& question) {
        // The inner lambda uses the question after the outer one has returned, so it must be given
        // one that lives on, as those below do.
        return [&] {
            LoadQuestionIntoPanel(panel, session, other, {}, pictures, PanelStatus::AllAnswers());
            // The clock starts only here, which keeps the load of the other question out of the
            // figure.
            const auto start = std::chrono::steady_clock::now();
            LoadQuestionIntoPanel(panel, session, question, {.AnswerOrder = u"3142"_qs}, pictures,
                                  PanelStatus::AllAnswers());
            panel.EnableAnswerBars(5);
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
    };
    // The work returns its own time, since timing the whole call would count the untimed load too.
    // Of 50 sorted times it takes index 25; the quick run has one, at index 0.
    const auto median = [](int runs, auto work) {
        std::vector<double> times;
        for (int run = 0; run < Sized(runs, 1); ++run)
            times.push_back(work());
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    Report("panel_question_loaded_and_laid_out", median(50, load(text)), "ms");
    Report("panel_question_with_picture_loaded_and_laid_out", median(50, load(picture)), "ms");
    const QStringList answers{u"cytoplasm"_qs, u"vacuole"_qs, u"nucleus"_qs, u"cell membrane"_qs};
    Report("panel_question_displayed_two_answers_to_a_line",
           MedianMilliseconds(
               50, [&] { panel.DisplayQuestion(session, text.Text, answers, 3, true, DisplayLabelStyle::Letter); }),
           "ms");
}
