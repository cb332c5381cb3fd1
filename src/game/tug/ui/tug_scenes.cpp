/*
 * Draws the pictures of the tug of war with QPainter and moves them by calls passed in by name.
 * MakeTugScene picks one of five kinds of scene from the file name in a path. From then on Take
 * stores what each call brings and asks for a repaint, and Paint draws from those stored values
 * alone. TugSceneWords puts the same values into a sentence, so picture and words agree. The arena
 * does not time its own pull: its host sends the progress step by step and is told when the pull
 * is whole.
 */
#include "game/tug/ui/tug_scenes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/widgets/theme.h"

namespace {

const QColor kMud(0x6b, 0x4a, 0x2b);

// A missing argument gives an empty string, so a call with too few arguments blanks the text
// instead of reading past the end. Numbers are turned into text, so a caller may send either.
QString Text(const SceneArguments& arguments, std::size_t index) {
    if (index >= arguments.size())
        return {};
    const SceneValue& value = arguments[index];
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* whole = std::get_if<qint64>(&value))
        return QString::number(*whole);
    if (const auto* fraction = std::get_if<double>(&value))
        return QString::number(*fraction);
    return {};
}

// The counterpart of Text: a missing argument, or text that is not a number, counts as 0. A
// setScore with one argument therefore sets the right side's score to 0.
double Number(const SceneArguments& arguments, std::size_t index) {
    if (index >= arguments.size())
        return 0;
    const SceneValue& value = arguments[index];
    if (const auto* whole = std::get_if<qint64>(&value))
        return static_cast<double>(*whole);
    if (const auto* fraction = std::get_if<double>(&value))
        return *fraction;
    if (const auto* text = std::get_if<QString>(&value))
        return text->toDouble();
    return 0;
}

/// Text in a box, shrunk until it fits.
void FitText(QPainter& painter, const QRectF& box, const QString& text, int flags, double most) {
    QFont font = painter.font();
    font.setBold(true);
    // The floor of 6 keeps the pixel size positive in a tiny box. At 6 or less nothing is measured
    // any more and the text is drawn even if it overflows. A start of 8.5 is measured at 8, 7 and
    // 6 pixels, and if none fits it is drawn at 5.
    double size = std::max(6.0, most);
    for (; size > 6; size -= 1) {
        font.setPixelSize(static_cast<int>(size));
        // The height is that of the wrapped text. The second test holds the unwrapped length to
        // twice the box's width, so in a box 100 wide a text 250 long goes on shrinking until it
        // is at most 200, even where the box is tall enough for three lines.
        if (QFontMetricsF(font).boundingRect(box, flags | Qt::TextWordWrap, text).height() <= box.height() &&
            QFontMetricsF(font).horizontalAdvance(text) <= box.width() * 2)
            break;
    }
    // Set again because the loop's last step lowers the size without passing it to the font.
    font.setPixelSize(static_cast<int>(size));
    painter.setFont(font);
    painter.drawText(box, flags | Qt::TextWordWrap, text);
}

// The five kinds share one set of fields, and the kind decides only the shape, the painting and
// the words. Take does not look at it, so a call meant for another kind is stored without being
// drawn.
class TugScene : public Scene {
public:
    enum class Kind { ScoreBoard, Response, Arena, Winner, Standings };
    TugScene(Kind kind, TugSideColours colours) : kind_(kind), colours_(std::move(colours)) {}

    void Take(const SceneCall& call) override {
        const SceneArguments& a = call.Arguments;
        if (call.Name == u"setTeams") {
            left_ = Text(a, 0);
            right_ = Text(a, 1);
        } else if (call.Name == u"setScore") {
            leftWon_ = static_cast<int>(Number(a, 0));
            rightWon_ = static_cast<int>(Number(a, 1));
        } else if (call.Name == u"setPosition") {
            // -1 is the left end of the rope's way, 0 the middle and 1 the right end. The clamp
            // keeps the ball on its track whatever the caller sends.
            to_ = std::clamp(Number(a, 0), -1.0, 1.0);
        } else if (call.Name == u"display") {
            left_ = Text(a, 0);
            right_ = Text(a, 1);
            // The fraction is cut off, not rounded: 66.7 is shown as 66.
            leftPercent_ = static_cast<int>(Number(a, 2));
            rightPercent_ = static_cast<int>(Number(a, 3));
        } else if (call.Name == u"showMatch") {
            left_ = Text(a, 0);
            right_ = Text(a, 1);
            // The new pull starts with a progress of 0, so the rope stands at from_ until the
            // first pullStep.
            from_ = std::clamp(Number(a, 2), -1.0, 1.0);
            to_ = std::clamp(Number(a, 3), -1.0, 1.0);
            progress_ = 0;
        } else if (call.Name == u"pullStep") {
            // The host moves the pull along; once it is whole the arena says so.
            progress_ = std::clamp(Number(a, 0), 0.0, 1.0);
            // Sent at every step that arrives with a progress of 1 or more, so a host that repeats
            // its last step hears of the end again. It goes out before the repaint of that step is
            // asked for.
            if (progress_ >= 1 && Send)
                Send({u"animationComplete"_qs, {}});
        } else if (call.Name == u"setTeam") {
            winner_ = Text(a, 0);
        } else if (call.Name == u"setHeading") {
            heading_ = Text(a, 0);
        } else if (call.Name == u"addToLeft") {
            // Lines are only ever added, and no call empties the lists: a fresh list needs a fresh
            // scene.
            leftLines_ << Text(a, 0);
        } else if (call.Name == u"addToRight") {
            rightLines_ << Text(a, 0);
        }
        if (Repaint)
            Repaint();
    }

    // Empty until the names or the winner have been set, so a scene that has been told nothing yet
    // has no words.
    [[nodiscard]] QString Words() const {
        switch (kind_) {
            case Kind::ScoreBoard:
                if (left_.isEmpty() && right_.isEmpty())
                    return {};
                return u"%1 %2, %3 %4, the rope at %5"_qs.arg(left_).arg(leftWon_).arg(right_).arg(rightWon_).arg(
                    QString::number(to_));
            case Kind::Response:
                if (left_.isEmpty() && right_.isEmpty())
                    return {};
                // A percent sign with no digit after it is left alone by arg, so the result reads
                // like "Reds 40%, Blues 75%".
                return u"%1 %2%, %3 %4%"_qs.arg(left_).arg(leftPercent_).arg(right_).arg(rightPercent_);
            case Kind::Arena:
                if (left_.isEmpty() && right_.isEmpty())
                    return {};
                return u"%1 and %2 pull the rope from %3 to %4"_qs.arg(left_, right_)
                    .arg(QString::number(from_), QString::number(to_));
            case Kind::Winner:
                if (winner_.isEmpty())
                    return {};
                // The winner's text may run over several lines in the picture; here it is kept to
                // one.
                return u"%1: %2"_qs.arg(heading_, QString(winner_).replace(u'\n', u' '));
            case Kind::Standings:
                if (left_.isEmpty() && right_.isEmpty())
                    return {};
                return u"%1: %2; %3: %4"_qs.arg(left_, leftLines_.join(u", "_qs), right_, rightLines_.join(u", "_qs));
        }
        return {};
    }

    // Width over height: the score board is a strip almost twelve times as wide as it is high, the
    // arena 1.375 times.
    [[nodiscard]] double Aspect() const override {
        switch (kind_) {
            case Kind::ScoreBoard: return 711.0 / 60;
            case Kind::Arena: return 550.0 / 400;
            case Kind::Standings: return 840.0 / 670;
            default: return 550.0 / 400;
        }
    }

    // Everything is placed in shares of the area, so a scene can be drawn at any size and offset.
    // The painter's pen, brush and font are not put back afterwards, so each part sets what it
    // needs before it draws.
    void Paint(QPainter& painter, QRectF area) const override {
        painter.fillRect(area, QColor(0x1d, 0x3b, 0x1d));
        switch (kind_) {
            case Kind::ScoreBoard: PaintScoreBoard(painter, area); break;
            case Kind::Response: PaintResponse(painter, area); break;
            case Kind::Arena: PaintArena(painter, area); break;
            case Kind::Winner: PaintWinner(painter, area); break;
            case Kind::Standings: PaintStandings(painter, area); break;
        }
    }

private:
    void PaintScoreBoard(QPainter& p, QRectF area) const {
        p.fillRect(area, Qt::black);
        const double w = area.width();
        const double h = area.height();
        p.setPen(OnBlack(colours_.Left));
        // The parts lie side by side and mirror each other. On a board 711 wide the left name runs
        // from 4 to 196, its score from 199 to 256 and the track from 270 to 441.
        FitText(p, QRectF(area.left() + 4, area.top(), w * 0.27, h), left_, Qt::AlignVCenter | Qt::AlignLeft, h * 0.5);
        p.setPen(OnBlack(colours_.Right));
        FitText(p, QRectF(area.right() - w * 0.27 - 4, area.top(), w * 0.27, h), right_,
                Qt::AlignVCenter | Qt::AlignRight, h * 0.5);
        p.setPen(Qt::white);
        FitText(p, QRectF(area.left() + w * 0.28, area.top(), w * 0.08, h), QString::number(leftWon_), Qt::AlignCenter,
                h * 0.6);
        FitText(p, QRectF(area.right() - w * 0.36, area.top(), w * 0.08, h), QString::number(rightWon_),
                Qt::AlignCenter, h * 0.6);
        // The rope's track between the two ends, each in the colour of the team that scores there, and its middle.
        const QRectF track(area.left() + w * 0.38, area.top() + h * 0.42, w * 0.24, h * 0.16);
        p.fillRect(track, QColor(0x55, 0x55, 0x55));
        const double end = std::max(2.0, h * 0.06);
        p.fillRect(QRectF(track.left() - end, area.top() + h * 0.25, end, h * 0.5), OnBlack(colours_.Left));
        p.fillRect(QRectF(track.right(), area.top() + h * 0.25, end, h * 0.5), OnBlack(colours_.Right));
        p.fillRect(QRectF(track.center().x() - 1, area.top() + h * 0.3, 2, h * 0.4), QColor(0xbb, 0xbb, 0xbb));
        // On a track 200 wide, a position of 0.5 puts the ball 50 to the right of the middle, and
        // 1 puts it on the right end.
        const double x = track.center().x() + to_ * track.width() / 2;
        p.setBrush(Qt::yellow);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, track.center().y()), h * 0.18, h * 0.18);
    }

    void PaintResponse(QPainter& p, QRectF area) const {
        const double w = area.width();
        const double h = area.height();
        const auto bar = [&](double left, int percent, const QColor& colour, const QString& name) {
            const QRectF column(area.left() + left * w, area.top() + h * 0.15, w * 0.3, h * 0.6);
            p.fillRect(column, QColor(0, 0, 0, 90));
            // The bar grows up from the column's foot: 40 percent of a column 200 high fills its
            // lowest 80. The percentage is not clamped on its way here, so the caller has to keep
            // it between 0 and 100.
            const double filled = column.height() * percent / 100.0;
            p.fillRect(QRectF(column.left(), column.bottom() - filled, column.width(), filled), colour);
            p.setPen(Qt::white);
            FitText(p, QRectF(column.left(), area.top(), column.width(), h * 0.14), u"%1%"_qs.arg(percent),
                    Qt::AlignCenter, h * 0.1);
            FitText(p, QRectF(column.left() - w * 0.05, column.bottom(), column.width() + w * 0.1, h * 0.22), name,
                    Qt::AlignCenter, h * 0.08);
        };
        // The columns take 12 to 42 and 58 to 88 percent of the width. The names beneath are 5
        // percent wider on each side and still do not meet.
        bar(0.12, leftPercent_, colours_.Left, left_);
        bar(0.58, rightPercent_, colours_.Right, right_);
    }

    void PaintArena(QPainter& p, QRectF area) const {
        const double w = area.width();
        const double h = area.height();
        p.fillRect(QRectF(area.left(), area.top(), w, h * 0.55), QColor(0x7e, 0xc0, 0xee));
        p.fillRect(QRectF(area.left(), area.top() + h * 0.55, w, h * 0.45), QColor(0x3c, 0x8d, 0x3c));
        const double centreX = area.left() + w / 2;
        // How far the rope's middle goes each way: so far that the side that pulls it to its end still stands whole
        // in the arena, its last puller clear of the edge.
        const double reach = w * 0.25;
        // The mud bath between the sides, through which the side that loses a point is pulled.
        p.fillRect(QRectF(centreX - w * 0.07, area.top() + h * 0.6, w * 0.14, h * 0.2), kMud);
        const double ropeY = area.top() + h * 0.55;
        // In an arena 800 wide the reach is 200. A pull from -0.2 to 0.2 starts 40 left of the
        // centre and ends 40 right of it; at a progress of 0.25 the eased share is about 0.156,
        // which puts the middle 27.5 left.
        const double middle = centreX + (from_ + (to_ - from_) * PulledShare(progress_)) * reach;
        p.setPen(QPen(QColor(0xc8, 0xa0, 0x60), h * 0.02));
        p.drawLine(QPointF(middle - reach * 0.9, ropeY), QPointF(middle + reach * 0.9, ropeY));
        const auto team = [&](double x, const QColor& colour) {
            // Outlined, so that a light team colour stands out against the sky.
            p.setPen(QPen(colour.darker(250), std::max(1.0, h * 0.006)));
            p.setBrush(colour);
            for (int i = 0; i < 3; ++i) {
                const double px = x + (i - 1) * w * 0.05;
                p.drawEllipse(QPointF(px, ropeY - h * 0.1), h * 0.035, h * 0.035);
                p.drawRect(QRectF(px - h * 0.025, ropeY - h * 0.07, h * 0.05, h * 0.12));
            }
        };
        // Both sides hang on the rope's middle, so they move with it. With the rope at 1 the left
        // pullers stand at 55, 60 and 65 percent of the width, dragged into and beyond the mud at
        // 43 to 57, while the last right puller stands at 95.
        team(middle - reach * 0.6, colours_.Left);
        team(middle + reach * 0.6, colours_.Right);
        // The flag at the rope's middle, and where it came from.
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        // Taken from from_ alone, so the dashed line stays put while the red flag moves away from
        // it.
        const double fromX = centreX + from_ * reach;
        p.drawLine(QPointF(fromX, ropeY - h * 0.2), QPointF(fromX, ropeY + h * 0.05));
        p.setPen(QPen(Qt::red, h * 0.01));
        p.drawLine(QPointF(middle, ropeY - h * 0.2), QPointF(middle, ropeY + h * 0.05));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(centreX, area.top() + h * 0.82), QPointF(centreX, area.top() + h * 0.9));
        p.setPen(Qt::white);
        FitText(p, QRectF(area.left() + w * 0.02, area.top() + h * 0.02, w * 0.46, h * 0.12), left_,
                Qt::AlignLeft | Qt::AlignTop, h * 0.07);
        FitText(p, QRectF(area.left() + w * 0.52, area.top() + h * 0.02, w * 0.46, h * 0.12), right_,
                Qt::AlignRight | Qt::AlignTop, h * 0.07);
    }

    void PaintWinner(QPainter& p, QRectF area) const {
        p.fillRect(area, QColor(0x20, 0x10, 0x40));
        p.setPen(Qt::yellow);
        // The heading has the height from 15 to 50 percent and the winner that from 50 to 85, so
        // neither can push the other however long it is.
        FitText(p, area.adjusted(area.width() * 0.05, area.height() * 0.15, -area.width() * 0.05, -area.height() * 0.5),
                heading_, Qt::AlignCenter, area.height() * 0.14);
        p.setPen(Qt::white);
        FitText(p, area.adjusted(area.width() * 0.05, area.height() * 0.5, -area.width() * 0.05, -area.height() * 0.15),
                winner_, Qt::AlignCenter, area.height() * 0.12);
    }

    void PaintStandings(QPainter& p, QRectF area) const {
        const double w = area.width();
        const double h = area.height();
        const auto column = [&](double left, const QString& name, const QStringList& lines, const QColor& colour) {
            const QRectF head(area.left() + left * w, area.top() + h * 0.04, w * 0.44, h * 0.12);
            p.fillRect(head, colour);
            p.setPen(ReadableTextOn(colour));
            FitText(p, head, name, Qt::AlignCenter, h * 0.06);
            p.setPen(Qt::white);
            // Rows start at 18 percent of the height and follow every 15. The fifth ends at 91
            // percent; a sixth would end at 106, below the area.
            for (int i = 0; i < lines.size(); ++i)
                FitText(p, QRectF(head.left(), head.bottom() + h * 0.02 + i * h * 0.15, head.width(), h * 0.13),
                        u"%1. %2"_qs.arg(i + 1).arg(lines[i]), Qt::AlignLeft | Qt::AlignVCenter, h * 0.05);
        };
        column(0.04, left_, leftLines_, colours_.Left);
        column(0.52, right_, rightLines_, colours_.Right);
    }

    /// A team's colour as its name is written on black: dark colours are lightened so that they can be read.
    static QColor OnBlack(const QColor& colour) { return ReadableShade(colour, Qt::black); }

    Kind kind_;
    TugSideColours colours_;
    // Whole from the start, so an arena that has had no showMatch draws its rope at to_.
    double progress_ = 1;
    QString left_, right_, winner_;
    /// Above the winner: "Winner", or what the end was where nobody won.
    QString heading_ = u"Winner"_qs;
    int leftWon_ = 0, rightWon_ = 0, leftPercent_ = 0, rightPercent_ = 0;
    // Where the pull starts and ends, from -1 to 1. The score board uses only to_.
    double from_ = 0, to_ = 0;
    QStringList leftLines_, rightLines_;
};

}  // namespace

// Eases the pull in and out: 0.25 gives about 0.16, 0.5 gives 0.5 and 0.75 gives about 0.84. The
// clamp matters because the curve turns back outside 0 to 1: a time of 2 would give -4.
double PulledShare(double time) {
    const double t = std::clamp(time, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Words is not part of Scene, hence the cast. A null scene, or one of another type, gives an empty
// string.
QString TugSceneWords(const Scene* scene) {
    const auto* tug = dynamic_cast<const TugScene*>(scene);
    return tug ? tug->Words() : QString();
}

// Only the last part of the path counts, after either kind of slash and in any case:
// "media\Tug/Arena.SWF" gives the arena. Any other name gives null, which the caller has to
// expect.
std::unique_ptr<Scene> MakeTugScene(const QString& path, const TugSideColours& colours) {
    const QString name = path.section(u'/', -1).section(u'\\', -1).toLower();
    using Kind = TugScene::Kind;
    if (name == u"scoreboard.swf")
        return std::make_unique<TugScene>(Kind::ScoreBoard, colours);
    if (name == u"response.swf")
        return std::make_unique<TugScene>(Kind::Response, colours);
    if (name == u"arena.swf")
        return std::make_unique<TugScene>(Kind::Arena, colours);
    if (name == u"winner.swf")
        return std::make_unique<TugScene>(Kind::Winner, colours);
    if (name == u"standings.swf")
        return std::make_unique<TugScene>(Kind::Standings, colours);
    return nullptr;
}
