#pragma once

#include <QObject>

#include <optional>

#include "platform/richtext/spelling.h"

class RichTextEdit;

/// Shows an editor's misspelled words in red, except the one that is still being typed. The marks lie over the
/// document and are no part of it. Belongs to the editor.
class SpellTracker : public QObject {
public:
    SpellTracker(const Speller& speller, RichTextEdit& editor);

    /// Marks every misspelled word.
    void RecheckAll() { Mark(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextChanged();
    void CaretMoved();
    void Mark(bool spareWordAtCaret);

    const Speller& speller_;
    RichTextEdit& editor_;
    QString checkedText_;
    std::optional<WordSpan> spared_;
};
