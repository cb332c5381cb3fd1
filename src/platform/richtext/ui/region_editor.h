#pragma once

#include <QWidget>

#include "platform/richtext/formatting_regions.h"

class RichTextEdit;

/// A rich-text editor that keeps its formatting regions: while it is not write-protected, typing, Delete, Backspace
/// and pasting are carried out by its regions handler, and its font properties read and set the format of the
/// selection through the regions.
class RegionEditor : public QWidget {
    Q_OBJECT

public:
    explicit RegionEditor(QWidget* parent = nullptr);
    ~RegionEditor() override;

    RichTextEdit& Inner() const { return *edit_; }
    RegionsHandler& Handler() { return handler_; }
    [[nodiscard]] int RegionCount() const { return handler_.Count(); }

    [[nodiscard]] QString Text() const;
    /// The whole text as one region in the default format.
    void SetText(const QString& text);
    void InsertText(int position, const QString& text) { handler_.InsertTextIntoRegion(position, text); }
    void InsertFormattedText(int position, const QString& text, const RegionFormat& format) {
        handler_.InsertFormattedText(position, text, format);
    }

    /// 0 lets the regions handler edit the text; any other value leaves keys to the inner editor untouched.
    [[nodiscard]] int WriteProtect() const { return writeProtect_; }
    void SetWriteProtect(int value);

    [[nodiscard]] int SelStart() const;
    [[nodiscard]] int SelLength() const;
    void Select(int start, int length);

    /// The format that the selection shares, or the region's before the caret.
    [[nodiscard]] RegionFormat SelFormat() const;
    /// At either end of the text with nothing selected this is the format of what is typed there next.
    void SetSelFormat(const RegionFormat& format);
    void FormatSelection(const RegionFormat& format);

    [[nodiscard]] bool FontBold() const { return SelFormat().Bold; }
    void SetFontBold(bool on);
    [[nodiscard]] bool FontItalic() const { return SelFormat().Italic; }
    void SetFontItalic(bool on);
    [[nodiscard]] bool FontUnder() const { return SelFormat().Underline; }
    void SetFontUnder(bool on);
    [[nodiscard]] QColor FontColor() const { return SelFormat().Color; }
    void SetFontColor(const QColor& colour);
    [[nodiscard]] int FontSize() const { return SelFormat().Size; }
    void SetFontSize(int points);
    [[nodiscard]] QString FontName() const { return SelFormat().FontName; }
    void SetFontName(const QString& name);

signals:
    /// After the regions handler has seen the key; `handled` when it carried it out.
    void KeyPressed(int key, Qt::KeyboardModifiers modifiers, bool handled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(const QKeyEvent& key);
    void ChangeField(const std::function<void(RegionFormat&)>& change);

    RichTextEdit* edit_ = nullptr;
    RegionsHandler handler_;
    int writeProtect_ = 0;
};
