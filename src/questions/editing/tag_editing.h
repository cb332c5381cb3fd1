#pragma once

#include <QStringList>
#include <QTextCursor>

#include <optional>

#include "platform/richtext/text_document.h"

/// Writes the tags that stay visible in an editor around a cursor's selection. Each change is one step to undo.
class TagEditing {
public:
    TagEditing(QTextCursor cursor, BaseFont base) : cursor_(std::move(cursor)), base_(std::move(base)) {}

    /// Where the caret belongs after the changes.
    const QTextCursor& Cursor() const { return cursor_; }

    /// Replaces the selection; the caret ends behind the tag.
    void Insert(const QString& tag);
    /// Puts the tag at the start of the text; the selection stays.
    void Prepend(const QString& tag);
    /// The caret ends before the closing tag, so that typing goes on inside.
    void Wrap(const QString& opening, const QString& closing);
    /// Wrap that needs a selection, and leaves the caret behind the closing tag.
    void WrapSelection(const QString& opening, const QString& closing);
    /// Wraps the selection. When that is already in a region of one of the `family`'s tags, the region changes to
    /// `opening`, or loses its tags when it has that one.
    void Toggle(const QString& opening, const QStringList& family, const QString& closing);

private:
    struct Region {
        QString Opening;
        int Start;
        std::optional<int> ClosingStart;
    };

    std::optional<Region> EnclosingRegion(const QStringList& family, const QString& closing) const;
    void Replace(int start, qsizetype length, const QString& tag);

    QTextCursor cursor_;
    BaseFont base_;
};

/// Indents each paragraph as the visible markers ask, as part of the last step to undo.
void ApplyIndentMarkers(QTextDocument& document);

/// Whether the cursor's selection starts between <center> and its end.
bool IsCentred(const QTextCursor& cursor);
