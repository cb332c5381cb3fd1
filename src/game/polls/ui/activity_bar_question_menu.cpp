// The teacher's question menu of the bar, and what each of its items does.

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "game/play/impromptu_questions.h"
#include "game/polls/ui/activity_bar.h"

// The numbers 1 to 8 are the cases that HandleQuestionMenuKey switches on, so an item added or
// moved here needs the same change there.
std::vector<QMenuItem> ActivityBar::QuestionMenuItems() const {
    // The label names what choosing the item will do, not how things stand: while the responders
    // stay lit it offers to flash them.
    const QString lit = status_->FlashStatusStayIsSet() ? u"Flash Responders"_qs : u"Responders Stay Lit"_qs;
    return {{u"Impromptu Question"_qs, ResponderKey::Key1, 1},
            {u"Late Student Sign-in"_qs, ResponderKey::Key2, 2},
            {u"Item Analysis"_qs, ResponderKey::Key3, 3},
            {u"Question Statistics"_qs, ResponderKey::Key4, 4},
            {lit, ResponderKey::Key5, 5},
            {u"Wand Guide"_qs, ResponderKey::Key6, 6},
            {u"End Poll"_qs, ResponderKey::Key7, 7},
            {u"Close"_qs, ResponderKey::Question, 8}};
}

void ActivityBar::OpenQuestionMenu() {
    if (!calls_.ShowMenu)
        return;
    // The bar may be closed while its menu is open.
    const QPointer<ActivityBar> alive(this);
    const int item = calls_.ShowMenu(QuestionMenuItems(), MenuLook{});
    if (alive)
        HandleQuestionMenuKey(item);
}

void ActivityBar::HandleQuestionMenuKey(int item) {
    switch (item) {
        case 1:
            // Until Begin has made the impromptu questions there is no mode to turn on, so the
            // item does nothing.
            if (impromptu_ && calls_.ShowImpromptuMenu) {
                const QPointer<ActivityBar> alive(this);
                const int mode = calls_.ShowImpromptuMenu();
                if (alive && mode > 0)
                    impromptu_->ModeOn(mode);
            }
            break;
        case 2: LeaveForLateSignIn(); break;
        case 3:
        case 4:
            // With prepared questions the source button brings the question back from the results.
            if (!flow_.ImpromptuOnly()) {
                database_->setText(u"Show Question"_qs);
                // Keeps QuestionPutAway() true while no statistics window is open, as between one
                // closing and the menu returning; Done in that menu clears it and resets the
                // button's text.
                questionPutAway_ = true;
            }
            // Item 3 goes straight to window 2, the results without each student's, and the
            // statistics menu follows once it closes; item 4 starts at that menu.
            if (item == 3)
                OpenStatisticsWindow(2);
            else
                OpenStatistics();
            break;
        case 5: status_->SetFlashStatusStay(!status_->FlashStatusStayIsSet(), true); break;
        case 6:
            if (calls_.ShowWandGuide)
                calls_.ShowWandGuide();
            break;
        case 7: Close(); break;
        // Close (8) and 0, when nothing was chosen, end here and leave the poll as it was.
        default: break;
    }
}
