#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "responders/device_choices.h"
#include "responders/guide_keys.h"
#include "responders/key_codes.h"

/// A picture that shows which keys to press in the situation at hand. The teacher's remote closes it, and its press
/// goes on to the window that asked for it to be passed on (the board; a game whose guide takes the press as its own
/// passes none). The keyboard is the teacher's: its keys that the remote has do the same, and a key passed on reaches
/// the screen as the keyboard's key, which the screen reads by its own bindings, as a team's answer digit. Where the
/// guide passes nothing on, a digit of the row that the game beneath takes as a player's at one keyboard, as a side's
/// answer in the tug of war, is that player's, as a student's remote's press is, and leaves the guide up. The close
/// button or Esc closes it too. While it passes nothing on, the teacher's device shows it and offers only to close it.
/// At one keyboard it names the keyboard's keys rather than picture the remote. On a screen larger than the pages are
/// designed for it is as much larger as they are, its picture and buttons with
/// it, and stays whole on the screen.
class WandGuideWindow : public QWidget, public PressTarget, public OffersDeviceChoices {
    Q_OBJECT

public:
    struct Guide {
        /// The picture file; when it is missing, a picture of the remote and its keys is drawn instead.
        QString PicturePath;
        ResponderKind Kind = ResponderKind::LargeWand;
        /// Given where the teacher works the game at one keyboard, with no remote in his hand: the guide pictures no
        /// remote, stored or drawn, and names the keyboard's keys that these say he has for each of the remote's.
        std::optional<TeachersKeyboard> Keyboard;
        int TeacherKeypad = 0;
        /// Where the teacher's press goes after the guide; what it made of the press is the guide's answer.
        PressForward PassOn;
        /// What the teacher's number keys do now, as the drawn guide names them (the mini wand's by its letters),
        /// those that his remote has; none named where this is empty. Where the guide passes nothing on, what they do
        /// once it has closed.
        std::vector<GuideNumberKeys> Numbers;
        /// What his other keys do there, those his remote has, where the game reads them otherwise than to go on,
        /// choose and move about; none says that they do that, over a game that the guide passes his press on to.
        /// Where it passes nothing on, what they do once it has closed; none says only that it closes.
        std::optional<GuideMoves> Moves;
        /// The page the guide stands over on the window stack, a game whose class may go on answering beneath it; null
        /// for the widget it is opened over.
        QPointer<QWidget> Beneath;
        /// Empty leaves the video button off.
        QString VideoAddress;
        /// The size of the screen it is shown on; empty for that of its parent's.
        QSize Screen{};
        /// The room that an on-screen remote standing over part of that screen leaves beside it, which the guide keeps
        /// within where it can; empty for the whole screen.
        QSize Room{};
    };

    explicit WandGuideWindow(Guide guide, QWidget* parent = nullptr);

    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] int KeyboardPresses() const override;
    [[nodiscard]] bool LeavesKeyboardKey(int virtualKey) const override;
    /// What the teacher's device shows while a guide that passes nothing on stands: that it is open, and the one
    /// choice of closing it.
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;

    /// Whether the teacher's press that closes it goes on to the window beneath, so that his device may go on offering
    /// what that window takes.
    [[nodiscard]] bool PassesPressesOn() const { return static_cast<bool>(guide_.PassOn); }

private:
    Guide guide_;
};

/// The folder of guide pictures for a kind: "Wand Help", its "Small" or its "VIZE" folder under bitmaps.
[[nodiscard]] QString GuideFolder(const QString& programFolder, ResponderKind kind);
