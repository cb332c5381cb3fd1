/*
 * Builds the entries of the teacher menu, pairing each caption with a responder key and an action
 * number.
 */
#include "game/board/ui/teacher_menu.h"

namespace {

QMenuItem Item(const QString& caption, ResponderKey key, TeacherMenuAction action) {
    return {caption, key, static_cast<int>(action)};
}

}  // namespace

std::vector<QMenuItem> BoardTeacherMenu(bool graded, bool timed, bool stayLit) {
    using enum ResponderKey;
    // The caption names the mode to switch to, so a timed game offers Manual Mode.
    const QString mode = timed ? u"Manual Mode"_qs : u"Timed Mode"_qs;
    if (!graded)
        return {Item(u"Late Student Sign-in"_qs, Key1, TeacherMenuAction::LateSignIn),
                Item(u"Open Volume Controls"_qs, Key2, TeacherMenuAction::VolumeControls),
                Item(mode, Key3, TeacherMenuAction::TimedMode), Item(u"Wand Guide"_qs, Key4, TeacherMenuAction::Guide),
                Item(u"Cancel"_qs, Question, TeacherMenuAction::Cancel)};
    // The lighting entry takes Key2 here and moves the later ones along: volume is on Key2 in the
    // shorter menu but Key3 in this one. A choice is therefore identified by its action, not its
    // key.
    return {
        Item(u"Late Student Sign-in"_qs, Key1, TeacherMenuAction::LateSignIn),
        Item(stayLit ? u"Flash Responders"_qs : u"Responders Stay Lit"_qs, Key2, TeacherMenuAction::RespondersStayLit),
        Item(u"Open Volume Controls"_qs, Key3, TeacherMenuAction::VolumeControls),
        Item(mode, Key4, TeacherMenuAction::TimedMode),
        Item(u"Wand Guide"_qs, Key5, TeacherMenuAction::Guide),
        Item(u"End Game"_qs, Key6, TeacherMenuAction::EndGame),
        Item(u"Cancel"_qs, Question, TeacherMenuAction::Cancel)};
}
