#pragma once

#include <QImage>
#include <QWidget>

/// A button of the board screen: a caption or a picture on a colour, with a border that can be made heavy and white
/// for the board highlight. It reports the press and the click apart, as the board needs both; setting its colours,
/// caption or flag by code raises nothing. It takes no keys of its own: the board's keys reach the board screen by the
/// keyboard's road, whatever holds the focus.
class BoardButton : public QWidget {
    Q_OBJECT

public:
    explicit BoardButton(const QString& name, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    [[nodiscard]] const QString& Caption() const { return caption_; }
    void SetColors(const QColor& back, const QColor& text);
    [[nodiscard]] QColor Back() const { return back_; }
    [[nodiscard]] QColor TextColor() const { return text_; }
    /// The caption is drawn inside a halo of black or white, because its colour does not read on the whole face.
    [[nodiscard]] bool Haloed() const;
    /// The contrast the caption shows: with the face where it reads there, else with its halo.
    [[nodiscard]] double ShownContrast() const;
    /// A picture in place of the caption; a null one shows the caption again.
    void SetPicture(const QImage& picture);
    [[nodiscard]] bool HasPicture() const { return !picture_.isNull(); }
    [[nodiscard]] const QImage& Picture() const { return picture_; }
    /// Border width in pixels at the design's scale; 0 or less for the thin dark edge.
    void SetBorder(int width, const QColor& color);
    [[nodiscard]] int BorderWidth() const { return borderWidth_; }
    [[nodiscard]] QColor BorderColor() const { return borderColor_; }
    /// A played slot keeps this mark until the board is redrawn in play.
    void SetFlag(bool flag) { flag_ = flag; }
    [[nodiscard]] bool Flag() const { return flag_; }
    void SetItalic(bool italic);
    /// Draws the face now for the look and size the button has, so that its next paint only lays it down.
    void PrepareFace() { (void)FaceImage(); }
    /// Takes `other`'s drawn face, which this button lays down for as long as it looks just as `other` did, such as a
    /// floater flying from the button it copies: drawing it anew cost a fifth of the change's first frame.
    void TakeFaceOf(const BoardButton& other) {
        face_ = other.face_;
        faceImage_ = other.faceImage_;
    }

signals:
    void Pressed(Qt::MouseButton button);
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// What the button's picture is drawn from.
    struct Face {
        QSize Size;
        qreal Ratio = 0;
        QColor Back, Border;
        int BorderWidth = 0;
        bool Down = false;
        QString Caption;
        QColor Text;
        QFont Font;
        qint64 Picture = 0;
        friend bool operator==(const Face&, const Face&) = default;
    };
    /// The whole button, its shaded face, rounded border, picture and caption, drawn once for each size, colour, press
    /// and content: stroking the border, and the haloed caption drawn nine times over, took most of a frame of the
    /// board at a projector's size, where every button is painted again with each frame of a change.
    [[nodiscard]] const QImage& FaceImage();
    /// The picture and the caption over the face.
    void DrawContent(QPainter& painter) const;

    Face face_;
    QImage faceImage_;
    [[nodiscard]] double FaceContrast() const;

    QString caption_;
    QColor back_{0x10, 0x20, 0x80};
    QColor text_{Qt::white};
    QImage picture_;
    int borderWidth_ = -1;
    QColor borderColor_{Qt::black};
    bool flag_ = false;
    bool down_ = false;
};
