// The set-up window's pages where the teams choose what stands for them: Team Tokens and Team Cars.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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
/// How long a token's intro takes to grow into its team's square, and how small it begins.
constexpr int kIntroMilliseconds = 600;
constexpr double kIntroStart = 0.3;
constexpr int kIntroStep = 15;

}  // namespace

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

QWidget* SetUpWindow::BuildTokensPage() {
    tokenSet_ = MakeComboBox(u"cboTokenSet"_qs);
    tokenSet_->hide();
    connect(tokenSet_, &QComboBox::activated, this, [this](int index) {
        if (!tokenSets_)
            return;
        const bool other = tokenSets_->Current() != index + 1;
        tokenSets_->SelectNumber(index + 1);
        state_.TheGame().SetOption(Opt::TokenSet, OptionValue::Integer(index + 1));
        Refresh();
        LogClick(tokenSet_->objectName(), ResponderKey::NoButton,
                 other ? PressResult::Acted() : PressResult::Refused(u"that token set is chosen already"_qs));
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
        connect(stock_.at(i), &QPushButton::clicked, this,
                [this, token] { LogClick(stock_.at(token - 1)->objectName(), token, state_.TokenClicked(token)); });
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
    QPushButton* picker = MakeScreenButton(u"btnTokenRandomPicker"_qs, u"1  Random &Picker"_qs, {},
                                           [this] { LogClick(u"btnTokenRandomPicker"_qs, 1, state_.PickTokenTeam()); });
    QPushButton* fill = MakeScreenButton(u"btnTokensRandomFill"_qs, u"2  Random F&ill"_qs, {}, [this] {
        LogClick(u"btnTokensRandomFill"_qs, 2, state_.FillTokensAtRandom());
    });
    QPushButton* clear = MakeScreenButton(u"btnTokenClear"_qs, u"3  C&lear"_qs, {},
                                          [this] { LogClick(u"btnTokenClear"_qs, 3, state_.ClearTokens()); });
    tokenTeamCount_ = MakeSpinBox(u"txtTokenMaxTeams"_qs, 1, SetUpState::kMaxTeams, SetUpState::kMaxTeams);
    SetScaledFont(*tokenTeamCount_, 13);
    tokenTeamCount_->setToolTip(u"How many teams play"_qs);
    connect(tokenTeamCount_, &QSpinBox::valueChanged, this, [this](int n) {
        state_.SetTeamCount(n);
        LogChange(tokenTeamCount_->objectName(), PressResult::Acted());
    });
    // A count typed away to nothing changes nothing: the box comes back to the count as it is left.
    const auto* typed = tokenTeamCount_->findChild<QLineEdit*>();
    connect(typed, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            LogChange(tokenTeamCount_->objectName(),
                      PressResult::Refused(u"the box is empty: %1 teams play until a number from 1 to %2 is typed"_qs
                                               .arg(state_.TeamCount())
                                               .arg(SetUpState::kMaxTeams)));
    });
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
    // The squares' last change travels up from each cell to the page in posted requests: measured before they have
    // arrived, the room would still seem free and the squares would grow past what the page can hold.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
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
    // Nor taller than the page can hold: squares whose least height the page cannot give are squeezed by its layout,
    // and lose their teams' names beneath them.
    const auto* rows = static_cast<const CellRows*>(square->parentWidget()->parentWidget());
    const int spare = page->height() - page->layout()->minimumSize().height() - air;
    const int most = square->minimumHeight() + spare / std::max(1, rows->RowCount());
    const int wanted = std::clamp(square->height() + empty - air, least, std::max(least, std::min(tallest, most)));
    const int design = wanted == least ? 0 : int(std::lround(wanted / scale));
    if (std::abs(design - squareHeight_) * scale <= 2)
        return;
    squareHeight_ = design;
    for (QLabel* each : squares_)
        SetScaledMinimumSize(*each, {kSquareSide, std::max(int(std::lround(kSquareSide * tokenGrowth_)), design)});
    Refresh();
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

void SetUpWindow::RefreshTokenPages() {
    const Game& game = state_.TheGame();
    const SetUpPage page = state_.Page();
    for (int t = 1; t <= SetUpState::kMaxTeams; ++t) {
        const bool shown = t <= state_.TeamCount();
        const int token = t <= int(game.State().Teams.size()) ? game.State().Teams.at(t - 1).Token : 0;
        squares_.at(t - 1)->parentWidget()->setVisible(shown);
        squares_.at(t - 1)->setVisible(shown);
        squares_.at(t - 1)->setStyleSheet(TokenStyle(token));
        // The picture grows with its square, on a wide page and where the square fills the page's height.
        const QSize side = squares_.at(t - 1)->minimumSize();
        const int picture = std::max(
            1, int(std::max(int(kSquarePicture * tokenGrowth_ * PageScaleOf(*this)),
                            std::min(side.height(), squares_.at(t - 1)->width()) * kSquarePicture / kSquareSide) *
                   TokenIntroShare(t)));
        if (token > 0 && token <= SetUpState::kMaxTeams && page != SetUpPage::Cars)
            squares_.at(t - 1)->setPixmap(TokenPicture(token, picture));
        else
            squares_.at(t - 1)->clear();
        squares_.at(t - 1)->setAccessibleName(token > 0 ? TokenCaption(token) : QString());
        stock_.at(t - 1)->setIcon(TokenPicture(t, int(kTokenIcon * tokenGrowth_ * PageScaleOf(*this))));
        const bool held = std::ranges::any_of(game.State().Teams, [t](const Team& team) { return team.Token == t; });
        stock_.at(t - 1)->setEnabled(!held);
        stock_.at(t - 1)->setToolTip(TokenCaption(t));
        // The students' cursor, where their wands have no digits, rings the token that their next key takes.
        const bool underCursor = page == SetUpPage::Tokens && state_.UsesTokenCursor() && state_.TokenTeam() > 0 &&
                                 state_.TokenCursor() == t;
        if (const QString style =
                TokenStyle(t) +
                (underCursor ? u" QPushButton, QPushButton:disabled { border: 4px solid #ffd54f; }"_qs : QString());
            stock_.at(t - 1)->styleSheet() != style)
            stock_.at(t - 1)->setStyleSheet(style);
    }
    tokenTeamCaption_->setVisible(state_.CountsTeamsOnTokens());
    tokenTeamCount_->setVisible(state_.CountsTeamsOnTokens());
    {
        const QSignalBlocker quiet(tokenTeamCount_);
        tokenTeamCount_->setValue(state_.TeamCount());
    }
    tokenPrompt_->setText(state_.TokenTeam() > 0 ? u"Team #%1, choose your token!"_qs.arg(state_.TokenTeam())
                                                 : QString());
    // With no team's turn on the grid, as after the teacher's 1, the teams still without a car choose by its number.
    if (page == SetUpPage::Cars)
        // The teacher's Left and Right go back and on, as on every page, where the students' move the cursor.
        carsPrompt_->setText(state_.TokenTeam() > 0
                                 ? u"Choose with the arrows and Enter, the car's number, or a click (the teacher's "
                                   u"Left and Right are Back and Next)."_qs
                             : state_.AllCarsChosen() ? u"Every team has its car."_qs
                                                      : u"Each team without a car chooses one by its number."_qs);
}

void SetUpWindow::PlayTokenIntro(int team) {
    introTeam_ = team;
    introStart_ = time_.Milliseconds();
    intro_ = time_.Every(kIntroStep, [this] {
        if (TokenIntroShare(introTeam_) >= 1) {
            intro_.Stop();
            introTeam_ = 0;
        }
        RefreshTokenPages();
    });
    RefreshTokenPages();
}

double SetUpWindow::TokenIntroShare(int team) const {
    if (team == 0 || team != introTeam_)
        return 1;
    const double f = std::clamp(double(time_.Milliseconds() - introStart_) / kIntroMilliseconds, 0.0, 1.0);
    // It grows a little past its size before it settles, as a token that lands on its square.
    return f >= 1 ? 1 : kIntroStart + (1 - kIntroStart) * f + 0.15 * std::sin(f * 3.14159265);
}

int SetUpWindow::TeamSquareAt(QPoint at) const {
    for (int t = 1; t <= std::min(state_.TeamCount(), int(SetUpState::kMaxTeams)); ++t) {
        const QWidget* cell = squares_.at(t - 1)->parentWidget();
        if (cell->isVisible() && QRect(cell->mapToGlobal(QPoint()), cell->size()).contains(at))
            return t;
    }
    return 0;
}

bool SetUpWindow::TakeTokenDrag(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A press soon after a click on the same place comes as a double click, and may begin a drag all the same.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->globalPosition().toPoint();
    // A press that a square does not take goes on to the widgets around it, which begin no drag of their own.
    const auto isToken = [this, watched](const auto& widgets) {
        return std::ranges::find(widgets, watched) != widgets.end();
    };
    if (press && !isToken(stock_) && !isToken(squares_))
        return false;
    if (press) {
        dragToken_ = 0;
        dragFrom_ = 0;
        dragging_ = false;
        if (mouse->button() != Qt::LeftButton || state_.Page() != SetUpPage::Tokens || state_.IsMoving())
            return false;
        for (int i = 0; i < SetUpState::kMaxTeams; ++i) {
            if (watched == stock_.at(i) && stock_.at(i)->isEnabled())
                dragToken_ = i + 1;
            if (watched == squares_.at(i) && TeamToken(state_.TheGame(), i + 1) != 0) {
                dragToken_ = TeamToken(state_.TheGame(), i + 1);
                dragFrom_ = i + 1;
            }
        }
        dragStart_ = at;
        // The square takes the press, so that the pointer's moves come to it while the token is dragged.
        return dragFrom_ != 0;
    }
    if (dragToken_ == 0)
        return false;
    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton)) {
            dragToken_ = 0;
            return false;
        }
        if (!dragging_ && (at - dragStart_).manhattanLength() < QApplication::startDragDistance())
            return false;
        if (!dragging_) {
            dragging_ = true;
            if (!dragImage_) {
                dragImage_ = new QLabel(this);
                dragImage_->setObjectName(u"imgDragToken"_qs);
                dragImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
            const int side = int(kSquarePicture * tokenGrowth_ * PageScaleOf(*this));
            dragImage_->setPixmap(TokenPicture(dragToken_, side));
            dragImage_->resize(side, side);
            dragImage_->show();
            dragImage_->raise();
        }
        dragImage_->move(mapFromGlobal(at) - QPoint(dragImage_->width() / 2, dragImage_->height() / 2));
        return true;
    }
    // The button let go: a press that never moved far is a click, which the token's button takes as its own.
    const int token = std::exchange(dragToken_, 0);
    const int from = std::exchange(dragFrom_, 0);
    if (!std::exchange(dragging_, false))
        return false;
    dragImage_->hide();
    if (auto* button = qobject_cast<QPushButton*>(watched))
        button->setDown(false);
    // A token that another team holds is not taken from it; one dragged off its square goes back to the stock.
    const QString dragged = from > 0 ? squares_.at(from - 1)->objectName() : stock_.at(token - 1)->objectName();
    if (const int team = TeamSquareAt(at); team > 0)
        LogDrag(u"a drag of %1 onto %2"_qs.arg(dragged, squares_.at(team - 1)->objectName()), token,
                state_.PlaceToken(token, team));
    else if (from > 0)
        LogDrag(u"a drag of %1 off to the stock"_qs.arg(dragged), token, state_.TakeTokenBack(from));
    else
        LogDrag(u"a drag of %1 onto no team's square"_qs.arg(dragged), token,
                PressResult::Refused(u"a token goes to the team whose square it is dropped on"_qs));
    return true;
}
