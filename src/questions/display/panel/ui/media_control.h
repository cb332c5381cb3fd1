#pragma once

#include "questions/display/panel/ui/panel_media.h"

class MediaView;

/// The media control in the question panel: pictures, sounds, movies, web pages, files to launch, and a notice for
/// what is missing or cannot be played.
class MediaControl final : public PanelMedia {
public:
    MediaControl();
    ~MediaControl() override;

    QWidget& Widget() override;
    MediaView& View() const { return *view_; }
    std::optional<QString> LoadFromQuestion(const Question& question, const CoursePictures& pictures) override;
    QSize NaturalSize() const override;
    void Stop() override;
    void Clear() override;
    void RefreshSize() override {}
    void ReserveDrawing(QSize size) override;
    void SetTextGrowth(double factor) override;
    int ControlsHeight() const override;

private:
    std::unique_ptr<MediaView> view_;
};
