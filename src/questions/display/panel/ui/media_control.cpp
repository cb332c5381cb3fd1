#include "questions/display/panel/ui/media_control.h"

#include "questions/display/panel/panel_layout.h"
#include "questions/media/ui/media_view.h"

MediaControl::MediaControl() : view_(std::make_unique<MediaView>()) {
    // The games make a question ready before the class sees it; the teacher is asked about its file once it shows.
    view_->AskWhenShown(true);
}

void MediaControl::ReserveDrawing(QSize size) {
    view_->ReserveDrawing(size);
}

void MediaControl::SetTextGrowth(double factor) {
    view_->SetTextGrowth(factor);
}

int MediaControl::ControlsHeight() const {
    return view_->ControlsHeight();
}

MediaControl::~MediaControl() = default;

QWidget& MediaControl::Widget() {
    return *view_;
}

std::optional<QString> MediaControl::LoadFromQuestion(const Question& question, const CoursePictures& pictures) {
    view_->SetPlaces({.CourseFolder = pictures.Places().CourseFolder, .Pictures = pictures});
    const QString path = view_->LoadMediaFromQuestion(question);
    // A passage's picture that cannot be shown is the teacher's to hear about, not the class's to read: the text takes
    // the whole panel, as for a question without one.
    if (view_->ShowsPlaceholder() && (question.Media == MediaType::None || question.Media == MediaType::Picture)) {
        view_->ClearMedia();
        return std::nullopt;
    }
    if (!path.isEmpty()) {
        return path;
    }
    // A notice for a missing player's file needs its room, so that the teacher sees what is missing.
    if (view_->ShowsPlaceholder()) {
        return question.Description.Picture.Key();
    }
    return std::nullopt;
}

QSize MediaControl::NaturalSize() const {
    if (view_->Kind() == MediaKind::Sound) {
        return {};
    }
    return view_->MediaSize() * kTwipsPerPixel;
}

void MediaControl::Stop() {
    view_->StopMedia();
}

void MediaControl::Clear() {
    view_->ClearMedia();
}
