#include "printing/run/question_number.h"

#include <algorithm>

#include "platform/system/numbers.h"

namespace {

constexpr int kNumberOverhang = 36;
constexpr int kLongNumberOverhang = 72;
constexpr int kLongNumberOverhangInCatalogues = 14;
constexpr int kWidestShortNumber = 530;
constexpr int kWideNumberIndent = 200;
constexpr int kBlankIndent = 360;
constexpr int kLeastGapAfterNumber = 40;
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
    } else {
        sign.Size = QSize(width, sign.Face->Height());
    }
    return sign;
}

/// Where a number and the text after it would like to begin.
struct NumberPlace {
    int Left = 0;
    int TextLeft = 0;
};

/// In a column a number stands close before the text, and a blank moves both to the right. Across the page it stands a
/// little further off, or in a group at the edge of the passage.
NumberPlace PlaceOf(const NumberSign& sign, const PrintJob& job, const PrintItem& item, const PageColumn& column,
                    bool hasBlank) {
    if (item.FullWidth && item.GroupSize != 1)
        return {column.Left, column.TextLeft};
    const int textLeft = column.TextLeft + (hasBlank && !item.FullWidth ? kBlankIndent : 0);
    if (sign.IsDrawn())
        return {textLeft - kGapAfterShape - sign.Size.width(), textLeft};

    const auto widthWith = [&](QStringView blanks) {
        return sign.Size.width() + RoundHalfToEven(sign.Face->Width(blanks));
    };
    if (item.FullWidth)
        return {textLeft - kNumberOverhang - widthWith(u"  "), textLeft};
    const bool catalogue = job.Request.Kind == PrintKind::Catalogue;
    int end = textLeft + kNumberOverhang;
    if (ShownNumber(job.Settings, item) > 999)
        end += catalogue ? kLongNumberOverhangInCatalogues : kLongNumberOverhang;
    const bool wide = !hasBlank && sign.Size.width() > kWidestShortNumber;
    return {end - widthWith(catalogue ? u"  " : u"   "), textLeft + (wide ? kWideNumberIndent : 0)};
}

QString AnswerBlank(const PrintSettings& settings, const PrintItem& item) {
    if (!settings.ShowAnswerBlanks || item.Choices.isEmpty())
        return {};
    return item.FullWidth ? u"___"_qs : u"____"_qs;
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

int PrintQuestionNumber(PageCanvas& canvas, const PrintJob& job, const PrintItem& item, const PageColumn& column) {
    const PrintSettings& settings = job.Settings;
    const NumberSign sign = MakeSign(settings, item);
    const FontFace& blankFace = FontFace::Of(settings.QuestNumberFont);
    const QString blank = AnswerBlank(settings, item);
    const int blankWidth = RoundHalfToEven(blankFace.Width(blank));
    const NumberPlace place = PlaceOf(sign, job, item, column, !blank.isEmpty());

    // A long number pushes the text aside rather than reach into the margin or the other column.
    const int left = std::max(place.Left, column.Left + blankWidth);

    const FontFace& textFace = FontFace::Of(settings.QuestFont);
    canvas.MoveDown(std::max(0, blankFace.Ascent() - textFace.Ascent()));
    const int baseline = canvas.Y() + textFace.Ascent();

    // A shape that stands above the start of the next line must not hang into it.
    if (sign.IsDrawn() && left + sign.Size.width() > column.TextLeft)
        canvas.MoveDown(std::max(0, ShapeTop(sign, baseline) + sign.Size.height() - canvas.Y() - textFace.Height()));
    if (!blank.isEmpty())
        canvas.Draw(TextMark{QPointF(left - blankWidth, canvas.Y() + textFace.Ascent()), blank, &blankFace});
    DrawSign(canvas, sign, left, baseline);
    return std::max(place.TextLeft, left + sign.Size.width() + kLeastGapAfterNumber);
}

int ShownNumber(const PrintSettings& settings, const PrintItem& item) {
    return settings.ShowQuestionId ? item.Source.Id.Number() : item.Number.value_or(0);
}
