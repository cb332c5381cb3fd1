/*
 * Runs a spell check over several editors, stopping at each misspelled word for the user's
 * decision. SpellingWalk holds the place reached and the words to ignore or change throughout, and
 * SpellingDialog shows the current word and turns each button into a step on the walk followed by
 * an advance. The two communicate through the editor's selection: the current word is whatever
 * text is selected there, so a step has to run before the walk advances. The dialog is accepted
 * when the walk runs out of words and rejected when the user cancels.
 */
#include "questions/editing/ui/spell_check.h"

#include <QListWidget>
#include <QScreen>

#include <algorithm>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"
#include "questions/editing/ui/markup_editor.h"

namespace {

// Space kept clear above and below the word's line when the dialog is placed.
constexpr int kRoomAroundWord = 40;

/// Goes from one misspelled word to the next, selecting each in its editor.
class SpellingWalk {
public:
    SpellingWalk(const Speller& speller, std::vector<MarkupEditor*> editors)
        : speller_(speller), editors_(std::move(editors)) {
        // Answer editors may be null; dropping them here lets the other methods dereference
        // without a test.
        std::erase(editors_, nullptr);
    }

    /// False when no word is left.
    bool Advance() {
        // On a true return both index_ and position_ stay put, so the next call goes on behind the
        // current word. The position is reset only on moving to the next editor.
        for (; index_ < editors_.size(); ++index_, position_ = 0) {
            while (SelectNextMisspelling()) {
                // Words with a remembered change are replaced without asking. Ignored ones need no
                // action, since position_ already lies behind them.
                if (changes_.contains(Word()))
                    Change(changes_.value(Word()));
                else if (!ignored_.contains(Word()))
                    return true;
            }
            // Removes the selection left on the last word of a finished editor.
            Editor().moveCursor(QTextCursor::Start);
        }
        return false;
    }

    MarkupEditor& Editor() const { return *editors_[index_]; }
    QString Word() const { return Editor().textCursor().selectedText(); }

    // Matching is exact, so ignoring "teh" does not ignore "Teh"; the same holds for ChangeAll.
    void IgnoreAll() { ignored_.insert(Word()); }

    void Change(const QString& replacement) {
        Editor().Insert(RichText(replacement, Editor().CurrentStyle()));
        // Read back from the cursor, as the replacement may differ in length: "teh" at 4 to 7
        // replaced by "their" moves the position from 7 to 9. The replacement itself is not
        // checked again.
        position_ = Editor().textCursor().selectionEnd();
    }

    void ChangeAll(const QString& replacement) {
        // The word has to be stored first, because Change replaces the selection that Word reads.
        changes_.insert(Word(), replacement);
        Change(replacement);
    }

private:
    bool SelectNextMisspelling() {
        // The text is checked anew for each word, since a change shifts the positions of all the
        // words behind it.
        const std::vector<WordSpan> words = speller_.Misspellings(Editor().toPlainText());
        // Finds the first misspelling that starts at or after position_; this needs the spans to
        // be in order of their start.
        const auto word = std::ranges::lower_bound(words, position_, {}, &WordSpan::Start);
        if (word == words.end())
            return false;
        QTextCursor cursor(Editor().document());
        cursor.setPosition(word->Start);
        cursor.setPosition(word->End(), QTextCursor::KeepAnchor);
        Editor().setTextCursor(cursor);
        position_ = word->End();
        return true;
    }

    const Speller& speller_;
    std::vector<MarkupEditor*> editors_;
    size_t index_ = 0;
    int position_ = 0;
    QSet<QString> ignored_;
    QHash<QString, QString> changes_;
};

class SpellingDialog : public QDialog {
public:
    // The widgets are created by the member initialisers below, which run before this body, so
    // they can be connected and laid out here. The walk must already stand on a word, as ShowWord
    // reads it at once.
    SpellingDialog(QWidget* parent, Speller& speller, SpellingWalk& walk)
        : QDialog(parent), speller_(speller), walk_(walk) {
        NameWindow(this, u"frmSpelling"_qs, u"Spell Check"_qs);
        suggestions_->setObjectName(u"lstSuggestions"_qs);
        connect(suggestions_, &QListWidget::currentTextChanged, replacement_, &QLineEdit::setText);
        // Clicking a disabled button does nothing, so a double click cannot change a read-only
        // editor.
        connect(suggestions_, &QListWidget::itemDoubleClicked, change_, &QPushButton::click);
        Row{
            Grow(Form{{u"Not in dictionary:"_qs, word_},
                      {u"Change &to:"_qs, replacement_},
                      {u"&Suggestions:"_qs, suggestions_}}),
            Column{
                change_,
                changeAll_,
                MakeButton(u"btnIgnore"_qs, u"&Ignore"_qs, {}, [this] { Next(); }),
                MakeButton(u"btnIgnoreAll"_qs, u"I&gnore All"_qs, {}, ThenNext([this] { walk_.IgnoreAll(); })),
                MakeButton(u"btnAdd"_qs, u"&Add"_qs, {}, ThenNext([this] { speller_.AddWord(walk_.Word()); })),
                Stretch{},
                MakeCancelButton(this),
            },
        }
            .AttachTo(this);
        ShowWord();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        UncoverWord();
    }

private:
    // Wraps a button's action so that it works on the current word before Next selects another.
    Command ThenNext(Command step) {
        return [this, step = std::move(step)] {
            step();
            Next();
        };
    }

    void Next() {
        if (walk_.Advance())
            ShowWord();
        else
            accept();
    }

    void ShowWord() {
        word_->setText(walk_.Word());
        suggestions_->clear();
        // Set after the list is cleared, as clearing may signal an empty current text. If there
        // are suggestions, selecting the first then overwrites this through the connected signal;
        // if not, the word itself stays for the user to correct.
        replacement_->setText(walk_.Word());
        suggestions_->addItems(speller_.Suggestions(walk_.Word()));
        suggestions_->setCurrentRow(0);
        replacement_->selectAll();
        replacement_->setFocus();
        // In a read-only editor the word can still be ignored or added to the dictionary.
        change_->setEnabled(!walk_.Editor().isReadOnly());
        changeAll_->setEnabled(change_->isEnabled());
        // The first word is shown from the constructor, before the window has its place on the
        // screen; showEvent makes up for that.
        if (isVisible())
            UncoverWord();
    }

    /// The right spelling depends on the sentence, so the dialog steps off the word's line.
    void UncoverWord() {
        const MarkupEditor& editor = walk_.Editor();
        const QRect caret = editor.cursorRect();
        // Spans the editor's full width: a caret 20 high with its top at 100 gives a strip from 60
        // that is 20 + 2 * 40 = 100 high, in screen coordinates.
        const QRect line(editor.viewport()->mapToGlobal(QPoint(0, caret.top() - kRoomAroundWord)),
                         QSize(editor.viewport()->width(), caret.height() + 2 * kRoomAroundWord));
        const QRect frame = frameGeometry();
        if (!frame.intersects(line))
            return;
        const QRect area = screen()->availableGeometry();
        const bool fitsBelow = line.bottom() + frame.height() < area.bottom();
        // With the strip's bottom at 500 and a frame 300 high, an area ending at 1000 has room,
        // and the dialog moves to 501. If the area ended at 700 it would go above the strip, but
        // not past the top of the screen's free area.
        move(frame.left(), fitsBelow ? line.bottom() + 1 : std::max(area.top(), line.top() - frame.height()));
    }

    Speller& speller_;
    SpellingWalk& walk_;
    QLabel* word_ = MakeSubheading({}, u"lblWord"_qs);
    QLineEdit* replacement_ = MakeLineEdit(u"txtChangeTo"_qs);
    QListWidget* suggestions_ = new QListWidget;
    QPushButton* change_ =
        MakePrimaryButton(u"btnChange"_qs, u"&Change"_qs, {}, ThenNext([this] { walk_.Change(replacement_->text()); }));
    QPushButton* changeAll_ = MakeButton(u"btnChangeAll"_qs, u"Change A&ll"_qs, {},
                                         ThenNext([this] { walk_.ChangeAll(replacement_->text()); }));
};

void RecheckSpelling(const std::vector<MarkupEditor*>& editors) {
    for (MarkupEditor* editor : editors) {
        if (editor)
            editor->RecheckSpelling();
    }
}

}  // namespace

bool CheckSpelling(QWidget* parent, Speller& speller, const std::vector<MarkupEditor*>& editors) {
    RecheckSpelling(editors);
    SpellingWalk walk(speller, editors);
    // The dialog is created only if there is a first word to show, and is gone again before the
    // marks are refreshed.
    const bool completed = !walk.Advance() || [&] {
        SpellingDialog dialog(parent, speller, walk);
        return RunProgramDialog(dialog) == QDialog::Accepted;
    }();
    // Done after a cancel too, as changes and added words up to then remain.
    RecheckSpelling(editors);
    return completed;
}

void PerformSpellCheck(QWidget* parent, const CourseSpelling& spelling, const std::vector<MarkupEditor*>& editors) {
    if (spelling.State == SpellingState::SwitchedOff) {
        MessageBox(parent, u"Spell checking is switched off for this course."_qs, Icon::Information);
    } else if (spelling.State == SpellingState::DictionaryMissing) {
        MessageBox(parent,
                   u"Spell checking is not available because required dictionary files have not been installed.\n\n"
                   "Please ask whoever installed this program for the Hunspell dictionary of the course's language."_qs,
                   Icon::Exclamation);
    } else if (CheckSpelling(parent, *spelling.Checker, editors)) {
        MessageBox(parent, u"The spell check is complete."_qs, Icon::Information);
    }
}
