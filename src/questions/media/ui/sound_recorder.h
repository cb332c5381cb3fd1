#pragma once

#include <QDialog>

#include "platform/widgets/window_stack.h"

class QAudioOutput;
class QAudioSource;
class QFile;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QTimer;

/// Records a sound for a question of the teacher's own from the default input into a wave file in the temporary
/// folder, and plays it back. Keep one for the whole run: the next opening starts with the last recording.
class SoundRecorder : public QDialog {
    Q_OBJECT

public:
    SoundRecorder(QString tempFolder, QWidget* parent = nullptr);
    ~SoundRecorder() override;

    /// Shows the window until it closes, as `run` runs it (modally when unset); returns the recording, or an empty text
    /// after Cancel, when nothing was recorded or when the recording came out empty.
    QString CaptureSound(const DialogRun& run = {});

    [[nodiscard]] bool IsRecording() const { return source_ != nullptr; }
    [[nodiscard]] const QString& RecordingPath() const { return path_; }

    void StartCapture();
    void EndCapture();

protected:
    void done(int result) override;

private:
    /// A new "tempsoundN.wav", after deleting the earlier ones that are not in use.
    QString NewRecordingPath();
    void Blink();
    void Play();

    QString tempFolder_;
    QString path_;
    QLabel* status_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* blink_ = nullptr;
    QAudioSource* source_ = nullptr;
    QFile* file_ = nullptr;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
};
