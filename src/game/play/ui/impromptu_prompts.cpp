/*
 * Each question shows a message box and turns the chosen button's number, counted from 1 in the
 * order of the captions, into an answer code where 0 changes nothing.
 */
#include "game/play/ui/impromptu_prompts.h"

#include "common/ui/message_box.h"

int AskIncludeImpromptuQuestion(QWidget* parent) {
    const int chosen =
        CustomMessageBox(parent, {.Text = u"Would you like to include this question in the polling statistics?"_qs,
                                  .Title = u"Quovlet!"_qs,
                                  .Symbol = Icon::Question,
                                  .Captions = {u"Yes"_qs, u"No"_qs, u"Yes Always"_qs},
                                  .DefaultButton = 1,
                                  .EscapeButton = 2});
    // The codes don't follow the button order: button 3, "Yes Always", gives 2, while button 2,
    // "No" and also the Escape choice, gives 0. Reordering the captions means changing this
    // mapping too.
    return chosen == 1 ? 1 : chosen == 3 ? 2 : 0;
}

int AskPresentationChoice(QWidget* parent) {
    const int chosen = CustomMessageBox(
        parent, {.Text = u"Would you like to start a new presentation?"_qs,
                 .Title = u"Quovlet!"_qs,
                 .Symbol = Icon::Question,
                 .Captions = {u"Load a New Presentation"_qs, u"Exit the Presentation"_qs, u"Cancel"_qs},
                 .DefaultButton = 3,
                 .EscapeButton = 3});
    // Cancel is button 3, both the default and the Escape choice, so it falls to 0 here with any
    // other result.
    return chosen == 1 || chosen == 2 ? chosen : 0;
}
