#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "database/question.h"

class CoursePictures;

/// What the question panel asks of the control that shows a question's passage media: a picture, a player or a page.
/// The panel only places it; playing is for the screen that shows the panel.
class PanelMedia {
public:
    virtual ~PanelMedia() = default;
    virtual QWidget& Widget() = 0;
    /// Loads the question's media; nothing when it cannot be shown, which the panel reports.
    virtual std::optional<QString> LoadFromQuestion(const Question& question, const CoursePictures& pictures) = 0;
    /// The natural size in twips; 0 for media without a picture, such as a sound.
    virtual QSize NaturalSize() const = 0;
    virtual void Stop() = 0;
    virtual void Clear() = 0;
    /// The control was moved or sized.
    virtual void RefreshSize() = 0;
    /// Makes room now for showing a picture of up to `size`, ahead of the frame that first shows one.
    virtual void ReserveDrawing(QSize /*size*/) {}
    /// Grows the control's own texts and buttons, such as a player's caption and its Play button, by `factor` over
    /// their design size, as the panel's text grows on a large screen; 1 keeps them at it.
    virtual void SetTextGrowth(double /*factor*/) {}
    /// The height in pixels that the control's own caption and buttons need at their natural size, as a player's; 0
    /// for media that has none and takes whatever room it is given.
    virtual int ControlsHeight() const { return 0; }
};

/// Shows a passage's picture, and a notice in place of media that needs a player; the panel's own until the media
/// control is given to it.
class PictureMedia final : public PanelMedia {
public:
    PictureMedia();
    ~PictureMedia() override;
    QWidget& Widget() override;
    std::optional<QString> LoadFromQuestion(const Question& question, const CoursePictures& pictures) override;
    QSize NaturalSize() const override;
    void Stop() override {}
    void Clear() override;
    void RefreshSize() override {}
    const QString& Notice() const;

private:
    class View;
    std::unique_ptr<View> view_;
};
