/*
 * Plays effects and music through one shared Play routine, each on its own Player, and speaks
 * through a parallel set of speech members. A start first stops what went before, which raises the
 * generation number, then stores the callback; Finish or FinishSpeech hands it on when the player,
 * the speech engine or a watchdog reports the end. The first report takes the callback away, so
 * later ones find nothing to call. The callback runs from a zero-delay timer kept in the same
 * watchdog member, so a stop before that pass withholds it too.
 */
#include "game/sound/media_devices.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTextToSpeech>
#include <QUrl>

#include "common/debug_log.h"
#include "platform/system/midi_music.h"

namespace {

/// Beyond the length of the sound, what a player may take to start and to tell that it has ended.
constexpr int kStartAllowance = 2000;
/// When the length cannot be known.
constexpr int kUnknownLength = 15000;

/// The length of a PCM wave file from its header, or -1.
int WaveMilliseconds(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(4096);
    if (head.size() < 44 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    auto number = [&](qsizetype at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<quint8>(head[at + i]);
        return value;
    };
    quint32 byteRate = 0;
    for (qsizetype at = 12; at + 8 <= head.size();) {
        const QByteArray id = head.mid(at, 4);
        const quint32 size = number(at + 4, 4);
        if (id == "fmt " && at + 16 <= head.size())
            byteRate = number(at + 16, 4);
        // A data chunk of 176400 bytes at 88200 a second gives 2000 ms. The product is taken in 64
        // bits, since 32 would overflow above some 4.29 million bytes.
        if (id == "data")
            return byteRate ? static_cast<int>(qint64{size} * 1000 / byteRate) : -1;
        // Chunks are padded to an even length: one of 5 bytes at 12 takes 8 + 5 + 1, so the next
        // begins at 26.
        at += 8 + size + (size & 1);
    }
    return -1;
}

}  // namespace

MediaDevices::MediaDevices(Scheduler& scheduler) : scheduler_(scheduler) {
    WriteDebugLog(u"Checking TTS"_qs);
    if (!QTextToSpeech::availableEngines().contains(u"flite"_qs)) {
        // voice_ stays null here, so its users must first check voice_ itself or speechProblem_.
        speechProblem_ = u"No speech engine is installed."_qs;
    } else {
        voice_ = new QTextToSpeech(u"flite"_qs, this);
        if (voice_->state() == QTextToSpeech::Error || voice_->availableVoices().isEmpty())
            speechProblem_ = u"The speech engine could not be started."_qs;
        // speaking_ is true only between a say and its end or stop, so state changes outside that
        // time end nothing.
        connect(voice_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (speaking_ && (state == QTextToSpeech::Ready || state == QTextToSpeech::Error))
                FinishSpeech(speechGeneration_);
        });
    }
    WriteDebugLog(speechProblem_.isEmpty() ? u"TTS OK"_qs : u"No TTS"_qs);
}

MediaDevices::~MediaDevices() = default;

// Builds the media player once and keeps it, so its notices are connected only once. They hold the
// Player by reference, so it must be a member that stays in place, not a local one.
void MediaDevices::MakePlayer(Player& player) {
    if (player.Media)
        return;
    player.Media = new QMediaPlayer(this);
    player.Output = new QAudioOutput(this);
    player.Media->setAudioOutput(player.Output);
    connect(player.Media, &QMediaPlayer::mediaStatusChanged, this, [this, &player](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::InvalidMedia && &player == &music_)
            player.Done = nullptr;
        if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
            Finish(player, player.Generation);
    });
    connect(player.Media, &QMediaPlayer::errorOccurred, this, [this, &player] {
        // A failed effect counts as played; failed music stops, so that a loop does not spin on it.
        if (&player == &music_)
            player.Done = nullptr;
        Finish(player, player.Generation);
    });
}

void MediaDevices::Play(Player& player, const QString& path, Finished finished) {
    Stop(player);
    const int generation = player.Generation;
    const bool isEffect = &player == &effect_;
    const int length = WaveMilliseconds(path);
    const bool canPlay = QFile::exists(path) && !QMediaDevices::audioOutputs().isEmpty();
    // Music that cannot play is simply not heard; nothing waits for it, and a loop must not restart it at once.
    if (!isEffect && !canPlay)
        return;
    player.Done = std::move(finished);
    // A length of -1, as for a missing file, becomes a wait of 0, while a wave of 2500 ms keeps
    // its caller waiting 2500 ms.
    if (!canPlay) {
        // Nothing to play on: the sound counts as played once its time has passed, so that waiting screens go on.
        player.Watchdog =
            scheduler_.After(std::max(length, 0), [this, &player, generation] { Finish(player, generation); });
        return;
    }
    if (isEffect) {
        // An effect of 2500 ms gets 4500 ms to report its end, one of unknown length 15000. Music
        // gets no watchdog, so only the player's own notices end it.
        player.Watchdog = scheduler_.After(length < 0 ? kUnknownLength : length + kStartAllowance, [this, &player] {
            WriteDebugLog(u"A sound did not report its end"_qs);
            Finish(player, player.Generation);
        });
    }
    if (!isEffect && path.endsWith(u".mid"_qs, Qt::CaseInsensitive)) {
        // The cache goes by path alone and keeps failures as well: an empty wave is stored, so
        // that file is not rendered again by this object.
        if (!renderedMusic_.contains(path)) {
            RenderedMusic music = RenderMidi(path);
            musicProblem_ = music.Problem;
            if (!music.Problem.isEmpty())
                WriteDebugLog(music.Problem);
            renderedMusic_.insert(path, std::move(music.Wave));
        }
        const QByteArray& wave = renderedMusic_[path];
        if (wave.isEmpty()) {
            player.Done = nullptr;
            return;
        }
        delete musicBuffer_;
        musicBuffer_ = new QBuffer(this);
        musicBuffer_->setData(wave);
        musicBuffer_->open(QIODevice::ReadOnly);
        MakePlayer(player);
        // The data comes from the buffer; the URL only tells the player what kind of data to
        // expect.
        player.Media->setSourceDevice(musicBuffer_, QUrl(u"music.wav"_qs));
    } else {
        MakePlayer(player);
        player.Media->setSource(QUrl::fromLocalFile(path));
    }
    player.Media->play();
}

// Drops the callback and its timer before stopping the player, so a notice sent from inside stop
// finds nothing to finish.
void MediaDevices::Stop(Player& player) {
    ++player.Generation;
    player.Done = nullptr;
    player.Watchdog.Stop();
    if (player.Media)
        player.Media->stop();
}

void MediaDevices::Finish(Player& player, int generation) {
    if (generation != player.Generation || !player.Done)
        return;
    player.Watchdog.Stop();
    Finished done = std::exchange(player.Done, nullptr);
    // Qt may tell the end from inside play(); the caller is told on a later pass of the loop, as the contract says.
    player.Watchdog = scheduler_.After(0, std::move(done));
}

void MediaDevices::PlayEffect(const QString& path, Finished finished) {
    Play(effect_, path, std::move(finished));
}

void MediaDevices::StopEffect() {
    Stop(effect_);
}

void MediaDevices::PlayMusic(const QString& path, Finished finished) {
    Play(music_, path, std::move(finished));
}

void MediaDevices::StopMusic() {
    Stop(music_);
}

QStringList MediaDevices::Voices() const {
    QStringList names;
    if (voice_)
        for (const QVoice& voice : voice_->availableVoices())
            names << voice.name();
    return names;
}

bool MediaDevices::CanBeHeard() const {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void MediaDevices::SetVoice(int voice, int rate, int volume) {
    if (!voice_)
        return;
    const QList<QVoice> voices = voice_->availableVoices();
    if (voice >= 0 && voice < voices.size())
        voice_->setVoice(voices[voice]);
    // Qt takes a rate from -1 to 1 and a volume from 0 to 1: a rate of 5 becomes 0.5, and a volume
    // of 150 is cut to 100 and becomes 1.
    voice_->setRate(std::clamp(rate, -10, 10) / 10.0);
    voice_->setVolume(std::clamp(volume, 0, 100) / 100.0);
}

void MediaDevices::Speak(const QString& text, Finished finished) {
    StopSpeech();
    const int generation = speechGeneration_;
    speechDone_ = std::move(finished);
    // A text of 50 characters gets 3000 + 120 * 50 = 9000 ms. Where nothing can be said,
    // FinishSpeech below replaces this timer at once with the zero-delay notice.
    speechWatchdog_ = scheduler_.After(3000 + 120 * static_cast<int>(text.size()), [this, generation] {
        WriteDebugLog(u"Speech did not report its end"_qs);
        FinishSpeech(generation);
    });
    if (!speechProblem_.isEmpty() || QMediaDevices::audioOutputs().isEmpty())
        return FinishSpeech(generation);
    // Set before say, so that an error raised from inside it counts as this text's end. voice_ is
    // not null here, because a missing engine has set speechProblem_.
    speaking_ = true;
    voice_->say(text);
}

void MediaDevices::StopSpeech() {
    ++speechGeneration_;
    speechDone_ = nullptr;
    speechWatchdog_.Stop();
    if (std::exchange(speaking_, false) && voice_)
        voice_->stop();
}

void MediaDevices::FinishSpeech(int generation) {
    if (generation != speechGeneration_ || !speechDone_)
        return;
    speaking_ = false;
    speechWatchdog_ = scheduler_.After(0, std::exchange(speechDone_, nullptr));
}
