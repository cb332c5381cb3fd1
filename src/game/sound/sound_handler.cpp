/*
 * Keeps one queue of waves and spoken texts and plays it strictly from the front. QueueWave
 * appends, and starts an entry that stands alone; PlayFirst hands the front to the devices with a
 * callback, and FinishFirst removes it and calls PlayFirst again, until an empty queue emits
 * Drained. Each callback carries the generation of its start, and dropping a playing entry raises
 * generation_, so a late end cannot remove its successor. Bind must come first, as QueueWave does
 * nothing without a game, even when forced.
 */
#include "game/sound/sound_handler.h"

#include "common/debug_log.h"
#include "game/model/game.h"
#include "platform/system/paths.h"

namespace {

/// The options of a game object as the handler reads them.
// The handler reads its few options through `SoundOptions`, as numbers, so that it can play for a caller that holds
// no game; a game's options come to it through this.
class GameSoundOptions final : public SoundOptions {
public:
    explicit GameSoundOptions(Game& game) : game_(game) {}
    int Option(Opt option) const override { return game_.Option(option).ToInt(); }
    void SetOption(Opt option, int value) override { game_.SetOption(option, OptionValue::Integer(value)); }

private:
    Game& game_;
};

/// The speech's voice, rate and volume as the options' accessors read them, each with its one fallback.
GameOptions SpeechOptions(int voice, int rate, int volume) {
    GameOptions speech;
    speech.Set(Opt::SpeechVoice, OptionValue::Integer(voice));
    speech.Set(Opt::SpeechRate, OptionValue::Integer(rate));
    speech.Set(Opt::SpeechVolume, OptionValue::Integer(volume));
    return speech;
}

}  // namespace

SoundHandler::SoundHandler(SoundDevices& devices, Folders folders, QObject* parent)
    : QObject(parent), devices_(devices), folders_(std::move(folders)) {
    if (!folders_.TeamSound)
        folders_.TeamSound = [this](int team) { return WavePath(u"team%1"_qs.arg(team, 2, 10, QChar(u'0'))); };
}

void SoundHandler::Bind(SoundOptions* game, bool force) {
    // The owned adapter goes unless it is the very object being bound again. Until the assignment
    // below, game_ may still point at the one just deleted, so nothing may read it in between.
    if (game != boundGame_.get())
        boundGame_.reset();
    game_ = game;
    force_ = force;
    if (game_ && devices_.SpeechProblem().isEmpty()) {
        // A rate, voice or volume unset (-1), or a voice not installed, is stored as it is played.
        if (game_->Option(Opt::SpeechRate) == -1)
            game_->SetOption(Opt::SpeechRate, 0);
        const GameOptions speech = SpeechOptions(game_->Option(Opt::SpeechVoice), game_->Option(Opt::SpeechRate),
                                                 game_->Option(Opt::SpeechVolume));
        if (const int voice = speech.SpeechVoice(devices_.Voices().size()); voice != game_->Option(Opt::SpeechVoice))
            game_->SetOption(Opt::SpeechVoice, voice);
        if (game_->Option(Opt::SpeechVolume) == -1)
            game_->SetOption(Opt::SpeechVolume, speech.SpeechVolume());
        SetVoice(speech);
    }
    // What still plays is not stopped, so its end may yet come; the raised generation keeps that
    // end from removing the first entry of the new queue.
    ++generation_;
    queue_.clear();
}

void SoundHandler::Bind(Game& game, bool force) {
    auto options = std::make_unique<GameSoundOptions>(game);
    Bind(options.get(), force);
    // Ownership is taken only now, because Bind has just reset boundGame_ if it held an earlier
    // adapter. The adapter itself does not move, so game_ stays valid.
    boundGame_ = std::move(options);
}

void SoundHandler::Release() {
    devices_.StopEffect();
    StopMidi();
    PurgeVoice();
    ++generation_;
}

bool SoundHandler::IsOn(Opt option) const {
    return force_ || (game_ && game_->Option(option) != 0);
}

QString SoundHandler::WavePath(const QString& name) const {
    return ResolvePath(folders_.Program, u"waves/"_qs + name + u".wav"_qs);
}

QString SoundHandler::EntryPath(const QString& entry) const {
    // "team07" gives team 7. The prefix alone decides, so a plain wave whose name begins with
    // "team" is looked up as a team's too.
    if (entry.startsWith(u"team"))
        return folders_.TeamSound(entry.right(2).toInt());
    return WavePath(entry);
}

void SoundHandler::QueueWave(const QString& name, bool interrupt) {
    if (!game_)
        return;
    // Speech skips both checks: it is queued, and may interrupt, even with speech off, and
    // PlayFirst asks the option when its turn comes.
    if (!name.startsWith(kSpeech)) {
        if (!IsOn(Opt::EnableVoice))
            return;
        // A team's entry needs the general file of its name too.
        if (!PathExists(WavePath(name))) {
            if (interrupt) {
                // The sound that played is cut off, and its entry with it, so that the queue does not wait for it.
                devices_.StopEffect();
                if (!queue_.isEmpty() && !queue_.front().startsWith(kSpeech)) {
                    // A stopped sound does not report its end, so the queue is moved on by hand:
                    // with a playing, b waiting and c missing, b starts and c is not added. The
                    // generation is raised here because PlayFirst leaves it alone when the queue
                    // is empty.
                    queue_.removeFirst();
                    ++generation_;
                    PlayFirst();
                }
            }
            return;
        }
    }
    if (interrupt)
        Interrupt();
    queue_.append(name);
    if (queue_.size() == 1)
        PlayFirst();
}

void SoundHandler::PlayFirst() {
    if (queue_.isEmpty())
        return emit Drained();
    const QString entry = queue_.front();
    WriteDebugLog(u"Sound: "_qs + entry);
    const int generation = ++generation_;
    auto finished = [this, generation] { FinishFirst(generation); };
    if (entry.startsWith(kSpeech)) {
        // 4 is the length of kSpeech and must change with it.
        const QString text = entry.mid(4);
        if (!IsOn(Opt::EnableSpeech) || !devices_.SpeechProblem().isEmpty()) {
            // Nothing will be said, so nothing would end it: the entry ends on the next pass of the loop.
            return devices_.Speak({}, finished);
        }
        return devices_.Speak(SpokenText(text), finished);
    }
    devices_.PlayEffect(EntryPath(entry), finished);
}

void SoundHandler::FinishFirst(int generation) {
    if (generation != generation_ || queue_.isEmpty())
        return;
    queue_.removeFirst();
    PlayFirst();
}

void SoundHandler::Interrupt() {
    queue_.clear();
    ++generation_;
    devices_.StopEffect();
    PurgeVoice();
}

void SoundHandler::SpeakText(const QString& text) {
    if (!IsOn(Opt::EnableSpeech))
        return;
    devices_.Speak(SpokenText(text), [] {});
}

void SoundHandler::SetVoice(const GameOptions& speech) {
    devices_.SetVoice(speech.SpeechVoice(devices_.Voices().size()), speech.SpeechRate(), speech.SpeechVolume());
}

QString SoundHandler::SaySample(const QString& text, int voice, int rate, int volume) {
    if (const QString problem = devices_.SpeechProblem(); !problem.isEmpty())
        return problem;
    if (devices_.Voices().isEmpty())
        return u"No voice is installed."_qs;
    if (!devices_.CanBeHeard())
        return u"There is no sound device to play it on."_qs;
    // The refusals above come first, so a sample that cannot be heard leaves the queue playing.
    // The sample's voice stays set in the devices until a later Bind or sample sets another.
    Interrupt();
    SetVoice(SpeechOptions(voice, rate, volume));
    devices_.Speak(SpokenText(text), [] {});
    return {};
}

void SoundHandler::PurgeVoice() {
    devices_.StopSpeech();
}

bool SoundHandler::CanSpeakAnswers(bool hasAnswerPictures, int textAnswers) const {
    if ((game_ && game_->Option(Opt::AnswersOneByOne) != 0) || hasAnswerPictures)
        return false;
    return textAnswers != 1;
}

QString SoundHandler::SpokenText(const QString& text) {
    QString spoken;
    // Doubled blanks give empty words, which are skipped: "  Two   words " becomes " Two words",
    // and an empty text stays empty.
    for (const QString& word : (text.trimmed() + u' ').split(u' ')) {
        if (word.isEmpty())
            continue;
        spoken += u' ';
        if (word.trimmed() != u"®")
            spoken += word.trimmed();
    }
    return spoken;
}

void SoundHandler::PlayMidi(const QString& name, bool loop, bool mediaPlaying) {
    if (!IsOn(Opt::EnableMusic))
        return;
    // Remembered even while other media plays, so that ResumeMidi can start it afterwards; with
    // music switched off the earlier name stays.
    midiLoop_ = loop;
    midiName_ = name;
    if (!mediaPlaying)
        StartMusic();
}

void SoundHandler::StartMusic() {
    WriteDebugLog(u"Music: "_qs + midiName_);
    musicPlaying_ = true;
    devices_.PlayMusic(ResolvePath(folders_.Program, u"midis/"_qs + midiName_ + u".mid"_qs), [this] {
        musicPlaying_ = false;
        if (midiLoop_)
            StartMusic();
    });
}

void SoundHandler::PauseMidi() {
    if (!musicPlaying_)
        return;
    // The device is stopped, not paused, so ResumeMidi starts the piece named in midiName_ from
    // its beginning.
    devices_.StopMusic();
    musicPlaying_ = false;
}

void SoundHandler::ResumeMidi() {
    if (musicPlaying_ || midiName_.isEmpty())
        return;
    PlayMidi(midiName_, midiLoop_, false);
}

void SoundHandler::StopMidi() {
    devices_.StopMusic();
    musicPlaying_ = false;
}
