#include "questions/display/ui/markup_view.h"

#include "platform/richtext/clipboard.h"
#include "platform/richtext/text_document.h"
#include "questions/display/markup_document.h"

MarkupView::MarkupView(DisplayOptions options, QWidget* parent) : QTextEdit(parent), options_(std::move(options)) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
}

void MarkupView::SetMarkup(const QString& markup) {
    markup_ = markup;
    Render();
}

void MarkupView::FitUpTo(int maxSize) {
    maxSize_ = maxSize;
    Render();
}

void MarkupView::resizeEvent(QResizeEvent* event) {
    // Only a change of the whole view counts, or a scroll bar that comes and goes would start the search again.
    if (maxSize_ > 0 && fittedArea_ != maximumViewportSize())
        Render();
    QTextEdit::resizeEvent(event);
}

QMimeData* MarkupView::createMimeDataFromSelection() const {
    const RichText selected = RichTextOf(*document()).Slice(textCursor().selectionStart(), textCursor().selectionEnd());
    return MimeDataOf(selected, options_.Fonts.Name(FontSlots::kPrimary)).release();
}

void MarkupView::Render() {
    DisplayOptions options = options_;
    int fittingSize = 0;
    if (maxSize_ > 0) {
        fittedArea_ = maximumViewportSize();
        QTextDocument trial;
        fittingSize = FitFontSize(trial, markup_, options_, fittedArea_, options_.Size, maxSize_);
        options.Size = std::max(options.Size, fittingSize);
    }
    // A scroll bar left over from before would narrow the text until it needs one.
    setVerticalScrollBarPolicy(fittingSize > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    shownSize_ = options.Size;
    DisplayMarkup(*document(), markup_, options);
    moveCursor(QTextCursor::Start);
}
