#include "game/flow/ui/save_prompt.h"

#include <algorithm>

#include "database/database_error.h"
#include "game/flow/ui/session_keeping.h"
#include "game/model/game.h"
#include "platform/system/failure.h"

namespace {

/// What the game's end does with its results, whatever its mode now.
bool RecordsOnceEnded(const Game& game) {
    const GameState& state = game.State();
    return game.Kind() != ActivityKind::TeamBoard && !state.Session.Reviewing &&
           state.Options.Device() != PressSource::Keyboard;
}

bool AnyAnswered(const Game& game) {
    return std::ranges::any_of(game.State().AllQuestions(), [](const PlayQuestion* q) { return q->WasAnswered(); });
}

/// Asks until the teacher says No or Cancel, or `save` says that it saved; "Activity saved!" then follows. `onNo`
/// runs on No.
Reply AskUntilSaved(QWidget* parent, const QString& question, Buttons buttons, const std::function<bool()>& save,
                    const std::function<void()>& onNo) {
    // A save that kept nothing, left by Back or Cancel or failed, comes back to the question: only No drops the game.
    for (;;) {
        Reply reply = MessageBox(parent, question, buttons, Icon::Question, u"Quovlet!"_qs);
        if (reply == Reply::None)
            reply = buttons == Buttons::YesNoCancel ? Reply::Cancel : Reply::No;
        if (reply == Reply::No && onNo)
            onNo();
        if (reply != Reply::Yes)
            return reply;
        if (save()) {
            MessageBox(parent, u"Activity saved!"_qs, Icon::Information, u"Quovlet!"_qs);
            return reply;
        }
    }
}

}  // namespace

bool RecordsResults(const Game& game) {
    return game.State().Options.Mode() == GameMode::Recording && RecordsOnceEnded(game);
}

Reply AskSaveActivity(QWidget* parent, const Game& game, const std::function<bool()>& save,
                      const std::function<void()>& keepOut, const std::function<bool()>& keepActivity) {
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
    const bool recorded = RecordsResults(game);
    const auto takeOut = [&] {
        if (!keepOut || !recorded)
            return;
        try {
            keepOut();
        } catch (const DatabaseError& error) {
            MessageBox(parent,
                       u"%1 stay in the course: they could not be taken back out.\n\n%2"_qs.arg(
                           ResultsName(game.Kind()), MessageOf(error)),
                       Icon::Exclamation, u"Quovlet!"_qs);
        }
    };
    const Reply reply = AskUntilSaved(parent, question, buttons, save, takeOut);
    // The session is found again under Review; the activity itself, to play once more, only where it was kept.
    if (reply == Reply::Yes && recorded && keepActivity)
        std::ignore = AskUntilSaved(parent, u"Would you like to save this activity for future use?"_qs, Buttons::YesNo,
                                    keepActivity, {});
    return reply;
}

Reply AskOnClosing(QWidget* parent, Game& game, const ClosingCalls& calls) {
    const GameMode mode = game.State().Options.Mode();
    const auto save = [&] {
        const bool results = RecordsResults(game);
        try {
            if (results)
                return calls.RecordSession && calls.RecordSession();
            return calls.KeepGame && calls.KeepGame();
        } catch (const DatabaseError& error) {
            // Nothing was kept: the question comes again, and No leaves the game.
            MessageBox(parent, results ? ResultsNotKeptText(game.Kind(), MessageOf(error)) : MessageOf(error),
                       Icon::Exclamation, u"Quovlet!"_qs);
            return false;
        }
    };
    const bool offerKeeping = mode == GameMode::Recording && calls.KeepActivity && calls.IsSaved && !calls.IsSaved();
    const Reply reply =
        AskSaveActivity(parent, game, save, calls.DropSession, offerKeeping ? calls.KeepActivity : nullptr);
    // What the class answered before the teacher stopped is not lost without a word, nor recorded without one.
    if (reply == Reply::No && mode == GameMode::InPlay && RecordsOnceEnded(game) && AnyAnswered(game)) {
        if (calls.EndPlay)
            calls.EndPlay();
        game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
        std::ignore = AskSaveActivity(parent, game, save, calls.DropSession);
    }
    return reply;
}

bool ConfirmQuit(QWidget* parent) {
    // A third button would do just what No does, so the teacher is given the two that differ.
    return MessageBox(parent, u"Are you sure you want to quit?"_qs, Buttons::YesNo, Icon::Question, u"Quovlet!"_qs) ==
           Reply::Yes;
}
