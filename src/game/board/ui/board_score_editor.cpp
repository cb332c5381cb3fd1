// The teacher's score editor over the standings: where it opens and what the turn line says meanwhile, and the keys of
// the keyboard typed into it, each logged with what became of it as the board's own keys are.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

#include "game/board/board_look.h"
#include "game/board/ui/board_screen.h"
#include "game/board/ui/board_wall.h"
#include "game/flow/game_workspace.h"
#include "responders/responder_hub.h"
#include "responders/virtual_keys.h"

namespace {

/// What a key can change in the editor.
struct EditorState {
    QString Text;
    int Caret = 0;
    int SelectionStart = -1;
    int SelectionLength = 0;

    friend bool operator==(const EditorState&, const EditorState&) = default;
};

EditorState StateOf(const QLineEdit& editor) {
    return {editor.text(), editor.cursorPosition(), editor.selectionStart(), editor.selectionLength()};
}

/// A key typed into the editor, named as the log names the keyboard's keys, with Ctrl or Alt where they were held.
QString EditorKeyName(const QKeyEvent& key) {
    const int code = VirtualKeyOf(key);
    // A sign typed with Shift ("?", "+") shares its key's code with another ("/", "="), but is typed as itself.
    const bool sign =
        key.key() > Qt::Key_Space && key.key() <= Qt::Key_AsciiTilde && !QChar(key.key()).isLetterOrNumber();
    QString name = code != 0 && !sign ? VirtualKeyName(code) : QKeySequence(key.key()).toString();
    if (key.modifiers().testFlag(Qt::AltModifier))
        name.prepend(u"Alt+"_qs);
    if (key.modifiers().testFlag(Qt::ControlModifier))
        name.prepend(u"Ctrl+"_qs);
    return u"Wand = 0, Key = 0 (%1) on txtAdjust"_qs.arg(name);
}

bool IsModifierKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Shift || key.key() == Qt::Key_Control || key.key() == Qt::Key_Alt ||
           key.key() == Qt::Key_Meta || key.key() == Qt::Key_AltGr;
}

/// A character typed, or text pasted, that holds anything but what a score is written with.
const QString kNotAScoreCharacter =
    u"txtAdjust would not take it: a score is typed in digits, with \"-\" and \".\" only"_qs;

/// Why a key that the editor was given left it as it stood, `before`.
QString UnchangedBecause(const QKeyEvent& key, const EditorState& before, int maxLength) {
    const bool selected = before.SelectionLength > 0;
    if (key.matches(QKeySequence::Paste) && !QApplication::clipboard()->text().isEmpty())
        return kNotAScoreCharacter;
    if (key.key() == Qt::Key_Backspace && !selected)
        return u"there is nothing before the caret to delete"_qs;
    if (key.key() == Qt::Key_Delete && !selected)
        return u"there is nothing after the caret to delete"_qs;
    if (const QString typed = key.text();
        typed.size() == 1 && typed.front().isPrint() && !selected && before.Text.size() >= maxLength)
        return u"the score editor holds %1 characters at most"_qs.arg(maxLength);
    return u"it does nothing in the score editor"_qs;
}

}  // namespace

void BoardScreen::ShowScoreAdjust(bool on, int team, const QString& text) {
    QLineEdit& editor = wall_->AdjustEditor();
    if (!on) {
        const bool typing = editor.hasFocus();
        editor.hide();
        // The keys go back to the board, which takes them only while no text field has the focus.
        if (typing || !QApplication::focusWidget())
            setFocus();
        RefreshStandings(false);
        return;
    }
    // While a team is picked, the number beside each is the one that picks it, not its rank, so that the teacher
    // presses the number the prompt asks for.
    for (int t = 1; t <= std::min(TeamCount(), 10); ++t)
        wall_->Entry(t).Rank->setText(GameNumber(t));
    if (team == 0) {
        editor.hide();
        wall_->SetTurnLine(u"Click the number of the player whose score you wish to adjust..."_qs,
                           workspace_.Colors.Text(ColorScheme::WindowBackground));
        return;
    }
    wall_->PlaceEditor(team);
    QPalette colors = editor.palette();
    colors.setColor(QPalette::Base, workspace_.Colors.Back(ColorScheme::WindowBackground));
    colors.setColor(QPalette::Text, workspace_.Colors.Text(ColorScheme::WindowBackground));
    editor.setPalette(colors);
    if (editor.text() != text || !editor.isVisible()) {
        editor.setText(text);
        if (!editor.isVisible())
            editor.selectAll();
    }
    editor.show();
    editor.raise();
    wall_->SetTurnLine(u"Enter "_qs + TokenName(team) + u"'s new score and press Enter..."_qs,
                       TeamColor(TokenOf(team)));
    editor.setFocus();
}

void BoardScreen::ShowScoreAdjustNote(int team, const QString& note) {
    wall_->SetTurnLine(note,
                       team == 0 ? workspace_.Colors.Text(ColorScheme::WindowBackground) : TeamColor(TokenOf(team)));
}

void BoardScreen::Beep() {
    QApplication::beep();
}

void BoardScreen::LogEditorKey(const QKeyEvent& key, const PressResult& result) {
    ResponderHub::LogOutcome(EditorKeyName(key), objectName(), result);
}

bool BoardScreen::EditorKey(QKeyEvent& key) {
    QLineEdit& editor = wall_->AdjustEditor();
    // Shift and the like only change the key typed with them.
    if (IsModifierKey(key))
        return false;
    // Every key typed here is the editor's, acts here once and is logged here once, in the order typed: keys typed into
    // a text field never reach the board as presses, so the release of the Enter that stored a score does not open the
    // highlighted slot.
    key.accept();
    const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        const QString typed = editor.text();
        play_->SetAdjustText(typed, editor.selectedText() == typed && !typed.isEmpty());
        const bool stored = play_->CommitScoreEdit();
        LogEditorKey(key, PressResult::RefusedUnless(stored ? QString() : ScoreEntryRefusal(typed)));
        return true;
    }
    if (plain && key.key() == Qt::Key_Escape) {
        play_->EndScoreAdjust(false);
        LogEditorKey(key, PressResult::Acted());
        return true;
    }
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        // The editor keeps the focus while it is open, as it does against a click elsewhere.
        Beep();
        LogEditorKey(key, PressResult::Refused(u"the score editor keeps the focus while it is open"_qs));
        return true;
    }
    const EditorState before = StateOf(editor);
    const QString typed = key.text();
    // A character that no score is written with is refused as it is typed, not taken into the text for Enter to
    // refuse: "?" too, the teacher's menu key, which the adjustment refuses from the remote as well.
    if (plain && typed.size() == 1 && typed.front().isPrint() && !IsScoreCharacter(typed.front())) {
        LogEditorKey(key, PressResult::Refused(kNotAScoreCharacter));
        return true;
    }
    if (plain && typed.size() == 1 && typed.front().isPrint() &&
        !ScoreEditTakesKey(before.Text, typed.front(), before.SelectionLength > 0)) {
        LogEditorKey(key, PressResult::Refused(u"\"%1\" would take the score past 9999"_qs.arg(before.Text + typed)));
        return true;
    }
    {
        const QScopedValueRollback<bool> inside(givingEditorKey_, true);
        QCoreApplication::sendEvent(&editor, &key);
    }
    key.accept();
    LogEditorKey(key, StateOf(editor) != before
                          ? PressResult::Acted()
                          : PressResult::Refused(UnchangedBecause(key, before, editor.maxLength())));
    return true;
}

bool BoardScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &wall_->AdjustEditor()) {
        if (event->type() == QEvent::KeyPress && !givingEditorKey_)
            return EditorKey(static_cast<QKeyEvent&>(*event));
        if (event->type() == QEvent::FocusOut && wall_->AdjustEditor().isVisible() && !unloadDone_) {
            // While it is open the editor keeps the focus.
            Beep();
            QLineEdit& editor = wall_->AdjustEditor();
            QTimer::singleShot(0, &editor, [&editor] {
                if (editor.isVisible()) {
                    editor.selectAll();
                    editor.setFocus();
                }
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}
