/*
 * Shows a question's media on a stack of pages, with a placeholder for what is missing or cannot
 * be played. LoadMediaFromQuestion finds the file and its options; LoadTheImage then stores kind
 * and path and picks the page. The buttons work later from that stored state through
 * LaunchQuestionFile and PlayOwn, so it must belong to the question on screen. When a launch file
 * is missing, locatePending_ marks that the user is still to be asked, until that happens or
 * another load or ClearMedia cancels it. SetPlaces must come before the first question, whose
 * files are sought in those places.
 */
#include "questions/media/ui/media_view.h"

#include <QAudioOutput>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <algorithm>
#include <utility>

#include "common/debug_log.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "database/question.h"
#include "platform/images/picture_memory.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/processes.h"

namespace {

/// Draws a picture as large as it fits, centred, keeping its shape.
class PictureCanvas : public QWidget {
public:
    explicit PictureCanvas(QWidget* parent) : QWidget(parent) {}

    void SetImage(QImage image) {
        image_ = std::move(image);
        update();
    }
    const QImage& Image() const { return image_; }
    /// Makes room now for the scaled copy of a picture of up to `size`.
    void ReserveScaled(QSize size) {
        // The size comes in logical pixels and the memory is counted in device pixels. Dropping
        // the scaled copy makes the next paint build it again.
        if (memory_.Reserve(size * devicePixelRatioF()))
            scaled_ = {};
    }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (image_.isNull()) {
            return;
        }
        // Small pictures are enlarged too. A picture of 400 by 200 in a widget of 300 by 300
        // becomes 300 by 150 and starts at (0, 75).
        const QSize size = image_.size().scaled(this->size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        // Scaled once for each size, as a paint would scale it, and laid down unscaled a rectangle of the paint at a
        // time: a question's picture is painted again in every frame of a game's screen sliding in, and the painter
        // scales, or copies through a clip of several rectangles, on helper threads that it waits for.
        const qreal ratio = devicePixelRatioF();
        // The cache key tells a new picture from the old one when both have the same size. The
        // ratio is compared as well because the logical size stays the same when the window moves
        // to a screen with another scaling.
        if (scaled_.isNull() || scaledFrom_ != image_.cacheKey() || scaled_.deviceIndependentSize() != QSizeF(size) ||
            scaled_.devicePixelRatio() != ratio) {
            // In memory kept from one picture to the next, whose first touch cost the frame that drew it.
            scaled_ = memory_.Picture(size * ratio, ratio);
            // The kept memory may still hold the last picture, which would show through the
            // transparent parts of this one.
            scaled_.fill(Qt::transparent);
            QPainter scaler(&scaled_);
            scaler.setRenderHint(QPainter::SmoothPixmapTransform);
            scaler.drawImage(QRect(QPoint(0, 0), size), image_);
            scaledFrom_ = image_.cacheKey();
        }
        QPainter painter(this);
        for (const QRect& part : event->region() & target) {
            painter.setClipRect(part);
            painter.drawImage(target.topLeft(), scaled_);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            if (OnClick) {
                OnClick();
            }
        }
    }

private:
    QImage image_;
    // Declared before scaled_, which is drawn in its memory, so that it is destroyed after it.
    PictureMemory memory_;
    QImage scaled_;
    // The cache key of the picture that scaled_ was made from.
    qint64 scaledFrom_ = 0;
};

QLabel* MakeCaption(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // Captions hold file names and addresses from a course; as plain text, markup in them is shown
    // and not interpreted.
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// A framed panel with a caption and buttons below it.
QWidget* MakePanel(QWidget* parent, QLabel*& caption, std::initializer_list<QPushButton*> buttons) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"mediaPanel"_qs);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(u"#mediaPanel { background: #1f3a60; border-radius: 6px; } QLabel { color: white; }"_qs);
    auto* layout = new QVBoxLayout(panel);
    caption = MakeCaption(panel);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    layout->addStretch();
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons) {
        // The buttons arrive without a parent; from here the panel owns and deletes them.
        button->setParent(panel);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return panel;
}

bool IsProgramFile(const QString& path) {
    const QFileInfo info(path);
    // The file test comes first because a folder can count as executable too.
    return info.isFile() && info.isExecutable();
}

}  // namespace

// Changes the options only when the user picks another file: an empty name, an existing file, a No
// or a cancelled dialog leaves them as they were. Nothing is written to disk here; that is left to
// the callers.
void LocateMissingFile(QWidget* parent, MediaFileOptions& options) {
    if (options.Filename.isEmpty() || PathExists(options.Filename)) {
        return;
    }
    const QString question = MediaView::tr(
                                 "The Quovlet! can not find the file \"%1\".\r\nWould you like to locate "
                                 "this file yourself?")
                                 .arg(options.Filename);
    if (MessageBox(parent, question, Buttons::YesNo, Icon::Critical) != Reply::Yes) {
        return;
    }
    const QString chosen =
        ShowOpenDialog(parent, MediaView::tr("Open file"), MediaView::tr("All files (*)"), options.Filename);
    if (!chosen.isEmpty()) {
        options.Filename = chosen;
    }
}

// Plain pointers to objects that Qt deletes through their parents. The constructor fills in all
// but Player and Output, which stay null until PlayOwn first needs them.
struct MediaView::Pages {
    PictureCanvas* Picture = nullptr;
    QLabel* Placeholder = nullptr;
    QWidget* Web = nullptr;
    QLabel* WebCaption = nullptr;
    QWidget* Sound = nullptr;
    QLabel* SoundCaption = nullptr;
    QPushButton* SoundPlay = nullptr;
    QPushButton* SoundStop = nullptr;
    QWidget* Movie = nullptr;
    QLabel* MovieCaption = nullptr;
    QVideoWidget* Video = nullptr;
    QWidget* File = nullptr;
    QLabel* FileCaption = nullptr;
    QPushButton* Launch = nullptr;
    QLabel* Icon = nullptr;
    QWidget* Empty = nullptr;
    QMediaPlayer* Player = nullptr;
    QAudioOutput* Output = nullptr;
};

void MediaView::ReserveDrawing(QSize size) {
    pages_->Picture->ReserveScaled(size);
}

void MediaView::SetTextGrowth(double factor) {
    // The size at the first call is kept as the base, so that factors do not multiply: from 10
    // points, a factor of 1.5 and then one of 2 give 15 and 20. A factor below 1 counts as 1.
    if (designPoints_ <= 0)
        designPoints_ = font().pointSizeF();
    const Pages& p = *pages_;
    const auto grow = [this, factor](QWidget& widget) {
        QFont grown = widget.font();
        grown.setPointSizeF(designPoints_ * std::max(1.0, factor));
        widget.setFont(grown);
    };
    // The panels' style sheets keep their captions and buttons from taking a font from the panel: each is given its
    // own, keeping its weight.
    for (QWidget* page : {static_cast<QWidget*>(p.Placeholder), p.Web, p.Sound, p.Movie, p.File}) {
        grow(*page);
        for (QWidget* part : page->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(part) || qobject_cast<QPushButton*>(part))
                grow(*part);
    }
}

int MediaView::ControlsHeight() const {
    // MediaSize answers 0 by 0 for a sound, so the room for its buttons has to be asked for here.
    return kind_ == MediaKind::Sound ? pages_->Sound->sizeHint().height() : 0;
}

MediaView::MediaView(QWidget* parent) : QWidget(parent), pages_(std::make_unique<Pages>()) {
    setObjectName(u"mediaView"_qs);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    Pages& p = *pages_;

    p.Empty = new QWidget(this);
    p.Picture = new PictureCanvas(this);
    p.Picture->OnClick = [this] { emit Clicked(); };
    p.Placeholder = MakeCaption(this);
    p.Placeholder->setObjectName(u"mediaPlaceholder"_qs);
    p.Placeholder->setAttribute(Qt::WA_StyledBackground);
    p.Placeholder->setStyleSheet(
        u"#mediaPlaceholder { background: #f3f3f3; color: #444; border: 2px dashed #999; padding: 8px; }"_qs);

    auto* openWeb = new QPushButton(tr("Open Web Page"));
    p.Web = MakePanel(this, p.WebCaption, {openWeb});
    connect(openWeb, &QPushButton::clicked, this, &MediaView::LaunchQuestionFile);

    p.SoundPlay = new QPushButton(tr("Play Sound"));
    p.SoundStop = new QPushButton(tr("Stop"));
    p.Sound = MakePanel(this, p.SoundCaption, {p.SoundPlay, p.SoundStop});
    connect(p.SoundPlay, &QPushButton::clicked, this, &MediaView::PlayOwn);
    connect(p.SoundStop, &QPushButton::clicked, this, &MediaView::StopOwn);

    auto* moviePlay = new QPushButton(tr("Play Movie"));
    p.Movie = MakePanel(this, p.MovieCaption, {moviePlay});
    // The picture of a playing movie takes the room of the panel's upper stretch.
    auto* movieLayout = static_cast<QVBoxLayout*>(p.Movie->layout());
    p.Video = new QVideoWidget(p.Movie);
    p.Video->hide();
    movieLayout->insertWidget(0, p.Video, 1);
    connect(moviePlay, &QPushButton::clicked, this, &MediaView::PlayOwn);

    p.Launch = new QPushButton(tr("Launch File"));
    p.Launch->setObjectName(u"launchFile"_qs);
    p.File = MakePanel(this, p.FileCaption, {p.Launch});
    connect(p.Launch, &QPushButton::clicked, this, &MediaView::LaunchQuestionFile);

    p.Icon = new QLabel(this);
    p.Icon->setAlignment(Qt::AlignCenter);

    // The empty page goes in first, because a stacked layout shows the first widget it is given
    // until another is chosen.
    for (QWidget* page : {p.Empty, static_cast<QWidget*>(p.Picture), static_cast<QWidget*>(p.Placeholder), p.Web,
                          p.Sound, p.Movie, p.File, static_cast<QWidget*>(p.Icon)}) {
        stack_->addWidget(page);
        page->installEventFilter(this);
    }
    SetBackColor(Qt::white);
}

MediaView::~MediaView() {
    // A sound handed to playback_ could otherwise go on after the control is gone.
    StopOwn();
}

void MediaView::SetPlaces(MediaPlaces places) {
    places_ = std::move(places);
    // Without a folder of its own the pictures' scratch folder is taken, so that
    // DeleteExtractedCopy recognises the copies made there.
    if (places_.ExtractionFolder.isEmpty()) {
        places_.ExtractionFolder = places_.Pictures.Places().ScratchFolder;
    }
}

void MediaView::SetBackColor(const QColor& colour) {
    back_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

QString MediaView::LoadMediaFromQuestion(const Question& question, const QString& label) {
    // ClearMedia sets lastQuestion_ back to 0, so a question whose media was missing or has been
    // cleared counts as new the next time.
    const bool again = question.Id.Number() == lastQuestion_ && kind_ == ToMediaKind(question.Media);
    // Options read for an earlier question must never be shown or launched for this one.
    if (!again) {
        fileOptions_ = {};
        webAddress_.clear();
    }
    const QString base = ResolvePath(places_.CourseFolder, question.Description.Picture.Key());
    WriteDebugLog(u"Loading Image A"_qs);
    MediaKind kind = ToMediaKind(question.Media);
    const QString name = QFileInfo(base).fileName();
    switch (kind) {
        case MediaKind::WebPage:
            ReadWebOptions(webAddress_, base + u".xml"_qs);
            // For a web page the address itself travels as the path, and LaunchQuestionFile later
            // opens it from path_.
            LoadTheImage(webAddress_, kind, label);
            break;
        case MediaKind::Movie:
        case MediaKind::Sound: {
            // Loading again would stop what is playing, through StopOwn in LoadTheImage. The same
            // question therefore just gets a text that is not empty, which here is not the path.
            if (question.Id.Number() == lastQuestion_ && kind_ == kind && !path_.isEmpty()) {
                return u"True"_qs;
            }
            // The order decides when several files exist: a "7.wmv" wins over a "7.mpg".
            const QStringList extensions = kind == MediaKind::Movie ? QStringList{u"wmv"_qs, u"mpg"_qs, u"mpeg"_qs}
                                                                    : QStringList{u"wav"_qs, u"mp3"_qs, u"mid"_qs};
            const QString file = FindFileWithExtension(base, extensions);
            if (file.isEmpty()) {
                // This must come before the placeholder, since it ends by choosing the empty page.
                // It also resets the kind to None, for which MediaSize gives the placeholder 320
                // by 240.
                ClearMedia();
                ShowPlaceholder((kind == MediaKind::Movie ? tr("The movie %1 is missing from the course folder.")
                                                          : tr("The sound %1 is missing from the course folder."))
                                    .arg(name));
                return {};
            }
            LoadTheImage(file, kind, label);
            break;
        }
        case MediaKind::Animation: LoadTheImage(base + u".swf"_qs, kind, label); break;
        case MediaKind::LaunchFile: {
            // Shown again as its answers are revealed, the question keeps what the teacher answered about its file.
            if (again && !path_.isEmpty()) {
                return path_;
            }
            ReadFileOptions(fileOptions_, base + u".xml"_qs);
            fileOptions_.Filename = ExpandCourseFolder(fileOptions_.Filename, places_.CourseFolder);
            LoadTheImage(fileOptions_.Filename, kind, label);
            // LoadTheImage has either asked about a missing file already, and the outcome is saved
            // now, or has put the question off. Then the option file is noted for LocateLaunchFile
            // to write after the answer. The note must follow the load, which clears it.
            if (locatePending_) {
                pendingOptionsFile_ = base + u".xml"_qs;
            } else if (!fileOptions_.Filename.isEmpty()) {
                WriteFileOptions(fileOptions_, base + u".xml"_qs);
            }
            break;
        }
        // A question without a media kind may still name a picture, so None is looked up in the
        // same way.
        case MediaKind::None:
        case MediaKind::Picture: {
            WriteDebugLog(u"Loading Image B"_qs);
            kind_ = MediaKind::Picture;
            if (question.Description.Picture.IsBlank()) {
                ClearMedia();
                return {};
            }
            const auto file = places_.Pictures.FindImageFile(question.Description.Picture);
            if (!file) {
                ClearMedia();
                ShowPlaceholder(tr("The picture %1 is missing from the course folder.").arg(name));
                return {};
            }
            LoadTheImage(file->Path, MediaKind::Picture, label);
            break;
        }
        case MediaKind::Icon: return {};
    }
    // Set last, because the cases above still compare with the question shown before.
    lastQuestion_ = question.Id.Number();
    return path_;
}

void MediaView::LoadTheImage(const QString& path, MediaKind kind, const QString& label) {
    WriteDebugLog(u"Media loaded: "_qs + label);
    kind_ = kind;
    // A question still open about an earlier launch file lapses with the new load.
    locatePending_ = false;
    // The background is filled just for the empty page; the None case below and ClearMedia turn it
    // on again.
    setAutoFillBackground(false);
    if (path.isEmpty()) {
        return;
    }
    StopOwn();
    path_ = path;
    Pages& p = *pages_;
    const QString name = QFileInfo(path).fileName();
    switch (kind) {
        case MediaKind::WebPage:
            ReadFileOptions(fileOptions_, path);
            p.WebCaption->setText(tr("Web page: %1").arg(path));
            stack_->setCurrentWidget(p.Web);
            break;
        case MediaKind::Movie:
            ReadMovieOptions(movieAutoPlay_, path);
            p.MovieCaption->setText(tr("Movie: %1").arg(name));
            // The video area stays hidden until PlayOwn starts the movie.
            p.Video->hide();
            stack_->setCurrentWidget(p.Movie);
            break;
        case MediaKind::Sound:
            ReadPlayerOptions(playOptions_, path);
            p.SoundCaption->setText(tr("Sound: %1").arg(name));
            stack_->setCurrentWidget(p.Sound);
            break;
        case MediaKind::Animation:
            animationFile_ = path;
            ShowPlaceholder(QFileInfo(path).isFile()
                                ? tr("This question has a Flash animation, %1, which cannot be played here. The file "
                                     "is kept with the question.")
                                      .arg(name)
                                : tr("The animation %1 is missing from the course folder.").arg(name));
            // The commands run although only a placeholder is shown, so a host that waits for the
            // animation's end still hears of it.
            PlayAnimation(u"idle"_qs, false, 0);
            break;
        case MediaKind::Picture: ShowPicture(path); break;
        case MediaKind::LaunchFile:
            // The file may lie beside the question's own option file, which holds the "&" form.
            ReadFileOptions(fileOptions_, path);
            fileOptions_.Filename = ExpandCourseFolder(fileOptions_.Filename, places_.CourseFolder);
            if (!fileOptions_.Filename.isEmpty() && !PathExists(fileOptions_.Filename)) {
                // The host's panel, which shows the file's button even where the control itself stays hidden.
                QWidget* host = parentWidget() ? parentWidget() : this;
                // There are three ways to put the question off: until AskForMissingFile is called,
                // until the host is shown, or until events run after the load. With none of them
                // set, the box opens below, in the middle of the load.
                if (askWhenTold_ || askWhenShown_ || askAfterLoading_) {
                    locatePending_ = true;
                    pendingPath_ = path;
                    // Cleared so that the answer is not written to an earlier question's option
                    // file. LoadMediaFromQuestion fills it in again after this call.
                    pendingOptionsFile_.clear();
                }
                if (askWhenTold_) {
                    // The host asks once its question stands on the screen.
                } else if (askWhenShown_ && !host->isVisible()) {
                    // The filter sees the host's Show event and then removes itself. Qt keeps a
                    // filter once however often it is installed, so a second load before the show
                    // adds no other.
                    host->installEventFilter(this);
                } else if (askWhenShown_ || askAfterLoading_) {
                    // A host on screen still shows the question before this one: the box waits for the load's end.
                    AskPendingWhenShown();
                } else {
                    LocateMissingFile(this, fileOptions_);
                }
            }
            // Where the options name no file, the path that was loaded is the file to launch.
            if (fileOptions_.Filename.isEmpty()) {
                fileOptions_.Filename = path;
            }
            p.FileCaption->setText(u"Filename: "_qs + fileOptions_.Filename);
            stack_->setCurrentWidget(p.File);
            break;
        case MediaKind::Icon:
            p.Icon->setPixmap(QPixmap::fromImage(places_.Pictures.Load(path)));
            stack_->setCurrentWidget(p.Icon);
            break;
        case MediaKind::None:
            setAutoFillBackground(true);
            stack_->setCurrentWidget(p.Empty);
            break;
    }
}

void MediaView::ShowPicture(const QString& path) {
    Pages& p = *pages_;
    // The same question is shown again as its answers are revealed: its picture is decoded once, for as long as its
    // file stays as it was.
    const QFileInfo file(path);
    const QString key =
        file.isFile()
            ? u"%1|%2|%3"_qs.arg(file.absoluteFilePath()).arg(file.lastModified().toMSecsSinceEpoch()).arg(file.size())
            : QString();
    // An empty key means that there is no such file, and then nothing is taken from the last
    // decoding. Another time or size gives another key, so a replaced picture is decoded again.
    if (key.isEmpty() || key != decodedKey_) {
        decoded_ = key.isEmpty() ? QImage() : places_.Pictures.Load(path);
        decodedKey_ = key;
    }
    // The copy shares its pixels and its cache key with decoded_, so PictureCanvas need not scale
    // the same picture again.
    const QImage image = decoded_;
    // Noted even if the picture cannot be decoded, so that an extracted copy is still deleted
    // later.
    shownPicture_ = path;
    if (image.isNull()) {
        ShowPlaceholder(tr("The picture %1 is missing from the course folder.").arg(QFileInfo(path).fileName()));
        return;
    }
    pictureSize_ = image.size();
    p.Picture->SetImage(image);
    stack_->setCurrentWidget(p.Picture);
}

void MediaView::AskPendingWhenShown() {
    // After the show has finished, so that the box stands over the question that is now on screen.
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before the box opens, because events run while it stands and could
        // lead here again. If ClearMedia or another load has withdrawn the question since, nothing
        // is asked.
        if (std::exchange(locatePending_, false))
            LocateLaunchFile(pendingPath_);
    });
}

// For a host that chose to say when to ask. It returns true if a question was open and has now
// been put to the user; a second call returns false.
bool MediaView::AskForMissingFile() {
    if (!std::exchange(locatePending_, false))
        return false;
    LocateLaunchFile(pendingPath_);
    return true;
}

void MediaView::LocateLaunchFile(const QString& shownPath) {
    LocateMissingFile(this, fileOptions_);
    if (fileOptions_.Filename.isEmpty())
        fileOptions_.Filename = shownPath;
    pages_->FileCaption->setText(u"Filename: "_qs + fileOptions_.Filename);
    // Written whether or not the user chose another file. The name is empty when the launch file
    // was loaded without a question, and then no option file is touched.
    if (!pendingOptionsFile_.isEmpty())
        WriteFileOptions(fileOptions_, pendingOptionsFile_);
}

void MediaView::ShowPlaceholder(const QString& text) {
    pages_->Placeholder->setText(text);
    stack_->setCurrentWidget(pages_->Placeholder);
}

bool MediaView::ShowsPlaceholder() const {
    return stack_->currentWidget() == pages_->Placeholder;
}

// Ends playing and waiting and forgets the question. With keepKind, MediaSize goes on answering
// for the old kind, but the path is cleared all the same, so the play buttons do nothing. The
// decoded picture is kept for the case that the same unchanged file is shown next.
void MediaView::ClearMedia(bool keepKind) {
    StopOwn();
    DeleteExtractedCopy();
    pages_->Picture->SetImage({});
    pictureSize_ = {};
    // A queued end of an animation tests this flag and then reports nothing.
    waiting_ = false;
    animationFile_.clear();
    locatePending_ = false;
    lastQuestion_ = 0;
    launched_.End();
    setAutoFillBackground(true);
    if (!keepKind) {
        kind_ = MediaKind::None;
    }
    path_.clear();
    stack_->setCurrentWidget(pages_->Empty);
}

void MediaView::DeleteExtractedCopy() {
    // Only a file in the extraction folder is a copy that may go. A picture shown straight from
    // the course folder is the course's own and must stay.
    if (!shownPicture_.isEmpty() && !places_.ExtractionFolder.isEmpty() &&
        IsInsideFolder(shownPicture_, places_.ExtractionFolder)) {
        DeleteFile(shownPicture_);
    }
    shownPicture_.clear();
}

QSize MediaView::MediaSize() const {
    switch (kind_) {
        case MediaKind::WebPage: return {9999, 9999};
        case MediaKind::Movie: return {320, 240};
        case MediaKind::Sound: return {0, 0};
        case MediaKind::Animation: return {320, 240};
        case MediaKind::Picture: return pictureSize_.isValid() ? pictureSize_ : QSize(320, 240);
        case MediaKind::LaunchFile: return {417, 129};
        case MediaKind::Icon: return {32, height()};
        case MediaKind::None: break;
    }
    // Kind None with a placeholder means that a question's file was missing; without one, the
    // control's present size is the answer.
    return ShowsPlaceholder() ? QSize(320, 240) : size();
}

void MediaView::SetFileOptions(const QString& filename, const QString& openApp) {
    // The fields are filled in the order of their declaration, program before file, which is the
    // reverse of the parameters.
    fileOptions_ = {openApp, filename};
}

void MediaView::SetUrlOptions(const QString& address) {
    webAddress_ = address;
}

QPixmap MediaView::IconPicture() const {
    return pages_->Icon->pixmap();
}

void MediaView::LaunchQuestionFile() {
    if (kind_ == MediaKind::WebPage) {
        // A bare host name is completed with http here, while a local path becomes a file address,
        // which the next test turns away.
        QUrl address = QUrl::fromUserInput(path_);
        // Only pages: an address from a course must not open or run a local file.
        if (address.scheme() != u"http" && address.scheme() != u"https") {
            MessageBox(this, tr("Only web addresses can be opened: %1").arg(path_), Icon::Exclamation);
            return;
        }
        OpenUrl(this, address);
        return;
    }
    if (kind_ != MediaKind::LaunchFile) {
        return;
    }
    const QString file = fileOptions_.Filename;
    if (!PathExists(file)) {
        MessageBox(this, tr("The file \"%1\" cannot be found.").arg(file), Icon::Exclamation);
        return;
    }
    bool started = false;
    // The user is asked before a program is run, be it the one named in the options or the file
    // itself. Other files go to the desktop's choice without a question. A refusal returns at
    // once, so it is not reported as a failure to open.
    if (!fileOptions_.OpenApp.isEmpty()) {
        if (!Confirm(this, tr("Open \"%1\" with the program \"%2\"?").arg(file, fileOptions_.OpenApp))) {
            return;
        }
        started = launched_.Start({fileOptions_.OpenApp, {file}});
    } else if (IsProgramFile(file)) {
        if (!Confirm(this, tr("\"%1\" is a program. Run it?").arg(file))) {
            return;
        }
        started = launched_.Start({file});
    } else {
        started = OpenDocument(file);
    }
    if (!started) {
        MessageBox(this, tr("Could not open file: %1").arg(file), Icon::Exclamation);
    }
}

void MediaView::PlayOwn() {
    if (path_.isEmpty()) {
        return;
    }
    // When playback_ is set it does the playing, and the control's own player is not made or used.
    if (playback_) {
        playback_->Play(path_, kind_);
        return;
    }
    Pages& p = *pages_;
    if (!p.Player) {
        p.Player = new QMediaPlayer(this);
        p.Output = new QAudioOutput(this);
        p.Player->setAudioOutput(p.Output);
        p.Player->setVideoOutput(p.Video);
    }
    p.Video->setVisible(kind_ == MediaKind::Movie);
    p.Player->setSource(QUrl::fromLocalFile(path_));
    // Only a sound can repeat; a movie plays once whatever the options say.
    p.Player->setLoops(kind_ == MediaKind::Sound && playOptions_.Loop ? QMediaPlayer::Infinite : 1);
    p.Player->play();
}

void MediaView::StopOwn() {
    if (playback_) {
        playback_->Stop();
    }
    if (pages_->Player) {
        pages_->Player->stop();
    }
}

// Without the lock, the end is reported after the caller has returned. With it, the end is
// reported before this returns, and the animation is then set back to idle.
void MediaView::PlayAnimation(const QString& animation, bool lockTillDone, int timeoutMs) {
    Q_UNUSED(timeoutMs);
    if (kind_ != MediaKind::Animation) {
        return;
    }
    SetFlashVariable(u"select"_qs, animation);
    waiting_ = true;
    if (!lockTillDone) {
        // The stand-in has no frames to show: it reports the animation's end as soon as events run.
        QTimer::singleShot(0, this, [this] {
            // ClearMedia or a call answered in the meantime may have ended the wait already.
            if (waiting_) {
                AnswerAnimationCommand(u"doStop"_qs, {});
            }
        });
        return;
    }
    // Must be set before the answer, which ends the wait only for the awaited command.
    waitString_ = u"doStop"_qs;
    AnswerAnimationCommand(u"doStop"_qs, {});
    SetFlashVariable(u"select"_qs, u"idle"_qs);
}

void MediaView::SetFlashVariable(const QString& name, const QString& value) {
    animationVariables_.append(name + u'=' + value);
    // The list is a record of the last 32 settings, repeated names included; the 33rd pushes out
    // the oldest.
    if (animationVariables_.size() > 32) {
        animationVariables_.removeFirst();
    }
}

QString MediaView::CallFlashAndWait(const QString& function, const QString& command) {
    // The command is made the awaited one and answered at once, so the wait ends within this call
    // and the reply becomes the empty arguments given below.
    waitString_ = command;
    SetFlashVariable(u"vbi.call"_qs, function);
    waiting_ = true;
    AnswerAnimationCommand(command, {});
    return flashReply_;
}

QString MediaView::CallFlash(const QString& function) {
    SetFlashVariable(u"vbi.call"_qs, function);
    // No answer is produced for this call: the text is the reply left by the last command that
    // ended a wait.
    return flashReply_;
}

QString MediaView::CallFunction(const QString& name, const QString& arguments) {
    WriteDebugLog(u"Call function "_qs + name + u':' + arguments);
    WriteDebugLog(AnimationCallRequest(name, arguments));
    return {};
}

void MediaView::AnswerAnimationCommand(const QString& command, const QString& arguments) {
    // A command ends the wait if it is the awaited one or if none was named. While "doStop" is
    // awaited, another command leaves the reply alone and is just passed on as FlashCommand, which
    // goes out in both cases.
    if (waitString_ == command || waitString_.isEmpty()) {
        flashReply_ = arguments;
        waiting_ = false;
        emit FlashAnimationDone();
    }
    emit FlashCommand(command, arguments);
}

void MediaView::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key(), event->modifiers());
    // The base class leaves the key unaccepted, so it travels on to the host as well.
    QWidget::keyPressEvent(event);
}

bool MediaView::eventFilter(QObject* watched, QEvent* event) {
    // The host watched for a pending launch file passes its own keys on by itself.
    if (watched == parentWidget() || watched == this) {
        if (event->type() == QEvent::Show && locatePending_) {
            // Taken off at the first show, so that later shows of the host do not come back here.
            watched->removeEventFilter(this);
            AskPendingWhenShown();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        emit KeyDown(key->key(), key->modifiers());
    }
    // The key is reported but not used up, so the page still receives it.
    return QWidget::eventFilter(watched, event);
}
