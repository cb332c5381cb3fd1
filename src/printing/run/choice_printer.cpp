#include "printing/run/choice_printer.h"

#include <algorithm>

#include "platform/system/numbers.h"

namespace {

constexpr int kSeveralLines = 100000;
constexpr int kColumnLabelCell = 360;
constexpr int kColumnCellSlack = 30;
constexpr int kFullWidthCellSlack = 100;
/// Choices that stand one below the other in a column are set slightly apart.
constexpr int kGapBeforeList = 50;
constexpr int kGapWithinList = 20;
constexpr int kGapAboveTallRow = 70;

/// The name of the picture that a choice begins with; empty when it begins with text.
QString OpeningPicture(const QString& choice) {
    const qsizetype end = choice.startsWith(u"<image") ? choice.indexOf(u"</image") : -1;
    const qsizetype start = choice.indexOf(u'>') + 1;
    return end < start ? QString() : choice.mid(start, end - start);
}

void DrawLabel(PageCanvas& canvas, const QString& label, const FontFace& face, double x, int baseline) {
    canvas.Draw(TextMark{.Baseline = QPointF(x, baseline), .Text = label, .Face = &face});
}

}  // namespace

struct ChoicePrinter::Cells {
    int PerRow = 1;
    int Left = 0;
    int Width = 0;
    int LabelWidth = 0;
    int Widest = 0;
    bool LabelsBelow = false;
};

ChoicePrinter::ChoicePrinter(PrintJob& job) : job_(job) {
    const PrintSettings& settings = job.Settings;
    PageFont bold = settings.AnswerChoiceFont;
    bold.Bold = true;
    const FontFace& face = FontFace::Of(bold);
    for (const QChar label : AnswerLabels(settings.LabelStyle, 1) + AnswerLabels(settings.LabelStyle, 2))
        labelWidth_ = std::max(labelWidth_, RoundHalfToEven(face.Width(settings.LabelText(label))));
    labelGap_ = RoundHalfToEven(face.Width(u" "));
    spacing_ = RoundHalfToEven(settings.AnswerSpacing * job.Markup.LineHeight());
}

int ChoicePrinter::WidestChoice(const PrintItem& item) const {
    if (job_.Settings.ChoicesLayout == AnswerLayout::OneALine || item.Choices.isEmpty())
        return kSeveralLines;

    PageCanvas measurer = job_.Canvas.Measurer();
    int widest = 0;
    for (int index = 0; index < item.Choices.size(); ++index) {
        const QString& choice = item.Choices[index];
        if (const QString picture = OpeningPicture(choice); !picture.isEmpty()) {
            widest = std::max(widest, PrintedPictureSize(job_.Markup.Picture(picture)).width());
            continue;
        }
        measurer.SetTextEdges(0, measurer.PageWidth());
        measurer.Style.Font.Bold = IsBold(item, index, job_.Settings.AnswerFont);
        const PrintedMarkup printed = job_.AnswerMarkup.Print(measurer, choice);
        if (printed.Wrapped || choice.contains(u'\r') || choice.contains(u'\n'))
            return kSeveralLines;
        widest = std::max(widest, printed.Width);
    }
    return widest;
}

ChoicePrinter::Cells ChoicePrinter::Arrange(const PrintItem& item, const PageColumn& column, int widest) const {
    const int room = column.Right - column.TextLeft;
    Cells cells{.Left = column.TextLeft, .Widest = widest};
    if (item.FullWidth) {
        cells.LabelWidth = labelWidth_ + 3 * labelGap_;
        const int needed = cells.LabelWidth + widest + kFullWidthCellSlack;
        const int inOneRow = std::max(static_cast<int>(item.Choices.size()), 4);
        if (needed * 2 <= room)
            cells.PerRow = needed * inOneRow < room ? inOneRow : 2;
    } else {
        cells.LabelWidth = std::max(kColumnLabelCell, labelWidth_ + labelGap_);
        if (cells.LabelWidth + widest + kColumnCellSlack <= room / 2)
            cells.PerRow = 2;
    }
    cells.Width = room / cells.PerRow;
    const auto isPicture = [](const QString& choice) { return !OpeningPicture(choice).isEmpty(); };
    cells.LabelsBelow =
        job_.Settings.ImageAnswersAboveChoices && cells.PerRow > 1 && std::ranges::any_of(item.Choices, isPicture);
    return cells;
}

std::vector<int> ChoicePrinter::RowChoices(const PrintItem& item, const Cells& cells, int row) const {
    const int count = static_cast<int>(item.Choices.size());
    const bool readsDown = cells.PerRow == 2 && job_.Settings.ChoicesLayout == AnswerLayout::ByColumns;
    const int rows = count == kMaxAnswers ? 3 : 2;
    std::vector<int> choices;
    for (int cell = 0; cell < cells.PerRow; ++cell) {
        const int choice = readsDown ? cell * rows + row : row * cells.PerRow + cell;
        if (choice < count && (!readsDown || row < rows))
            choices.push_back(choice);
    }
    return choices;
}

// On a teacher's copy only the correct choice is bold, or it could not be told from the rest.
bool ChoicePrinter::IsBold(const PrintItem& item, int choice, const PageFont& font) const {
    return job_.Settings.BoldCorrectAnswers ? choice == item.CorrectChoice : font.Bold;
}

const FontFace& ChoicePrinter::LabelFace(const PrintItem& item, int choice) const {
    PageFont font = job_.Settings.AnswerChoiceFont;
    font.Bold = IsBold(item, choice, font);
    return FontFace::Of(font);
}

void ChoicePrinter::PrintRow(PageCanvas& canvas, const PrintItem& item, const Cells& cells, int row) const {
    const PrintSettings& settings = job_.Settings;
    const std::vector<int> choices = RowChoices(item, cells, row);
    const FontFace& plainLabel = FontFace::Of(settings.AnswerChoiceFont);
    const int top = canvas.Y();
    const int ascent = std::max(FontFace::Of(settings.AnswerFont).Ascent(), plainLabel.Ascent());
    const int textTop = top + ascent - FontFace::Of(settings.AnswerFont).Ascent();
    const int page = canvas.PageNumber();
    int bottom = top + plainLabel.Height();

    int left = cells.Left;
    for (const int choice : choices) {
        if (!cells.LabelsBelow)
            DrawLabel(canvas, settings.LabelText(item.Labels[choice]), LabelFace(item, choice), left, top + ascent);
        canvas.SetTextEdges(left + cells.LabelWidth, left + cells.Width);
        if (canvas.PageNumber() == page)
            canvas.SetY(textTop);
        canvas.Style.Font.Bold = IsBold(item, choice, settings.AnswerFont);
        job_.AnswerMarkup.Print(canvas, item.Choices[choice]);
        bottom = canvas.PageNumber() == page ? std::max(bottom, canvas.Y()) : canvas.Y();
        left += cells.Width;
    }

    if (cells.LabelsBelow) {
        double middle = cells.Left + cells.LabelWidth + cells.Widest / 2.0;
        for (const int choice : choices) {
            const QString label = settings.LabelText(item.Labels[choice]);
            const FontFace& face = LabelFace(item, choice);
            DrawLabel(canvas, label, face, middle - face.Width(label) / 2, bottom + face.Ascent());
            middle += cells.Width;
        }
        bottom += plainLabel.Height() * 3 / 2;
    }
    canvas.SetY(bottom);
}

void ChoicePrinter::Print(PageCanvas& canvas, const PrintItem& item, const PageColumn& column, int widest,
                          bool mayBreak) const {
    const CanvasScope scope(canvas);
    if (item.Answer == AnswerKind::Written && job_.Settings.BoldCorrectAnswers) {
        canvas.SetTextEdges(column.TextLeft + (item.FullWidth ? 0 : kColumnLabelCell), column.Right);
        canvas.MoveDown(kGapBeforeList);
        canvas.Style.Font.Bold = true;
        job_.AnswerMarkup.Print(canvas, item.ModelAnswer);
    }
    if (item.Choices.isEmpty())
        return;

    const Cells cells = Arrange(item, column, widest);
    const auto isTall = [](const QString& choice) {
        return choice.contains(u'<') && (choice.contains(u"<image") || choice.contains(u"<frac>"));
    };
    const bool hasTallChoices = std::ranges::any_of(item.Choices, isTall);
    for (int row = 0; !RowChoices(item, cells, row).empty(); ++row) {
        if (hasTallChoices)
            canvas.MoveDown(kGapAboveTallRow);
        else if (cells.PerRow == 1 && !item.FullWidth)
            canvas.MoveDown(row == 0 ? kGapBeforeList : kGapWithinList);
        if (mayBreak) {
            PageCanvas measurer = canvas.Measurer();
            PrintRow(measurer, item, cells, row);
            canvas.MakeRoom(measurer.Y() - canvas.Y());
        }
        PrintRow(canvas, item, cells, row);
        canvas.MoveDown(spacing_);
    }
}
