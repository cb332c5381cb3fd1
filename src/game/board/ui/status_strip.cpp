/*
 * Builds and drives a strip with a status text area and two alternative rows of team buttons, five
 * wide or ten narrow, which are both created at construction. SetTeamCount picks the row, then
 * moves the text lines beside it and refreshes the key labels; twoRows_ keeps that choice for the
 * lookups by team. The status line, the buzzed-in line and the pause caption share one rectangle,
 * so showing one hides or covers the others, and buzzWasVisible_ remembers across a pause whether
 * the buzzed-in line has to come back.
 */
#include "game/board/ui/status_strip.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include "platform/widgets/theme.h"

namespace {

// The background fill is needed because ShowLine colours a line through the palette's Window role,
// which an unfilled label would not paint.
QLabel* MakeLine(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

/// Shrinks the line's font until its text fits on it, down to half the size it was placed with.
void FitLine(TwipPanel& strip, QLabel& line, double points) {
    strip.SetFontPoints(&line, points);
    // The loop stops short of half: from 24 it tries 24 down to 13, and text too wide even then
    // stays at 13. The 8 pixels taken off the width leave a margin.
    for (double size = points; size > points / 2; size -= 1) {
        strip.SetFontPoints(&line, size);
        if (QFontMetrics(line.font()).horizontalAdvance(line.text()) <= line.width() - 8)
            return;
    }
}

}  // namespace

StatusStrip::StatusStrip(Scheduler& time, QWidget* parent)
    : TwipPanel(u"vseDispStatus"_qs, {12015, 735}, parent), time_(time) {
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    mark_ = MakeLine(u"lblStatusIcon"_qs, this);
    mark_->setText(u"»"_qs);
    // Unfilled, so that the strip's black shows behind the mark.
    mark_->setAutoFillBackground(false);
    questStatus_ = MakeLine(u"lblQuestStatus"_qs, this);
    buzzedIn_ = MakeLine(u"lblBuzzedInStatus"_qs, this);
    paused_ = MakeLine(u"lblPaused"_qs, this);
    paused_->setText(u"PAUSED"_qs);
    QPalette pausedColors = paused_->palette();
    pausedColors.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    pausedColors.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
    paused_->setPalette(pausedColors);
    buzzedIn_->hide();
    paused_->hide();
    mark_->hide();
    const std::array<double, 5> lefts{4950, 6270, 7590, 9030, 10350};
    for (int t = 1; t <= 5; ++t) {
        auto* button = new BoardButton(u"btnDispScoreSmall%1"_qs.arg(t), this);
        Place(button, {lefts.at(t - 1), 30, 1215, 675}, 14);
        connect(button, &BoardButton::Clicked, this, [this, t] { emit TeamClicked(t); });
        teams_.at(t - 1) = button;
        // In the button's top right corner, clear of its token and, but for the widest scores, of its score.
        keys_.at(t - 1) = MakeKeyLabel(u"lblBuzzerKey%1"_qs.arg(t), {lefts.at(t - 1) + 1215 - 315, 30, 285, 210});
    }
    // A backdrop for the ten narrow buttons, which are its siblings and not its children. They are
    // created after it and so stack above it, and they have to be shown and hidden one by one.
    teams10Box_ = new QWidget(this);
    teams10Box_->setObjectName(u"picDisp10Teams"_qs);
    Place(teams10Box_, {0, 0, 7440, 735});
    teams10Box_->hide();
    for (int k = 1; k <= 10; ++k) {
        // Object names run from 11 to 20 to differ from those of the wide buttons, while
        // TeamClicked still carries the team's number from 1.
        auto* button = new BoardButton(u"btnDispScoreSmall%1"_qs.arg(10 + k), this);
        Place(button, {120 + 720.0 * (k - 1), 30, 705, 675}, 10);
        connect(button, &BoardButton::Clicked, this, [this, k] { emit TeamClicked(k); });
        button->hide();
        teams10_.at(k - 1) = button;
        // Ends 30 twips inside the button's right edge: button 1 spans 120 to 825, its label 570
        // to 795.
        keys10_.at(k - 1) =
            MakeKeyLabel(u"lblBuzzerKey%1"_qs.arg(10 + k), {120 + 720.0 * (k - 1) + 705 - 255, 30, 225, 195});
    }
    PlaceLines();
}

QLabel* StatusStrip::MakeKeyLabel(const QString& name, const QRectF& twips) {
    QLabel* key = MakeLine(name, this);
    QPalette keyColors = key->palette();
    keyColors.setColor(QPalette::Window, Qt::white);
    keyColors.setColor(QPalette::WindowText, Qt::black);
    key->setPalette(keyColors);
    // Presses go through to the team button beneath, whose corner would otherwise not react to
    // clicks.
    key->setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(key, twips, 8);
    key->hide();
    return key;
}

void StatusStrip::PlaceLines() {
    const double left = twoRows_ ? 7500 : 60;
    const double right = twoRows_ ? 11955 : 4890;
    Place(mark_, {left, 0, 360, 735}, 18);
    for (QLabel* line : {questStatus_, buzzedIn_, paused_})
        Place(line, {left + 360, 60, right - left - 360, 615}, line == buzzedIn_ ? 15 : 24);
}

void StatusStrip::SetTeamCount(int teams) {
    // A count outside 1 to 10 leaves the present layout as it is.
    if (teams < 1 || teams > 10)
        return;
    twoRows_ = teams > 5;
    teams10Box_->setVisible(twoRows_);
    for (int t = 1; t <= 5; ++t)
        teams_.at(t - 1)->setVisible(!twoRows_ && t <= teams);
    for (int k = 1; k <= 10; ++k)
        teams10_.at(k - 1)->setVisible(twoRows_ && k <= teams);
    PlaceLines();
    // Comes after the buttons are switched, because a key label shows only along with its button.
    ShowBuzzerKeys(buzzerKeys_);
}

void StatusStrip::ShowBuzzerKeys(const QStringList& names) {
    buzzerKeys_ = names;
    const auto show = [this, &names](QLabel& key, const BoardButton& button, int team, bool inUse) {
        const QString name = team <= names.size() ? names.at(team - 1) : QString();
        key.setText(name);
        // isVisibleTo ignores whether the strip itself is on show, so keys set while it is still
        // hidden come out right.
        key.setVisible(inUse && !name.isEmpty() && button.isVisibleTo(this));
        if (key.isVisibleTo(this)) {
            FitLine(*this, key, 8);
            key.raise();
        }
    };
    for (int t = 1; t <= 5; ++t)
        show(*keys_.at(t - 1), *teams_.at(t - 1), t, !twoRows_);
    for (int k = 1; k <= 10; ++k)
        show(*keys10_.at(k - 1), *teams10_.at(k - 1), k, twoRows_);
}

// Looks in the row in use, so with the wide buttons team 6 gives null, where TeamButton would
// clamp.
QLabel* StatusStrip::BuzzerKeyLabel(int team) const {
    if (twoRows_)
        return team >= 1 && team <= 10 ? keys10_.at(static_cast<size_t>(team - 1)) : nullptr;
    return team >= 1 && team <= 5 ? keys_.at(static_cast<size_t>(team - 1)) : nullptr;
}

// A number out of range is clamped to the row in use: team 8 with the wide row gives the button of
// team 5.
BoardButton& StatusStrip::TeamButton(int team) const {
    return twoRows_ ? *teams10_.at(static_cast<size_t>(std::clamp(team, 1, 10) - 1))
                    : *teams_.at(static_cast<size_t>(std::clamp(team, 1, 5) - 1));
}

void StatusStrip::ShowLine(QLabel& line, const QString& text, const QColor& back, const QColor& textColor) {
    line.setText(text);
    // A team's colour says whose line it is. Where it would not read on the line's ground, as blue or maroon on
    // black, it becomes the ground instead, under black or white text.
    const bool readable = ContrastRatio(textColor, back) >= kReadableContrast;
    QPalette colors = line.palette();
    colors.setColor(QPalette::Window, readable ? back : textColor);
    colors.setColor(QPalette::WindowText, readable ? textColor : ReadableTextOn(textColor));
    line.setPalette(colors);
    // The mark stands on the strip's own black.
    QPalette markColors = mark_->palette();
    markColors.setColor(QPalette::WindowText,
                        ContrastRatio(textColor, Qt::black) >= kReadableContrast ? textColor : QColor(Qt::white));
    mark_->setPalette(markColors);
    // Fitting measures the new text, so it follows setText. The starting sizes match those in
    // PlaceLines.
    FitLine(*this, line, &line == buzzedIn_ ? 15 : 24);
}

// Handles the timer alone; the caller decides how the mark starts. ShowQuestStatus starts it
// visible, ShowBuzzedInStatus hidden, so there it first appears at the first tick.
void StatusStrip::StartBlink(bool blink) {
    blink_.Stop();
    if (blink)
        blink_ = time_.Every(945, [this] { mark_->setVisible(!mark_->isVisible()); });
}

void StatusStrip::ShowQuestStatus(const QString& text, const QColor& back, const QColor& textColor, bool blink) {
    ShowLine(*questStatus_, text, back, textColor);
    StartBlink(blink);
    mark_->setVisible(blink);
    questStatus_->show();
    buzzedIn_->hide();
    // Keeps the end of a pause from bringing back a buzzed-in line that this status has replaced.
    buzzWasVisible_ = false;
}

void StatusStrip::ShowBuzzedInStatus(const QString& text, const QColor& back, const QColor& textColor, bool blink) {
    ShowLine(*buzzedIn_, text, back, textColor);
    mark_->hide();
    StartBlink(blink);
    questStatus_->hide();
    // Under a pause the line waits to be shown as the pause ends, as one that showed when it began would.
    if (paused_->isVisible()) {
        buzzWasVisible_ = true;
        return;
    }
    buzzedIn_->show();
}

void StatusStrip::ShowPaused(bool paused, const QString& caption) {
    if (paused) {
        // Recorded only as the pause begins. A repeated call, say with a new caption, finds the
        // line already hidden and would wrongly record that it had not been showing.
        if (!paused_->isVisible())
            buzzWasVisible_ = buzzedIn_->isVisible();
        buzzedIn_->hide();
        paused_->setText(caption);
        FitLine(*this, *paused_, 24);
        paused_->show();
        // The question's status line is not hidden during a pause; the filled caption lies over
        // it.
        paused_->raise();
        return;
    }
    // Tested before the caption is hidden, so that a call without a pause running leaves the
    // buzzed-in line alone.
    if (paused_->isVisible())
        buzzedIn_->setVisible(buzzWasVisible_);
    paused_->hide();
}

void StatusStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit Pressed();
    TwipPanel::mousePressEvent(event);
}
