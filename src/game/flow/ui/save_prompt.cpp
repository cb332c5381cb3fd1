#include "game/flow/ui/save_prompt.h"

#include "database/database_error.h"
#include "game/model/game.h"
#include "platform/system/failure.h"

bool RecordsResults(const Game& game) {
    const GameState& state = game.State();
    return game.Kind() != ActivityKind::TeamBoard && state.Options.Mode() == GameMode::Recording &&
           !state.Session.Reviewing && state.Options.Device() != PressSource::Keyboard;
}

Reply AskSaveActivity(QWidget* parent, const Game& game, const std::function<bool()>& save,
                      const std::function<void()>& keepOut) {
    QString question = u"Would you like to save this activity for future use?"_qs;
    Buttons buttons = Buttons::YesNo;
    switch (game.State().Options.Mode()) {
        case GameMode::Recording:
            question = game.Kind() == ActivityKind::TeamBoard
                           ? u"Would you like to save this activity for review?"_qs
                           : u"Would you like to save this session and record its results to the gradebook?"_qs;
            break;
        case GameMode::InPlay:
            question = u"Would you like to save the game to resume at a later time?"_qs;
            buttons = Buttons::YesNoCancel;
            break;
        case GameMode::Preparing:
        case GameMode::LateSignIn: break;
    }
    // A save that kept nothing, left by Back or Cancel or failed, comes back to the question: only No drops the game.
    for (;;) {
        Reply reply = MessageBox(parent, question, buttons, Icon::Question, u"Quovlet!"_qs);
        if (reply == Reply::None)
            reply = buttons == Buttons::YesNoCancel ? Reply::Cancel : Reply::No;
        if (reply == Reply::No && keepOut && RecordsResults(game)) {
            try {
                keepOut();
            } catch (const DatabaseError& error) {
                MessageBox(parent, MessageOf(error), Icon::Critical);
            }
        }
        if (reply != Reply::Yes)
            return reply;
        if (save()) {
            MessageBox(parent, u"Activity saved!"_qs, Icon::Information, u"Quovlet!"_qs);
            return reply;
        }
    }
}

bool ConfirmQuit(QWidget* parent) {
    // A third button would do just what No does, so the teacher is given the two that differ.
    return MessageBox(parent, u"Are you sure you want to quit?"_qs, Buttons::YesNo, Icon::Question, u"Quovlet!"_qs) ==
           Reply::Yes;
}
