#include "game/play/ui/options_window.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <set>
#include <tuple>

#include "game/look/color_scheme.h"
#include "game/model/game.h"
#include "game/play/ui/option_row_widget.h"
#include "game/storage/default_options.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/cut_texts.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

class OptionsWindowTest : public testing::Test {
protected:
    OptionsWindow::Context Context() {
        return {.Colors = colors_, .SettingsFile = file_, .TeacherKeypad = 2, .Windows = windows_};
    }
    [[nodiscard]] GameOptions StoredDefaults() const {
        GameOptions options;
        LoadDefaultOptions(options, IniFile::Load(file_), DefaultsSource::TeacherDefaults);
        return options;
    }
    static std::vector<OptionRowWidget*> RowsOf(QWidget& window, Opt option) {
        std::vector<OptionRowWidget*> rows;
        for (auto* row : window.findChildren<OptionRowWidget*>())
            if (row->Option() == option)
                rows.push_back(row);
        return rows;
    }

    TestInstallation place_;
    QString file_ = place_.Home().ProgramFile(u"QUOVLET.INI"_qs);
    ColorScheme colors_;
    WindowStack windows_;
};

TEST_F(OptionsWindowTest, StoredDefaultsKeepEveryPageOfAnOptionInStepAndAreWrittenOnOk) {
    Game scratch(ActivityKind::Poll);
    GameOptions defaults;
    LoadDefaultOptions(defaults, IniFile::Load(file_), DefaultsSource::BuiltIn);
    for (const Opt n : GameOptions::All())
        scratch.SetOption(n, defaults.Get(n));
    scratch.SetOption(Opt::AnswerSeconds, OptionValue::Integer(30));
    OptionsWindow window(scratch, true, Context());
    auto& tabs = Child<QTabWidget>(window, u"vstOptions"_qs);
    ASSERT_EQ(tabs.count(), 5);
    EXPECT_EQ(tabs.tabText(2), u"Racing"_qs);
    ShowWindow(window);
    EXPECT_TRUE(FitsSmallScreen(window));
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        Screenshot(window, u"quovlet-options-defaults-%1"_qs.arg(tab));
    }

    // The reading speed sits on four pages; changed on the racing page only, it is what OK stores.
    const std::vector<OptionRowWidget*> speeds = RowsOf(window, Opt::ReadingSpeed);
    ASSERT_EQ(speeds.size(), 4u);
    speeds[1]->Range()->setValue(12);
    for (OptionRowWidget* row : speeds)
        EXPECT_EQ(row->Value(), 12);
    EXPECT_EQ(speeds[1]->ValueText()->text(), u"1 sec / 12 chars: Faster"_qs);
    // The answer time's unlimited end is stored as 0, on both pages that show it.
    RowsOf(window, Opt::AnswerSeconds).back()->Range()->setValue(61);
    RowsOf(window, Opt::HazardChance).front()->Range()->setValue(20);
    EXPECT_EQ(RowsOf(window, Opt::HazardChance).front()->ValueText()->text(), u"Low"_qs);
    window.Ok();

    const IniFile stored = IniFile::Load(file_);
    EXPECT_EQ(stored.GetString(u"DefaultOptions"_qs, u"Opt26"_qs), u"Integer!#!12"_qs);
    EXPECT_EQ(stored.Keys(u"DefaultOptions"_qs).size(), 40);
    EXPECT_EQ(StoredDefaults().Get(Opt::ReadingSpeed), 12);
    EXPECT_EQ(StoredDefaults().Get(Opt::HazardChance), 20);
    EXPECT_EQ(scratch.Option(Opt::AnswerSeconds), 0);
}

TEST_F(OptionsWindowTest, OneGameShowsItsOwnPageAndCancelChangesNothing) {
    Game race(ActivityKind::Race);
    race.SetOption(Opt::HazardChance, OptionValue::Integer(50));
    {
        OptionsWindow window(race, false, Context());
        auto& tabs = Child<QTabWidget>(window, u"vstOptions"_qs);
        EXPECT_EQ(tabs.count(), 2);
        EXPECT_EQ(tabs.currentIndex(), 1);
        EXPECT_EQ(tabs.tabText(1), u"Racing Game"_qs);
        EXPECT_EQ(RowsOf(window, Opt::HazardChance).front()->ValueText()->text(), u"Medium"_qs);
        RowsOf(window, Opt::HazardChance).front()->Range()->setValue(70);
        LastSaid() = window.TakePress({.Keypad = 5, .Key = ResponderKey::Key2});
        EXPECT_EQ(window.result(), 0) << "a student's remote changes nothing";
        // The keyboard is the teacher's, though its presses come as keypad 0's and his remote is number 2.
        const PressResult typed =
            window.TakePress({.Keypad = 0, .Key = ResponderKey::Key2, .Source = PressSource::Keyboard});
        EXPECT_TRUE(typed.IsActed()) << "the teacher's keyboard cancels the options: " << typed.Reason().toStdString();
        LastSaid() = typed;
    }
    EXPECT_EQ(race.Option(Opt::HazardChance), 50);
    EXPECT_TRUE(IniFile::Load(file_).Keys(u"DefaultOptions"_qs).isEmpty()) << "one game writes no defaults";

    Game tug(ActivityKind::Tug);
    OptionsWindow tugWindow(tug, false, Context());
    EXPECT_TRUE(Child<QPushButton>(tugWindow, u"btnColors"_qs).isHidden());
    EXPECT_EQ(Child<QTabWidget>(tugWindow, u"vstOptions"_qs).tabText(1), u"Tug of War"_qs);
}

// A click of the mouse on the window's buttons is logged as its keys are, once, before what it does; a key the window
// takes as a press logs no click of its own.
TEST_F(OptionsWindowTest, EachClickOnItsButtonsIsLoggedOnce) {
    const DebugLogFile log;
    Game race(ActivityKind::Race);
    for (const QString& button : {u"btnCancel"_qs, u"btnOK"_qs}) {
        OptionsWindow window(race, false, Context());
        ShowWindow(window);
        Click(window, button);
        EXPECT_FALSE(window.isVisible()) << button.toStdString();
    }
    OptionsWindow window(race, false, Context());
    ShowWindow(window);
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Clear, .Source = PressSource::Keyboard});
    EXPECT_THAT(log.LinesWith({u"Acted Input: "_qs}),
                testing::ElementsAre("Acted Input: a click on btnCancel by frmOptions",
                                     "Acted Input: a click on btnOK by frmOptions"));
}

// Enter on a bar is the window's OK: the click it makes is the key's, and the key is logged once, as the key, by the
// window, rather than once as the click and again as a key that acted on the bar.
TEST_F(OptionsWindowTest, EnterOnABarIsLoggedOnceAsTheKeyThatClickedOk) {
    const DebugLogFile log;
    ResponderHub hub;
    Game board(ActivityKind::GradedBoard);
    OptionsWindow window(board, false, Context());
    ShowWindow(window);
    QScrollBar& bar = *RowsOf(window, Opt::WrongAnswerPenalty).at(0)->Range();
    bar.setFocus();
    const QString key = u"Wand = 0, Key = 0 (Enter) on range"_qs;
    bool logged = false;
    {
        const ResponderHub::InHand inHand(hub, key, window.objectName());
        QTest::keyClick(&bar, Qt::Key_Return);
        logged = inHand.Logged();
    }
    EXPECT_FALSE(window.isVisible()) << "Enter is the window's OK";
    EXPECT_TRUE(logged) << "the keyboard's reader logs it no more";
    EXPECT_THAT(log.LinesWith({u"Acted Input: "_qs}),
                testing::ElementsAre(u"Acted Input: %1 by frmOptions"_qs.arg(key).toStdString()));
}

// Each row's bar, list and check box is named by its kind alike in every row: the log names the row a key reached, or
// a reader could not tell the reading speed's bar from the answer time's.
TEST_F(OptionsWindowTest, AKeyAtARowsControlIsLoggedByTheRow) {
    const DebugLogFile log;
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    Game board(ActivityKind::GradedBoard);
    OptionsWindow window(board, false, Context());
    ShowWindow(window);
    hub.SetTop(&window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    OptionRowWidget& row = *RowsOf(window, Opt::WrongAnswerPenalty).at(0);
    row.Range()->setFocus();
    QTest::keyClick(row.Range(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }, 2000));
    EXPECT_THAT(log.LastLineWith(u"(Right)"_qs).toStdString(),
                testing::HasSubstr(u"on %1's range by frmOptions"_qs.arg(row.objectName()).toStdString()));
    window.hide();
}

// Without a voice the speech controls could change nothing that is heard: they are disabled, and the window says why.
TEST_F(OptionsWindowTest, WithoutAVoiceTheSpeechControlsSayWhyAndTheRemoteStepsThemWithoutHarm) {
    Game board(ActivityKind::TeamBoard);
    OptionsWindow::Context context = Context();
    context.Speech.Problem = u"No speech engine is installed."_qs;
    OptionsWindow window(board, false, context);
    ShowWindow(window);
    Child<QTabWidget>(window, u"vstOptions"_qs).setCurrentIndex(0);
    auto& voices = Child<QComboBox>(window, u"cboVoice"_qs);
    ASSERT_EQ(voices.count(), 0) << "no speech engine is given";
    EXPECT_EQ(Child<QLabel>(window, u"lblSpeechProblem"_qs).text(),
              u"Questions cannot be read aloud on this computer. No speech engine is installed."_qs);
    EXPECT_TRUE(Child<QLabel>(window, u"lblSpeechProblem"_qs).isVisible());
    Screenshot(window, u"quovlet-options-without-voice"_qs);
    for (const QString& name : {u"btnPlaySample"_qs, u"cboVoice"_qs, u"hsbVoiceRate"_qs, u"hsbVolume"_qs}) {
        EXPECT_FALSE(Child(window, name).isEnabled()) << name.toStdString();
        EXPECT_EQ(Child(window, name).toolTip(), u"No speech engine is installed."_qs);
    }
    voices.setFocus();
    for (const ResponderKey key : {ResponderKey::Right, ResponderKey::Left})
        LastSaid() = window.TakePress({.Keypad = 2, .Key = key});
    EXPECT_EQ(voices.currentIndex(), -1);
    LastSaid() = window.TakePress({.Keypad = 2, .Key = ResponderKey::Key2});
}

// With no sound output nothing is heard at all: the window says that once, with the reason, whatever the voices.
TEST_F(OptionsWindowTest, WithoutASoundDeviceTheWindowSaysOnceThatSoundIsOff) {
    Game board(ActivityKind::TeamBoard);
    for (const QStringList& voices : {QStringList{}, QStringList{u"kal"_qs}}) {
        OptionsWindow::Context context = Context();
        context.Speech = {.Voices = voices, .Problem = voices.isEmpty() ? u"No voice."_qs : QString(), .Heard = false};
        OptionsWindow window(board, false, context);
        ShowWindow(window);
        Child<QTabWidget>(window, u"vstOptions"_qs).setCurrentIndex(0);
        const auto& said = Child<QLabel>(window, u"lblSoundProblem"_qs);
        EXPECT_TRUE(said.isVisible());
        EXPECT_THAT(said.text().toStdString(), testing::StartsWith("Sound is off: this computer has no sound output"));
        EXPECT_EQ(window.findChild<QLabel*>(u"lblSpeechProblem"_qs), nullptr) << "one notice, not two";
        EXPECT_FALSE(Child(window, u"btnPlaySample"_qs).isEnabled());
        if (voices.isEmpty())
            Screenshot(window, u"quovlet-options-without-sound"_qs);
    }
}

TEST_F(OptionsWindowTest, TheVoiceListHoldsEveryVoiceAndPlaySampleSaysTheChosenOne) {
    Game board(ActivityKind::TeamBoard);
    board.SetOption(Opt::SpeechVoice, OptionValue::Integer(7));
    board.SetOption(Opt::SpeechRate, OptionValue::Integer(-5));
    board.SetOption(Opt::SpeechVolume, OptionValue::Integer(80));
    struct Said {
        QString Text;
        int Voice, Rate, Volume;
    };
    std::vector<Said> said;
    QString problem;
    OptionsWindow::Context context = Context();
    context.Speech = {.Voices = {u"kal"_qs, u"awb"_qs, u"slt"_qs},
                      .Problem = {},
                      .PlaySample = [&](const QString& text, int voice, int rate, int volume) {
                          said.push_back({text, voice, rate, volume});
                          return problem;
                      }};
    OptionsWindow window(board, false, context);
    ShowWindow(window);
    Child<QTabWidget>(window, u"vstOptions"_qs).setCurrentIndex(0);
    auto& voices = Child<QComboBox>(window, u"cboVoice"_qs);
    ASSERT_EQ(voices.count(), 3);
    EXPECT_EQ(voices.currentIndex(), 0) << "a voice beyond the list opens on the first";
    EXPECT_EQ(window.findChild<QLabel*>(u"lblSpeechProblem"_qs), nullptr);
    Screenshot(window, u"quovlet-options-voices"_qs);
    EXPECT_EQ(Child<QLabel>(window, u"lblRateValue"_qs).text(), u"Slow"_qs);
    EXPECT_EQ(Child<QLabel>(window, u"lblVolumeValue"_qs).text(), u"Loud"_qs);
    voices.setCurrentIndex(2);
    EXPECT_EQ(board.Option(Opt::SpeechVoice), 2);
    Click(window, u"btnPlaySample"_qs);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].Text, u"slt"_qs) << "the sample is the voice's own name";
    EXPECT_EQ((std::array{said[0].Voice, said[0].Rate, said[0].Volume}), (std::array{2, -5, 80}));

    // A volume never set is read at the full volume, and shows so.
    for (const int unset : {0, -1}) {
        Game fresh(ActivityKind::TeamBoard);
        if (unset < 0)
            fresh.SetOption(Opt::SpeechVolume, OptionValue::Integer(unset));
        OptionsWindow shown(fresh, false, context);
        EXPECT_EQ(Child<QLabel>(shown, u"lblVolumeValue"_qs).text(), u"Loud"_qs) << unset;
        EXPECT_EQ(Child<QScrollBar>(shown, u"hsbVolume"_qs).value(), 100) << unset;
        EXPECT_EQ(fresh.Option(Opt::SpeechVolume), 100) << unset;
    }

    // Where nothing can be heard, the teacher is told rather than left waiting for a sound.
    problem = u"There is no sound device to play it on."_qs;
    ExpectMessage(u"The sample cannot be heard. There is no sound device to play it on."_qs, u"OK"_qs);
    Click(window, u"btnPlaySample"_qs);
    EXPECT_EQ(said.size(), 2u);
    LastSaid() = window.TakePress({.Keypad = 2, .Key = ResponderKey::Key2});
}

TEST_F(OptionsWindowTest, RestoreDefaultsBringsTheStoredOnesToOneGame) {
    {
        IniFile ini = IniFile::Load(file_);
        GameOptions stored;
        stored.Set(Opt::ChoosingSeconds, OptionValue::Integer(20));
        stored.Set(Opt::WrongAnswerPenalty, OptionValue::Integer(35));
        SaveDefaultOptions(stored, ini);
        ini.Save(file_);
    }
    Game board(ActivityKind::TeamBoard);
    board.SetOption(Opt::ChoosingSeconds, OptionValue::Integer(45));
    OptionsWindow window(board, false, Context());
    EXPECT_EQ(RowsOf(window, Opt::ChoosingSeconds).front()->Value(), 45);
    LastSaid() = window.TakePress({.Keypad = 2, .Key = ResponderKey::Key3});
    EXPECT_EQ(RowsOf(window, Opt::ChoosingSeconds).front()->Value(), 20);
    EXPECT_EQ(RowsOf(window, Opt::WrongAnswerPenalty).front()->Value(), 35);
    // Pressed again, it finds nothing to restore and says so, rather than act on nothing.
    EXPECT_EQ(window.TakePress({.Keypad = 2, .Key = ResponderKey::Key3}),
              PressResult::Refused(u"every option shown stands at its default already"_qs));
    LastSaid() = window.TakePress({.Keypad = 2, .Key = ResponderKey::Enter});
    EXPECT_EQ(board.Option(Opt::ChoosingSeconds), 20);
}

// The board's Advanced Options in play: OK with only the buzz-in limit changed rewrote every option of its pages, an
// answer time of 100 as the unlimited 0 among them, and Restore Defaults loaded the stored defaults into every option
// of the game at once, its mode, its timing and its input device too, which Cancel did not take back. Only the rows the
// teacher changed reach the game, and only on OK.
TEST_F(OptionsWindowTest, OnlyTheOptionsTheTeacherChangedReachTheGameAndOnlyOnOk) {
    {
        IniFile ini = IniFile::Load(file_);
        GameOptions stored;
        stored.Set(Opt::WrongAnswerPenalty, OptionValue::Integer(35));
        stored.Set(Opt::TimedMode, OptionValue::Boolean(false));
        stored.Set(Opt::InputDevice, OptionValue::Integer(1));
        SaveDefaultOptions(stored, ini);
        ini.Save(file_);
    }
    Game board(ActivityKind::GradedBoard);
    board.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    board.SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    board.SetOption(Opt::InputDevice, OptionValue::Integer(4));
    board.SetOption(Opt::AnswerSeconds, OptionValue::Integer(100));
    board.SetOption(Opt::BuzzInSeconds, OptionValue::Integer(5));
    board.SetOption(Opt::WrongAnswerPenalty, OptionValue::Integer(50));
    const GameOptions before = board.State().Options;
    const auto changedOptions = [&board, &before] {
        std::vector<Opt> changed;
        for (const Opt n : GameOptions::All())
            if (!board.Option(n).IsIdentical(before.Get(n)))
                changed.push_back(n);
        return changed;
    };
    {
        OptionsWindow window(board, false, Context());
        RowsOf(window, Opt::BuzzInSeconds).front()->Range()->setValue(8);
        window.Ok();
    }
    EXPECT_EQ(changedOptions(), std::vector<Opt>{Opt::BuzzInSeconds});
    EXPECT_EQ(board.Option(Opt::BuzzInSeconds), 8);
    EXPECT_EQ(board.Option(Opt::AnswerSeconds), 100) << "the answer time the teacher left alone";
    board.SetOption(Opt::BuzzInSeconds, OptionValue::Integer(5));

    {
        OptionsWindow window(board, false, Context());
        window.RestoreDefaults();
        EXPECT_EQ(RowsOf(window, Opt::WrongAnswerPenalty).front()->Value(), 35) << "the rows show the defaults";
        EXPECT_TRUE(changedOptions().empty()) << "nothing changes before OK";
        window.Cancel();
    }
    EXPECT_TRUE(changedOptions().empty()) << "Cancel after Restore Defaults";
    {
        OptionsWindow window(board, false, Context());
        window.RestoreDefaults();
        window.Ok();
    }
    EXPECT_EQ(board.Option(Opt::WrongAnswerPenalty), 35);
    EXPECT_EQ(board.State().Options.Mode(), GameMode::InPlay);
    EXPECT_TRUE(board.Option(Opt::TimedMode).IsSet()) << "an option on no page of the window keeps its value";
    EXPECT_EQ(board.Option(Opt::InputDevice), 4);
}

// The teacher may work the options from across the room: they grow with the class's screen and stay whole on it, and
// the speech rows stand in the column of the option rows above them.
class OptionsOnScreen : public testing::TestWithParam<QSize> {};

/// Waits for a page just shown or changed to be laid out anew, and checks that it shows whole.
void ExpectWhole(QWidget& window, const std::string& at) {
    std::ignore = QTest::qWaitFor([&] { return CutTexts(window).isEmpty() && OverlappingControls(window).isEmpty(); });
    EXPECT_THAT(CutTexts(window), testing::IsEmpty()) << at;
    EXPECT_THAT(OverlappingControls(window), testing::IsEmpty()) << at;
}

TEST_P(OptionsOnScreen, TheOptionsGrowWithTheClasssScreenAndKeepTheirColumns) {
    const QSize size = GetParam();
    if (!OnScreenOf(size))
        return;
    // The smallest text the labels may have: more where the screen is larger.
    const int least = size.height() >= 1080 ? 20 : size.height() >= 768 ? 15 : 12;
    TestInstallation place;
    ColorScheme colors;
    WindowStack windows;
    // The teacher's defaults, with every page, and the window over one game of each kind.
    for (const auto& [kind, defaults] : {std::pair{ActivityKind::Poll, true}, std::pair{ActivityKind::TeamBoard, false},
                                         std::pair{ActivityKind::Race, false}, std::pair{ActivityKind::Tug, false}}) {
        Game scratch(kind);
        OptionsWindow window(scratch, defaults,
                             {.Colors = colors,
                              .SettingsFile = place.Home().ProgramFile(u"QUOVLET.INI"_qs),
                              .Speech = {.Voices = {u"kal"_qs}, .Problem = {}, .PlaySample = {}},
                              .Windows = windows});
        ShowWindow(window);
        const QString shot = u"quovlet-options-%1x%2-%3"_qs.arg(size.width())
                                 .arg(size.height())
                                 .arg(defaults ? u"defaults"_qs : KindName(kind).toLower().replace(u' ', u'-'));
        EXPECT_TRUE(QRect(QPoint(), size).contains(QRect(QPoint(), window.size())))
            << window.width() << "x" << window.height();
        auto& tabs = Child<QTabWidget>(window, u"vstOptions"_qs);
        for (int tab = 0; tab < tabs.count(); ++tab) {
            tabs.setCurrentIndex(tab);
            for (const QLabel* label : tabs.currentWidget()->findChildren<QLabel*>()) {
                if (label->isVisible()) {
                    EXPECT_GE(QFontInfo(label->font()).pixelSize(), least) << label->text().toStdString();
                }
            }
            Screenshot(window, u"%1-%2"_qs.arg(shot).arg(tab));
            const std::string at = shot.toStdString() + ", page " + tabs.tabText(tab).toStdString();
            ExpectWhole(window, at);
            // Each choice of a list, with the words that tell what it does, stays whole too.
            for (QComboBox* list : tabs.currentWidget()->findChildren<QComboBox*>()) {
                if (!list->isVisible())
                    continue;
                const int chosen = list->currentIndex();
                for (int item = 0; item < list->count(); ++item) {
                    list->setCurrentIndex(item);
                    ExpectWhole(window, at + ", " + list->currentText().toStdString());
                }
                list->setCurrentIndex(chosen);
            }
            // And so does the word beside a bar at every step of it, such as the longest reading speed's.
            for (OptionRowWidget* row : tabs.currentWidget()->findChildren<OptionRowWidget*>()) {
                if (row->Kind() != OptionRowKind::Range || !row->isVisible())
                    continue;
                QScrollBar& bar = *row->Range();
                const int was = bar.value();
                for (int step = bar.minimum(); step <= bar.maximum(); ++step) {
                    bar.setValue(step);
                    EXPECT_THAT(CutTexts(*row), testing::IsEmpty()) << at << ", at " << step;
                }
                bar.setValue(was);
            }
            // Within a frame the bars stand in one column, as the text beside them grows.
            for (const QGroupBox* frame : tabs.currentWidget()->findChildren<QGroupBox*>()) {
                std::set<std::pair<int, int>> columns;
                for (const OptionRowWidget* row : frame->findChildren<OptionRowWidget*>()) {
                    if (row->Kind() != OptionRowKind::Range)
                        continue;
                    const QRect bar(row->Range()->mapTo(&window, QPoint()), row->Range()->size());
                    columns.insert({bar.left(), bar.right()});
                }
                EXPECT_LE(columns.size(), 1u) << frame->title().toStdString();
            }
        }
        tabs.setCurrentIndex(0);
        const QWidget& voice = Child(Child(window, u"optionRow20"_qs), u"check"_qs);
        const int column = Child(window, u"hsbVoiceRate"_qs).mapTo(&window, QPoint()).x();
        EXPECT_EQ(column, voice.mapTo(&window, QPoint()).x()) << "the reading speed stands under the check boxes";
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, OptionsOnScreen,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST(OptionsWindowWords, HazardRateAndVolume) {
    for (auto [chance, word] :
         {std::pair{0, u"None"}, {20, u"Low"}, {21, u"Medium"}, {50, u"Medium"}, {51, u"High"}, {75, u"High"}})
        EXPECT_EQ(OptionsWindow::HazardWord(chance), QString::fromUtf16(word)) << chance;
    for (auto [rate, word] :
         {std::pair{-9, u"Very Slow"}, {-8, u"Slow"}, {-3, u"Normal"}, {1, u"Normal"}, {2, u"Fast"}})
        EXPECT_EQ(OptionsWindow::RateWord(rate), QString::fromUtf16(word)) << rate;
    for (auto [volume, word] : {std::pair{24, u"Very Quiet"}, {25, u"Quiet"}, {50, u"Normal"}, {75, u"Loud"}})
        EXPECT_EQ(OptionsWindow::VolumeWord(volume), QString::fromUtf16(word)) << volume;
}

}  // namespace

namespace {

// The bars of the rows, as Wrong Answer Penalty, are reached by Tab and moved by the arrows, and the teacher's remote
// goes down the page's controls to them and moves them with left and right.
TEST_F(OptionsWindowTest, TheBarsTakeTheArrowKeysAndTheTeachersRemote) {
    Game board(ActivityKind::GradedBoard);
    board.SetOption(Opt::WrongAnswerPenalty, OptionValue::Integer(0));
    OptionsWindow window(board, false, Context());
    ShowWindow(window);
    auto& tabs = Child<QTabWidget>(window, u"vstOptions"_qs);
    ASSERT_EQ(tabs.tabText(tabs.currentIndex()), u"Question Wall"_qs);
    OptionRowWidget& penalty = *RowsOf(window, Opt::WrongAnswerPenalty).at(0);
    QScrollBar& bar = *penalty.Range();
    for (int tab = 0; tab < 40 && QApplication::focusWidget() != &bar; ++tab)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &bar) << "Tab reaches the bar";
    QTest::keyClick(&bar, Qt::Key_Right);
    EXPECT_EQ(penalty.Value(), OptionValue::Integer(5));
    QTest::keyClick(&bar, Qt::Key_Left);
    EXPECT_EQ(penalty.Value(), OptionValue::Integer(0));

    // The remote: down from the first control of the page to the bar, then ten steps to 50%.
    window.setFocus();
    for (int down = 0; down < 20 && QApplication::focusWidget() != &bar; ++down)
        LastSaid() = window.TakePress({.Keypad = 2, .Key = ResponderKey::Down});
    ASSERT_EQ(QApplication::focusWidget(), &bar) << "the remote's Down reaches the bar";
    Screenshot(window, u"quovlet-options-bar-focused"_qs);
    LastSaid() = window.TakePress({.Keypad = 2, .Key = ResponderKey::Left});
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused) << "the bar stands at 0% already";
    EXPECT_EQ(LastSaid()->Reason(), u"the control in focus is at its end already, or takes no steps");
    for (int step = 0; step < 10; ++step)
        LastSaid() = window.TakePress({.Keypad = 2, .Key = ResponderKey::Right});
    EXPECT_EQ(penalty.ValueText()->text().left(2), u"50"_qs) << penalty.ValueText()->text().toStdString();
    LastSaid() = window.TakePress({.Keypad = 2, .Key = ResponderKey::Enter});
    EXPECT_EQ(board.Option(Opt::WrongAnswerPenalty), OptionValue::Integer(50));
}

// The colour editor that the options open, and the colour dialog that it opens, stand on the window stack too, where
// the teacher's remote works them and the on-screen remote stays usable: Clear keeps the colour, the select key takes
// the one chosen.
TEST_F(OptionsWindowTest, TheColourWindowsStandOnTheWindowStackWhereTheTeachersRemoteWorksThem) {
    ResponderHub hub;
    hub.SetTeacherKeypad(2);
    const StackTopWindows onTop(hub, windows_);
    Game game(ActivityKind::Poll);
    OptionsWindow options(game, false, Context());
    ExpectModal(u"frmOptions"_qs, [this, &hub](QWidget& window) {
        ExpectModal(u"frmColor"_qs, [this, &hub](QWidget& editor) {
            const auto pressInDialog = [&hub](ResponderKey key, QColor chosen = {}) {
                return [&hub, key, chosen](QWidget& dialog) {
                    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                    if (chosen.isValid())
                        static_cast<QColorDialog&>(dialog).setCurrentColor(chosen);
                    Screenshot(dialog, u"quovlet-colour-dialog"_qs);
                    hub.Deliver({.Keypad = 2, .Key = key});
                };
            };
            const QColor before = colors_.Back(0);
            ExpectModal(u"colorDialog"_qs, pressInDialog(ResponderKey::Clear, Qt::magenta));
            Click(editor, u"cmdBack"_qs);
            EXPECT_EQ(colors_.Back(0), before);
            ExpectModal(u"colorDialog"_qs, pressInDialog(ResponderKey::Enter, Qt::magenta));
            Click(editor, u"cmdBack"_qs);
            EXPECT_EQ(colors_.Back(0), QColor(Qt::magenta));
            hub.Deliver({.Keypad = 2, .Key = ResponderKey::Clear});
        });
        Click(window, u"btnColors"_qs);
        Click(window, u"btnCancel"_qs);
    });
    windows_.Run(options, WindowStack::Beneath::Disable);
}

}  // namespace
