#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "database/question.h"
#include "questions/display/markup_document.h"
#include "questions/display/panel/panel_status.h"
#include "questions/display/question_markup.h"
#include "questions/markup/display_markup.h"

class QTextDocument;

// How a question shares the panel with its picture or player, worked out without a window. Everything here is in
// twips, 15 to a pixel, so that the arithmetic is that of the stored layouts and does not depend on the screen.

inline constexpr int kTwipsPerPixel = 15;

/// The largest size in points of a question's text on its own, at the panel's design size; the text may grow with
/// the panel beyond it.
inline constexpr int kLargestTextAlone = 48;

/// Rounds a twip value to a whole twip, a half to the even neighbour.
int WholeTwips(double twips);

enum class PanelLayout {
    TextOnly = 0,
    TextBesideMedia = 1,
    MediaAboveText = 2,
    MediaOnly = 3,
    PictureAnswers = 4,
    TextAbovePlayer = 5,
    WebPageOnly = 6,  ///< Arranged as MediaOnly.
};

/// The values kept across loads, once for the program however many panels it shows.
struct PanelSession {
    QString LastQuestionId{};
    PanelLayout CurrentLayout = PanelLayout::TextOnly;
    /// The question shown has no choices: the game judges its answers by hand.
    bool FreeResponseDisplay = false;
};

/// The options that show the question at a status: those of `shown` for the answer order, a shared passage and
/// dictation, and what the status and placement ask for the rest.
QuestionMarkupOptions MarkupOptionsFor(PanelStatus status, QuestionMarkupOptions shown, PicturePlacement placement);

/// The text laid out in a column of the panel.
struct FittedText {
    int Size = 0;              ///< Points.
    double DocHeight = 0;      ///< Twips.
    double DocWidth = 0;       ///< Twips the text needs, at most the column.
    double LastLineRight = 0;  ///< Twips from the column's left edge to the end of the last line's letters.
};

/// Lays the question's text out in a column at the largest size that fits, measuring with the fonts that print it.
class TextFitter {
public:
    virtual ~TextFitter() = default;
    /// `smallest` is the display size, which is also the answer when even it does not fit.
    virtual FittedText Fit(QSizeF columnTwips, int largest, PicturePlacement placement, PanelStatus status) = 0;
    /// Whether a fit in the column would come out at `points` or larger, whatever its largest size above them: the
    /// text fits at that size, or the display size is no smaller. Cheaper than a fit, which tries several sizes.
    virtual bool Reaches(QSizeF columnTwips, int points, PicturePlacement placement, PanelStatus status) {
        return Fit(columnTwips, points, placement, status).Size >= points;
    }
    virtual int DisplaySize() const = 0;
    /// How much the panel's texts grow over their design size; a player's caption and buttons grow by as much.
    virtual double Growth() const { return 1; }
};

/// The fitter over a document, which ShowFitted leaves with the text last fitted: fitting only measures, as a layout
/// may fit many times before it settles. The question is read into markup once for each way it is shown, and that
/// markup converted once for each size tried.
class DocumentFitter final : public TextFitter {
public:
    /// `fixedSize` above 0 lays every text out at that size, whatever room it has. `likelySize`, such as the size of
    /// the question shown before, is tried first, which saves layouts but does not change what fits. `growth` raises
    /// the largest size that each layout allows, for a panel on a screen larger than the one it was designed for.
    DocumentFitter(QTextDocument& document, const Question& question, QuestionMarkupOptions shown,
                   DisplayOptions options, int fixedSize = 0, int likelySize = 0, double growth = 1);
    FittedText Fit(QSizeF columnTwips, int largest, PicturePlacement placement, PanelStatus status) override;
    /// One layout, at that size; the fitter's last fit stays as it was.
    bool Reaches(QSizeF columnTwips, int points, PicturePlacement placement, PanelStatus status) override;
    int DisplaySize() const override { return options_.Size; }
    double Growth() const override { return growth_; }
    /// Leaves the document with the text as it was last fitted, at its size and column; nothing before a fit.
    void ShowFitted();
    /// Markup of the question at the status, as last fitted.
    QString Markup(PicturePlacement placement, PanelStatus status) const;

private:
    SizedMarkup& MarkupAt(PicturePlacement placement, PanelStatus status);

    QTextDocument& document_;
    const Question& question_;
    QuestionMarkupOptions shown_;
    DisplayOptions options_;
    bool fixed_;
    int lastSize_;
    double growth_;  ///< Where the next fit starts.
    std::map<std::pair<PicturePlacement, PanelStatus>, SizedMarkup> markups_;
    struct Last {
        PicturePlacement Placement;
        PanelStatus Status;
        int Size;
        QSizeF Area;  ///< Pixels.
    };
    std::optional<Last> last_;
};

/// What the panel holds when it is arranged.
struct PanelRoom {
    QSize Area{};                           ///< Of the question container.
    QSize Media{};                          ///< The media's natural size; 0 for a sound.
    bool OnlyAnswerPictures = true;         ///< A picture-answer question without a passage picture.
    std::array<QSize, 4> AnswerPictures{};  ///< Each answer picture's own size, in pixels.
    int AnswersAllowed = 4;                 ///< How many answer pictures the caller lets show.
    int AnswerCount = 0;                    ///< The question's answers.
    std::optional<int> CorrectPosition{};   ///< Where the correct answer is shown, from 1.
    PanelStatus Status = PanelStatus::CorrectMarked();
    QSize Corner{};  ///< The question's number in the area's lower right corner, which a text alone keeps clear of.
    /// The height a player's caption and buttons need at their natural size, for a sound; its strip is never lower.
    int PlayerHeight = 0;
};

struct AnswerPictureSlot {
    QRect Picture{};
    bool Stretched = false;
    QRect Label{};
    bool Shown = false;
    bool MarkedCorrect = false;  ///< Its label has the correct answer's colour.
};

struct PanelArrangement {
    QRectF Text{};
    bool TextShown = true;
    QRect Media{};
    bool MediaShown = false;
    std::array<AnswerPictureSlot, 4> AnswerPictures{};
    int FontSize = 0;
};

/// Places text, media and answer pictures for a layout; the fitter's last fit is the text as it is shown.
PanelArrangement ArrangePanel(PanelLayout layout, const PanelRoom& room, TextFitter& fitter);

/// The layout that a question's media asks for, and the value kept as the current layout (which is MediaOnly for a
/// media-only question whose web page is laid out as WebPageOnly).
struct LayoutChoice {
    PanelLayout Layout = PanelLayout::TextOnly;
    PanelLayout Kept = PanelLayout::TextOnly;
};
/// `media` is the natural size of what was loaded, nothing when the question has no passage media.
LayoutChoice ChooseLayout(const Question& question, std::optional<QSize> media);

// Answers in the laid-out question text, which tags answer n with mark n. Pixels, from the document's top left.

/// Where the answer starts; a missing answer 2 gives (0, 0), any other missing answer the bottom of the text.
QPointF AnswerPoint(const QTextDocument& document, int answer);
/// From the answer's start to the next answer's, or to the end of the text. The left one of two answers on a line
/// reaches to the right one, and down as far as it.
QRectF AnswerRect(const QTextDocument& document, int answer);
/// The document positions of the answer from its label to where the next answer on its line begins, or to the end of
/// its paragraph; (-1, -1) when it is missing.
std::pair<int, int> AnswerRun(const QTextDocument& document, int answer);
/// Whether another answer stands in the answer's paragraph, as where two answers share a line. False for a missing
/// answer.
bool SharesParagraph(const QTextDocument& document, int answer);
/// The answer under a point of the document, 1 to 5, or -1 away from every answer.
int AnswerAt(const QTextDocument& document, QPointF point);
/// Bar n runs from answer n down to the bottom of the text, across the width; each later bar lies over the earlier. The
/// right one of two answers on a line starts its bar at the answer.
std::vector<QRectF> AnswerBars(const QTextDocument& document, int answers, double width);

/// The scroll bar of a question taller than its panel.
struct PanelScroll {
    int Distance = 0;  ///< Twips the container moves up at the end; 0 for no bar.
    int Step = 1;      ///< Of the value, which runs from 0 to 100.
};
/// At its foot the text ends 300 twips above the panel's, or `footTwips` where more is asked for: a question's number
/// that has grown with its text stands there.
PanelScroll ScrollFor(double docHeightTwips, int panelHeightTwips, int footTwips = 0);
/// The container's top, in twips, at a bar value.
int ContainerTop(int value, const PanelScroll& scroll);

/// The label before answer n; a mini wand always shows letters.
QString AnswerPrefix(int number, DisplayLabelStyle style, bool miniWand);

/// A fraction of the way from one rectangle to another: 0 is `from`, 1 is `to`, others extrapolate.
QRect MoveBetween(const QRect& from, const QRect& to, double fraction);
