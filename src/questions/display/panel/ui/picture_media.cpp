/*
 * Shows a question's still picture, or a short notice where the media needs a player.
 * LoadFromQuestion puts one or the other into the View, which paints it over its whole area, and
 * NaturalSize reads the same two fields to tell the panel how much room to give.
 */
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>

#include "platform/images/pictures.h"
#include "questions/display/panel/panel_layout.h"
#include "questions/display/panel/ui/panel_media.h"
#include "questions/media/course_pictures.h"

namespace {

QString NoticeFor(MediaType media) {
    switch (media) {
        case MediaType::WebPage: return u"This question opens a web page."_qs;
        case MediaType::Movie: return u"This question has a movie."_qs;
        case MediaType::Sound: return u"This question has a sound."_qs;
        case MediaType::Animation:
            return u"This question's animation cannot be played here; its file is kept with the question."_qs;
        case MediaType::LaunchFile: return u"This question opens a file."_qs;
        default: return {};
    }
}

}  // namespace

/// The picture at the size it is given, or the notice in a framed box.
class PictureMedia::View : public QWidget {
public:
    // Drawn in preference to the notice; loading clears both first, so at most one is set.
    QImage Picture;
    QString Notice;
    QImage Decoded;  ///< The last picture read, kept while its file does not change.
    // Path, modification time and size of the file that `Decoded` came from.
    QString DecodedKey;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!Picture.isNull()) {
            painter.drawImage(rect(), Picture);
            return;
        }
        if (Notice.isEmpty())
            return;
        painter.fillRect(rect(), QColor(235, 238, 245));
        painter.setPen(QColor(90, 100, 120));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is
        // shrunk by one to keep them in view.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        QFont font = painter.font();
        // A box 60 pixels high gives 10 points; one of 30 is held at 7 and one of 120 at 16.
        font.setPointSizeF(std::clamp(height() / 6.0, 7.0, 16.0));
        painter.setFont(font);
        painter.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, Notice);
    }
};

PictureMedia::PictureMedia() : view_(std::make_unique<View>()) {}
// Defined here because View is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
PictureMedia::~PictureMedia() = default;

// The view stays owned by this object even while the panel parents it to its container, so it must
// be unparented before that container goes, or it would be deleted twice.
QWidget& PictureMedia::Widget() {
    return *view_;
}

const QString& PictureMedia::Notice() const {
    return view_->Notice;
}

std::optional<QString> PictureMedia::LoadFromQuestion(const Question& question, const CoursePictures& pictures) {
    Clear();
    if (question.Description.Picture.IsBlank())
        return std::nullopt;
    const std::optional<PictureFile> file = pictures.FindImageFile(question.Description.Picture);
    // Such media counts as loaded even when no file is found; the picture's key is then returned
    // in place of a path.
    if (question.Media != MediaType::None && question.Media != MediaType::Picture) {
        view_->Notice = NoticeFor(question.Media);
        return file ? file->Path : question.Description.Picture.Key();
    }
    if (!file)
        return std::nullopt;
    // Shown again as its answers are revealed, a picture is decoded once while its file stays as it was.
    const QFileInfo info(file->Path);
    const QString key =
        u"%1|%2|%3"_qs.arg(info.absoluteFilePath()).arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
    if (key != view_->DecodedKey) {
        view_->Decoded = pictures.Decode(*file);
        view_->DecodedKey = key;
    }
    view_->Picture = view_->Decoded.isNull() ? NotFoundPicture() : view_->Decoded;
    view_->update();
    return file->Path;
}

QSize PictureMedia::NaturalSize() const {
    if (!view_->Picture.isNull())
        return view_->Picture.size() * kTwipsPerPixel;
    if (view_->Notice.isEmpty())
        return {};
    // The notice's box is 2400 by 1800 twips.
    return QSize(4, 3) * 600;
}

void PictureMedia::Clear() {
    // `Decoded` and its key are left alone, so that loading the same file again needs no new
    // decoding.
    view_->Picture = {};
    view_->Notice.clear();
    view_->update();
}
