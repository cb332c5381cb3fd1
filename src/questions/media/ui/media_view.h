#pragma once

#include <QImage>
#include <QWidget>

#include "platform/system/processes.h"
#include "questions/media/course_pictures.h"
#include "questions/media/media_options.h"

class QLabel;
class QPushButton;
class QStackedLayout;
struct Question;

/// Where a media control finds a question's media, and what it may launch.
struct MediaPlaces {
    QString CourseFolder{};
    CoursePictures Pictures{};
    /// Only files inside it may be deleted when a picture is cleared: copies taken out of the image archive.
    QString ExtractionFolder{};
};

/// Offers to replace a launch file that is missing by one that the user chooses.
void LocateMissingFile(QWidget* parent, MediaFileOptions& options);

/// Shows the media of one question in one rectangle: a picture, an animation, a sound, a movie, a web page or a file
/// to launch, and an icon for hosts that ask for one. It plays nothing by itself; a host reads the options and plays
/// the sound or movie through `Playback`. A media file that is missing shows a placeholder that says so.
class MediaView : public QWidget {
    Q_OBJECT

public:
    /// Plays a sound or movie for the control's play button. Without one the button plays the file itself.
    class Playback {
    public:
        virtual ~Playback() = default;
        virtual void Play(const QString& path, MediaKind kind) = 0;
        virtual void Stop() = 0;
    };

    explicit MediaView(QWidget* parent = nullptr);
    ~MediaView() override;

    void SetPlaces(MediaPlaces places);
    /// The playback must outlive the control, or be taken away again with nullptr.
    void SetPlayback(Playback* playback) { playback_ = playback; }
    void SetBackColor(const QColor& colour);
    /// For a host that loads a question before showing it: a launch file that is missing is asked for once the control
    /// is on screen, not while the question is still hidden.
    void AskWhenShown(bool later) { askWhenShown_ = later; }
    /// For a host that shows the rest of a question after its media, as a preview does: a missing launch file is
    /// asked for once the whole question is on screen, so that the box speaks of the question the teacher sees.
    void AskAfterLoading(bool later) { askAfterLoading_ = later; }
    /// For a host that knows itself when its question stands on the screen: a missing launch file is asked for only
    /// when the host calls `AskForMissingFile`.
    void AskWhenTold(bool later) { askWhenTold_ = later; }
    /// Asks now for the launch file found missing by the last load, unless it was asked for already, and keeps what
    /// the teacher chose beside the question. False when there was nothing to ask.
    bool AskForMissingFile();

    /// Loads the question's media and returns its path; an empty text when there is none to show (the control then
    /// shows nothing, or a placeholder for a missing file), and "True" for a sound or movie question that is already
    /// loaded. A question's missing description counts as one with empty fields.
    QString LoadMediaFromQuestion(const Question& question, const QString& label = {});
    /// Shows one media file or address. An empty path changes the kind and nothing else.
    void LoadTheImage(const QString& path, MediaKind kind, const QString& label = {});
    /// Empties the control, keeping the kind when asked; deletes only extracted copies, and ends the program that a
    /// launch started.
    void ClearMedia(bool keepKind = false);

    [[nodiscard]] MediaKind Kind() const { return kind_; }
    [[nodiscard]] const QString& MediaFile() const { return path_; }
    /// The media's natural size in pixels; 0 x 0 for a sound, 9999 x 9999 for a web page.
    [[nodiscard]] QSize MediaSize() const;
    /// Makes room now for showing a picture of up to `size`, so that the first one shown does not take it in the
    /// frame that shows it.
    void ReserveDrawing(QSize size);
    /// Grows the players' and the launcher's captions and buttons, and the placeholder's notice, by `factor` over their
    /// design size, for a control that fills part of a large screen; 1 keeps that size.
    void SetTextGrowth(double factor);
    /// The height in pixels that a sound's player needs for its caption and buttons at their natural size; 0 for the
    /// other kinds, which fill what they are given.
    [[nodiscard]] int ControlsHeight() const;
    [[nodiscard]] int MediaDuration(int speed) const { return ::MediaDuration(kind_, speed); }
    [[nodiscard]] bool MovieAutoPlay() const { return movieAutoPlay_; }
    [[nodiscard]] const MediaPlayOptions& PlayerOptions() const { return playOptions_; }
    [[nodiscard]] const MediaFileOptions& FileOptions() const { return fileOptions_; }
    [[nodiscard]] const QString& WebAddress() const { return webAddress_; }
    void SetFileOptions(const QString& filename, const QString& openApp);
    void SetUrlOptions(const QString& address);
    [[nodiscard]] QPixmap IconPicture() const;
    /// Whether a placeholder stands where the media should be: a missing file, or an animation that cannot play. Give
    /// the control room even when loading returned an empty text, so that the teacher sees what is missing.
    [[nodiscard]] bool ShowsPlaceholder() const;

    /// Stops what its own play buttons started.
    void StopMedia() { StopOwn(); }

    /// Opens the launch file, asking first when it names a program or is itself a program, or the web page. A document
    /// opened in the desktop's program for its type is left to the desktop.
    void LaunchQuestionFile();

    // Animations have no player here: the calls keep their protocol and every wait ends at once.
    void PlayAnimation(const QString& animation, bool lockTillDone, int timeoutMs = 0);
    void SetFlashVariable(const QString& name, const QString& value);
    QString CallFlashAndWait(const QString& function, const QString& command);
    QString CallFlash(const QString& function);
    QString CallFunction(const QString& name, const QString& arguments);
    [[nodiscard]] bool FlashIsPlaying() const { return waiting_; }
    void SetWaitString(const QString& text) { waitString_ = text; }

signals:
    void Clicked();
    void FlashCommand(const QString& command, const QString& arguments);
    void FlashAnimationDone();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pages;

    void ShowPlaceholder(const QString& text);
    /// Asks for the launch file that is missing, and keeps what the teacher chose beside the question.
    void LocateLaunchFile(const QString& shownPath);
    void AskPendingWhenShown();
    void ShowPicture(const QString& path);
    void PlayOwn();
    void StopOwn();
    void DeleteExtractedCopy();
    void AnswerAnimationCommand(const QString& command, const QString& arguments);

    MediaPlaces places_;
    LaunchedProgram launched_;
    Playback* playback_ = nullptr;
    std::unique_ptr<Pages> pages_;
    QStackedLayout* stack_ = nullptr;

    MediaKind kind_ = MediaKind::None;
    QString path_;
    int lastQuestion_ = 0;
    bool movieAutoPlay_ = false;
    MediaFileOptions fileOptions_;
    MediaPlayOptions playOptions_;
    QString webAddress_;
    bool askWhenShown_ = false;
    bool askAfterLoading_ = false;
    bool askWhenTold_ = false;
    bool locatePending_ = false;  ///< A missing launch file waits to be asked for until the control shows.
    QString pendingPath_;         ///< The path that the pending launch file was loaded from.
    QString pendingOptionsFile_;  ///< Where the question keeps its launch file's options.
    QSize pictureSize_;
    QString shownPicture_;
    QImage decoded_;      ///< The picture last shown, decoded.
    QString decodedKey_;  ///< Its file, time and size.
    QColor back_{Qt::white};
    double designPoints_ = 0;  ///< The size of the control's text at its design size.

    QString waitString_;
    QString flashReply_;
    QString animationFile_;
    QStringList animationVariables_;
    bool waiting_ = false;
};
