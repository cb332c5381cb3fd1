#include "game/play/ui/options_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtMath>

#include "common/ui/message_box.h"
#include "game/look/ui/color_editor.h"
#include "game/model/game.h"
#include "game/play/ui/option_row_widget.h"
#include "game/sound/sound_handler.h"
#include "game/storage/default_options.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/logged_clicks.h"

namespace {

const QString kCommon = u"Common"_qs;
const QString kWall = u"Question Wall"_qs;
const QString kRacing = u"Racing"_qs;
const QString kPolling = u"Polling"_qs;
const QString kTug = u"Tug of War"_qs;

/// The window's size on the screen that the pages are designed for.
constexpr QSize kDesignSize{640, 520};

bool IsReadingSpeed(Opt option) {
    return option == Opt::ReadingSpeed || option == Opt::AnswerSpeed;
}

}  // namespace

OptionsSpeech SpeechOf(SoundHandler& sound) {
    return {.Voices = sound.Voices(),
            .Problem = sound.SpeechProblem(),
            .Heard = sound.CanBeHeard(),
            .PlaySample = [&sound](const QString& text, int voice, int rate, int volume) {
                return sound.SaySample(text, voice, rate, volume);
            }};
}

namespace {

/// The speech volume of a game whose volume was never set.

}  // namespace

QString OptionsWindow::RateWord(int rate) {
    if (rate < -8)
        return u"Very Slow"_qs;
    if (rate < -3)
        return u"Slow"_qs;
    if (rate > 1)
        return u"Fast"_qs;
    return u"Normal"_qs;
}

QString OptionsWindow::VolumeWord(int volume) {
    if (volume <= 24)
        return u"Very Quiet"_qs;
    if (volume <= 49)
        return u"Quiet"_qs;
    if (volume <= 74)
        return u"Normal"_qs;
    return u"Loud"_qs;
}

QString OptionsWindow::HazardWord(int chance) {
    if (chance <= 0)
        return u"None"_qs;
    if (chance <= 20)
        return u"Low"_qs;
    if (chance <= 50)
        return u"Medium"_qs;
    return u"High"_qs;
}

namespace {

/// The colour dialog on `windows`, where the teacher's remote closes it; unset, the editor's own modal one.
ColorEditor::ColorPicker ColorPickerOn(WindowStack& windows, int teacherKeypad) {
    return [&windows, teacherKeypad](QWidget* owner, const QColor& current, const QString& title) {
        QColorDialog dialog(current, owner);
        dialog.setObjectName(u"colorDialog"_qs);
        dialog.setWindowTitle(title);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.setResult(QDialog::Rejected);
        RunWithTeacherPresses(dialog, windows, teacherKeypad, DialogPresses::Keys::CloseOrAnswer);
        return dialog.result() == QDialog::Accepted ? dialog.selectedColor() : QColor();
    };
}

}  // namespace

OptionsWindow::OptionsWindow(Game& game, bool editingDefaults, Context context, QWidget* parent)
    : QDialog(parent),
      game_(game),
      editingDefaults_(editingDefaults),
      context_(std::move(context)),
      tabs_(new QTabWidget(this)),
      clicks_(new LoggedClicks(*this)),
      colorsAtOpen_(context_.Colors) {
    NameWindow(this, u"frmOptions"_qs, u"The Quovlet! Options"_qs);
    tabs_->setObjectName(u"vstOptions"_qs);

    QWidget* common = BuildPage(kCommon, {{u"Audio"_qs, {Opt::EnableVoice, Opt::EnableMusic, Opt::EnableSpeech}},
                                          {u"Question Display"_qs, {Opt::AnswerPrefix, Opt::AnswersOneByOne}},
                                          {u"Token Sets"_qs, {Opt::TokenSet}}});
    // The speech controls stand beside the audio switches.
    if (auto* audio = common->findChild<QGroupBox*>(u"fraAudio"_qs))
        audio->layout()->addWidget(BuildSpeech());
    if (auto* tokens = common->findChild<QGroupBox*>(u"fraTokenSets"_qs))
        tokens->hide();
    tabs_->addTab(common, kCommon);

    const ActivityKind kind = game_.Kind();
    const bool all = editingDefaults_;
    if (all || IsBoard(kind)) {
        tabs_->addTab(BuildPage(kWall, {{u"Game Play"_qs, {Opt::WrongAnswerPenalty, Opt::BuzzInMode}},
                                        {u"Timing"_qs,
                                         {Opt::ChoosingSeconds, Opt::ReadingSpeed, Opt::AnswerSpeed, Opt::BuzzInSeconds,
                                          Opt::AnswerSeconds, Opt::ReviewSeconds}}}),
                      kWall);
    }
    if (all || kind == ActivityKind::Race)
        tabs_->addTab(BuildPage(kRacing, {{u"Timing"_qs, {Opt::ReadingSpeed}}, {u"Extra"_qs, {Opt::HazardChance}}}),
                      all ? kRacing : u"Racing Game"_qs);
    if (all || kind == ActivityKind::Poll)
        tabs_->addTab(BuildPage(kPolling, {{u"Timing"_qs, {Opt::ReadingSpeed}}}), all ? kPolling : u"Poll"_qs);
    if (all || kind == ActivityKind::Tug)
        tabs_->addTab(
            BuildPage(kTug, {{u"General"_qs, {Opt::ReadingSpeed, Opt::MudBathQuestions, Opt::AnswerSeconds}}}), kTug);
    if (!all && tabs_->count() > 1)
        tabs_->setCurrentIndex(1);

    // The mouse's clicks, and Enter typed at a button, are logged as the remote's keys are, before what they open.
    QPushButton* ok = MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, {}, clicks_->Logging(u"btnOK"_qs, [this] { Ok(); }));
    QPushButton* cancel =
        MakeButton(u"btnCancel"_qs, u"Cancel"_qs, {}, clicks_->Logging(u"btnCancel"_qs, [this] { Cancel(); }));
    QPushButton* colors =
        MakeButton(u"btnColors"_qs, u"Edit Color Scheme..."_qs, {}, clicks_->Logging(u"btnColors"_qs, [this] {
            ColorEditor editor(this, context_.Colors, ColorPickerOn(context_.Windows, context_.TeacherKeypad));
            RunWithTeacherPresses(editor, context_.Windows, context_.TeacherKeypad, DialogPresses::Keys::CloseOrAnswer);
        }));
    // Only hidden before the window holds it: shown, it would stand for a moment as a window of its own.
    if (kind == ActivityKind::Tug)
        colors->hide();
    QPushButton* defaults = MakeButton(u"btnDefaults"_qs, u"Restore Defaults"_qs, {},
                                       clicks_->Logging(u"btnDefaults"_qs, [this] { RestoreDefaults(); }));
    for (QPushButton* button : {ok, cancel, colors, defaults})
        clicks_->Watch(*button, false);
    Column{tabs_, Row{colors, defaults, Stretch{}, ok, cancel}}.AttachTo(this, 12);
    SetScaledMinimumSize(*this, {0, kDesignSize.height()});
    SetUpRows();
    SetUpSpeech();
    // The teacher may work it with the remote from across the room: it grows with the class's screen. The rows are
    // lined up on the grown text, whose widths do not grow exactly in step with it.
    ScaleForScreenOf(*this, parent);
    LineUpRows();
    // It opens at its design size, grown with the screen; beside the on-screen remote on a small screen it may narrow
    // as far as its rows let it.
    resize((kDesignSize * PageScaleOf(*this)).expandedTo(minimumSizeHint()));
    // Its pages have one right size: the window manager gives it no edge to size it by.
    KeepSizeOnceShown(*this);
    // The row whose control has the focus is lit, so that the teacher sees from across the room what the arrows move.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (const PageRow& entry : rows_)
            entry.Row->SetHighlighted(now && entry.Row->isAncestorOf(now));
    });
}

OptionsWindow::~OptionsWindow() {
    // The rows go before this object does, and the focus moves as they go.
    disconnect(focusWatch_);
}

QWidget* OptionsWindow::BuildPage(const QString& name,
                                  const std::vector<std::pair<QString, std::vector<Opt>>>& frames) {
    auto* page = new QWidget;
    page->setObjectName(u"vse"_qs + QString(name).remove(u' '));
    Column column;
    for (const auto& [caption, options] : frames) {
        auto* frame = new QGroupBox(caption, page);
        frame->setObjectName(u"fra"_qs + QString(caption).remove(u' '));
        auto* layout = new QVBoxLayout(frame);
        for (const Opt option : options) {
            auto* row = new OptionRowWidget(frame);
            layout->addWidget(row);
            const PageRow entry{row, name, option};
            rows_.push_back(entry);
            connect(row, &OptionRowWidget::ValueChanged, this, [this, entry](Opt n, const OptionValue& value) {
                Relabel(entry);
                KeepInStep(n, value);
            });
        }
        column.Add(frame);
    }
    column.Add(Stretch{});
    column.AttachTo(page, 8);
    return page;
}

QWidget* OptionsWindow::BuildSpeech() {
    auto* box = new QWidget;
    rate_ = new QScrollBar(Qt::Horizontal, box);
    StyleAsSlider(*rate_);
    rate_->setObjectName(u"hsbVoiceRate"_qs);
    rate_->setRange(-10, 5);
    volume_ = new QScrollBar(Qt::Horizontal, box);
    StyleAsSlider(*volume_);
    volume_->setObjectName(u"hsbVolume"_qs);
    volume_->setRange(0, 100);
    volume_->setValue(50);
    volume_->setPageStep(10);
    // On a window that grows with the screen the bars grow with it, as thick as their text is tall. They take the
    // focus, so that the arrows move them.
    for (QScrollBar* bar : {rate_, volume_}) {
        SetScaledMinimumSize(*bar, {100, 22});
        bar->setFocusPolicy(Qt::StrongFocus);
    }
    voices_ = new QComboBox(box);
    voices_->setObjectName(u"cboVoice"_qs);
    rateText_ = MakeLabel(u"Normal"_qs, u"lblRateValue"_qs);
    volumeText_ = MakeLabel(u"Normal"_qs, u"lblVolumeValue"_qs);
    for (QLabel* label : {rateText_, volumeText_})
        SetScaledMinimumSize(*label, {80, 0});
    sample_ = MakeButton(u"btnPlaySample"_qs, u"Play Sample"_qs, {},
                         clicks_->Logging(u"btnPlaySample"_qs, [this] { PlaySample(); }));
    clicks_->Watch(*sample_, false);
    const bool speech = !context_.Speech.Voices.isEmpty();
    connect(rate_, &QScrollBar::valueChanged, this, [this, speech](int value) {
        if (!speech)
            return;
        game_.SetOption(Opt::SpeechRate, OptionValue::Integer(value));
        rateText_->setText(RateWord(value));
    });
    connect(volume_, &QScrollBar::valueChanged, this, [this, speech](int value) {
        if (!speech)
            return;
        game_.SetOption(Opt::SpeechVolume, OptionValue::Integer(value));
        volumeText_->setText(VolumeWord(value));
    });
    connect(voices_, &QComboBox::currentIndexChanged, this, [this, speech](int index) {
        if (speech && index >= 0)
            game_.SetOption(Opt::SpeechVoice, OptionValue::Integer(index));
    });
    // Without a voice the controls could change nothing that is heard: they say so rather than seem to work.
    QLabel* problem = nullptr;
    if (!context_.Speech.Heard) {
        // Said once, here, where sound is set: the sounds, the music and the voice are all off, for one reason.
        problem = MakeHint(
            u"Sound is off: this computer has no sound output device, so no sound effect, music or "
            u"reading aloud can be heard. Connect speakers or start the sound server, then start "
            u"Quovlet again."_qs,
            u"lblSoundProblem"_qs);
        problem->setContentsMargins(6, 0, 6, 0);
        if (!speech)
            voices_->setPlaceholderText(u"No voice"_qs);
        for (QWidget* control : std::initializer_list<QWidget*>{rate_, volume_, voices_, sample_})
            DisableBecause(control, u"This computer has no sound output device."_qs);
    } else if (!speech) {
        const QString why = context_.Speech.Problem.isEmpty() ? u"No voice is installed."_qs : context_.Speech.Problem;
        problem = MakeHint(u"Questions cannot be read aloud on this computer. "_qs + why, u"lblSpeechProblem"_qs);
        problem->setContentsMargins(6, 0, 6, 0);
        voices_->setPlaceholderText(u"No voice"_qs);
        for (QWidget* control : std::initializer_list<QWidget*>{rate_, volume_, voices_, sample_})
            DisableBecause(control, why);
    }
    // The speech rows stand as the option rows above them do, their captions in the same column.
    for (const QString& text : {u"Reading Speed:"_qs, u"Reading Volume:"_qs, u"Voice:"_qs})
        speechCaptions_.push_back(MakeLabel(text));
    QWidget* rows = Grid{
        {speechCaptions_[0], rate_, rateText_},
        {speechCaptions_[1], volume_, volumeText_},
        {speechCaptions_[2], voices_,
         sample_}}.ToWidget(0);
    auto* grid = static_cast<QGridLayout*>(rows->layout());
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(10);
    // As far apart as the option rows, whose own margins stand between them.
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(1, 1);
    Column column{rows};
    if (problem)
        column.Add(problem);
    column.AttachTo(box, 0);
    return box;
}

void OptionsWindow::SetUpRows() {
    settingUp_ = true;
    for (PageRow& entry : rows_) {
        SetUpOptionRow(game_, *entry.Row, 0, entry.Option, context_.Sources);
        entry.Shown = entry.Row->Value();
        Relabel(entry);
    }
    settingUp_ = false;
}

void OptionsWindow::Relabel(const PageRow& entry) {
    if (const std::optional<QString> text = OwnText(entry, entry.Row->Range()->value()))
        entry.Row->ValueText()->setText(*text);
}

std::optional<QString> OptionsWindow::OwnText(const PageRow& entry, int position) {
    if (IsReadingSpeed(entry.Option))
        return ReadingSpeedCaption(position, entry.Row->Range()->maximum(), entry.Page != kRacing);
    if (entry.Option == Opt::HazardChance)
        return HazardWord(position);
    return std::nullopt;
}

void OptionsWindow::LineUpRows() {
    // Within a frame the captions take one width and the words beside the bars the room of the widest, so that the
    // bars stand in one column and none changes its length as it moves.
    for (QGroupBox* frame : tabs_->findChildren<QGroupBox*>()) {
        std::vector<const PageRow*> rows;
        for (const PageRow& entry : rows_)
            if (entry.Row->parentWidget() == frame)
                rows.push_back(&entry);
        int caption = 0;
        for (const PageRow* entry : rows)
            caption = std::max(caption, entry->Row->CaptionWidth());
        const bool speech = frame->isAncestorOf(rate_);
        if (speech) {
            for (QLabel* label : speechCaptions_)
                caption = std::max(caption, qCeil(label->sizeHint().width() / PageScaleOf(*label)));
            for (QLabel* label : speechCaptions_)
                SetScaledMinimumSize(*label, {caption, 0});
        }
        for (const PageRow* entry : rows) {
            entry->Row->AlignCaption(caption);
            if (entry->Row->Kind() != OptionRowKind::Range || !OwnText(*entry, 0))
                continue;
            std::vector<QString> texts;
            const QScrollBar* bar = entry->Row->Range();
            for (int position = bar->minimum(); position <= bar->maximum(); position += std::max(bar->singleStep(), 1))
                texts.push_back(*OwnText(*entry, position));
            entry->Row->ReserveValueWidth(texts);
        }
        // Widths are kept at the design size, so that they grow with the window's text.
        int words = 0;
        for (const PageRow* entry : rows)
            if (entry->Row->Kind() == OptionRowKind::Range)
                words = std::max(words, qCeil(entry->Row->ValueText()->minimumWidth() / PageScaleOf(*this)));
        for (const PageRow* entry : rows)
            if (entry->Row->Kind() == OptionRowKind::Range)
                SetScaledMinimumSize(*entry->Row->ValueText(), {words, 0});
    }
}

void OptionsWindow::SetUpSpeech() {
    if (context_.Speech.Voices.isEmpty())
        return;
    const GameOptions& options = game_.Options();
    rate_->setValue(options.SpeechRate());
    // A volume never set, or none, is read aloud at the full volume, and the bar shows what the class will hear.
    game_.SetOption(Opt::SpeechVolume, OptionValue::Integer(options.SpeechVolume()));
    volume_->setValue(options.SpeechVolume());
    voices_->clear();
    voices_->addItems(context_.Speech.Voices);
    voices_->setCurrentIndex(options.SpeechVoice(voices_->count()));
    // Setting a bar to the value it has raises nothing, so the words are written here as well.
    rateText_->setText(RateWord(rate_->value()));
    volumeText_->setText(VolumeWord(volume_->value()));
}

void OptionsWindow::PlaySample() {
    if (!context_.Speech.PlaySample || voices_->currentIndex() < 0)
        return;
    // The sample is the voice's own name, said as the game will say its questions.
    const QString problem =
        context_.Speech.PlaySample(voices_->currentText(), voices_->currentIndex(), rate_->value(), volume_->value());
    if (!problem.isEmpty())
        MessageBox(this, u"The sample cannot be heard. "_qs + problem, Icon::Exclamation);
}

void OptionsWindow::KeepInStep(Opt option, const OptionValue& value) {
    if (keepingInStep_ || settingUp_)
        return;
    keepingInStep_ = true;
    for (const PageRow& entry : rows_) {
        if (entry.Row->Option() == option && !(entry.Row->Value().IsIdentical(value)))
            entry.Row->ShowValue(value);
    }
    keepingInStep_ = false;
}

void OptionsWindow::Ok() {
    for (const PageRow& entry : rows_) {
        // A list with nothing to choose, such as the token sets of an installation without any, keeps the value.
        if (entry.Row->Kind() == OptionRowKind::List && entry.Row->Choices()->count() == 0)
            continue;
        // A row left as it was set up keeps the option as the game holds it.
        if (entry.Row->Value().IsIdentical(entry.Shown))
            continue;
        game_.SetOption(entry.Option, entry.Row->Value());
    }
    if (editingDefaults_) {
        if (!RunCommand([this] {
                IniFile ini = IniFile::Load(context_.SettingsFile);
                SaveDefaultOptions(game_.State().Options, ini);
                ini.Save(context_.SettingsFile);
                context_.Colors.Save(context_.SettingsFile);
            }))
            return;
    } else {
        RunCommand([this] { context_.Colors.Save(context_.SettingsFile); });
    }
    accept();
}

void OptionsWindow::Cancel() {
    context_.Colors = colorsAtOpen_;
    reject();
}

bool OptionsWindow::RestoreDefaults() {
    GameOptions options = game_.State().Options;
    LoadDefaultOptions(options, IniFile::Load(context_.SettingsFile),
                       editingDefaults_ ? DefaultsSource::BuiltIn : DefaultsSource::TeacherDefaults);
    // Only what this window shows is restored, and the rows wait for OK: a game's mode, its set-up and its clocks
    // are not this window's to change.
    bool changed = false;
    settingUp_ = true;
    for (const PageRow& entry : rows_) {
        const OptionValue before = entry.Row->Value();
        entry.Row->ShowValue(options.Get(entry.Option));
        changed = changed || !entry.Row->Value().IsIdentical(before);
        Relabel(entry);
    }
    settingUp_ = false;
    if (!context_.Speech.Voices.isEmpty())
        for (const Opt n : {Opt::SpeechRate, Opt::SpeechVoice, Opt::SpeechVolume}) {
            changed = changed || !game_.State().Options.Get(n).IsIdentical(options.Get(n));
            game_.SetOption(n, options.Get(n));
        }
    SetUpSpeech();
    return changed;
}

PressResult OptionsWindow::TakePress(const AnswerPress& press) {
    const auto taking = clicks_->TakingPress();
    if (!IsTeachersPress(press, context_.TeacherKeypad))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    switch (press.Key) {
        case ResponderKey::Key1:
        case ResponderKey::Enter: Ok(); return PressResult::Acted();
        case ResponderKey::Key2:
        case ResponderKey::Clear: Cancel(); return PressResult::Acted();
        case ResponderKey::Key3:
            return RestoreDefaults() ? PressResult::Acted()
                                     : PressResult::Refused(u"every option shown stands at its default already"_qs);
        case ResponderKey::UpperLeft:
        case ResponderKey::Question:
            if (tabs_->currentIndex() < 1)
                return PressResult::Refused(u"the first tab is shown"_qs);
            tabs_->setCurrentIndex(tabs_->currentIndex() - 1);
            return PressResult::Acted();
        case ResponderKey::UpperRight:
        case ResponderKey::LowerRight:
            if (tabs_->currentIndex() >= tabs_->count() - 1)
                return PressResult::Refused(u"the last tab is shown"_qs);
            tabs_->setCurrentIndex(tabs_->currentIndex() + 1);
            return PressResult::Acted();
        case ResponderKey::Up:
            return MoveFocus(-1) ? PressResult::Acted()
                                 : PressResult::Refused(u"the first control has the focus already"_qs);
        case ResponderKey::Down:
            return MoveFocus(1) ? PressResult::Acted()
                                : PressResult::Refused(u"the last control has the focus already"_qs);
        case ResponderKey::Left:
        case ResponderKey::Right:
            return StepFocused(press.Key == ResponderKey::Left ? -1 : 1)
                       ? PressResult::Acted()
                       : PressResult::Refused(u"the control in focus is at its end already, or takes no steps"_qs);
        default: return PressResult::Refused(u"a key this window does not use"_qs);
    }
}

std::vector<QWidget*> OptionsWindow::FocusOrder() const {
    // The controls of the page on show that can be changed, from the top down and left to right.
    QWidget* page = tabs_->currentWidget();
    std::vector<QWidget*> order;
    if (!page)
        return order;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        const bool kind = qobject_cast<QScrollBar*>(control) || qobject_cast<QComboBox*>(control) ||
                          qobject_cast<QCheckBox*>(control);
        if (kind && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
            order.push_back(control);
    }
    std::ranges::stable_sort(order, [page](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(page, QPoint(0, 0));
        const QPoint pb = b->mapTo(page, QPoint(0, 0));
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    return order;
}

bool OptionsWindow::MoveFocus(int step) {
    const std::vector<QWidget*> order = FocusOrder();
    if (order.empty())
        return false;
    const auto at = std::ranges::find(order, focusWidget());
    if (at == order.end()) {
        order[step < 0 ? order.size() - 1 : 0]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const auto index = static_cast<int>(at - order.begin()) + step;
    if (index < 0 || index >= static_cast<int>(order.size()))
        return false;
    order[static_cast<size_t>(index)]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool OptionsWindow::StepFocused(int direction) {
    QWidget* focus = focusWidget();
    // An option row moves its value as its own arrows do.
    for (const PageRow& entry : rows_)
        if (focus && entry.Row->isAncestorOf(focus))
            return entry.Row->Step(direction);
    if (auto* bar = qobject_cast<QScrollBar*>(focus)) {
        const int before = bar->value();
        bar->setValue(before + direction * bar->pageStep());
        return bar->value() != before;
    }
    // With no speech engine the voice list is empty.
    if (auto* list = qobject_cast<QComboBox*>(focus); list && list->count() > 0) {
        const int before = list->currentIndex();
        list->setCurrentIndex(std::clamp(before + direction, 0, list->count() - 1));
        return list->currentIndex() != before;
    }
    // A check box: the select key ticks it, the arrows do not.
    return false;
}
