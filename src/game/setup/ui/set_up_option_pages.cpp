// The set-up window's option pages: the Options page, More Options and its rows, and the wireless server's page.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/play/token_art.h"
#include "game/play/token_sets.h"
#include "game/play/ui/option_row_widget.h"
#include "game/play/ui/options_window.h"
#include "game/play/ui/room_beside.h"
#include "game/setup/ui/set_up_window.h"
#include "platform/animation/ui/scene_view.h"
#include "platform/widgets/cell_rows.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "responders/ui/remote_pictures.h"
#include "responders/virtual_keys.h"

namespace {

/// Room between two groups of the Options page: `least` pixels at the design size, and as much of the spare room as
/// the page has, up to a gap that still reads as between parts of one form.
/// A gap before a group that a game may not offer is named after it, and hidden with it.
QWidget* OptionsGap(int least, const QString& before = {}) {
    constexpr int kWidestGap = 56;
    auto* gap = new QWidget;
    gap->setObjectName(u"spcOptions"_qs + before);
    gap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    SetScaledMinimumSize(*gap, {0, least});
    SetScaledMaximumSize(*gap, {0, kWidestGap});
    return gap;
}

}  // namespace

QWidget* SetUpWindow::BuildOptionsPage() {
    const std::map<PressSource, QString> captions{{PressSource::Keyboard, u"Mouse and &Keyboard"_qs},
                                                  {PressSource::Responder, u"Quovlet! &Wands (Remotes)"_qs},
                                                  {PressSource::OnScreenRemote, u"Quovlet! &Virtual Wand"_qs}};
    Column devices;
    devices.Add(WhiteLabel(u"Play with"_qs, u"lblInputDevice"_qs, 14, true));
    int element = 0;
    for (PressSource device : {PressSource::Keyboard, PressSource::Responder, PressSource::OnScreenRemote}) {
        QRadioButton* button = MakeRadioButton(u"optInputDevice%1"_qs.arg(element++), captions.at(device));
        button->setStyleSheet(u"color: white;"_qs);
        SetScaledFont(*button, 13);
        connect(button, &QRadioButton::clicked, this, [this, device, button] {
            const PressSource before = state_.Input();
            state_.SetInput(device);
            // Cancel in the question which remote to show undoes the choice, and no remote comes up.
            const bool followed = FollowInput(device == PressSource::OnScreenRemote, Qt::BottomLeftCorner);
            if (!followed)
                state_.SetInput(before);
            LogClick(button->objectName(), ResponderKey::NoButton,
                     !followed          ? PressResult::Refused(u"the style of the on-screen remote was not chosen"_qs)
                     : before == device ? PressResult::Refused(u"the class plays with that already"_qs)
                                        : PressResult::Acted());
        });
        inputs_.emplace_back(device, button);
        devices.Add(button);
    }
    // Played with the wireless server's devices, the game offers none of the choices above: the heading says what the
    // class plays with all the same.
    QLabel* server = WhiteLabel(u"The wireless server's responders"_qs, u"lblServerDevices"_qs, 13);
    server->hide();
    devices.Add(server);
    classes_ = MakeComboBox(u"cboClasses"_qs);
    SetScaledFont(*classes_, 13);
    connect(classes_, &QComboBox::activated, this, [this](int index) {
        const int before = state_.ClassIndex();
        state_.ChooseClass(index);
        LogClick(classes_->objectName(), ResponderKey::NoButton,
                 before == state_.ClassIndex() ? PressResult::Refused(u"that class is chosen already"_qs)
                                               : PressResult::Acted());
    });
    sessionName_ = MakeLineEdit(u"txtSessionName"_qs);
    sessionName_->setMaxLength(50);
    SetScaledFont(*sessionName_, 13);
    sessionName_->setToolTip(u"Enter a session name here so you can find these results in the Rizodadod later!"_qs);
    connect(sessionName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const PressResult typed = state_.TypeSessionName(text);
        if (!typed.IsActed()) {
            // The box shows the name that stands, the caret where the refused characters would have begun.
            const int caret = sessionName_->cursorPosition() - int(text.size() - state_.SessionName().size());
            sessionName_->setText(state_.SessionName());
            sessionName_->setCursorPosition(std::max(caret, 0));
        }
        LogChange(sessionName_->objectName(), typed);
    });
    sessionCaption_ = WhiteLabel(u"Session Name:"_qs, u"lblSessionName"_qs, 13);
    const auto box = [this](const QString& name, int digit, const QString& caption,
                            bool SetUpState::MediaChoices::*field) {
        QCheckBox* check = MakeCheckBox(name, u"%1  %2"_qs.arg(digit).arg(caption));
        check->setStyleSheet(u"color: white;"_qs);
        SetScaledFont(*check, 13);
        connect(check, &QCheckBox::clicked, this, [this, field, name, digit](bool on) {
            SetUpState::MediaChoices media = state_.Media();
            media.*field = on;
            state_.SetMedia(media);
            LogClick(name, digit, PressResult::Acted());
        });
        return check;
    };
    music_ = box(u"chkMusic"_qs, 1, u"Enable &Music"_qs, &SetUpState::MediaChoices::Music);
    voice_ = box(u"chkVoice"_qs, 2, u"Enable &Host"_qs, &SetUpState::MediaChoices::Voice);
    reading_ = box(u"chkTTS"_qs, 3, u"Enable &Reading"_qs, &SetUpState::MediaChoices::Reading);
    animations_ = box(u"chkFlash"_qs, 4, u"Enable &Flash"_qs, &SetUpState::MediaChoices::Animations);
    disableMouse_ = MakeCheckBox(u"chkDisableMouse"_qs, u"&Disable Mouse for touch sensitive whiteboards"_qs);
    disableMouse_->setStyleSheet(u"color: white;"_qs);
    SetScaledFont(*disableMouse_, 13);
    disableMouse_->setToolTip(u"The game is played with the remotes and the keyboard only."_qs);
    connect(disableMouse_, &QCheckBox::clicked, this, [this](bool on) {
        state_.SetMouseDisabled(on);
        LogClick(disableMouse_->objectName(), ResponderKey::UpperLeft,
                 state_.MouseDisabled() == on
                     ? PressResult::Acted()
                     : PressResult::Refused(u"the mouse cannot be turned off in this game"_qs));
    });
    auto* media = Grid{{music_, voice_}, {reading_, animations_}}.ToWidget(12);
    media->setObjectName(u"vseMediaOptions"_qs);
    media->setStyleSheet(u"#vseMediaOptions { background: #22305a; border-radius: 10px; }"_qs);
    // The groups share what the page has to spare below them, up to a few lines each, so that a tall screen is not
    // left half empty under the form.
    return Column{devices,
                  Grow(OptionsGap(12)),
                  WhiteLabel(u"Class"_qs, u"lblClass"_qs, 13),
                  classes_,
                  Grow(OptionsGap(8, u"Session"_qs)),
                  sessionCaption_,
                  sessionName_,
                  Grow(OptionsGap(12, u"Media"_qs)),
                  media,
                  Grow(OptionsGap(8)),
                  disableMouse_,
                  Stretch{}}
        .ToWidget();
}

QWidget* SetUpWindow::BuildMoreOptionsPage() {
    rowsHolder_ = new QWidget;
    rowsHolder_->setObjectName(u"vseMOButtonHolder"_qs);
    // The two columns share the page's width alike, so that a column of long descriptions leaves the other's lists and
    // bars the room to be read and moved.
    auto* grid = new QGridLayout(rowsHolder_);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    rowsHolder_->installEventFilter(this);
    advanced_ = MakeScreenButton(u"btnAdvancedOptions"_qs, u"&Advanced Options"_qs, {}, [this] {
        // Its click, and its Alt key, which clicks it, are logged before the window opens, which waits for the
        // teacher and logs her keys of its own.
        const QString button = advanced_->objectName();
        if (!advancedOptions_)
            return LogClick(button, ResponderKey::NoButton, PressResult::Refused(u"there is no options window"_qs));
        if (state_.IsMoving())
            return LogClick(button, ResponderKey::NoButton, PressResult::Refused(u"the page is moving"_qs));
        LogClick(button, ResponderKey::NoButton, PressResult::Acted());
        // The rows show what the window sets, as they show every change of the game's options.
        advancedOptions_(state_.TheGame(), this);
    });
    advanced_->hide();
    // The button to the options window stands beside Next, so that the rows keep the height of the page for their
    // descriptions on the smallest screen.
    // The hint is read across the room as the rows are, and grows with the page as they do.
    QLabel* hint = WhiteLabel(u"Press a row's number, then Down for its next choice and Up for the one before."_qs,
                              u"lblMoreOptionsHint"_qs, 13);
    // A mini wand's longer words go on a second line on a narrow page.
    hint->setWordWrap(true);
    return Column{hint, Grow(rowsHolder_)}.ToWidget();
}

QWidget* SetUpWindow::BuildServerPage() {
    for (int line = 0; line < 2; ++line) {
        serverLines_.at(line) = WhiteLabel({}, u"lblRen%1"_qs.arg(line + 1), 18, true);
        serverLines_.at(line)->setWordWrap(true);
        serverLines_.at(line)->setAlignment(Qt::AlignCenter);
    }
    Column inputs;
    for (int choice = 0; choice < 2; ++choice) {
        QRadioButton* button =
            MakeRadioButton(u"optInputDevice2%1"_qs.arg(choice),
                            choice == 0 ? u" Renaissance Responders"_qs : u" Renaissance Responder Simulator"_qs);
        button->setStyleSheet(u"color: white;"_qs);
        SetScaledFont(*button, 13);
        connect(button, &QRadioButton::clicked, this, [this, choice, button] {
            const bool before = state_.UsesServerSimulator();
            state_.UseServerSimulator(choice == 1);
            const bool followed = FollowInput(choice == 1, Qt::TopLeftCorner);
            LogClick(button->objectName(), ResponderKey::NoButton,
                     !followed ? PressResult::Refused(u"the style of the on-screen remote was not chosen"_qs)
                     : before == (choice == 1) ? PressResult::Refused(u"the class plays with that already"_qs)
                                               : PressResult::Acted());
        });
        serverInputs_.at(choice) = button;
        inputs.Add(button);
    }
    QPushButton* help = MakeScreenButton(u"btnHelp"_qs, u"Help"_qs, {}, [this] {
        LogClick(u"btnHelp"_qs, ResponderKey::NoButton,
                 remote_.ServerHelp ? PressResult::Acted() : PressResult::Refused(u"there is no help to show"_qs));
        if (remote_.ServerHelp)
            remote_.ServerHelp();
    });
    return Column{Stretch{},          serverLines_.at(0), Space{24},
                  serverLines_.at(1), Stretch{2},         Row{inputs.ToWidget(), Stretch{}, help}}
        .ToWidget();
}

bool SetUpWindow::FollowInput(bool onScreen, Qt::Corner corner) {
    if (!onScreen) {
        if (remote_.Hide)
            remote_.Hide();
        return true;
    }
    if (!remote_.Show || (remote_.Shown && remote_.Shown()))
        return true;
    if (remote_.ChooseStyle && !remote_.ChooseStyle())
        return false;
    remote_.Show(corner);
    return true;
}

void SetUpWindow::FillMoreOptions() {
    auto* grid = static_cast<QGridLayout*>(rowsHolder_->layout());
    // Out of the list before they go, as the focus moves off them while they are deleted.
    for (OptionRowWidget* row : std::exchange(rows_, {}))
        delete row;
    selectedRow_ = 0;
    const std::vector<Opt> options = state_.MoreOptionRows();
    for (int i = 0; i < int(options.size()); ++i) {
        auto* row = new OptionRowWidget;
        row->LetListGoUnder();
        SetUpOptionRow(state_.TheGame(), *row, i + 1, options.at(i));
        grid->addWidget(row, i / 2, i % 2);
        rows_.push_back(row);
    }
    // The roll call's hint follows the "Team Selection" row.
    for (OptionRowWidget* row : rows_) {
        if (row->Option() != Opt::TeamSelection && row->Option() != Opt::TugTeamSelection)
            continue;
        connect(row, &OptionRowWidget::ValueChanged, this, [this](Opt, const OptionValue& value) {
            teamSelectionHint_ =
                value.ToInt() == 0
                    ? u"Highlighted Students are present. Dimmed Students are absent."_qs
                    : u"Students: Press the lightning bolt button on your remote to check in; 3 or Clear checks you out again."_qs;
            Refresh();
        });
    }
    // The hazard chance reads in words beside its bar, as in the options window.
    for (OptionRowWidget* row : rows_) {
        if (row->Option() != Opt::HazardChance)
            continue;
        const auto word = [row](const OptionValue& value) {
            if (const int chance = value.ToInt(); chance >= 0 && chance <= 75)
                row->ValueText()->setText(OptionsWindow::HazardWord(chance));
        };
        connect(row, &OptionRowWidget::ValueChanged, this, [word](Opt, const OptionValue& value) { word(value); });
        row->ReserveValueWidth({OptionsWindow::HazardWord(0), OptionsWindow::HazardWord(20),
                                OptionsWindow::HazardWord(50), OptionsWindow::HazardWord(75)});
        word(row->Value());
    }
    // The victory condition names and bounds the victory value's row, now and whenever it changes.
    const auto rowOf = [this](Opt option) -> OptionRowWidget* {
        const auto found =
            std::ranges::find_if(rows_, [option](OptionRowWidget* row) { return row->Option() == option; });
        return found == rows_.end() ? nullptr : *found;
    };
    if (OptionRowWidget* condition = rowOf(Opt::VictoryCondition); condition && rowOf(Opt::VictoryValue)) {
        const auto follow = [this, rowOf](const OptionValue& value) {
            OptionRowWidget* target = rowOf(Opt::VictoryValue);
            if (!target)
                return;
            // The condition's own value comes into the game before the row has its new shape: the row in its old
            // shape must not answer it with a value of its own.
            std::optional<VictoryValueRow> shaped;
            {
                const QSignalBlocker reshaping(target);
                shaped = VictoryValueFor(state_.TheGame(), value.ToInt());
            }
            if (!shaped)
                return;
            target->setVisible(shaped->Shown);
            if (!shaped->Shown)
                return;
            const int key = int(std::ranges::find(rows_, target) - rows_.begin()) + 1;
            target->InitOption(Opt::VictoryValue, key, shaped->Caption, OptionRowKind::Range);
            target->SetUpRange(shaped->Range);
            target->ShowValue(OptionValue::Integer(shaped->Value));
            // A bar that stood there already told nothing: the game takes what it shows all the same.
            if (!(target->Value() == state_.TheGame().Option(Opt::VictoryValue)))
                state_.TheGame().SetOption(Opt::VictoryValue, target->Value());
        };
        connect(condition, &OptionRowWidget::ValueChanged, this,
                [follow](Opt, const OptionValue& value) { follow(value); });
        follow(condition->Value());
    }
    // Each row is a view of its option: what a key, a click or the teacher's remote makes it show is what the game
    // plays from then on, whichever way the page is left.
    for (int i = 0; i < int(rows_.size()); ++i) {
        OptionRowWidget* row = rows_.at(i);
        row->BindTo(state_.TheGame());
        // A choice brings its own description, longer or shorter: the rows are fitted again to what they now say.
        connect(row, &OptionRowWidget::ValueChanged, this, [this, row, number = i + 1] {
            RefitOptionRowsSoon();
            // The teacher's own change, by a click or typed, is made on the control that has the focus; a row that
            // follows another changes without it.
            if (row->isAncestorOf(QApplication::focusWidget()))
                LogChange(u"row %1"_qs.arg(number), PressResult::Acted());
        });
    }
    // A mini wand has no digits: its letters, star and lightning bolt stand for the rows' numbers, as many as there
    // are rows.
    static const QString kMiniWandRows[] = {
        {},
        u"A for row 1"_qs,
        u"A or B for rows 1 and 2"_qs,
        u"A, B or C for rows 1 to 3"_qs,
        u"A, B, C or D for rows 1 to 4"_qs,
        u"A, B, C or D for rows 1 to 4 and the star for row 5"_qs,
        u"A, B, C or D for rows 1 to 4, the star for row 5 or the lightning bolt for row 6"_qs,
    };
    const int rows = std::min(int(rows_.size()), 6);
    const bool mini = state_.ResponderKindInUse() == ResponderKind::MiniWand && state_.Input() != PressSource::Keyboard;
    // Up and Down change the row chosen, whatever it shows its value with, by the one rule that they say.
    const QString ways = u"then Down for its next choice and Up for the one before."_qs;
    const QString hint =
        mini && rows > 0 ? u"Press %1, %2"_qs.arg(kMiniWandRows[rows], ways) : u"Press a row's number, %1"_qs.arg(ways);
    findChild<QLabel*>(u"lblMoreOptionsHint"_qs)->setText(hint);
    grid->setRowStretch(int(options.size() + 1) / 2, 1);
    WatchKeys(rowsHolder_);
    rowsFittedTo_ = {};
    FitOptionRows();
}

void SetUpWindow::RefitOptionRowsSoon() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            rowsFittedTo_ = {};
            FitOptionRows();
        },
        Qt::QueuedConnection);
}

void SetUpWindow::FitOptionRows() {
    // The least is the page's own text, in which the longest page's descriptions fit the smallest screen; the largest
    // that of the page's other texts, which a larger screen has the room for.
    constexpr double kLeastPoints = 10;
    constexpr double kLargestPoints = 13;
    const QSize room = rowsHolder_->size();
    if (rows_.empty() || room == rowsFittedTo_ || !rowsHolder_->isVisible())
        return;
    rowsFittedTo_ = room;
    QLayout& grid = *rowsHolder_->layout();
    // Each row lays its description out by the width it has; rows that have not yet had theirs would be measured in
    // another shape than they will take.
    grid.activate();
    const auto fits = [&](bool underCaptions) {
        grid.invalidate();
        if (underCaptions) {
            // Laid out at this size first, each row takes the shape that its width leaves it, which its measure
            // follows.
            grid.activate();
            grid.invalidate();
        }
        const QSize least = grid.totalMinimumSize();
        const int height = grid.hasHeightForWidth() ? grid.totalHeightForWidth(room.width()) : least.height();
        if (least.width() > room.width() || height > room.height())
            return false;
        // The rows laid out, each description must show whole: a row's grid can give its description less than the
        // page's layout reckoned with.
        grid.activate();
        for (const OptionRowWidget* row : rows_) {
            if (!underCaptions && row->isVisible() && row->ControlUnderCaption())
                return false;
            const auto* description = row->findChild<QLabel*>(u"description"_qs);
            if (row->isVisible() && description && description->isVisible() &&
                description->height() < description->heightForWidth(description->width()))
                return false;
        }
        return true;
    };
    // The lists and bars of the rows in a column stand under each other, after the column's longest caption.
    const auto setPoints = [this, &grid](double points, bool underCaptions) {
        SetScaledFont(*rowsHolder_, points);
        std::array<int, 2> widest{};
        for (OptionRowWidget* row : rows_) {
            row->PutListUnder(false);
            row->AlignCaption(OptionRowWidget::kLeastCaptionWidth);
        }
        for (size_t i = 0; i < rows_.size(); ++i)
            widest.at(i % 2) = std::max(widest.at(i % 2), rows_[i]->CaptionWidth());
        for (size_t i = 0; i < rows_.size(); ++i)
            rows_[i]->AlignCaption(widest.at(i % 2));
        if (!underCaptions)
            return;
        // Where a list of a column has to stand under its caption, the column's other lists stand under theirs too,
        // so that the column reads alike.
        grid.activate();
        std::array<bool, 2> listUnder{};
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i]->isVisible() && rows_[i]->Kind() == OptionRowKind::List && rows_[i]->ControlUnderCaption())
                listUnder.at(i % 2) = true;
        for (size_t i = 0; i < rows_.size(); ++i)
            rows_[i]->PutListUnder(listUnder.at(i % 2));
    };
    // Each list and bar stands beside its caption, under those of the rows above, at the largest text where they all
    // can; where even the least text leaves no room for that, as beside a large on-screen remote on the smallest
    // screen, those that need it go under their captions, at the largest text that fits so, down to a point less.
    for (const bool underCaptions : {false, true}) {
        for (double points = kLargestPoints; points >= kLeastPoints - (underCaptions ? 1 : 0); points -= 0.5) {
            setPoints(points, underCaptions);
            if (fits(underCaptions))
                return;
        }
    }
    setPoints(kLeastPoints, true);
}

void SetUpWindow::RefreshOptionPages() {
    backButtons_.at(SetUpPage::Options)->setVisible(state_.ChooserBehind());
    bool anyChoice = false;
    for (auto& [device, button] : inputs_) {
        const std::vector<PressSource> choices = state_.InputChoices();
        button->setVisible(std::ranges::find(choices, device) != choices.end());
        button->setChecked(state_.Input() == device);
        anyChoice = anyChoice || !button->isHidden();
    }
    findChild<QWidget*>(u"lblServerDevices"_qs)
        ->setVisible(!anyChoice && state_.Input() == PressSource::ServerResponder);
    if (classes_->count() != int(state_.Classes().size())) {
        classes_->clear();
        for (const Roster& roster : state_.Classes())
            classes_->addItem(roster.Name);
    }
    classes_->setCurrentIndex(state_.ClassIndex());
    if (sessionName_->text() != state_.SessionName())
        sessionName_->setText(state_.SessionName());
    sessionName_->setVisible(state_.AsksSessionName());
    sessionCaption_->setVisible(state_.AsksSessionName());
    findChild<QWidget*>(u"spcOptionsSession"_qs)->setVisible(state_.AsksSessionName());
    const SetUpState::MediaChoices offered = state_.MediaOffered();
    const SetUpState::MediaChoices media = state_.Media();
    const bool anyMedia = offered.Music || offered.Voice || offered.Reading || offered.Animations;
    findChild<QWidget*>(u"vseMediaOptions"_qs)->setVisible(anyMedia);
    findChild<QWidget*>(u"spcOptionsMedia"_qs)->setVisible(anyMedia);
    for (auto [check, on, enabled] :
         {std::tuple{music_, media.Music, offered.Music}, std::tuple{voice_, media.Voice, offered.Voice},
          std::tuple{reading_, media.Reading, offered.Reading},
          std::tuple{animations_, media.Animations, offered.Animations}}) {
        check->setChecked(on && enabled);
        check->setVisible(enabled);
    }
    // The boxes on offer fill the panel in order, two to a row, so that none stands alone in a far corner.
    if (auto* grid = qobject_cast<QGridLayout*>(findChild<QWidget*>(u"vseMediaOptions"_qs)->layout())) {
        int place = 0;
        for (QCheckBox* check : {music_, voice_, reading_, animations_}) {
            grid->removeWidget(check);
            if (!check->isHidden()) {
                grid->addWidget(check, place / 2, place % 2);
                ++place;
            }
        }
    }

    disableMouse_->setVisible(state_.OffersMouseDisabling());
    disableMouse_->setChecked(state_.MouseDisabled());
    for (int choice = 0; choice < 2; ++choice)
        serverInputs_.at(choice)->setChecked(state_.UsesServerSimulator() == (choice == 1));

    // Signed in after the options, the teacher may go back to them; before them there is no page behind.
    backButtons_.at(SetUpPage::ServerSignIn)->setVisible(state_.ServerStep() != 0);
    const auto [first, second] = state_.ServerSignInLines();
    serverLines_.at(0)->setText(first);
    serverLines_.at(1)->setText(second);
    serverLines_.at(1)->setVisible(!second.isEmpty());
}
