// The poll's statistics: the "Game Statistics" menu and the window chosen from it, which stands beside the bar.

#include <QPointer>
#include <QPushButton>

#include <utility>

#include "common/debug_log.h"
#include "game/play/ui/game_statistics_menu.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/question_results_window.h"
#include "game/polls/ui/activity_bar.h"

void ActivityBar::OpenStatistics() {
    ShowStatisticsMenu();
}

void ActivityBar::ShowStatisticsMenu() {
    if (!calls_.ShowMenu) {
        HoldForStatistics(false);
        return;
    }
    // The poll's clock stands from the menu to the window chosen from it and back, until Done: the menu alone stands
    // on the window stack, and the poll must not run on between them, nor beneath the window.
    HoldForStatistics(true);
    PutAwayStatistics();
    std::vector<QMenuItem> items{{u"Grade Distribution"_qs, ResponderKey::Key1, 1},
                                 {u"Question Results"_qs, ResponderKey::Key2, 2},
                                 {u"Students Results"_qs, ResponderKey::Key3, 3},
                                 {u"Done"_qs, ResponderKey::Key4, 4}};
    const QPointer<ActivityBar> alive(this);
    WriteDebugLog(u"Poll statistics menu"_qs);
    const int chosen = calls_.ShowMenu(items, StatisticsMenuLook());
    if (!alive)
        return;
    if (chosen >= 1 && chosen <= 3)
        OpenStatisticsWindow(chosen);
    if (statistics_)
        return;
    HoldForStatistics(false);
    // Done: nothing stands over the question any more, and the source button has no question to bring back.
    if (std::exchange(questionPutAway_, false))
        database_->setText(u"Database Q's"_qs);
}

void ActivityBar::OpenStatisticsWindow(int which) {
    if (!calls_.Course || !isVisible()) {
        // Asked for one too late, as the bar goes: the walk of the statistics ends here.
        if (!statistics_)
            HoldForStatistics(false);
        return;
    }
    HoldForStatistics(true);
    PutAwayStatistics();
    // The windows count from the stored session, so it is written with its results first.
    SaveSession(true);
    QWidget* window = nullptr;
    if (which == 1) {
        auto* chart = new GradeDistributionWindow(*calls_.Course, game_, teacherKeypad_, this);
        window = chart;
        chart->setAttribute(Qt::WA_DeleteOnClose);
        chart->ListAskedBy([this] { return flow_.PlacesAsked(); });
        chart->ShowOpenBy([this] { return flow_.PlaceStillOpen(); });
        chart->ShowDistribution(true);
        chart->MakeRoomFor(calls_.RemoteWindow);
    } else {
        auto* results = new QuestionResultsWindow(*calls_.Course, game_, teacherKeypad_, this);
        window = results;
        results->setAttribute(Qt::WA_DeleteOnClose);
        results->MakeRoomFor(calls_.RemoteWindow);
        results->ListAskedBy([this] { return flow_.PlacesAsked(); });
        results->ShowOpenBy([this] { return flow_.PlaceStillOpen(); });
        results->ShowQuestionResults(true, which == 3);
        // The menu's 1 over the results opens the grade chart in their place, with no menu between.
        results->OnGradeChartAsked([this, results] {
            results->disconnect(this);
            QMetaObject::invokeMethod(
                this, [this] { OpenStatisticsWindow(1); }, Qt::QueuedConnection);
        });
    }
    statistics_ = window;
    // The window takes the keyboard from the bar, as a window manager would give it, so that its focus shows the
    // teacher where his keys go; it hands the bar's own keys back to it.
    window->activateWindow();
    Tell(PollEvent::Statistics);
    RaiseOnScreenRemote();
    // Closed by the teacher, the window brings the menu back; put away by the bar, it does not.
    connect(window, &QObject::destroyed, this, [this] {
        if (!isVisible()) {
            HoldForStatistics(false);
            return;
        }
        Tell(PollEvent::StatisticsClosed);
        QMetaObject::invokeMethod(this, &ActivityBar::ShowStatisticsMenu, Qt::QueuedConnection);
    });
    raise();
}

void ActivityBar::CloseStatistics() {
    PutAwayStatistics();
    HoldForStatistics(false);
}

void ActivityBar::PutAwayStatistics() {
    if (QWidget* window = std::exchange(statistics_, nullptr)) {
        window->disconnect(this);
        window->close();
    }
}

void ActivityBar::HoldForStatistics(bool held) {
    if (std::exchange(statisticsHeld_, held) == held)
        return;
    WriteDebugLog(held ? u"The poll's statistics stand beside it"_qs : u"The poll's statistics have gone"_qs);
    if (calls_.TeacherWindowBeside)
        calls_.TeacherWindowBeside(held);
}
