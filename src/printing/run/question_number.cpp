#include "printing/run/question_number.h"

#include <algorithm>

#include "platform/system/numbers.h"

namespace {

constexpr int kNumberOverhang = 36;
constexpr int kBlankIndent = 360;
constexpr int kBoxSide = 400;
constexpr int kBoxFontSize = 12;
constexpr int kShapePadding = 40;
constexpr int kGapAfterShape = 100;
const QColor kBoxColor(180, 180, 180);

/// A number as it will be drawn.
struct NumberSign {
    QuestNumFormat Format = QuestNumFormat::Period;
    QString Text;
    const FontFace* Face = nullptr;
    QSize Size;
    int GapAfter = 0;

    [[nodiscard]] bool IsDrawn() const { return Format >= QuestNumFormat::FilledCircle; }
};

NumberSign MakeSign(const PrintSettings& settings, const PrintItem& item) {
    NumberSign sign;
    // Ids are too long for circles and boxes.
    const bool plainId = settings.ShowQuestionId && settings.NumberFormat >= QuestNumFormat::FilledCircle;
    sign.Format = plainId ? QuestNumFormat::Bare : settings.NumberFormat;
    sign.Text = settings.NumberText(ShownNumber(settings, item)).trimmed();

    PageFont font = settings.QuestNumberFont;
    if (sign.Format == QuestNumFormat::GreyBox) {
        font.Size = kBoxFontSize;
        font.Bold = true;
    }
    sign.Face = &FontFace::Of(font);

    const int width = RoundHalfToEven(sign.Face->Width(sign.Text));
    if (sign.IsDrawn()) {
        const int side = sign.Format == QuestNumFormat::GreyBox ? kBoxSide : sign.Face->Height() * 4 / 3;
        sign.Size = QSize(std::max(side, width + 2 * kShapePadding), side);
        sign.GapAfter = kGapAfterShape;
    } else {
        sign.Size = QSize(width, sign.Face->Height());
        sign.GapAfter = RoundHalfToEven(sign.Face->Width(u"   "));
    }
    return sign;
}

/// Centres the shape on its digits, which reach about three quarters of the way up the ascent.
int ShapeTop(const NumberSign& sign, int baseline) {
    return baseline - sign.Face->Ascent() * 3 / 8 - sign.Size.height() / 2;
}

void DrawSign(PageCanvas& canvas, const NumberSign& sign, int left, int baseline) {
    if (sign.IsDrawn()) {
        BoxMark shape;
        shape.Box = QRect(QPoint(left, ShapeTop(sign, baseline)), sign.Size);
        shape.Round = sign.Format != QuestNumFormat::GreyBox;
        if (sign.Format == QuestNumFormat::OutlinedCircle)
            shape.Outline = PagePen{};
        else
            shape.Fill = shape.Round ? QColor(Qt::black) : kBoxColor;
        canvas.Draw(shape);
    }
    canvas.Draw(TextMark{.Baseline = QPointF(left + (sign.Size.width() - sign.Face->Width(sign.Text)) / 2, baseline),
                         .Text = sign.Text,
                         .Face = sign.Face,
                         .Color = sign.Format == QuestNumFormat::FilledCircle ? Qt::white : Qt::black});
}

}  // namespace

int PrintQuestionNumber(PageCanvas& canvas, const PrintSettings& settings, const PrintItem& item,
                        const PageColumn& column) {
    const NumberSign sign = MakeSign(settings, item);
    const FontFace& blankFace = FontFace::Of(settings.QuestNumberFont);
    const QString blank = settings.ShowAnswerBlanks && !item.Choices.isEmpty() ? u"____"_qs : QString();
    const int blankWidth = RoundHalfToEven(blankFace.Width(blank));
    const int textLeft = column.TextLeft + (blank.isEmpty() ? 0 : kBlankIndent);

    // A long number pushes the text aside rather than reach into the margin or the other column.
    const int ownEnd = textLeft + (sign.IsDrawn() ? 0 : kNumberOverhang) - sign.GapAfter;
    const int left = std::max(ownEnd - sign.Size.width(), column.Left + blankWidth);

    const FontFace& textFace = FontFace::Of(settings.QuestFont);
    canvas.MoveDown(std::max(0, blankFace.Ascent() - textFace.Ascent()));
    const int baseline = canvas.Y() + textFace.Ascent();

    // A shape that stands above the start of the next line must not hang into it.
    if (sign.IsDrawn() && left + sign.Size.width() > column.TextLeft)
        canvas.MoveDown(std::max(0, ShapeTop(sign, baseline) + sign.Size.height() - canvas.Y() - textFace.Height()));
    if (!blank.isEmpty())
        canvas.Draw(TextMark{QPointF(left - blankWidth, canvas.Y() + textFace.Ascent()), blank, &blankFace});
    DrawSign(canvas, sign, left, baseline);
    return std::max(textLeft, left + sign.Size.width() + sign.GapAfter / 2);
}

int ShownNumber(const PrintSettings& settings, const PrintItem& item) {
    return settings.ShowQuestionId ? item.Source.Id.Number() : item.Number.value_or(0);
}
