#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/animation/scene_player.h"

class TokenSets;

/// A token's picture: its icon from the current set, or, without one, the program's own drawing of it (0: none).
[[nodiscard]] QImage TokenPicture(const TokenSets* tokens, int token, int pixels = 96);
/// What a team locked for buzzing early shows in place of its token: the set's cross, or, without one, a cross of
/// the program's own.
[[nodiscard]] QImage LockedTokenPicture(const TokenSets* tokens, int pixels = 96);

/// A token that moves, in place of a token's movie: "idle" sways without end; "win", "lose", "intro", "static" and
/// "Final" each play once and then call "doStop", within two seconds.
class TokenScene final : public Scene {
public:
    static constexpr int kPlayMilliseconds = 1600;

    TokenScene(Scheduler& time, QImage picture, QString name);

    void Take(const SceneCall& call) override;
    void Paint(QPainter& painter, QRectF area) const override;
    [[nodiscard]] const QString& Animation() const { return animation_; }

private:
    void Step();

    Scheduler& time_;
    QImage picture_;
    QString name_;
    QString animation_ = u"idle"_qs;
    qint64 started_ = 0;
    Timer frames_;
    Timer end_;
};

/// Where a card of `card`'s size stands in an area of `area`'s size: in the middle, unless that would cover
/// `keepClear`; then in the middle of the widest band beside it (above, below, left or right), shrunk, keeping its
/// shape, where the band is smaller than the card.
[[nodiscard]] QRect PlaceCard(QSize area, QSize card, const QRect& keepClear);

/// The panel over the game area on which a token plays "win" (on green), "lose" (on red) or "Final": it grows from
/// the middle over 200 ms to the whole area or half of it, plays, and is gone; `done` runs then, also after the
/// player's time-out. A half-sized panel stands clear of what the screen asks it to leave in sight.
class TokenStage : public QWidget {
    Q_OBJECT

public:
    TokenStage(Scheduler& time, QWidget* parent);
    ~TokenStage() override;

    /// `keepClear` gives, in the area's coordinates, what a half-sized panel must not cover (the verdict's answers);
    /// asked again as the panel grows and as the area changes size. Without it, or empty, the panel is centred.
    void Play(const QString& animation, QImage picture, QString name, bool fullSize, std::function<void()> done,
              std::function<QRect()> keepClear = {});
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    [[nodiscard]] ScenePlayer& Player() { return *player_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Grow();
    void Finish();

    Scheduler& time_;
    std::unique_ptr<ScenePlayer> player_;
    QImage picture_;
    QString name_;
    QString animation_;
    bool fullSize_ = true;
    bool playing_ = false;
    qint64 started_ = 0;
    Timer growth_;
    std::function<void()> done_;
    std::function<QRect()> keepClear_;
};
