#pragma once

#include <QPointer>
#include <QWidget>

class CountdownClock;

/// Shows a game clock: its text, or a bar that shrinks with the time left and turns from green through yellow to red.
class CountdownView : public QWidget {
public:
    enum class Style { Text = 0, Bar = 1 };

    explicit CountdownView(CountdownClock& clock, QWidget* parent = nullptr);
    void SetStyle(Style style);
    void SetColors(const QColor& background, const QColor& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CountdownClock> clock_;
    Style style_ = Style::Text;
    QColor background_ = Qt::black;
    QColor text_ = Qt::white;
};
