/*
 * Keeps one medium in `media_` and holds the controls around it in step. Option boxes write into
 * `media_` through their signals, and UpdatePanel carries it back into the captions and the
 * options page of the present kind. A file or address that was picked goes through Load, which
 * stores it, shows it in the view and emits MediaChanged, while SetMedia replaces everything
 * without that signal. The kind must be right before Load runs, since it tells the view how to
 * show the path.
 */
#include "game/chooser/ui/editor_media_panel.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "questions/media/ui/media_view.h"
#include "questions/media/ui/sound_recorder.h"

namespace {

/// A file filter that finds the extensions in either case, as the files of older courses come in both.
QString CaseBlindFilter(const QString& name, const QStringList& extensions) {
    // Each extension is listed twice: "swf" under "Flash Files" gives "Flash Files (*.swf *.SWF)".
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << u"*."_qs + extension.toLower() << u"*."_qs + extension.toUpper();
    return name + u" ("_qs + patterns.join(u' ') + u")"_qs;
}

// Being listed here only makes a file selectable; whether it can be shown is decided by
// IsReadablePicture after it is picked.
const QStringList kPictureExtensions{u"pcx"_qs, u"tif"_qs, u"bmp"_qs, u"dib"_qs, u"tga"_qs, u"eps"_qs,
                                     u"wmf"_qs, u"gif"_qs, u"img"_qs, u"wpg"_qs, u"jpg"_qs, u"jpe"_qs,
                                     u"dcx"_qs, u"pcd"_qs, u"png"_qs, u"dxf"_qs};

// Name becomes the object name of the kind's radio button, the other texts its caption and those
// of the add and remove buttons. They are read as Latin-1, so other characters would come out
// wrong.
struct KindLook {
    MediaKind Kind;
    const char* Name;
    const char* Caption;
    const char* Add;
    const char* Remove;
};

// The order of the rows is the order on screen, two to a line: Picture and Animation first, then
// LaunchFile and WebPage, then Movie and Sound. A kind without a row gets no radio button.
constexpr KindLook kKinds[] = {
    {MediaKind::Picture, "optMediaTypeImage", "Image", "Add Description Image", "Remove Image"},
    {MediaKind::Animation, "optMediaTypeFlash", "Flash Animation", "Add Flash Animation", "Remove Flash Animation"},
    {MediaKind::LaunchFile, "optMediaTypeFile", "File", "Add File", "Remove File"},
    {MediaKind::WebPage, "optMediaTypeUrl", "URL (web page)", "Add URL", "Remove URL"},
    {MediaKind::Movie, "optMediaTypeMovie", "Movie", "Add Movie", "Remove Movie"},
    {MediaKind::Sound, "optMediaTypeSound", "Sound/Music", "Add Sound", "Remove Sound"},
};

// Gives null for kinds without a row, such as None and Icon, so the result must be tested before
// use.
const KindLook* LookOf(MediaKind kind) {
    for (const KindLook& look : kKinds) {
        if (look.Kind == kind)
            return &look;
    }
    return nullptr;
}

// Only the first letters are compared, in either case and after leading spaces, so "https" passes
// as well.
bool StartsWithScheme(const QString& address) {
    return address.trimmed().startsWith(u"HTTP"_qs, Qt::CaseInsensitive);
}

}  // namespace

// canRead is a quick test of format and data that does not decode the whole picture. The message
// is shown in here, so a caller that gets false only has to stop.
bool IsReadablePicture(QWidget* parent, const QString& path) {
    if (!QImageReader(path).canRead()) {
        MessageBox(parent,
                   u"This picture cannot be read: %1\n\nPlease choose a GIF, JPEG, PNG, BMP or TIFF file."_qs.arg(
                       QFileInfo(path).fileName()),
                   Icon::Exclamation);
        return false;
    }
    return true;
}

QString PictureFilesFilter() {
    return CaseBlindFilter(u"Pictures Files"_qs, kPictureExtensions);
}

// The course is held by reference and must outlive the panel. The controls are made first and
// connected next, and the panel is filled last.
EditorMediaPanel::EditorMediaPanel(const OpenCourse& course, std::function<QString()> capture, QWidget* parent)
    : QWidget(parent),
      course_(course),
      capture_(std::move(capture)),
      add_(MakeButton(u"btnAddMedia"_qs, u"Add Media"_qs, u"list-add"_qs, [this] { AddMedia(); })),
      remove_(MakeButton(u"btnRemoveMedia"_qs, u"Remove Media"_qs, u"list-remove"_qs, [this] { RemoveMedia(); })),
      captureButton_(
          MakeButton(u"btnMediaCapture"_qs, u"Capture Screenshot"_qs, u"camera-photo"_qs, [this] { CaptureMedia(); })),
      view_(new MediaView),
      holder_(new QWidget),
      options_(new QGroupBox(u"Mediatype Options"_qs)),
      optionPages_(new QStackedWidget),
      fileName_(MakeLineEdit(u"txtFilename"_qs)),
      appName_(MakeLineEdit(u"txtAppName"_qs)),
      defaultApp_(MakeRadioButton(u"optOpenApp0"_qs, u"Open with default application"_qs, true)),
      chosenApp_(MakeRadioButton(u"optOpenApp1"_qs, u"Open with:"_qs)),
      soundAutoPlay_(MakeCheckBox(u"chkAutoPlay"_qs, u"Play Sound Automatically"_qs)),
      soundLoop_(MakeCheckBox(u"chkLoop"_qs, u"Loop Sound"_qs)),
      movieAutoPlay_(MakeCheckBox(u"chkAuto"_qs, u"Play Movie automatically"_qs)) {
    setObjectName(u"vseMedia"_qs);
    view_->setObjectName(u"MediaContainer"_qs);
    view_->SetPlaces({.CourseFolder = course.Folder(), .Pictures = CoursePictures(course)});
    SetScaledMinimumSize(*view_, {160, 120});
    holder_->setObjectName(u"MediaHolder"_qs);
    auto* holderLayout = new QVBoxLayout(holder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(view_);

    auto* kindBox = new QGroupBox(u"Description Media Type"_qs);
    kindBox->setObjectName(u"fraMediaType"_qs);
    auto* kindGrid = new QGridLayout(kindBox);
    int cell = 0;
    for (const KindLook& look : kKinds) {
        QRadioButton* option = MakeRadioButton(QString::fromLatin1(look.Name), QString::fromLatin1(look.Caption));
        kinds_[look.Kind] = option;
        kindGrid->addWidget(option, cell / 2, cell % 2);
        ++cell;
        // clicked comes only from the teacher's own choice, not from setChecked, so SetMedia and
        // ChooseKind can check a button without landing here again.
        connect(option, &QRadioButton::clicked, this, [this, kind = look.Kind] { ChooseKind(kind); });
    }
    // Questions of these kinds come only from stored questions, which show their option then.
    kinds_[MediaKind::Movie]->hide();
    kinds_[MediaKind::Sound]->hide();

    // Both paths change only through their dialogs, which write `media_` along with the field;
    // typing here would change the text alone.
    fileName_->setReadOnly(true);
    appName_->setReadOnly(true);
    fileOptions_ =
        Column{
            Row{Grow(fileName_), MakeButton(u"btnChooseFile"_qs, u"Choose File..."_qs, {}, [this] { AddMedia(); })},
            defaultApp_,
            Row{chosenApp_, Grow(appName_),
                MakeButton(u"btnChooseApp"_qs, u"Choose..."_qs, {}, [this] { ChooseApplication(); })},
        }
            .ToWidget();
    fileOptions_->setObjectName(u"vseFileOptions"_qs);
    soundOptions_ = Column{soundAutoPlay_, soundLoop_, Stretch{}}.ToWidget();
    soundOptions_->setObjectName(u"vseSoundOptions"_qs);
    movieOptions_ = Column{movieAutoPlay_, Stretch{}}.ToWidget();
    movieOptions_->setObjectName(u"vseMovieOptions"_qs);
    for (QWidget* page : {fileOptions_, soundOptions_, movieOptions_})
        optionPages_->addWidget(page);
    options_->setObjectName(u"fraMediaOptions"_qs);
    Column{optionPages_}.AttachTo(options_, kControlSpacing);

    // An empty OpenApp means the default application, and UpdatePanel picks the radio button by
    // that.
    connect(defaultApp_, &QRadioButton::clicked, this, [this] { media_.Launch.OpenApp.clear(); });
    // With toggled instead of clicked, the dialog would open whenever UpdatePanel checks this
    // button for a stored question.
    connect(chosenApp_, &QRadioButton::clicked, this, [this] { ChooseApplication(); });
    // toggled also fires when UpdatePanel sets these boxes from `media_`; it then writes back the
    // value just read, so nothing changes.
    connect(soundAutoPlay_, &QCheckBox::toggled, this, [this](bool on) { media_.Sound.Autoplay = on; });
    connect(soundLoop_, &QCheckBox::toggled, this, [this](bool on) { media_.Sound.Loop = on; });
    connect(movieAutoPlay_, &QCheckBox::toggled, this, [this](bool on) { media_.MovieAutoPlay = on; });

    holder_->setAutoFillBackground(true);
    holder_->setBackgroundRole(QPalette::Base);
    Column{kindBox, Row{add_, remove_, Stretch{}}, Row{captureButton_, Stretch{}}, Grow(holder_), options_, Stretch{0}}
        .AttachTo(this, 0);
    // Must stay last: it runs UpdatePanel, which uses the kind buttons, the option pages and the
    // view set up above.
    Reset();
}

EditorMediaPanel::~EditorMediaPanel() = default;

// Puts a whole medium in place and then brings view, radio buttons and options in line with it.
// MediaChanged is not emitted, so loading a question does not count as a change by the teacher.
void EditorMediaPanel::SetMedia(const EditorMedia& media) {
    media_ = media;
    view_->ClearMedia();
    if (media.Kind == MediaKind::LaunchFile)
        view_->SetFileOptions(media.Launch.Filename, media.Launch.OpenApp);
    if (media.Kind == MediaKind::WebPage)
        view_->SetUrlOptions(media.File);
    view_->LoadTheImage(media.File, media.Kind);
    // Asked with contains first, because operator[] would add a null button for a kind that has
    // none. For such a kind the button checked before stays checked.
    if (QRadioButton* option = kinds_.contains(media.Kind) ? kinds_[media.Kind] : nullptr)
        option->setChecked(true);
    UpdatePanel();
}

void EditorMediaPanel::Reset() {
    SetMedia({});
}

void EditorMediaPanel::ChooseKind(MediaKind kind) {
    if (kinds_.contains(kind))
        kinds_[kind]->setChecked(true);
    if (media_.Kind != kind) {
        // The medium of the former kind would otherwise be saved under the new one.
        const bool hadFile = !media_.File.isEmpty();
        // The view is emptied and told the new kind, so it does not go on showing the dropped
        // medium.
        view_->ClearMedia();
        view_->LoadTheImage({}, kind);
        media_.Kind = kind;
        media_.File.clear();
        // Only a medium that was really dropped is reported; moving between kinds while there is
        // no file emits nothing.
        if (hadFile)
            emit MediaChanged();
    }
    UpdatePanel();
}

// Only the buttons change. If the present kind is no longer offered, `media_` still keeps it until
// ChooseKind or SetMedia gives another.
void EditorMediaPanel::OfferKinds(bool webPage, bool file) {
    for (const auto& [kind, offered] :
         {std::pair{MediaKind::WebPage, webPage}, std::pair{MediaKind::LaunchFile, file}}) {
        kinds_[kind]->setVisible(offered);
        kinds_[kind]->setEnabled(offered);
    }
}

void EditorMediaPanel::UpdatePanel() {
    const KindLook* look = LookOf(media_.Kind);
    // Kinds without a row have no captions to show, so only the capture button is hidden and the
    // rest stays as it was.
    if (!look)
        return captureButton_->hide();
    add_->setText(QString::fromLatin1(look->Add));
    remove_->setText(QString::fromLatin1(look->Remove));
    // One button serves two kinds, and CaptureMedia branches on the same two; a further kind has
    // to be added in both places.
    captureButton_->setVisible(media_.Kind == MediaKind::Picture || media_.Kind == MediaKind::Sound);
    captureButton_->setText(media_.Kind == MediaKind::Sound ? u"Record Sound"_qs : u"Capture Screenshot"_qs);

    // Stays null for pictures, animations and web pages, which have no options, and the whole box
    // is then hidden.
    QWidget* page = nullptr;
    switch (media_.Kind) {
        case MediaKind::Movie:
            page = movieOptions_;
            options_->setTitle(u"Movie Options"_qs);
            movieAutoPlay_->setChecked(media_.MovieAutoPlay);
            break;
        case MediaKind::Sound:
            page = soundOptions_;
            options_->setTitle(u"Sound Options"_qs);
            soundAutoPlay_->setChecked(media_.Sound.Autoplay);
            soundLoop_->setChecked(media_.Sound.Loop);
            break;
        case MediaKind::LaunchFile:
            // The launched file and its program need a place to be seen and changed.
            page = fileOptions_;
            options_->setTitle(u"File Options"_qs);
            fileName_->setText(media_.Launch.Filename);
            // Only the file name is shown; the full path stays in OpenApp, so this field must not
            // be read back as the program to start.
            appName_->setText(QFileInfo(media_.Launch.OpenApp).fileName());
            (media_.Launch.OpenApp.isEmpty() ? defaultApp_ : chosenApp_)->setChecked(true);
            break;
        default: break;
    }
    options_->setVisible(page != nullptr);
    if (page)
        optionPages_->setCurrentWidget(page);
}

// Shared end of adding and capturing. It takes the kind from `media_`, so a caller that changes
// the kind does so before calling.
void EditorMediaPanel::Load(const QString& path) {
    media_.File = path;
    view_->LoadTheImage(path, media_.Kind);
    emit MediaChanged();
}

// The kind decides which dialog opens. Each branch either returns, leaving nothing to load, or
// sets `path` for the common end below.
void EditorMediaPanel::AddMedia() {
    QString path;
    switch (media_.Kind) {
        case MediaKind::WebPage: return AddWebPage();
        case MediaKind::Movie:
            path = ShowOpenDialog(this, u"Load Movie"_qs,
                                  CaseBlindFilter(u"Movie Files"_qs, {u"wmv"_qs, u"mpeg"_qs, u"mpg"_qs}));
            break;
        case MediaKind::Sound:
            path = ShowOpenDialog(this, u"Load Sound"_qs,
                                  CaseBlindFilter(u"Sound Files"_qs, {u"wav"_qs, u"mp3"_qs, u"mid"_qs}));
            break;
        case MediaKind::Animation:
            path = ShowOpenDialog(this, u"Load Flash Animation"_qs, CaseBlindFilter(u"Flash Files"_qs, {u"swf"_qs}));
            break;
        case MediaKind::None:
        case MediaKind::Picture:
            // With no kind chosen yet, a picture is assumed. The kind is set here because Load
            // passes it on to the view.
            media_.Kind = MediaKind::Picture;
            path = ShowOpenDialog(this, u"Select Image"_qs, PictureFilesFilter(), course_.Folder());
            // An empty path skips the check, so cancelling brings no message about an unreadable
            // picture. A file that fails it leaves the earlier one in place.
            if (!path.isEmpty() && !IsReadablePicture(this, path))
                return;
            break;
        case MediaKind::LaunchFile:
            path = ShowOpenDialog(this, u"Select File"_qs, u"All File (*)"_qs, course_.Folder());
            // Tested here and not only at the end, because the lines below would already have
            // overwritten the launched file with an empty name.
            if (path.isEmpty())
                return;
            // The path is kept twice, here for launching and by Load in File, so both must change
            // together.
            media_.Launch.Filename = path;
            fileName_->setText(path);
            view_->ClearMedia(true);
            view_->SetFileOptions(path, media_.Launch.OpenApp);
            break;
        case MediaKind::Icon: return;
    }
    // A cancelled dialog keeps the medium that was there.
    if (!path.isEmpty())
        Load(path);
}

void EditorMediaPanel::AddWebPage() {
    // An address already held is offered for editing; otherwise the box starts with the bare
    // scheme, and the teacher types on behind it, as nothing is selected.
    const QString start = StartsWithScheme(media_.File) ? media_.File : u"http://"_qs;
    const std::optional<QString> typed =
        InputBox(this, u"Enter the URL of the website to display:"_qs, start, {.SelectAll = false, .WidthFactor = 2});
    if (!typed)
        return;
    const QString address = StartsWithScheme(*typed) ? *typed : u"http://"_qs + typed->trimmed();
    view_->SetUrlOptions(address);
    Load(address);
}

// Kind and options stay, so the next AddMedia opens the dialog for the same kind. The signal is
// sent even if there was no medium.
void EditorMediaPanel::RemoveMedia() {
    view_->ClearMedia(true);
    media_.File.clear();
    emit MediaChanged();
}

// Records for a sound and takes a screenshot for a picture; other kinds do nothing. `capture_` is
// tested before use because calling an empty std::function throws.
void EditorMediaPanel::CaptureMedia() {
    if (media_.Kind == MediaKind::Sound) {
        // Made at the first recording and used again afterwards. As a child of the panel it is
        // deleted with it.
        if (!recorder_)
            recorder_ = new SoundRecorder(course_.Home().TempFolder(), this);
        Load(recorder_->CaptureSound(dialogRun_));
    } else if (media_.Kind == MediaKind::Picture && capture_) {
        // A capture that gives nothing keeps the earlier medium.
        if (const QString path = capture_(); !path.isEmpty())
            Load(path);
    }
}

// Sets the kind itself, unlike Load, so it can be called whatever kind was there before.
// UpdatePanel is not run, so buttons and captions stay as they are.
void EditorMediaPanel::ShowPicture(const QString& path) {
    media_.Kind = MediaKind::Picture;
    media_.File = path;
    view_->LoadTheImage(path, MediaKind::Picture);
    emit MediaChanged();
}

// An empty path, as a cancelled dialog gives, clears the program and goes back to the default
// application. Field, view and radio button are all set from the same path so that they agree.
void EditorMediaPanel::ChooseApplication() {
    const QString path = ShowOpenDialog(this, u"Select Application"_qs, u"Applications (*)"_qs);
    media_.Launch.OpenApp = path;
    appName_->setText(QFileInfo(path).fileName());
    view_->SetFileOptions(media_.Launch.Filename, path);
    (path.isEmpty() ? defaultApp_ : chosenApp_)->setChecked(true);
}
