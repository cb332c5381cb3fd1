#include "questions/display/panel/panel_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "platform/richtext/text_document.h"
#include "questions/display/markup_document.h"

int WholeTwips(double twips) {
    return static_cast<int>(std::nearbyint(twips));
}

QuestionMarkupOptions MarkupOptionsFor(PanelStatus status, QuestionMarkupOptions shown, PicturePlacement placement) {
    QuestionMarkupOptions options = std::move(shown);
    options.Placement = placement;
    options.Answers = AnswerDisplay::Shown;
    options.MostAnswers = 0;
    if (!status.ShowsAnswers())
        options.Answers = AnswerDisplay::Hidden;
    else if (status.MarksCorrect())
        options.Answers = AnswerDisplay::CorrectInBold;
    else
        options.MostAnswers = status.FirstShown();
    return options;
}

DocumentFitter::DocumentFitter(QTextDocument& document, const Question& question, QuestionMarkupOptions shown,
                               DisplayOptions options, int fixedSize, int likelySize, double growth)
    : document_(document),
      question_(question),
      shown_(std::move(shown)),
      options_(std::move(options)),
      fixed_(fixedSize > 0),
      lastSize_(likelySize),
      growth_(std::max(1.0, growth)) {
    if (fixed_)
        options_.Size = fixedSize;
    options_.Pictures = RememberingPictures(options_.Pictures);
}

void DocumentFitter::ShowFitted() {
    if (last_)
        ShowFittedText(document_, MarkupAt(last_->Placement, last_->Status), last_->Size, last_->Area);
}

QString DocumentFitter::Markup(PicturePlacement placement, PanelStatus status) const {
    return QuestionMarkup(question_, MarkupOptionsFor(status, shown_, placement));
}

SizedMarkup& DocumentFitter::MarkupAt(PicturePlacement placement, PanelStatus status) {
    const auto key = std::pair(placement, status);
    auto found = markups_.find(key);
    if (found == markups_.end())
        found = markups_.emplace(key, SizedMarkup(Markup(placement, status), options_)).first;
    return found->second;
}

FittedText DocumentFitter::Fit(QSizeF columnTwips, int largest, PicturePlacement placement, PanelStatus status) {
    const QSizeF area = columnTwips / kTwipsPerPixel;
    MeasuredText measured;
    const int grown = static_cast<int>(std::lround(largest * growth_));
    const int fitted = MeasureFontSize(document_, MarkupAt(placement, status), area, options_.Size,
                                       fixed_ ? options_.Size : grown, lastSize_, &measured);
    const int size = std::max(options_.Size, fitted);
    last_ = Last{placement, status, size, area};
    if (fitted > 0)
        lastSize_ = fitted;
    const double needed = measured.IdealWidth;
    // A text that wraps fills its column; only a word or picture wider than the column asks for more room.
    const double width = needed > area.width() + 0.5 ? needed : std::min(needed, area.width() - 2);
    return {size, measured.Height * kTwipsPerPixel, width * kTwipsPerPixel, measured.LastLineRight * kTwipsPerPixel};
}

bool DocumentFitter::Reaches(QSizeF columnTwips, int points, PicturePlacement placement, PanelStatus status) {
    if (fixed_ || points <= options_.Size)
        return options_.Size >= points;
    return MeasureFontSize(document_, MarkupAt(placement, status), columnTwips / kTwipsPerPixel, points, points, points,
                           nullptr) == points;
}

namespace {

constexpr int kGap = 105;
constexpr int kLeft = 120;
constexpr double kPixel = kTwipsPerPixel;

/// Height for a width at the media's own proportions; nothing for a media without a size, such as a sound.
std::optional<double> HeightFor(QSize media, double width) {
    if (media.width() <= 0 || media.height() <= 0)
        return std::nullopt;
    return static_cast<double>(media.height()) / media.width() * width;
}

std::optional<double> WidthFor(QSize media, double height) {
    if (media.width() <= 0 || media.height() <= 0)
        return std::nullopt;
    return static_cast<double>(media.width()) / media.height() * height;
}

QRect MediaRect(double left, double top, double width, double height) {
    return {WholeTwips(left), WholeTwips(top), WholeTwips(width), WholeTwips(height)};
}

/// The share of the panel that a picture beside or above the text keeps at least, and the share that the text may
/// take from it to reach its size. A picture that would fill the panel at its own proportions leaves the text room to
/// read from the back of the room, and a text that needs less gives the room back.
constexpr double kLeastTextShare = 0.3;
constexpr double kMostTextShare = 0.55;

/// How much the panel exceeds its design size of 800 by 600 pixels: 1 up to it, and as a full screen grows, up to 1.8.
constexpr double kMostPanelGrowth = 1.8;

double PanelGrowth(double W, double H) {
    return std::clamp(std::min(W / kPixel / 800, H / kPixel / 600), 1.0, kMostPanelGrowth);
}

/// The largest size of a text beside a picture grows with the panel, but never above the largest size of a text on
/// its own, so that a short question reads the same with a picture as without.
int LargestFor(int points, double W, double H) {
    return std::min(kLargestTextAlone, static_cast<int>(std::lround(points * PanelGrowth(W, H))));
}

void TextBesideMedia(const PanelRoom& room, TextFitter& fitter, double W, double H, PanelArrangement& out) {
    double column = W - (WidthFor(room.Media, H).value_or(W / 2) + kGap);
    if (kLeastTextShare * W > column)
        column = kLeastTextShare * W;
    const int first = LargestFor(26, W, H);
    const int widened = LargestFor(48, W, H);
    const bool freeResponse = room.AnswerCount == 0;
    FittedText fitted = fitter.Fit({column, H}, first, PicturePlacement::Right,
                                   freeResponse ? PanelStatus::QuestionAlone() : room.Status);
    const auto overflows = [&] { return fitted.DocHeight + kPixel > H || fitted.DocWidth + kPixel > column; };
    // A text held below its size by a narrow column takes room from the picture, in twentieths of the panel, up to
    // its share.
    // Each step only asks whether the text reaches its size; the column it ends at is fitted.
    const double step = std::max<double>(kGap, W / 20);
    bool reached = fitted.Size >= first;
    bool stepped = false;
    while (!reached && column + step <= kMostTextShare * W) {
        column += step;
        stepped = true;
        reached = fitter.Reaches({column, H}, first, PicturePlacement::Right, room.Status);
    }
    if (stepped)
        fitted = fitter.Fit({column, H}, widened, PicturePlacement::Right, room.Status);
    if (fitted.DocHeight > H) {
        // One step in proportion to the overflow, but never so far that the media would leave the panel.
        column = std::min(column * (1 + (fitted.DocHeight - H) / 10000), W - 2 * kGap);
    }
    // A text that overflows even at the display size gets 105 twips more at a time, until the column would leave the
    // media no room: the column is the first of those steps that holds it. A wider column never holds a text worse,
    // so the steps are searched rather than each fitted: ever longer strides until one holds the text, then halving
    // back to the first that does.
    if (overflows() && column + 2 * kGap < W) {
        const double start = column;
        // The last step the widening may take: the first at which the column leaves the media no more than its gap.
        int most = 1;
        while (start + most * kGap + 2 * kGap < W)
            ++most;
        std::map<int, FittedText> tried;
        int lastFitted = 0;
        const auto fitAt = [&](int steps) {
            const auto known = tried.find(steps);
            if (known != tried.end())
                return known->second;
            const FittedText at = fitter.Fit({start + steps * kGap, H}, widened, PicturePlacement::Right, room.Status);
            tried.emplace(steps, at);
            lastFitted = steps;
            return at;
        };
        const auto holds = [&](int steps) {
            const FittedText at = fitAt(steps);
            return !(at.DocHeight + kPixel > H || at.DocWidth + kPixel > start + steps * kGap);
        };
        int overflowing = 0;
        int holding = 1;
        while (holding < most && !holds(holding)) {
            overflowing = holding;
            holding = std::min(most, 2 * holding);
        }
        while (holding - overflowing > 1) {
            const int middle = overflowing + (holding - overflowing) / 2;
            (holds(middle) ? holding : overflowing) = middle;
        }
        column = start + holding * kGap;
        fitted = fitAt(holding);
        // The fitter's last fit is the text as it is shown.
        if (lastFitted != holding)
            fitted = fitter.Fit({column, H}, widened, PicturePlacement::Right, room.Status);
    }
    const double mediaWidth = W - (column + kGap);
    const double mediaHeight = std::min(H, HeightFor(room.Media, mediaWidth).value_or(H));
    const double shownWidth = WidthFor(room.Media, mediaHeight).value_or(mediaWidth);
    out.Text = {kLeft, 0, column, H};
    out.FontSize = fitted.Size;
    out.Media = MediaRect(column + 225 + (mediaWidth - shownWidth) / 2, (H - WholeTwips(mediaHeight)) / 2, shownWidth,
                          mediaHeight);
    out.MediaShown = true;
}

/// Media at the top or at the bottom; the text takes the rest, and all it needs when even the display size is too
/// large for that.
void TextAndStrip(const PanelRoom& room, TextFitter& fitter, double W, double H, bool mediaFirst,
                  PanelArrangement& out) {
    double mediaWidth = W;
    // A player's strip holds a caption and a row of buttons, whose texts grow with the panel's; on a small screen,
    // where the panel's texts shrink, the buttons keep the height they need to be read and pressed.
    const double natural = mediaFirst ? HeightFor(room.Media, W).value_or(H / 2)
                                      : std::max(900 * fitter.Growth(), double(room.PlayerHeight));
    double mediaHeight = mediaFirst ? std::min(natural, (1 - kMostTextShare) * H) : natural;
    double textHeight = H - (mediaHeight + kGap);
    if (textHeight < 0)
        textHeight = 1;
    FittedText fitted = fitter.Fit({W, textHeight}, LargestFor(30, W, H), PicturePlacement::Above, room.Status);
    if (fitted.Size == fitter.DisplaySize() && fitted.DocHeight + kPixel > textHeight) {
        textHeight = fitted.DocHeight + kPixel;
        mediaHeight = std::max(0.0, H - (textHeight + kGap));
        mediaWidth = std::max(0.0, WidthFor(room.Media, mediaHeight).value_or(mediaWidth));
    } else if (mediaHeight < natural && fitted.DocHeight + kPixel < textHeight) {
        // The text has what it needs at its size; the picture takes back the rest.
        mediaHeight = std::min(natural, H - (fitted.DocHeight + kPixel + kGap));
        textHeight = H - (mediaHeight + kGap);
    }
    if (mediaFirst && mediaHeight < natural)
        mediaWidth = WidthFor(room.Media, mediaHeight).value_or(mediaWidth);
    const double top = mediaFirst ? WholeTwips(mediaHeight) + kGap : 0.0;
    out.Text = {kLeft, top, W, textHeight};
    out.FontSize = fitted.Size;
    const double mediaTop = mediaFirst ? 0.0 : textHeight + kGap;
    out.Media = MediaRect((W - WholeTwips(mediaWidth)) / 2 + kLeft, mediaTop, mediaWidth, mediaHeight);
    out.MediaShown = true;
}

void MediaOnly(const PanelRoom& room, double W, double H, PanelArrangement& out) {
    const double height = HeightFor(room.Media, W).value_or(H);
    if (height > H) {
        const double width = WidthFor(room.Media, H).value_or(W);
        out.Media = MediaRect((W - WholeTwips(width)) / 2 + kLeft, 0, width, H);
    } else {
        out.Media = MediaRect(kLeft, (H - WholeTwips(height)) / 2, W, height);
    }
    out.Text = {kLeft, 0, 0, 0};
    out.TextShown = false;
    out.MediaShown = true;
}

/// The share of the panel's height that the question over picture answers may take to reach its size on a panel
/// larger than the design size, before the pictures have the rest.
constexpr double kMostTextOverPictures = 0.25;

/// An answer picture that fits its slot keeps its own size, however large the panel: a class compares the pictures as
/// they were made. One that does not fit shrinks to the slot at its proportions.
QSize PictureSize(QSize pixels, int slotWidth, int slotHeight, bool& stretched) {
    const int width = pixels.width() * kTwipsPerPixel;
    const int height = pixels.height() * kTwipsPerPixel;
    stretched = true;
    const auto byHeight = [&] {
        return QSize(WholeTwips(double(slotHeight) * pixels.width() / pixels.height()), slotHeight);
    };
    const auto byWidth = [&] {
        return QSize(slotWidth, WholeTwips(double(slotWidth) * pixels.height() / pixels.width()));
    };
    if (width <= slotWidth && height <= slotHeight) {
        stretched = false;
        return {width, height};
    }
    if (width <= slotWidth)
        return byHeight();
    if (height <= slotHeight)
        return byWidth();
    return double(slotHeight) / slotWidth >= double(pixels.height()) / pixels.width() ? byWidth() : byHeight();
}

/// The label beside each answer picture at the design size; it grows with the panel, as the pictures do.
constexpr int kLabelWidth = 350;
constexpr int kLabelHeight = 700;

/// The four places of a two-by-two grid of answer pictures that starts `left` twips from the panel's edge, `width`
/// across: each label, then its picture's slot.
struct PictureGrid {
    double Left = kLeft;
    double Width = 0;
    int LabelWidth = kLabelWidth;
    int LabelHeight = kLabelHeight;
    [[nodiscard]] int SlotWidth() const { return std::max(1, WholeTwips(Width / 2 - LabelWidth)); }
};

std::array<QSize, 4> SizePictures(const PanelRoom& room, const PictureGrid& grid, int slotHeight,
                                  std::array<AnswerPictureSlot, 4>& answers) {
    std::array<QSize, 4> sizes{};
    for (size_t i = 0; i < 4; ++i) {
        const QSize pixels = room.AnswerPictures[i];
        if (!pixels.isEmpty())
            sizes[i] = PictureSize(pixels, grid.SlotWidth(), slotHeight, answers[i].Stretched);
    }
    return sizes;
}

/// The smallest of the pictures' areas, which says how well a class can tell them apart.
qint64 SmallestArea(const std::array<QSize, 4>& sizes) {
    qint64 smallest = -1;
    for (const QSize size : sizes)
        if (!size.isEmpty() && (smallest < 0 || qint64(size.width()) * size.height() < smallest))
            smallest = qint64(size.width()) * size.height();
    return smallest;
}

void PictureAnswers(const PanelRoom& room, TextFitter& fitter, double W, double H, PanelArrangement& out) {
    const bool grown = PanelGrowth(W, H) > 1;
    // The numbers grow with the panel, as the text does, to be read from as far away.
    PictureGrid grid{.Left = kLeft,
                     .Width = W,
                     .LabelWidth = WholeTwips(kLabelWidth * PanelGrowth(W, H)),
                     .LabelHeight = WholeTwips(kLabelHeight * PanelGrowth(W, H))};
    double top = 10;
    bool beside = false;
    if (room.OnlyAnswerPictures) {
        FittedText fitted = fitter.Fit({W, 10}, LargestFor(30, W, H), PicturePlacement::Below, room.Status);
        out.FontSize = fitted.Size;
        if (fitted.DocHeight + kPixel > 10 && fitted.Size == fitter.DisplaySize())
            top = fitted.DocHeight + kPixel;
        out.Media = {};
        out.MediaShown = false;
    } else {
        double height = 0.3 * H;
        double width = WidthFor(room.Media, height).value_or(W / 3);
        if (width > W) {
            width = W;
            height = HeightFor(room.Media, W).value_or(height);
        }
        out.TextShown = false;
        out.Media = MediaRect((W - WholeTwips(width)) / 2, 0, width, height);
        out.MediaShown = true;
        top = WholeTwips(height);
        if (grown) {
            // On a wide panel larger than the design size, the passage's picture may stand at the left, at the size
            // it has on top, and leave the grid the whole height: taken when the answer pictures come out larger.
            std::array<AnswerPictureSlot, 4> unused{};
            const PictureGrid besides{.Left = static_cast<double>(kLeft + WholeTwips(width) + kGap),
                                      .Width = W - WholeTwips(width) - kGap,
                                      .LabelWidth = grid.LabelWidth,
                                      .LabelHeight = grid.LabelHeight};
            const int slotAbove = std::max(1, WholeTwips((H - top - kGap) / 2));
            // A gap above and below the grid, as above it when the picture is on top.
            const int slotBeside = std::max(1, WholeTwips((H - 3 * kGap) / 2));
            if (besides.Width > 0 && SmallestArea(SizePictures(room, besides, slotBeside, unused)) >
                                         SmallestArea(SizePictures(room, grid, slotAbove, unused))) {
                // Pictures held by the height leave some of their slots' width: the passage's picture takes it.
                int widest = 0;
                for (const QSize size : SizePictures(room, besides, slotBeside, unused))
                    widest = std::max(widest, size.width());
                const double spare = std::max(0, 2 * (besides.SlotWidth() - widest - 2 * kGap));
                width = std::min(width + spare, WidthFor(room.Media, H).value_or(width));
                height = HeightFor(room.Media, width).value_or(height);
                grid = besides;
                grid.Left = kLeft + WholeTwips(width) + kGap;
                grid.Width = W - WholeTwips(width) - kGap;
                out.Media = MediaRect(kLeft, (H - WholeTwips(height)) / 2, width, height);
                top = 2 * kGap;
                beside = true;
            }
        }
    }

    if (room.OnlyAnswerPictures && grown) {
        // Pictures that must shrink take all the room they are given: the question first takes what it needs at its
        // size.
        const double share = kMostTextOverPictures * H;
        const FittedText fitted = fitter.Fit({W, share}, LargestFor(30, W, H), PicturePlacement::Below, room.Status);
        if (fitted.DocHeight <= share && fitted.DocHeight + kPixel > top) {
            out.FontSize = fitted.Size;
            top = std::min(share, fitted.DocHeight + kPixel);
        }
    }
    int slotHeight = std::max(1, WholeTwips((H - top - kGap) / 2));
    const std::array<QSize, 4> sizes = SizePictures(room, grid, slotHeight, out.AnswerPictures);
    const int left = sizes[0].height() + sizes[2].height();
    const int right = sizes[1].height() + sizes[3].height();
    if (left < 2 * slotHeight && right < 2 * slotHeight) {
        // The pictures leave room: the text may grow into it, and the rows close up beneath it.
        if (room.OnlyAnswerPictures) {
            top = H - std::max(left, right) - kGap;
            FittedText fitted = fitter.Fit({W, top}, LargestFor(30, W, H), PicturePlacement::Below, room.Status);
            out.FontSize = fitted.Size;
            top = std::min(top, fitted.DocHeight + kPixel);
        }
        slotHeight = WholeTwips((H - top - kGap) / 2);
    }
    // A number never reaches below its picture's row, nor into the row beneath.
    const int labelHeight = std::min(grid.LabelHeight, slotHeight);
    int rowTop = WholeTwips(top) + kGap;
    int rowStep = slotHeight;
    if (beside) {
        // Beside the passage's picture the grid stands in the middle of the height, its rows closed up.
        const int upper = std::max(sizes[0].height(), sizes[1].height());
        const int lower = std::max(sizes[2].height(), sizes[3].height());
        rowStep = std::max(upper, labelHeight) + kGap;
        rowTop = std::max(0, WholeTwips((H - (rowStep + std::max(lower, labelHeight))) / 2));
    }
    const int firstLeft = WholeTwips(grid.Left) + grid.LabelWidth;
    const int secondLeft = WholeTwips(grid.Left + grid.Width / 2) + grid.LabelWidth;
    const std::array<QPoint, 4> places{QPoint(firstLeft, rowTop), QPoint(secondLeft, rowTop),
                                       QPoint(firstLeft, rowTop + rowStep), QPoint(secondLeft, rowTop + rowStep)};
    const int shown = std::min({room.AnswersAllowed, room.AnswerCount, 4});
    for (int i = 1; i <= 4; ++i) {
        AnswerPictureSlot& slot = out.AnswerPictures[static_cast<size_t>(i - 1)];
        slot.Picture = QRect(places[static_cast<size_t>(i - 1)], sizes[static_cast<size_t>(i - 1)]);
        slot.Label = QRect(slot.Picture.left() - grid.LabelWidth, slot.Picture.top(), grid.LabelWidth, labelHeight);
        if (i > shown)
            continue;
        slot.Shown = room.Status.Shows(i);
        slot.MarkedCorrect = room.Status.MarksCorrect() && room.CorrectPosition == i;
    }
    out.Text = {kLeft, 0, W, room.OnlyAnswerPictures ? top : H};
}

}  // namespace

PanelArrangement ArrangePanel(PanelLayout layout, const PanelRoom& room, TextFitter& fitter) {
    const double W = room.Area.width() - 240;
    const double H = room.Area.height();
    PanelArrangement out;
    switch (layout) {
        case PanelLayout::TextOnly: {
            out.Text = {kLeft, 0, W, H};
            const auto fit = [&](double height) {
                return fitter.Fit({W, height}, kLargestTextAlone, PicturePlacement::Below, room.Status);
            };
            FittedText fitted = fit(H);
            // A text that reaches down to the foot may run its last line under the question's number in the corner:
            // it is fitted above the number instead, where it fits there.
            const double cornerTop = H - room.Corner.height();
            const bool underNumber = !room.Corner.isEmpty() && fitted.DocHeight <= H && fitted.DocHeight > cornerTop &&
                                     kLeft + fitted.LastLineRight > room.Area.width() - room.Corner.width();
            if (underNumber) {
                fitted = fit(cornerTop);
                if (fitted.DocHeight > cornerTop)
                    fitted = fit(H);
            }
            out.FontSize = fitted.Size;
            break;
        }
        case PanelLayout::TextBesideMedia: TextBesideMedia(room, fitter, W, H, out); break;
        case PanelLayout::MediaAboveText: TextAndStrip(room, fitter, W, H, true, out); break;
        case PanelLayout::TextAbovePlayer: TextAndStrip(room, fitter, W, H, false, out); break;
        case PanelLayout::MediaOnly:
        case PanelLayout::WebPageOnly: MediaOnly(room, W, H, out); break;
        case PanelLayout::PictureAnswers: PictureAnswers(room, fitter, W, H, out); break;
    }
    return out;
}

LayoutChoice ChooseLayout(const Question& question, std::optional<QSize> media) {
    if (question.HasAnswerPictures())
        return {PanelLayout::PictureAnswers, PanelLayout::PictureAnswers};
    if (!media)
        return {PanelLayout::TextOnly, PanelLayout::TextOnly};
    if (question.EffectiveType() == QuestionType::MediaOnly) {
        const PanelLayout layout =
            question.Media == MediaType::WebPage ? PanelLayout::WebPageOnly : PanelLayout::MediaOnly;
        return {layout, PanelLayout::MediaOnly};
    }
    const auto only = [](PanelLayout layout) { return LayoutChoice{layout, layout}; };
    switch (question.Media) {
        case MediaType::WebPage: return only(PanelLayout::MediaOnly);
        case MediaType::Movie:
        case MediaType::LaunchFile: return only(PanelLayout::TextBesideMedia);
        case MediaType::Sound: return only(PanelLayout::TextAbovePlayer);
        default: break;
    }
    const bool tall = media->width() > 0 && double(media->height()) / media->width() > 0.65;
    return only(tall ? PanelLayout::TextBesideMedia : PanelLayout::MediaAboveText);
}

namespace {

QPointF PointAt(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    const QTextLayout* layout = block.layout();
    const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
    if (!layout || layout->lineCount() == 0)
        return blockRect.topLeft();
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return blockRect.topLeft();
    return blockRect.topLeft() + QPointF(line.cursorToX(position - block.position()), line.y());
}

}  // namespace

QPointF AnswerPoint(const QTextDocument& document, int answer) {
    const int at = FindMark(document, answer);
    if (at >= 0)
        return PointAt(document, at);
    if (answer == 2)
        return {0, 0};
    return {std::round((document.textWidth() - document.idealWidth()) / 2), document.size().height()};
}

QRectF AnswerRect(const QTextDocument& document, int answer) {
    const QPointF start = AnswerPoint(document, answer);
    const QPointF next = AnswerPoint(document, answer + 1);
    if (next.y() == start.y() && next.x() > start.x() && FindMark(document, answer + 1) >= 0) {
        // The left one of two answers on a line reaches down as far as its neighbour does.
        const QPointF below = AnswerPoint(document, answer + 2);
        return {start.x(), start.y(), next.x() - start.x(), below.y() - start.y()};
    }
    double width = 0;
    if (next.x() == start.x())
        width = document.textWidth();
    else if (next != QPointF(0, 0))
        width = document.textWidth() - start.x();
    const double height = width == 0 ? 0 : next.y() - start.y();
    return {start.x(), start.y(), width, height};
}

std::pair<int, int> AnswerRun(const QTextDocument& document, int answer) {
    const int at = FindMark(document, answer);
    if (at < 0)
        return {-1, -1};
    const QTextBlock block = document.findBlock(at);
    int end = block.position() + block.length() - 1;
    for (auto part = block.begin(); !part.atEnd(); ++part) {
        const QTextFragment fragment = part.fragment();
        if (fragment.position() > at && StyleOf(fragment.charFormat()).Mark != answer) {
            end = fragment.position();
            break;
        }
    }
    return {at, end};
}

bool SharesParagraph(const QTextDocument& document, int answer) {
    const int at = FindMark(document, answer);
    if (at < 0)
        return false;
    const QTextBlock block = document.findBlock(at);
    for (auto part = block.begin(); !part.atEnd(); ++part) {
        const int mark = StyleOf(part.fragment().charFormat()).Mark;
        if (mark >= 1 && mark <= 5 && mark != answer)
            return true;
    }
    return false;
}

int AnswerAt(const QTextDocument& document, QPointF point) {
    const int position = document.documentLayout()->hitTest(point, Qt::FuzzyHit);
    if (position < 0)
        return -1;
    // An answer is marked from its label on; a line may hold two.
    const QTextBlock block = document.findBlock(position);
    int found = -1;
    for (auto part = block.begin(); !part.atEnd(); ++part) {
        const QTextFragment fragment = part.fragment();
        const int mark = StyleOf(fragment.charFormat()).Mark;
        if (mark < 1 || mark > 5)
            continue;
        if (found < 0 || fragment.position() <= position)
            found = mark;
    }
    return found;
}

std::vector<QRectF> AnswerBars(const QTextDocument& document, int answers, double width) {
    std::vector<QRectF> bars;
    const double bottom = document.size().height();
    for (int answer = 1; answer <= answers; ++answer) {
        const int at = FindMark(document, answer);
        if (at < 0)
            break;
        const double top = document.documentLayout()->blockBoundingRect(document.findBlock(at)).top();
        // The right one of two answers on a line starts its bar where it starts, so that its neighbour's shows.
        double left = 0;
        if (answer > 1) {
            const QPointF point = AnswerPoint(document, answer);
            if (point.y() == AnswerPoint(document, answer - 1).y() && point.x() > AnswerPoint(document, answer - 1).x())
                left = point.x();
        }
        bars.emplace_back(left, top, width - left, bottom - top);
    }
    return bars;
}

PanelScroll ScrollFor(double docHeightTwips, int panelHeightTwips, int footTwips) {
    const int overflow = WholeTwips(docHeightTwips - panelHeightTwips);
    if (overflow < 1)
        return {};
    PanelScroll scroll{.Distance = overflow + std::max(300, footTwips)};
    const int steps = WholeTwips(scroll.Distance / 2000.0);
    scroll.Step = steps < 1 ? 1 : std::max(1, WholeTwips(100.0 / steps));
    return scroll;
}

int ContainerTop(int value, const PanelScroll& scroll) {
    return -WholeTwips(double(std::clamp(value, 0, 100)) / 100 * scroll.Distance);
}

QString AnswerPrefix(int number, DisplayLabelStyle style, bool miniWand) {
    return AnswerLabel(number, miniWand ? DisplayLabelStyle::Letter : style);
}

QRect MoveBetween(const QRect& from, const QRect& to, double fraction) {
    const auto at = [fraction](int a, int b) { return static_cast<int>(std::lround(a + fraction * (double(b) - a))); };
    return {at(from.left(), to.left()), at(from.top(), to.top()), at(from.width(), to.width()),
            at(from.height(), to.height())};
}
