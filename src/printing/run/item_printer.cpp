#include "printing/run/item_printer.h"

#include <algorithm>

#include "platform/system/numbers.h"
#include "printing/run/question_number.h"

namespace {

constexpr int kHeadingIndent = 60;
constexpr int kAnswerLineInset = 300;
constexpr int kGroupRuleInset = 1080;

/// Whether the markup begins with something that is placed from the left edge, wherever the line has got to.
bool OpensWithBlock(const QString& markup) {
    static constexpr QStringView kBlockTags[] = {u"<image-", u"<box", u"<indent", u"<center"};
    return std::ranges::any_of(kBlockTags, [&](QStringView tag) { return markup.startsWith(tag); });
}

/// In a text that is printed all in bold, what it stresses goes into italics, so that it still stands out.
QString StressInItalics(QString markup) {
    markup.replace(u"<b>"_qs, u"<i>"_qs, Qt::CaseInsensitive);
    return markup.replace(u"</b>"_qs, u"</i>"_qs, Qt::CaseInsensitive);
}

}  // namespace

ItemMetrics ItemPrinter::Measure(size_t index) const {
    const PrintItem& item = job_.Items[index];
    if (item.IsPageBreak())
        return {};

    ItemMetrics metrics{.WidestChoice = choices_.WidestChoice(item)};
    PageCanvas measurer = job_.Canvas.Measurer();
    const int top = measurer.Y();
    const int page = measurer.PageNumber();
    const PageColumn column = item.FullWidth ? FullWidthColumn(measurer.PageWidth()) : kLeftColumn;
    PrintOn(measurer, index, column, metrics.WidestChoice, false);
    metrics.Height = measurer.PageNumber() == page ? measurer.Y() - top : measurer.PageHeight();
    return metrics;
}

void ItemPrinter::Print(size_t index, const ItemMetrics& metrics, const PageColumn& column) const {
    PrintOn(job_.Canvas, index, column, metrics.WidestChoice, !job_.Canvas.Fits(metrics.Height));
}

void ItemPrinter::PrintOn(PageCanvas& canvas, size_t index, const PageColumn& column, int widestChoice,
                          bool mayBreak) const {
    const PrintItem& item = job_.Items[index];
    const CanvasScope scope(canvas);
    if (!item.Heading.isEmpty()) {
        canvas.SetTextEdges(column.Left + kHeadingIndent, column.Right);
        job_.Markup.Print(canvas, item.Heading);
    }

    PrintQuestionText(canvas, index, column);
    if (item.Number) {
        canvas.MoveDown(Lines(job_.Settings.AnswerSpacing));
        job_.AnswerMarkup.Counters.NextBlank = ShownNumber(job_.Settings, item);
        choices_.Print(canvas, item, column, widestChoice, mayBreak);
        PrintAnswerSpace(canvas, item, column);
    }
    canvas.MoveDown(Lines(job_.Settings.QuestionSpacing));
    EndGroup(canvas, index, column);
}

void ItemPrinter::PrintQuestionText(PageCanvas& canvas, size_t index, const PageColumn& column) const {
    const PrintItem& item = job_.Items[index];
    const NumberRange numbers = GroupNumbers(index);
    const QString description = DescriptionWithHeader(job_, item, numbers);
    // A question that has its description to itself carries the number in front of that.
    const bool numbersDescription = item.Number && item.GroupSize == 1 && !description.isEmpty();

    job_.Markup.Counters.NextBlank = numbers.First;
    if (numbersDescription) {
        PrintNumberedText(canvas, item, description, column);
    } else {
        canvas.SetTextEdges(column.Left, column.Right);
        PrintText(canvas, description);
    }
    const bool numbersText = item.Number && !numbersDescription;
    if (!description.isEmpty() && (numbersText || !item.Text.isEmpty()))
        canvas.MoveDown(Lines(0.5));

    job_.Markup.Counters.NextBlank = numbers.First;
    if (numbersText) {
        PrintNumberedText(canvas, item, item.Text, column);
    } else {
        canvas.SetTextEdges(item.Number ? column.TextLeft : column.Left, column.Right);
        PrintText(canvas, item.Text);
    }
}

void ItemPrinter::PrintText(PageCanvas& canvas, const QString& markup) const {
    if (markup.isEmpty())
        return;
    const bool bold = job_.Settings.QuestFont.Bold;
    canvas.Style.Font.Bold = bold;
    job_.Markup.Print(canvas, bold ? StressInItalics(markup) : markup);
}

void ItemPrinter::PrintNumberedText(PageCanvas& canvas, const PrintItem& item, const QString& markup,
                                    const PageColumn& column) const {
    canvas.MakeRoom(lineHeight_);
    const int start = job_.Request.OmitNumbers ? column.TextLeft : PrintQuestionNumber(canvas, job_, item, column);
    canvas.SetTextEdges(OpensWithBlock(markup) ? start : column.TextLeft, column.Right);

    const int page = canvas.PageNumber();
    const int belowNumber = canvas.Y() + lineHeight_;
    if (start > canvas.TextLeft())
        canvas.SetX(start);
    PrintText(canvas, markup);
    canvas.ReturnToLineStart();
    if (canvas.PageNumber() == page)
        canvas.SetY(std::max(canvas.Y(), belowNumber));
}

void ItemPrinter::PrintAnswerSpace(PageCanvas& canvas, const PrintItem& item, const PageColumn& column) const {
    // The preview of one question shows the room that the teacher has just given it.
    const PrintRequest& request = job_.Request;
    const bool wanted = request.Kind == PrintKind::Test ? job_.Settings.AnswerLinesOnTest
                                                        : request.FindShortAnswer(item.Entry.Id) != nullptr;
    if (!wanted)
        return;

    const int left = (item.FullWidth ? column.TextLeft : column.Left) + kAnswerLineInset;
    const int right = column.Right - (item.FullWidth ? 0 : kAnswerLineInset);
    const int pitch = lineHeight_ * job_.Settings.LineSpacing / 100;
    for (int line = 0; line < item.Space.Lines; ++line) {
        canvas.MakeRoom(pitch);
        canvas.MoveDown(pitch);
        if (item.Space.Ruled)
            canvas.DrawLine(left, canvas.Y(), right, canvas.Y());
    }
}

void ItemPrinter::EndGroup(PageCanvas& canvas, size_t index, const PageColumn& column) const {
    const PrintItem& item = job_.Items[index];
    const PrintItem* next = index + 1 < job_.Items.size() ? &job_.Items[index + 1] : nullptr;
    if (item.GroupSize != 0 || (next && next->GroupSize == 0))
        return;

    // Columns that start below a full-width item get a longer line of their own.
    const bool ruled = !item.FullWidth || (next && next->FullWidth);
    const int y = canvas.Y() + lineHeight_ / 2;
    // Across the whole page the rule would pass for a line to write on.
    const PageColumn& span = item.FullWidth ? kLeftColumn : column;
    if (ruled && y < canvas.Bottom())
        canvas.DrawLine(span.Left + kGroupRuleInset, y, span.Right - kGroupRuleInset, y);
    canvas.MoveDown(lineHeight_);
}

NumberRange ItemPrinter::GroupNumbers(size_t first) const {
    const PrintItems& items = job_.Items;
    const auto numbered = [](const PrintItem& item) { return item.Number.has_value(); };
    const auto head = items.begin() + static_cast<std::ptrdiff_t>(first);
    const auto opening = std::find_if(head, items.end(), numbered);
    if (opening == items.end())
        return {1, 1};

    auto closing = opening;
    for (auto member = head; member != head + head->GroupSize; ++member) {
        if (numbered(*member))
            closing = member;
    }
    return {ShownNumber(job_.Settings, *opening), ShownNumber(job_.Settings, *closing)};
}

int ItemPrinter::Lines(double count) const {
    return RoundHalfToEven(count * lineHeight_);
}
