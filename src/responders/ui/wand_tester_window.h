#pragma once

#include <QWidget>

#include <vector>

#include "responders/key_codes.h"

class QLabel;
class ResponderHub;
class ResponderSettings;

/// "Quovlet! Wand Tester": a tile for the teacher's remote and for each of remotes 1 to 50, which turns green when any
/// key of that remote arrives. The teacher's Clear starts again; the teacher's Back, or Esc, closes it.
class WandTesterWindow : public QWidget, public PressTarget {
    Q_OBJECT

public:
    WandTesterWindow(const ResponderHub& hub, const ResponderSettings& settings, QWidget* parent = nullptr);

    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardEscapeClears; }

    [[nodiscard]] bool IsLit(int tile) const;
    void ClearTiles();

private:
    void Light(int tile, bool lit);

    const ResponderHub& hub_;
    const ResponderSettings& settings_;
    std::vector<QLabel*> tiles_;
};
