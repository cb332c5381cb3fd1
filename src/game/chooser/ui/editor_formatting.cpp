/*
 * Fills the question editor's formatting menu and does the two edits behind it that need care with
 * the typing style: inserting characters and switching the font. The entries keep the target
 * function, not an editor, so each one finds its editor when it is triggered. Both character
 * submenus end in InsertCharacters, which puts the former style back afterwards. The font entries
 * only report the chosen slot to the caller; ChooseFontSlot is the function that applies a slot to
 * an editor.
 */
#include "game/chooser/ui/editor_formatting.h"

#include "platform/richtext/text_document.h"
#include "platform/widgets/commands.h"

namespace {

using enum EditorCommand;

constexpr char16_t kLowerAccents[] = u"àáâçèéêìíîñòóôùúûü";
constexpr char16_t kUpperAccents[] = u"ÀÁÂÇÈÉÊÌÍÎÑÒÓÔÙÚÛÜ";

// Current reaches InsertCharacters as an empty font name, which keeps the whole present style. The
// other two give a name, which also resets size and position.
enum class CharacterFont { Current, Symbol, Times };

// The caption may say more than is typed: "º (Degree)" inserts only "º", and "Delta" inserts a "D"
// that depends on its font to look like one.
struct SpecialCharacter {
    const char16_t* Caption;
    const char16_t* Inserted;
    CharacterFont Font;
};

// The arrows and the delta are codes of the symbol font, which draws them as those signs.
constexpr SpecialCharacter kSpecialCharacters[] = {
    {u"– en dash", u"–", CharacterFont::Current},
    {u"¾ (Three Quarters)", u"¾", CharacterFont::Current},
    {u"¼ (One Quarter)", u"¼", CharacterFont::Current},
    {u"º (Degree)", u"º", CharacterFont::Current},
    {u"µ (Micron)", u"µ", CharacterFont::Current},
    {u"Double Headed Arrow", u"\u00AB", CharacterFont::Symbol},
    {u"Left Arrow", u"\u00AC", CharacterFont::Symbol},
    {u"Up Arrow", u"\u00AD", CharacterFont::Symbol},
    {u"Right Arrow", u"\u00AE", CharacterFont::Symbol},
    {u"Down Arrow", u"\u00AF", CharacterFont::Symbol},
    {u"Delta", u"D", CharacterFont::Symbol},
    {u"Fill In Blank", u"__________", CharacterFont::Current},
    {u"  ×", u"×", CharacterFont::Times},
    {u"¿", u"¿", CharacterFont::Times},
    {u"¡", u"¡", CharacterFont::Times},
    {u"• bullet", u"•", CharacterFont::Times},
    {u"½", u"½", CharacterFont::Times},
};

// The action outlives this call, so the lambda holds copies of target and command. When the target
// gives no editor, triggering the entry does nothing.
void Act(QMenu& menu, const QString& name, const QString& caption, const EditorTarget& target,
         const std::function<void(MarkupEditor&)>& command, const QKeySequence& key = {}) {
    menu.addAction(MakeAction(
        &menu, name, caption,
        [target, command] {
            if (MarkupEditor* editor = target())
                command(*editor);
        },
        {}, key));
}

// Entries are named by position: in the lowercase list "mnuAccents0" is à and "mnuAccents1" is á,
// so inserting a letter in the middle renames those after it. One UTF-16 unit is taken at a time,
// so a character that needs a surrogate pair would be split in two.
void AddCharacters(QMenu& menu, const QString& name, const QString& caption, const char16_t* characters,
                   const EditorTarget& target) {
    QMenu* sub = menu.addMenu(caption);
    sub->setObjectName(name);
    const QString all = QString::fromUtf16(characters);
    for (qsizetype index = 0; index < all.size(); ++index) {
        const QString character = all.mid(index, 1);
        Act(*sub, name + QString::number(index), character, target,
            [character](MarkupEditor& editor) { InsertCharacters(editor, character); });
    }
}

void AddSpecialCharacters(QMenu& menu, const EditorTarget& target) {
    QMenu* sub = menu.addMenu(u"&Special Characters"_qs);
    sub->setObjectName(u"mnuChar"_qs);
    int index = 0;
    for (const SpecialCharacter& item : kSpecialCharacters) {
        const QString inserted = QString::fromUtf16(item.Inserted);
        const CharacterFont font = item.Font;
        // The number follows the order of the table, from "mnuChar0" for the en dash to
        // "mnuChar10" for the delta and on, so new rows belong at the end if the names are to
        // stay.
        Act(*sub, u"mnuChar"_qs + QString::number(index++), QString::fromUtf16(item.Caption), target,
            [inserted, font](MarkupEditor& editor) {
                // The symbol font is looked up when the entry is triggered, since its name belongs
                // to the settings of the editor then in use.
                const QString name = font == CharacterFont::Symbol  ? editor.Settings().Fonts.Name(FontSlots::kSymbol)
                                     : font == CharacterFont::Times ? u"Times New Roman"_qs
                                                                    : QString();
                InsertCharacters(editor, inserted, name);
            });
    }
}

}  // namespace

void InsertCharacters(MarkupEditor& editor, const QString& characters, const QString& font) {
    // Kept from before the insertion, because the cursor then stands behind text in the inserted
    // style and further typing would take that style over.
    const QTextCharFormat before = editor.currentCharFormat();
    TextStyle style = editor.CurrentStyle();
    if (!font.isEmpty()) {
        style.Font = font;
        // Size 0 stands for the primary size, as in ChooseFontSlot. Position is reset too, so a
        // sign in a font of its own is not raised or lowered with the text around it.
        style.Size = 0;
        style.Position = Baseline::Normal;
    }
    editor.Insert(RichText(characters, style));
    editor.setCurrentCharFormat(before);
    editor.setFocus();
}

void ChooseFontSlot(MarkupEditor& editor, int slot) {
    const FontSlots& fonts = editor.Settings().Fonts;
    TextStyle style = editor.CurrentStyle();
    // The primary font is stored as an empty name, so a style without a font follows whatever the
    // primary font is.
    const QString font = slot == FontSlots::kPrimary ? QString() : fonts.Name(slot);
    if (style.Font.compare(font, Qt::CaseInsensitive) == 0)
        return;
    style.Font = font;
    if (style.Position == Baseline::Normal) {
        // Slots above kSymbol share its size. A size equal to the primary one is stored as 0: with
        // 24 for primary and 24 for symbol the style gets 0, with 28 for symbol it gets 28.
        const int size = fonts.Sizes.at(static_cast<size_t>(std::min(slot, FontSlots::kSymbol)));
        style.Size = size == fonts.Sizes[FontSlots::kPrimary] ? 0 : size;
    }
    editor.setCurrentCharFormat(CharFormatOf(style, editor.Base()));
}

void AddGameFormattingActions(QMenu& menu, const GameFormattingCalls& calls) {
    const EditorTarget& target = calls.Target;
    for (const EditorCommand command : {Bold, Italic, Underline, Superscript, Subscript, Cut, Copy, Paste})
        AddEditorAction(menu, command, target);
    menu.addAction(MakeAction(&menu, u"mnuPasteQuestion"_qs, u"Paste Entire Question"_qs, calls.PasteQuestion));
    AddEditorAction(menu, Undo, target);
    menu.addSeparator();
    AddEditorAction(menu, RemoveHardReturns, target);
    menu.addSeparator();
    AddEditorAction(menu, KeepTogether, target);
    menu.addSeparator();
    AddEditorAction(menu, InsertFraction, target);
    menu.addSeparator();
    AddEditorAction(menu, Speak, target);
    menu.addSeparator();
    AddCharacters(menu, u"mnuAccents"_qs, u"Accented Characters (&Lowercase)"_qs, kLowerAccents, target);
    AddCharacters(menu, u"mnuUAccents"_qs, u"Accented Characters (Uppercase)"_qs, kUpperAccents, target);
    AddSpecialCharacters(menu, target);
    menu.addSeparator();
    QMenu* fonts = menu.addMenu(u"&Fonts"_qs);
    fonts->setObjectName(u"mnuFonts"_qs);
    for (const auto& [slot, name, caption, key] :
         {std::tuple{FontSlots::kPrimary, u"mnuFont0"_qs, u"(Default) &Primary"_qs, Qt::Key_F1},
          std::tuple{FontSlots::kSymbol, u"mnuFont2"_qs, u"Sy&mbol Font"_qs, Qt::Key_F2}}) {
        // The call is copied into the lambda because `calls` is only a reference here. The keys
        // become Ctrl+F1 and Ctrl+F2.
        fonts->addAction(MakeAction(
            fonts, name, caption, [choose = calls.ChooseFont, slot] { choose(slot); }, {}, Qt::CTRL | key));
    }
    AddEditorAction(menu, SpecialCharacters, target);
    menu.addSeparator();
    // Caption and shortcut replace what AddEditorAction gave the action, so they must be set after
    // it; Ctrl+S clears formatting here.
    QAction* clear = AddEditorAction(menu, ClearFormatting, target);
    clear->setText(u"&Clear Formatting"_qs);
    clear->setShortcut(Qt::CTRL | Qt::Key_S);
}
