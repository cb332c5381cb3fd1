#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "game/look/color_scheme.h"
#include "game/play/option_rows.h"
#include "responders/answer_press.h"

class Game;
class LoggedClicks;
class OptionRowWidget;
class SoundHandler;
class WindowStack;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTabWidget;

/// What the options window reads aloud with.
struct OptionsSpeech {
    /// The voices that can read aloud. Without any, the speech controls are disabled and the window says why.
    QStringList Voices;
    /// Why nothing can be read aloud, when there are no voices.
    QString Problem;
    /// Whether the computer has a sound output at all. Without one no sound, music or voice is heard, and the window
    /// says so in place of the voices' problem.
    bool Heard = true;
    /// Says `text` in the voice at `voice` with the rate and volume of the speech options; returns why nothing will be
    /// heard, or empty when it is being said.
    std::function<QString(const QString& text, int voice, int rate, int volume)> PlaySample;
};

/// The speech of the program's sound handler, which must outlive what it is given to.
[[nodiscard]] OptionsSpeech SpeechOf(SoundHandler& sound);

/// The options window: the Common page and one page per kind of game, made of option rows. For the teacher's
/// defaults it shows every page and OK stores all forty options in `settingsFile`; for one game it shows Common and
/// that game's page and OK changes only the game. OK applies only the rows the teacher changed.
class OptionsWindow : public QDialog, public PressTarget {
public:
    struct Context {
        ColorScheme& Colors;
        QString SettingsFile;  ///< QUOVLET.INI, for the stored defaults and the colour scheme.
        OptionRowSources Sources;
        OptionsSpeech Speech = {};
        int TeacherKeypad = 0;
        /// Where the window's own windows stand, worked by the teacher's remote.
        WindowStack& Windows;
    };

    OptionsWindow(Game& game, bool editingDefaults, Context context, QWidget* parent = nullptr);
    ~OptionsWindow() override;

    PressResult TakePress(const AnswerPress& press) override;

    void Ok();
    void Cancel();
    /// Shows on the rows of the pages shown the stored defaults for one game, the built-in ones for the stored
    /// defaults; the speech controls take theirs at once, as they take every change. Nothing else changes until OK,
    /// and no option without a row here changes at all. False where every row and the speech stood at them already.
    bool RestoreDefaults();

    /// What the rate and volume labels say for a value.
    [[nodiscard]] static QString RateWord(int rate);
    [[nodiscard]] static QString VolumeWord(int volume);
    [[nodiscard]] static QString HazardWord(int chance);

private:
    struct PageRow {
        OptionRowWidget* Row;
        QString Page;
        Opt Option;
        /// What the row read when it was set up from the game: OK applies only a row that no longer reads so, so that
        /// an option the teacher left alone keeps its stored value, even one the row shows in another form.
        OptionValue Shown = {};
    };

    QWidget* BuildPage(const QString& name, const std::vector<std::pair<QString, std::vector<Opt>>>& frames);
    QWidget* BuildSpeech();
    void SetUpRows();
    void SetUpSpeech();
    void PlaySample();
    /// The words beside the reading speeds and the hazard chance are this window's own.
    static void Relabel(const PageRow& entry);
    /// The words this window writes beside the bar of `entry` at `position`, for a row that does not show its
    /// range's own.
    static std::optional<QString> OwnText(const PageRow& entry, int position);
    void LineUpRows();
    void KeepInStep(Opt option, const OptionValue& value);
    /// The controls of the page on show that the teacher's up and down keys move through.
    [[nodiscard]] std::vector<QWidget*> FocusOrder() const;
    /// The focus to the next (1) or previous (-1) control of the page; false at either end, where it stays.
    bool MoveFocus(int step);
    /// Moves the value of the control in focus a step; false when it stood at that end or takes no steps.
    bool StepFocused(int direction);

    Game& game_;
    bool editingDefaults_;
    Context context_;
    QTabWidget* tabs_;
    /// Logs the clicks on its buttons.
    LoggedClicks* clicks_;
    std::vector<PageRow> rows_;
    QScrollBar* rate_ = nullptr;
    QScrollBar* volume_ = nullptr;
    QComboBox* voices_ = nullptr;
    QLabel* rateText_ = nullptr;
    QLabel* volumeText_ = nullptr;
    QPushButton* sample_ = nullptr;
    std::vector<QLabel*> speechCaptions_;
    bool keepingInStep_ = false;
    bool settingUp_ = false;
    ColorScheme colorsAtOpen_;
    /// Lights the row whose control has the focus.
    QMetaObject::Connection focusWatch_;
};
