// The set-up window's pages, built once, and filled from the set-up's state whenever it changes.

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

QString TokenStyle(int token) {
    if (token < 1 || token > SetUpState::kMaxTeams)
        return u"QLabel, QPushButton { background: #1c2a4a; color: #8090b0; border: 2px dashed #8090b0; "
               "border-radius: 8px; padding: 0px 4px; font-weight: bold; }"_qs;
    // A token stands on its own colour, the one its team plays in, under text that reads there.
    const QColor colour = TokenColor(token);
    return u"QLabel, QPushButton { background: %1; color: %2; border: 2px solid white; border-radius: 8px; "
           "padding: 0px 4px; font-weight: bold; } QPushButton:disabled { background: #303a50; color: #99a; "
           "border-color: #445; }"_qs.arg(colour.name(), ReadableTextOn(colour).name());
}

/// The roll-call board: every remote of the class in a cell, those present bright, the others dimmed.
class RollCallBoard final : public QWidget {
public:
    /// Sixteen remotes a column, three columns; the 49th heads a fourth column of its own, so that it is never left
    /// off the board.
    static constexpr int kRows = SetUpState::kRemotes / 3;
    static constexpr int kColumns = (SetUpState::kRemotes + kRows - 1) / kRows;

    explicit RollCallBoard(const SetUpState& state) : state_(state) {
        setObjectName(u"picPresent"_qs);
        setMinimumSize(480, 260);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 35, 102));
        const double width = double(this->width()) / kColumns;
        const double height = double(this->height()) / kRows;
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(std::clamp(int(height * 0.62), 8, int(22 * PageScaleOf(*this))));
        painter.setFont(font);
        for (int remote = 1; remote <= SetUpState::kRemotes; ++remote) {
            const QString label = state_.RollCallLabel(remote);
            if (label.isEmpty())
                continue;
            const QRectF cell((remote - 1) / kRows * width, (remote - 1) % kRows * height, width, height);
            painter.setPen(state_.IsPresent(remote) ? QColor(Qt::white) : QColor(110, 130, 170));
            const QString shown = painter.fontMetrics().elidedText(label, Qt::ElideRight, int(width) - 12);
            painter.drawText(cell.adjusted(8, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
    }

private:
    const SetUpState& state_;
};

/// Writes a team's member list in the largest size that fits in three lines, down to a least size; below that, as the
/// members' remote numbers.
void FitMembers(QLabel& list, const QStringList& names, const std::vector<int>& remotes) {
    // The bounds grow with the page, as the rest of its text does.
    const double scale = PageScaleOf(list);
    const int largest = int(13 * scale);
    const int least = int(9 * scale);
    constexpr int kLines = 3;
    const QString text = names.join(u", "_qs);
    const int width = std::max(list.width(), int(150 * scale));
    QFont font = list.font();
    for (int size = largest; size >= least; --size) {
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        // Three lines, or as many as the box has the height for once it is laid out, so that none is cut in half.
        const int lines = list.height() > metrics.lineSpacing()
                              ? std::clamp(list.height() / metrics.lineSpacing(), 1, kLines)
                              : kLines;
        if (metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height() <=
            metrics.lineSpacing() * lines) {
            list.setFont(font);
            list.setText(text);
            return;
        }
    }
    QStringList numbers;
    for (int remote : remotes)
        numbers << u"#%1"_qs.arg(remote);
    font.setPointSize(largest - 1);
    list.setFont(font);
    list.setText(numbers.join(u", "_qs));
}

/// Keeps a team's member list fitted to its box: the page lays the box out at its new size only after the list has
/// been written, so the list is fitted again whenever that size changes.
class MemberFit final : public QObject {
public:
    static void Show(QLabel& list, const QStringList& names, const std::vector<int>& remotes) {
        MemberFit* fit = nullptr;
        for (QObject* child : list.children())
            if (auto* own = dynamic_cast<MemberFit*>(child))
                fit = own;
        if (!fit)
            fit = new MemberFit(list);
        fit->names_ = names;
        fit->remotes_ = remotes;
        fit->Fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && list_.size() != fittedSize_)
            Fit();
        return false;
    }

private:
    explicit MemberFit(QLabel& list) : QObject(&list), list_(list) { list.installEventFilter(this); }

    void Fit() {
        fittedSize_ = list_.size();
        FitMembers(list_, names_, remotes_);
    }

    QLabel& list_;
    QStringList names_;
    std::vector<int> remotes_;
    QSize fittedSize_;
};

// The tokens' buttons, their pictures and the teams' squares at the design size.
constexpr QSize kTokenButton{48, 60};
constexpr int kTokenIcon = 36;
constexpr int kSquareSide = 56;
constexpr int kSquarePicture = 40;
/// The most that the tokens and the squares grow beyond the rest of a wide page.
constexpr double kMostTokenGrowth = 1.4;
/// What the teams' squares leave empty above the page's buttons, at the design size.
constexpr int kTokensPageAir = 16;
/// How much taller than wide a team's square may grow: a card's shape, for a full row of teams at 4:3.
constexpr double kTallestSquare = 1.6;
/// The widest gap between two teams' buzzers, in half lines.
constexpr int kWidestBuzzerGap = 3;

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

QLabel* WhiteLabel(const QString& text, const QString& name, int pointSize, bool bold) {
    QLabel* label = MakeLabel(text, name);
    label->setForegroundRole(QPalette::BrightText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    if (bold) {
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
    }
    if (pointSize > 0)
        SetScaledFont(*label, pointSize);
    return label;
}

QPixmap SetUpWindow::TokenPicture(int token, int size) const {
    // The set's own icon when it has one; else our drawing of the token.
    if (tokenSets_) {
        if (const QString path = tokenSets_->IconPath(token); !path.isEmpty() && QFileInfo::exists(path)) {
            if (const QPixmap icon(path); !icon.isNull())
                return icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    return QPixmap::fromImage(DrawTokenPicture(token, size));
}

int SetUpWindow::TeamToken(const Game& game, int team) {
    const std::vector<Team>& teams = game.State().Teams;
    return team >= 1 && team <= int(teams.size()) ? teams.at(team - 1).Token : 0;
}

QString SetUpWindow::TokenCaption(int token) const {
    const QString name = tokenSets_ ? tokenSets_->TokenName(token) : QString();
    return name.isEmpty() ? u"Token %1"_qs.arg(token) : name;
}

void SetUpWindow::SetTokenSets(TokenSets* sets) {
    tokenSets_ = sets;
    tokenSet_->clear();
    if (!sets || sets->Count() == 0) {
        tokenSet_->hide();
        return;
    }
    tokenSet_->addItems(sets->Names());
    tokenSet_->show();
}

QWidget* SetUpWindow::BuildOptionsPage() {
    const std::map<InputDevice, QString> captions{{InputDevice::MouseAndKeyboard, u"Mouse and &Keyboard"_qs},
                                                  {InputDevice::Responders, u"Quovlet! &Wands (Remotes)"_qs},
                                                  {InputDevice::OnScreenRemote, u"Quovlet! &Virtual Wand"_qs}};
    Column devices;
    devices.Add(WhiteLabel(u"Play with"_qs, u"lblInputDevice"_qs, 14, true));
    int element = 0;
    for (InputDevice device : {InputDevice::MouseAndKeyboard, InputDevice::Responders, InputDevice::OnScreenRemote}) {
        QRadioButton* button = MakeRadioButton(u"optInputDevice%1"_qs.arg(element++), captions.at(device));
        button->setStyleSheet(u"color: white;"_qs);
        SetScaledFont(*button, 13);
        connect(button, &QRadioButton::clicked, this, [this, device] {
            const InputDevice before = state_.Input();
            state_.SetInput(device);
            // Cancel in the question which remote to show undoes the choice, and no remote comes up.
            if (!FollowInput(device == InputDevice::OnScreenRemote, Qt::BottomLeftCorner))
                state_.SetInput(before);
        });
        inputs_.emplace_back(device, button);
        devices.Add(button);
    }
    classes_ = MakeComboBox(u"cboClasses"_qs);
    SetScaledFont(*classes_, 13);
    connect(classes_, &QComboBox::activated, this, [this](int index) { state_.ChooseClass(index); });
    sessionName_ = MakeLineEdit(u"txtSessionName"_qs);
    sessionName_->setMaxLength(50);
    SetScaledFont(*sessionName_, 13);
    sessionName_->setToolTip(u"Enter a session name here so you can find these results in the Rizodadod later!"_qs);
    connect(sessionName_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.SetSessionName(text); });
    sessionCaption_ = WhiteLabel(u"Session Name:"_qs, u"lblSessionName"_qs, 13);
    const auto box = [this](const QString& name, const QString& caption, bool SetUpState::MediaChoices::*field) {
        QCheckBox* check = MakeCheckBox(name, caption);
        check->setStyleSheet(u"color: white;"_qs);
        SetScaledFont(*check, 13);
        connect(check, &QCheckBox::clicked, this, [this, field](bool on) {
            SetUpState::MediaChoices media = state_.Media();
            media.*field = on;
            state_.SetMedia(media);
        });
        return check;
    };
    music_ = box(u"chkMusic"_qs, u"1  Enable &Music"_qs, &SetUpState::MediaChoices::Music);
    voice_ = box(u"chkVoice"_qs, u"2  Enable &Host"_qs, &SetUpState::MediaChoices::Voice);
    reading_ = box(u"chkTTS"_qs, u"3  Enable &Reading"_qs, &SetUpState::MediaChoices::Reading);
    animations_ = box(u"chkFlash"_qs, u"4  Enable &Flash"_qs, &SetUpState::MediaChoices::Animations);
    disableMouse_ = MakeCheckBox(u"chkDisableMouse"_qs, u"&Disable Mouse for touch sensitive whiteboards"_qs);
    disableMouse_->setStyleSheet(u"color: white;"_qs);
    SetScaledFont(*disableMouse_, 13);
    disableMouse_->setToolTip(u"The game is played with the remotes and the keyboard only."_qs);
    connect(disableMouse_, &QCheckBox::clicked, this, [this](bool on) { state_.SetMouseDisabled(on); });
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
    new QGridLayout(rowsHolder_);
    rowsHolder_->installEventFilter(this);
    advanced_ = MakeScreenButton(u"btnAdvancedOptions"_qs, u"&Advanced Options"_qs, {}, [this] {
        if (!advancedOptions_ || state_.IsMoving())
            return;
        // The rows show what the window sets, as they show every change of the game's options.
        advancedOptions_(state_.TheGame(), this);
    });
    advanced_->hide();
    // The button to the options window stands beside Next, so that the rows keep the height of the page for their
    // descriptions on the smallest screen.
    // The hint is read across the room as the rows are, and grows with the page as they do.
    return Column{WhiteLabel(u"Press a row's number, then Up and Down to change it."_qs, u"lblMoreOptionsHint"_qs, 13),
                  Grow(rowsHolder_)}
        .ToWidget();
}

QWidget* SetUpWindow::BuildRollCallPage() {
    board_ = new RollCallBoard(state_);
    rollCount_ = WhiteLabel(u"0"_qs, u"lblRollCallCount"_qs, 18, true);
    rollHint_ = WhiteLabel(u"Students: Press any key on your remote to check in"_qs, u"lblRollCallToolTip"_qs, 13);
    rollHint_->setWordWrap(true);
    return Column{rollHint_, Grow(board_), Row{WhiteLabel(u"Checked in:"_qs, {}, 14), rollCount_, Stretch{}}}
        .ToWidget();
}

QWidget* SetUpWindow::BuildTeamRemotesPage() {
    Grid teams;
    for (int t = 0; t < SetUpState::kMaxTeams; ++t) {
        teamLabels_.at(t) = WhiteLabel(u"Team %1:"_qs.arg(t + 1), u"lblKeypads%1"_qs.arg(t + 1), 13, true);
        memberLists_.at(t) = WhiteLabel({}, u"lblKeypadsSelected%1"_qs.arg(t + 1), 12);
        memberLists_.at(t)->setWordWrap(true);
        // A list of one line in a row grown for three starts level with its team's name, not below it.
        teamLabels_.at(t)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        memberLists_.at(t)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        memberLists_.at(t)->setMinimumWidth(120);
        memberLists_.at(t)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    for (int t = 0; t < SetUpState::kMaxTeams; ++t) {
        teamKeys_.at(t) = new QLabel;
        teamKeys_.at(t)->setObjectName(u"imgTeamKey%1"_qs.arg(t + 1));
        teamKeys_.at(t)->setScaledContents(true);
        SetScaledFixedSize(*teamKeys_.at(t), {RemotePictures::kKeyPictureSize, RemotePictures::kKeyPictureSize});
        teamKeys_.at(t)->hide();
    }
    // Each team's key picture sits at the top of its name, the members' list 8 pixels to the right of it.
    const auto named = [this](int t) {
        auto* cell = Row{teamKeys_.at(t), Space{8}, teamLabels_.at(t)}.ToWidget();
        cell->layout()->setAlignment(teamKeys_.at(t), Qt::AlignTop);
        cell->layout()->setAlignment(teamLabels_.at(t), Qt::AlignTop);
        SetScaledMinimumSize(*teamLabels_.at(t), {0, RemotePictures::kKeyPictureSize});
        return cell;
    };
    for (int t = 0; t < SetUpState::kMaxTeams / 2; ++t)
        teams.AddRow({named(t), Grow(memberLists_.at(t)), named(t + 5), Grow(memberLists_.at(t + 5))});
    teamCount_ = MakeSpinBox(u"txtMaxTeams"_qs, 1, SetUpState::kMaxTeams, SetUpState::kMaxTeams);
    SetScaledFont(*teamCount_, 13);
    connect(teamCount_, &QSpinBox::valueChanged, this, [this](int n) { state_.SetTeamCount(n); });
    randomTeams_ = MakeScreenButton(u"btnKeyPadsRandomTeams"_qs, u"Random Teams"_qs, {}, [this] {
        if (!state_.IsMoving())
            state_.RandomTeams();
    });
    attendance_ =
        MakeScreenButton(u"btnKeyPadsAttendance"_qs, u"Attendance"_qs, {}, [this] { state_.ShowAttendance(); });
    lock_ = WhiteLabel({}, u"lblKeyLock"_qs, 12);
    onTeams_ = WhiteLabel({}, u"lblKeyPadsNumOnTeams"_qs, 12);
    keypadsHint_ = WhiteLabel({}, u"lblKeypadsInstructions"_qs, 13);
    keypadsHint_->setWordWrap(true);
    noTeam_ = WhiteLabel({}, u"lblKeyPadsNoTeam"_qs, 12, true);
    noTeam_->setStyleSheet(u"color: #ffd54f;"_qs);
    noTeam_->setWordWrap(true);
    noTeam_->hide();
    return Column{
        keypadsHint_, Grow(teams.ToWidget()), noTeam_,
        Row{WhiteLabel(u"Num Teams"_qs, {}, 13), teamCount_, lock_, onTeams_, Stretch{}, randomTeams_, attendance_}}
        .ToWidget();
}

QWidget* SetUpWindow::BuildTokensPage() {
    tokenSet_ = MakeComboBox(u"cboTokenSet"_qs);
    tokenSet_->hide();
    connect(tokenSet_, &QComboBox::activated, this, [this](int index) {
        if (!tokenSets_)
            return;
        tokenSets_->SelectNumber(index + 1);
        state_.TheGame().SetOption(Opt::TokenSet, OptionValue::Integer(index + 1));
        Refresh();
    });
    // Beside the on-screen remote on a small screen, the tokens and the teams go on a second row rather than shrink
    // under their pictures and digits.
    auto* stock = new CellRows(6);
    stock->setObjectName(u"vseTokenStock"_qs);
    auto* squares = new CellRows(6);
    squares->setObjectName(u"vseTeamSquares"_qs);
    for (int i = 0; i < SetUpState::kMaxTeams; ++i) {
        const int token = i + 1;
        stock_.at(i) = MakeButton(u"imgToken%1"_qs.arg(token), QString::number(token % 10));
        SetScaledMinimumSize(*stock_.at(i), kTokenButton);
        SetScaledIconSize(*stock_.at(i), {kTokenIcon, kTokenIcon});
        SetScaledFont(*stock_.at(i), 18);
        stock_.at(i)->setStyleSheet(TokenStyle(token));
        connect(stock_.at(i), &QPushButton::clicked, this, [this, token] { state_.TokenClicked(token); });
        stock->Add(stock_.at(i));
        squares_.at(i) = WhiteLabel({}, u"shpTokenBack%1"_qs.arg(token), 12, true);
        squares_.at(i)->setAlignment(Qt::AlignCenter);
        SetScaledMinimumSize(*squares_.at(i), {kSquareSide, kSquareSide});
        // The team's name stands under its square, so that the class still finds its team once it shows a token.
        squareCaptions_.at(i) = WhiteLabel(u"Team %1"_qs.arg(token), u"lblTokenTeam%1"_qs.arg(token), 12, true);
        squareCaptions_.at(i)->setAlignment(Qt::AlignCenter);
        QWidget* cell = Column{squares_.at(i), squareCaptions_.at(i)}.ToWidget();
        cell->layout()->setContentsMargins(0, 0, 0, 0);
        cell->layout()->setSpacing(2);
        squares->Add(cell);
    }
    tokenPrompt_ = WhiteLabel({}, u"lblTokenInstruct"_qs, 16, true);
    tokenPrompt_->setAlignment(Qt::AlignCenter);
    QPushButton* picker =
        MakeScreenButton(u"btnTokenRandomPicker"_qs, u"1  Random &Picker"_qs, {}, [this] { state_.PickTokenTeam(); });
    QPushButton* fill =
        MakeScreenButton(u"btnTokensRandomFill"_qs, u"2  Random F&ill"_qs, {}, [this] { state_.FillTokensAtRandom(); });
    QPushButton* clear = MakeScreenButton(u"btnTokenClear"_qs, u"3  C&lear"_qs, {}, [this] { state_.ClearTokens(); });
    tokenTeamCount_ = MakeSpinBox(u"txtTokenMaxTeams"_qs, 1, SetUpState::kMaxTeams, SetUpState::kMaxTeams);
    SetScaledFont(*tokenTeamCount_, 13);
    tokenTeamCount_->setToolTip(u"How many teams play"_qs);
    connect(tokenTeamCount_, &QSpinBox::valueChanged, this, [this](int n) { state_.SetTeamCount(n); });
    tokenTeamCaption_ = WhiteLabel(u"&Num Teams"_qs, u"lblTokenMaxTeams"_qs, 13);
    tokenTeamCaption_->setBuddy(tokenTeamCount_);
    // What the teams' squares cannot take, once they stand as tall as a card, is shared above and below the teams.
    return Column{Row{WhiteLabel(u"Tokens"_qs, {}, 13), Stretch{}, tokenTeamCaption_, tokenTeamCount_, tokenSet_},
                  stock,
                  Space{8},
                  Stretch{1},
                  WhiteLabel(u"Teams"_qs, {}, 13),
                  squares,
                  Space{8},
                  tokenPrompt_,
                  Stretch{2},
                  Row{picker, fill, clear, Stretch{}}}
        .ToWidget();
}

void SetUpWindow::GrowTokens() {
    // The page grows as far as the screen's height allows. On a screen wider than the design's shape the tokens and
    // the teams' squares, one row across the page, would grow flat and leave the page below them empty; they grow
    // taller by the width's share beyond the height's. Beside a window such as the on-screen remote they may need a
    // second row, and keep their size.
    const auto [left, width] = room_->Free(rect());
    const double across = double(this->width()) / kPageDesignScreen.width();
    const double growth =
        width < this->width() ? 1.0 : std::clamp(across / PageScaleFor(size()), 1.0, kMostTokenGrowth);
    if (growth == tokenGrowth_ || !stock_.front())
        return;
    tokenGrowth_ = growth;
    const auto grown = [growth](int side) { return int(std::lround(side * growth)); };
    for (int i = 0; i < SetUpState::kMaxTeams; ++i) {
        SetScaledMinimumSize(*stock_.at(i), {kTokenButton.width(), grown(kTokenButton.height())});
        SetScaledIconSize(*stock_.at(i), {grown(kTokenIcon), grown(kTokenIcon)});
        SetScaledMinimumSize(*squares_.at(i), {kSquareSide, std::max(grown(kSquareSide), squareHeight_)});
    }
    Refresh();
}

void SetUpWindow::FillTokensPage() {
    QWidget* page = pages_[SetUpPage::Tokens];
    if (state_.Page() != SetUpPage::Tokens || state_.IsMoving() || !page->isVisible() || !stock_.front())
        return;
    page->layout()->activate();
    // What stands empty between the prompt under the teams and the buttons, but for some air, goes to the squares.
    // They stand no taller than a card is, so that a full row of teams keeps the shape of boxes.
    const double scale = PageScaleOf(*this);
    const QWidget* picker = page->findChild<QWidget*>(u"btnTokenRandomPicker"_qs);
    const int empty =
        picker->mapTo(page, QPoint()).y() - tokenPrompt_->mapTo(page, QPoint(0, tokenPrompt_->height())).y();
    const QLabel* square = squares_.front();
    const int air = int(std::lround(kTokensPageAir * scale));
    const int tallest = int(square->width() * kTallestSquare);
    const int least = int(std::lround(kSquareSide * tokenGrowth_ * scale));
    const int wanted = std::clamp(square->height() + empty - air, least, std::max(least, tallest));
    const int design = wanted == least ? 0 : int(std::lround(wanted / scale));
    if (std::abs(design - squareHeight_) * scale <= 2)
        return;
    squareHeight_ = design;
    for (QLabel* each : squares_)
        SetScaledMinimumSize(*each, {kSquareSide, std::max(int(std::lround(kSquareSide * tokenGrowth_)), design)});
    Refresh();
}

QWidget* SetUpWindow::BuildBuzzersPage() {
    buzzers_ = WhiteLabel({}, u"lblBuzzersTooltip"_qs, 13);
    buzzers_->setWordWrap(true);
    teacherMode_ = MakeRadioButton(u"optStudent0"_qs, u" &Teacher Mode "_qs);
    studentMode_ = MakeRadioButton(u"optStudent1"_qs, u" &Student Mode "_qs);
    for (QRadioButton* mode : {teacherMode_, studentMode_}) {
        // A choice that cannot be taken reads as such, not in the white of the others.
        mode->setStyleSheet(u"QRadioButton { color: white; } QRadioButton:disabled { color: #7f8aa6; }"_qs);
        SetScaledFont(*mode, 13);
        connect(mode, &QRadioButton::clicked, this, [this, mode] {
            state_.SetBuzzerMode(mode == studentMode_ ? SetUpState::BuzzerMode::Student
                                                      : SetUpState::BuzzerMode::Teacher);
        });
    }
    buzzerKeys_ = new QWidget;
    buzzerKeys_->setObjectName(u"fraStudent"_qs);
    // Every team's buzzer, five to a column.
    auto* rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(12);
    for (int t = 1; t <= int(buzzerBoxes_.size()); ++t) {
        buzzerLabels_.at(t - 1) = WhiteLabel({}, u"lblTeamBuzzer%1"_qs.arg(t), 13);
        QLineEdit* box = MakeLineEdit(u"txtTeamBuzzer%1"_qs.arg(t));
        box->setReadOnly(true);
        // In Teacher Mode the keys cannot be changed, but the class still reads them from the back of the room: the
        // greyed text keeps the contrast of the rest of the page.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         ReadableShade(palette.color(QPalette::Disabled, QPalette::Text),
                                       palette.color(QPalette::Disabled, QPalette::Base)));
        box->setPalette(palette);
        SetScaledFont(*box, 13);
        SetScaledMaximumSize(*box, {140, 0});
        box->setToolTip(u"Press the key that this team buzzes in with."_qs);
        box->installEventFilter(this);
        buzzerBoxes_.at(t - 1) = box;
        const int column = (t - 1) / 5 * 3;
        rows->addWidget(buzzerLabels_.at(t - 1), (t - 1) % 5, column);
        rows->addWidget(box, (t - 1) % 5, column + 1);
    }
    rows->setColumnMinimumWidth(2, 32);
    buzzerKeys_->setLayout(rows);
    return Column{Row{teacherMode_, studentMode_, Stretch{}}, buzzers_, Grow(Row{buzzerKeys_, Stretch{}}.ToWidget())}
        .ToWidget();
}

bool SetUpWindow::TakeBuzzerKey(QObject* watched, QKeyEvent* event) {
    const auto found = std::ranges::find(buzzerBoxes_, watched);
    if (found == buzzerBoxes_.end())
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QPushButton* next = nextButtons_.at(SetUpPage::Buzzers); next->isEnabled())
            next->click();
        return true;
    }
    const int team = int(found - buzzerBoxes_.begin()) + 1;
    if (!state_.SetBuzzerKey(team, VirtualKeyOf(*event)))
        QApplication::beep();
    return true;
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
        connect(button, &QRadioButton::clicked, this, [this, choice] {
            state_.UseServerSimulator(choice == 1);
            std::ignore = FollowInput(choice == 1, Qt::TopLeftCorner);
        });
        serverInputs_.at(choice) = button;
        inputs.Add(button);
    }
    QPushButton* help = MakeScreenButton(u"btnHelp"_qs, u"Help"_qs, {}, [this] {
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

QWidget* SetUpWindow::BuildCarsPage() {
    carsView_ = new SceneView(*cars_);
    carsView_->setObjectName(u"flashRaceTokens"_qs);
    carsView_->setMinimumSize(320, 240);
    carsPrompt_ = WhiteLabel(u"Each team chooses with the arrows and Enter, the car's number, or a click."_qs,
                             u"lblCarsInstructions"_qs, 13);
    carsPrompt_->setWordWrap(true);
    return Column{carsPrompt_, Grow(carsView_)}.ToWidget();
}

void SetUpWindow::Refresh() {
    const Game& game = state_.TheGame();
    const SetUpPage page = state_.Page();
    // Once the page has taken what changes now, its squares may fill what it leaves empty.
    if (page == SetUpPage::Tokens)
        QMetaObject::invokeMethod(
            this, [this] { FillTokensPage(); }, Qt::QueuedConnection);
    title_->setText(PageTitle(page));
    for (auto& [device, button] : inputs_) {
        const std::vector<InputDevice> choices = state_.InputChoices();
        button->setVisible(std::ranges::find(choices, device) != choices.end());
        button->setChecked(state_.Input() == device);
    }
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

    rollCount_->setText(QString::number(state_.PresentCount()));
    if (state_.IsAttendanceView())
        rollHint_->setText(u"Highlighted Students are present. Dimmed Students are absent."_qs);
    else if (state_.Versions() > 1)
        rollHint_->setText(u"Students: Press the number or letter of your test version to check in."_qs);
    else if (!teamSelectionHint_.isEmpty())
        rollHint_->setText(teamSelectionHint_);
    else
        rollHint_->setText(u"Students: Press any key on your remote to check in"_qs);
    keypadsHint_->setText(
        state_.ResponderKindInUse() == ResponderKind::MiniWand
            ? u"Press a key on your wand to choose your team."_qs
            : u"Press a key from 0 to 9 on your wand to choose your team.  Press the C key to clear your selection."_qs);
    board_->update();
    const bool late = state_.IsLateSignIn();
    const bool attendance = state_.IsAttendanceView();
    nextButtons_.at(SetUpPage::RollCall)->setText(late || attendance ? u"Resume"_qs : u"Next >"_qs);
    backButtons_.at(SetUpPage::RollCall)->setVisible(!late && !attendance);
    nextButtons_.at(SetUpPage::TeamRemotes)->setText(late ? u"Resume"_qs : u"Next >"_qs);
    backButtons_.at(SetUpPage::TeamRemotes)->setVisible(!late);
    nextButtons_.at(SetUpPage::Tokens)
        ->setText(state_.UsesMouseAndKeyboard() && game.Kind() == ActivityKind::TeamBoard ? u"Next >"_qs
                                                                                          : u"Let's Play!"_qs);

    const bool random = game.Option(Opt::TeamSelection).ToInt() == 1 && IsBoard(game.Kind());
    randomTeams_->setVisible(random && !late);
    attendance_->setVisible(!random && !late);
    teamCount_->setEnabled(!state_.TeamCountLocked());
    {
        const QSignalBlocker quiet(teamCount_);
        teamCount_->setValue(state_.TeamCount());
    }
    lock_->setText(game.Option(Opt::RemoteLock) == true ? u"Remotes locked"_qs : u"Remotes open"_qs);
    onTeams_->setText(u"Checked in: %1"_qs.arg(state_.PresentCount()));
    // Whoever a full team turned away is named until he joins another, or he would drop out of the game unseen.
    const QStringList left = state_.StudentsOnNoTeam();
    constexpr int kNamed = 8;
    QString names = left.mid(0, kNamed).join(u", "_qs);
    if (left.size() > kNamed)
        names += u" and %1 more"_qs.arg(left.size() - kNamed);
    noTeam_->setText(u"On no team (a team holds at most %1): %2"_qs.arg(state_.TeamCapacity()).arg(names));
    noTeam_->setVisible(!left.isEmpty());
    for (int t = 1; t <= SetUpState::kMaxTeams; ++t) {
        const bool shown = t <= state_.TeamCount();
        teamLabels_.at(t - 1)->setVisible(shown);
        memberLists_.at(t - 1)->setVisible(shown);
        // Mini wands have no number keys to read, so each team shows the key that joins it.
        static constexpr std::array kTeamKeys{
            ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4, ResponderKey::Key5,
            ResponderKey::Key6, ResponderKey::Key7, ResponderKey::Key8, ResponderKey::Key9, ResponderKey::Key0};
        const bool keyShown = shown && state_.ResponderKindInUse() == ResponderKind::MiniWand;
        if (keyShown && teamKeys_.at(t - 1)->pixmap().isNull())
            teamKeys_.at(t - 1)->setPixmap(
                RemotePictures::KeyPicture(kTeamKeys.at(t - 1), ResponderKind::MiniWand, false));
        teamKeys_.at(t - 1)->setVisible(keyShown);
        MemberFit::Show(
            *memberLists_.at(t - 1), state_.TeamMembers(t),
            t <= int(game.State().Teams.size()) ? game.State().Teams.at(t - 1).Keypads : std::vector<int>());

        const int token = t <= int(game.State().Teams.size()) ? game.State().Teams.at(t - 1).Token : 0;
        squares_.at(t - 1)->parentWidget()->setVisible(shown);
        squares_.at(t - 1)->setVisible(shown);
        squares_.at(t - 1)->setStyleSheet(TokenStyle(token));
        // The picture grows with its square, on a wide page and where the square fills the page's height.
        const QSize side = squares_.at(t - 1)->minimumSize();
        const int picture =
            std::max(int(kSquarePicture * tokenGrowth_ * PageScaleOf(*this)),
                     std::min(side.height(), squares_.at(t - 1)->width()) * kSquarePicture / kSquareSide);
        if (token > 0 && token <= SetUpState::kMaxTeams && page != SetUpPage::Cars)
            squares_.at(t - 1)->setPixmap(TokenPicture(token, picture));
        else
            squares_.at(t - 1)->clear();
        squares_.at(t - 1)->setAccessibleName(token > 0 ? TokenCaption(token) : QString());
        stock_.at(t - 1)->setIcon(TokenPicture(t, int(kTokenIcon * tokenGrowth_ * PageScaleOf(*this))));
        const bool held = std::ranges::any_of(game.State().Teams, [t](const Team& team) { return team.Token == t; });
        stock_.at(t - 1)->setEnabled(!held);
        stock_.at(t - 1)->setToolTip(TokenCaption(t));
    }
    tokenTeamCaption_->setVisible(state_.CountsTeamsOnTokens());
    tokenTeamCount_->setVisible(state_.CountsTeamsOnTokens());
    {
        const QSignalBlocker quiet(tokenTeamCount_);
        tokenTeamCount_->setValue(state_.TeamCount());
    }
    tokenPrompt_->setText(state_.TokenTeam() > 0 ? u"Team #%1, choose your token!"_qs.arg(state_.TokenTeam())
                                                 : QString());
    const bool student = state_.Buzzers() == SetUpState::BuzzerMode::Student;
    teacherMode_->setChecked(!student);
    studentMode_->setChecked(student);
    teacherMode_->setVisible(!state_.StudentModeOnly());
    studentMode_->setVisible(!state_.StudentModeOnly());
    studentMode_->setEnabled(state_.OffersStudentMode());
    studentMode_->setToolTip(
        state_.OffersStudentMode()
            ? u"The buzzers are spaced far apart, for students who buzz in themselves."_qs
            : u"Student Mode has buzzers for up to five teams; %1 teams play, so the buzzers are numbered."_qs.arg(
                  state_.TeamCount()));
    buzzerKeys_->setEnabled(student);
    buzzers_->setText(student
                          ? u"In Student Mode, the buzzers are spaced far apart so that students using the keyboard "
                            "can run the game on their own and easily buzz in."_qs
                          : u"In Teacher Mode, the buzzers are numbered from 1 to 10 so that a teacher using the "
                            "keyboard can run the game and easily enter whose turn it is."_qs);
    for (int t = 1; t <= int(buzzerBoxes_.size()); ++t) {
        const bool shown = t <= state_.TeamCount();
        buzzerLabels_.at(t - 1)->setText(shown ? TokenCaption(std::max(1, TeamToken(game, t))) + u" Buzzer:"_qs
                                               : QString());
        buzzerBoxes_.at(t - 1)->setVisible(shown);
        buzzerLabels_.at(t - 1)->setVisible(shown);
        const int key = state_.BuzzerKey(t);
        const QString name = BuzzerKeyName(key);
        buzzerBoxes_.at(t - 1)->setText(!name.isEmpty()            ? name
                                        : key >= '0' && key <= '9' ? QString(QChar(key))
                                                                   : QString());
    }
    // The rows in use spread down the page, so that the class reads its keys on a page that is not half empty below
    // them; but no further apart than a line and a half, so that one or two teams still read as one list, which then
    // stands in the middle of the room left below the page's text.
    if (auto* rows = qobject_cast<QGridLayout*>(buzzerKeys_->layout())) {
        const int used = std::clamp(state_.TeamCount(), 1, 5);
        for (int row = 0; row < rows->rowCount(); ++row)
            rows->setRowStretch(row, row < used ? 1 : 0);
        int line = 0;
        for (int t = 0; t < used; ++t)
            line = std::max({line, buzzerBoxes_.at(t)->sizeHint().height(), buzzerLabels_.at(t)->sizeHint().height()});
        buzzerKeys_->setMaximumHeight(used * line + (used - 1) * (line * kWidestBuzzerGap / 2));
    }
    if (page == SetUpPage::Cars)
        carsPrompt_->setText(state_.TokenTeam() > 0
                                 ? u"Choose with the arrows and Enter, the car's number, or a click."_qs
                                 : u"Every team has its car."_qs);
    const auto [first, second] = state_.ServerSignInLines();
    serverLines_.at(0)->setText(first);
    serverLines_.at(1)->setText(second);
    serverLines_.at(1)->setVisible(!second.isEmpty());
    RefreshTug();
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
        SetUpOptionRow(state_.TheGame(), *row, i + 1, options.at(i));
        grid->addWidget(row, i / 2, i % 2);
        rows_.push_back(row);
    }
    // The roll call's hint follows the "Team Selection" row.
    for (OptionRowWidget* row : rows_) {
        if (row->Option() != Opt::TeamSelection && row->Option() != Opt::TugTeamSelection)
            continue;
        connect(row, &OptionRowWidget::ValueChanged, this, [this](Opt, const OptionValue& value) {
            teamSelectionHint_ = value.ToInt() == 0
                                     ? u"Highlighted Students are present. Dimmed Students are absent."_qs
                                     : u"Students: Press the lightning bolt button on your remote to check in."_qs;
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
    for (OptionRowWidget* row : rows_)
        row->BindTo(state_.TheGame());
    grid->setRowStretch(int(options.size() + 1) / 2, 1);
    WatchKeys(rowsHolder_);
    rowsFittedTo_ = {};
    FitOptionRows();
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
    const auto fits = [&] {
        grid.invalidate();
        const QSize least = grid.totalMinimumSize();
        const int height = grid.hasHeightForWidth() ? grid.totalHeightForWidth(room.width()) : least.height();
        return least.width() <= room.width() && height <= room.height();
    };
    // The lists and bars of the rows in a column stand under each other, after the column's longest caption.
    const auto setPoints = [this](double points) {
        SetScaledFont(*rowsHolder_, points);
        std::array<int, 2> widest{};
        for (OptionRowWidget* row : rows_)
            row->AlignCaption(OptionRowWidget::kLeastCaptionWidth);
        for (size_t i = 0; i < rows_.size(); ++i)
            widest.at(i % 2) = std::max(widest.at(i % 2), rows_[i]->CaptionWidth());
        for (size_t i = 0; i < rows_.size(); ++i)
            rows_[i]->AlignCaption(widest.at(i % 2));
    };
    double points = kLargestPoints;
    for (; points > kLeastPoints; points -= 0.5) {
        setPoints(points);
        if (fits())
            return;
    }
    setPoints(kLeastPoints);
}
