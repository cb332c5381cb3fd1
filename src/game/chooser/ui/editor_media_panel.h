#pragma once

#include <QWidget>

#include <functional>
#include <map>

#include "game/chooser/editor_content.h"
#include "platform/widgets/window_stack.h"

class MediaView;
class OpenCourse;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class SoundRecorder;

/// The open dialog's filter for a question's pictures.
[[nodiscard]] QString PictureFilesFilter();
/// Whether the file is a picture that can be shown; if not, the teacher is told so.
[[nodiscard]] bool IsReadablePicture(QWidget* parent, const QString& path);

/// The medium beside a question in the game's editor: its kind, the file or web address, adding, removing and
/// capturing it, and the options of its kind. What it holds is read with Media(); nothing is stored here.
class EditorMediaPanel : public QWidget {
    Q_OBJECT

public:
    /// `capture` takes a picture of the screen behind the window and returns its file, or "" for none.
    EditorMediaPanel(const OpenCourse& course, std::function<QString()> capture, QWidget* parent = nullptr);
    ~EditorMediaPanel() override;

    [[nodiscard]] const EditorMedia& Media() const { return media_; }
    /// Shows a stored question's medium and the options of its kind.
    void SetMedia(const EditorMedia& media);
    /// No medium, of kind "Image".
    void Reset();
    /// The option of the kind is chosen. Another kind than the one shown drops the medium.
    void ChooseKind(MediaKind kind);
    /// Which kinds the question type offers: text answers hide the web page and the file.
    void OfferKinds(bool webPage, bool file);

    void AddMedia();
    void RemoveMedia();
    void CaptureMedia();
    /// Shows a picture file as the medium, leaving the kind's options as they are.
    void ShowPicture(const QString& path);
    /// How the sound recorder runs; unset, modally.
    void SetDialogRun(DialogRun run) { dialogRun_ = std::move(run); }

    /// The control that shows the medium; the editor places it beside the description or alone.
    [[nodiscard]] MediaView& View() const { return *view_; }
    /// Where the view stands while the question has answers.
    [[nodiscard]] QWidget& ViewHolder() const { return *holder_; }

signals:
    /// A medium was added or removed.
    void MediaChanged();

private:
    void UpdatePanel();
    void AddWebPage();
    void ChooseApplication();
    void Load(const QString& path);

    const OpenCourse& course_;
    std::function<QString()> capture_;
    EditorMedia media_;
    SoundRecorder* recorder_ = nullptr;
    DialogRun dialogRun_;

    std::map<MediaKind, QRadioButton*> kinds_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* captureButton_;
    MediaView* view_;
    QWidget* holder_;
    QGroupBox* options_;
    QStackedWidget* optionPages_;
    QWidget* fileOptions_;
    QWidget* soundOptions_;
    QWidget* movieOptions_;
    QLineEdit* fileName_;
    QLineEdit* appName_;
    QRadioButton* defaultApp_;
    QRadioButton* chosenApp_;
    QCheckBox* soundAutoPlay_;
    QCheckBox* soundLoop_;
    QCheckBox* movieAutoPlay_;
};
