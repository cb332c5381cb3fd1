/*
 * Wraps a save callback so that a DatabaseError ends in a message box; exceptions of other types
 * still reach the caller.
 */
#include "game/flow/ui/game_page_calls.h"

#include "common/ui/message_box.h"
#include "database/database_error.h"

std::function<void()> ShowingSaveFailures(std::function<void()> save, QWidget& screen) {
    if (!save)
        return {};
    return [save = std::move(save), &screen] {
        try {
            save();
        } catch (const DatabaseError& error) {
            MessageBox(&screen, MessageOf(error), Icon::Critical);
        }
    };
}
