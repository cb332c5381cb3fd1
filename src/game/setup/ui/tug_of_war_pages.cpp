// The tug of war's pages of the set-up window: the two sides, then the team each side plays as.

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include <utility>
#include <vector>

#include "common/ui/message_box.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/play/token_art.h"
#include "game/setup/ui/breaking_line.h"
#include "game/setup/ui/set_up_window.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/remote_pictures.h"

namespace {

constexpr int kLineHeight = 20;
/// The blinking header of the side choosing its token: a light red, to read on the dark page.
const QColor kChoosingRed(255, 112, 112);

/// The two sides' members on dark blue, left and right, each list running on in a new column when it is full.
class SidesBoard final : public QWidget, public KeptInSight {
public:
    explicit SidesBoard(const SetUpState& state) : state_(state) {
        setObjectName(u"picTugOfWarTeams"_qs);
        setMinimumSize(480, 240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    [[nodiscard]] std::vector<const QWidget*> KeptInSightWidgets() const override { return {}; }
    /// The members as drawn: the teacher reads who is on which side while a notice stands over the page.
    [[nodiscard]] std::vector<QRect> KeptInSightAreas() const override {
        std::vector<QRect> areas;
        const QFontMetrics metrics(MembersFont());
        for (const auto& [area, member] : Members())
            areas.push_back(metrics.boundingRect(area, Qt::AlignCenter, member));
        return areas;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 35, 102));
        painter.setPen(QPen(QColor(0x50, 0x70, 0xb0), 2));
        painter.drawLine(width() / 2, 8, width() / 2, height() - 8);
        painter.setFont(MembersFont());
        painter.setPen(Qt::white);
        for (const auto& [area, member] : Members())
            painter.drawText(area, Qt::AlignCenter, member);
    }

private:
    [[nodiscard]] QFont MembersFont() const {
        QFont font = this->font();
        font.setPointSizeF(14 * PageScaleOf(*this));
        return font;
    }

    /// Each side's members where they are drawn, down a column and on into the next.
    [[nodiscard]] std::vector<std::pair<QRect, QString>> Members() const {
        std::vector<std::pair<QRect, QString>> members;
        const int lineHeight = int(kLineHeight * PageScaleOf(*this));
        const int columnWidth = width() / 4;
        for (int side = 1; side <= 2; ++side) {
            int x = width() / 2 * (side - 1);
            int y = 8;
            for (const QString& member : state_.SideMembers(side)) {
                if (y > height() - lineHeight) {
                    y = 8;
                    x += columnWidth;
                }
                members.emplace_back(QRect(x, y, columnWidth, lineHeight), member);
                y += lineHeight;
            }
        }
        return members;
    }

    const SetUpState& state_;
};

/// The team's picture with its name under it, for the side that has taken it.
QPixmap TeamWithName(int team, const QString& name, const QFont& font, double scale) {
    const int picture = int(72 * scale);
    const QFontMetrics metrics(font);
    const int width = std::max(picture, metrics.horizontalAdvance(name) + 8);
    QPixmap shown(width, picture + metrics.height() + 4);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.drawImage(QPoint((width - picture) / 2, 0), DrawTugTeamPicture(team, picture));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, picture + 2, width, metrics.height()), Qt::AlignCenter, name);
    return shown;
}

/// A yellow arrow pointing right or left, for the cursor either side of a team.
QPixmap CursorArrow(bool pointsRight) {
    constexpr int kSize = 24;
    QPixmap arrow(kSize, kSize);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.5));
    painter.setBrush(QColor(0xff, 0xd5, 0x4f));
    const QPolygonF right{{3, 4}, {kSize - 3, kSize / 2.0}, {3, kSize - 4.0}};
    QPolygonF shape = right;
    if (!pointsRight)
        for (QPointF& point : shape)
            point.setX(kSize - point.x());
    painter.drawPolygon(shape);
    return arrow;
}

/// Where the caption is best broken in two: at the space that leaves the narrower pair of lines; -1 for none.
int BestBreak(const QString& text, const QFontMetrics& metrics) {
    int best = -1;
    int narrowest = 0;
    for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1)) {
        const int wide =
            std::max(metrics.horizontalAdvance(text.left(at)), metrics.horizontalAdvance(text.mid(at + 1)));
        if (best < 0 || wide < narrowest) {
            best = int(at);
            narrowest = wide;
        }
    }
    return best;
}

/// The caption `text` in lines no wider than `width`: on one line where it fits, else broken in two as `BestBreak`
/// has it, each line cut short with an ellipsis when even that is too wide.
QStringList CaptionLines(const QString& text, const QFontMetrics& metrics, int width) {
    const int at = BestBreak(text, metrics);
    if (metrics.horizontalAdvance(text) <= width || at < 0)
        return {metrics.elidedText(text, Qt::ElideRight, width)};
    return {metrics.elidedText(text.left(at), Qt::ElideRight, width),
            metrics.elidedText(text.mid(at + 1), Qt::ElideRight, width)};
}

/// A team to choose: its picture with its caption under it, so that a long name keeps its room in a narrow button. A
/// name too long for the button's width runs onto a second line.
class TeamButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

    /// Wide enough for the name on one line; it asks for no more than its name on two, as beside the on-screen remote.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        int caption = metrics.horizontalAdvance(text());
        if (const int at = BestBreak(text(), metrics); at >= 0)
            caption = std::min(caption, std::max(metrics.horizontalAdvance(text().left(at)),
                                                 metrics.horizontalAdvance(text().mid(at + 1))));
        return {std::max(iconSize().width(), caption) + 16, iconSize().height() + 2 * metrics.height() + 14};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {iconSize().width() + 16, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        const QFontMetrics metrics(font());
        const QStringList lines = CaptionLines(text(), metrics, width() - 8);
        const int captionHeight = metrics.height() * int(lines.size());
        const int top = (height() - iconSize().height() - captionHeight - 2) / 2;
        const QRect picture((width() - iconSize().width()) / 2, top, iconSize().width(), iconSize().height());
        icon().paint(&painter, picture, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        for (int n = 0; n < int(lines.size()); ++n)
            painter.drawText(QRect(4, picture.bottom() + 2 + n * metrics.height(), width() - 8, metrics.height()),
                             Qt::AlignCenter, lines.at(n));
    }
};

QLabel* Centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

QWidget* SetUpWindow::BuildTugSidesPage() {
    tugSides_ = new SidesBoard(state_);
    for (int side = 1; side <= 2; ++side)
        sideHeaders_.at(side - 1) = Centred(WhiteLabel({}, u"lblTugOfWarTeamHeader%1"_qs.arg(side), 16, true));
    QPushButton* balance = MakeScreenButton(u"btnTugOfWarBalance"_qs, u"1  Balance"_qs, {},
                                            [this] { LogClick(u"btnTugOfWarBalance"_qs, 1, state_.BalanceSides()); });
    QPushButton* random = MakeScreenButton(u"btnTugofWarRandom"_qs, u"2  Random"_qs, {},
                                           [this] { LogClick(u"btnTugofWarRandom"_qs, 2, state_.RandomSides()); });
    QPushButton* clear = MakeScreenButton(u"btnTugOfWarClear"_qs, u"3  Clear"_qs, {},
                                          [this] { LogClick(u"btnTugOfWarClear"_qs, 3, state_.ClearSides()); });
    QPushButton* rollCall = MakeScreenButton(u"btnTugOfWarRollcall"_qs, u"Roll Call"_qs, {}, [this] {
        LogClick(u"btnTugOfWarRollcall"_qs, ResponderKey::Enter, state_.ShowTugRollCall());
    });
    // Beside the on-screen remote on a small screen the instruction takes a second line rather than lose its end.
    QLabel* instruct =
        WhiteLabel(u"Students: press 1 or Left to join the left team, 2 or Right to join the right team."_qs,
                   u"lblTugOfWarTeamsInstruct"_qs, 13);
    instruct->setWordWrap(true);
    return Column{instruct, Row{Grow(sideHeaders_.at(0)), Grow(sideHeaders_.at(1))}, Grow(tugSides_),
                  Row{balance, random, clear, Stretch{}, rollCall}}
        .ToWidget();
}

QWidget* SetUpWindow::BuildTugTeamsPage() {
    tugIcons_ = new QWidget;
    tugIcons_->setObjectName(u"vseTugOfWarIcons"_qs);
    tugIcons_->setLayout(new QHBoxLayout);
    tugIcons_->layout()->setContentsMargins(0, 0, 0, 0);
    // Room between the teams for the cursor's arrows.
    tugIcons_->layout()->setSpacing(30);
    tugIcons_->installEventFilter(this);
    for (int side = 0; side < 2; ++side) {
        QLabel* cursor = new QLabel(tugIcons_);
        cursor->setObjectName(side == 0 ? u"imgTugOfWarCursorLeft"_qs : u"imgTugOfWarCursorRight"_qs);
        cursor->setPixmap(CursorArrow(side == 0));
        cursor->setScaledContents(true);
        SetScaledFixedSize(*cursor, {24, 24});
        cursor->hide();
        tugCursors_.at(side) = cursor;
    }
    Row sides;
    for (int side = 1; side <= 2; ++side) {
        sideTokenHeaders_.at(side - 1) = Centred(WhiteLabel(side == 1 ? u"Left Side"_qs : u"Right Side"_qs,
                                                            u"lblTugOfWarTokenHeader%1"_qs.arg(side), 16, true));
        sideTeamNames_.at(side - 1) = Centred(WhiteLabel({}, u"lblTeamName%1"_qs.arg(side), 14));
        SetScaledMinimumSize(*sideTeamNames_.at(side - 1), {0, 96});
        responseCaptions_.at(side - 1) = WhiteLabel(u"responses per team"_qs, u"lblRespPerTeam%1"_qs.arg(side - 1), 12);
        QLineEdit* box = MakeLineEdit(u"txtRespPerTeam%1"_qs.arg(side - 1));
        box->setText(u"1"_qs);
        SetScaledFont(*box, 12);
        SetScaledMaximumSize(*box, {60, 0});
        connect(box, &QLineEdit::textEdited, this, [this, box, side] {
            const PressResult read = CheckResponseBox(box);
            state_.SetResponseCount(side, box->text().toInt());
            LogChange(box->objectName(), read);
        });
        responseBoxes_.at(side - 1) = box;
        sides.Add(Grow(Column{
            sideTokenHeaders_.at(side - 1), sideTeamNames_.at(side - 1),
            Row{Stretch{}, box, responseCaptions_.at(side - 1),
                Stretch{}}}.ToWidget()));
    }
    tugPrompt_ = Centred(WhiteLabel({}, u"lblTugOfWarTokensInstruct"_qs, 16, true));
    tugPicker_ = MakeScreenButton(u"btnTugOfWarTokenRandomPicker"_qs, u"1  Pick Captain"_qs, {},
                                  [this] { LogClick(u"btnTugOfWarTokenRandomPicker"_qs, 1, state_.PickCaptain()); });
    QPushButton* random = MakeScreenButton(u"btnTugOfWarRandonTeam"_qs, u"2  Random Team"_qs, {}, [this] {
        LogClick(u"btnTugOfWarRandonTeam"_qs, 2, state_.RandomSideTeams());
    });
    QPushButton* clear = MakeScreenButton(u"btnTugOfWarTokenClear"_qs, u"3  Clear"_qs, {}, [this] {
        LogClick(u"btnTugOfWarTokenClear"_qs, 3, state_.ClearSideTeams());
    });
    tugResponses_ = MakeScreenButton(u"btnTugOfWarTokenRespNums"_qs, u"Responses per Team"_qs, {}, [this] {
        LogClick(u"btnTugOfWarTokenRespNums"_qs, ResponderKey::NoButton, state_.ShowResponseCounts());
    });
    tugTeacherButtons_ = {tugPicker_, random, clear};
    for (int n = 0; n < 3; ++n) {
        QLabel* key = new QLabel;
        key->setObjectName(u"imgTeacherTugOfWarTokenMenu%1"_qs.arg(n + 1));
        key->setScaledContents(true);
        SetScaledFixedSize(*key, {RemotePictures::kKeyPictureSize, RemotePictures::kKeyPictureSize});
        key->hide();
        tugTeacherKeys_.at(n) = key;
    }
    // The teacher's buttons and the responses' on one line where the page is wide enough; else on two, so that the
    // longer captions of keyboard play fit at 800 by 600, and beside the on-screen remote.
    QWidget* picking = Row{tugTeacherKeys_.at(0), tugPicker_, Stretch{}}.ToWidget();
    QWidget* drawOrClear =
        Row{tugTeacherKeys_.at(1), random, Space{12}, tugTeacherKeys_.at(2), clear, Stretch{}}.ToWidget();
    QWidget* responses = Row{Stretch{}, tugResponses_}.ToWidget();
    for (QWidget* part : {picking, drawOrClear, responses})
        part->layout()->setContentsMargins({});
    return Column{Grow(tugIcons_), tugPrompt_, sides, new BreakingLine(picking, drawOrClear, responses)}.ToWidget();
}

PressResult SetUpWindow::CheckResponseBox(QLineEdit* box) {
    QString digits;
    for (const QChar c : box->text())
        if (c.isDigit())
            digits += c;
    bool whole = false;
    const int value = digits.toInt(&whole);
    const bool outOfRange = !digits.isEmpty() && (!whole || value < 1 || value > 24);
    if (outOfRange) {
        MessageBox(this, u"You must enter a value between 1 and 24."_qs, Icon::Exclamation);
        digits = u"1"_qs;
    }
    const bool typedOthers = digits.size() != box->text().size() && !outOfRange;
    if (digits != box->text())
        box->setText(digits);
    if (outOfRange)
        return PressResult::Refused(u"a side has 1 to 24 responses"_qs);
    return typedOthers ? PressResult::Refused(u"the responses per team are digits only"_qs) : PressResult::Acted();
}

void SetUpWindow::RefreshTug() {
    const QStringList& teams = state_.TugTeams();
    if (int(tugTeamIcons_.size()) != teams.size()) {
        for (QPushButton* icon : tugTeamIcons_)
            delete icon;
        tugTeamIcons_.clear();
        auto* row = static_cast<QHBoxLayout*>(tugIcons_->layout());
        for (int team = 1; team <= teams.size(); ++team) {
            auto* icon = new TeamButton(tugIcons_);
            icon->setObjectName(u"flashTeamIcon%1"_qs.arg(team));
            // Drawn large, so that the picture stays sharp when the page grows.
            icon->setIcon(QPixmap::fromImage(DrawTugTeamPicture(team, 192)));
            SetScaledIconSize(*icon, {72, 72});
            SetScaledMinimumSize(*icon, {88, 120});
            // The team's name is read from across the room, as the page's buttons are.
            SetScaledFont(*icon, 12);
            icon->setStyleSheet(
                u"QPushButton { background: #1c2a4a; color: white; border: 2px solid #405080; border-radius: 8px; "
                "font-weight: bold; } QPushButton:disabled { background: #303a50; color: #889; }"_qs);
            // A click is the mouse's way of dropping the team on the side whose turn it is.
            connect(icon, &QPushButton::clicked, this, [this, team, icon] {
                LogClick(icon->objectName(), team, state_.AssignSideTeam(state_.TokenTeam(), team));
            });
            row->addWidget(icon);
            tugTeamIcons_.push_back(icon);
        }
    }
    const bool keyboard = state_.UsesMouseAndKeyboard();
    const ResponderKind kind = state_.ResponderKindInUse();
    // A mini wand has no number keys: its captain moves the cursor instead, and the teams carry no numbers.
    const bool miniWand = kind == ResponderKind::MiniWand && !keyboard;
    const bool numbered = !miniWand;
    for (int team = 1; team <= int(tugTeamIcons_.size()); ++team) {
        QPushButton* icon = tugTeamIcons_.at(team - 1);
        const QString key = !numbered  ? QString()
                            : keyboard ? (team <= 6 ? QString(QChar(u'A' + team - 1)) + u'.' : QString())
                                       : QString::number(team) + u'.';
        icon->setText(u"%1 %2"_qs.arg(key, teams.at(team - 1)).trimmed());
        icon->setEnabled(state_.SideTeam(1) != team && state_.SideTeam(2) != team);
        icon->setStyleSheet(icon->styleSheet().split(u" QPushButton#"_qs).first() +
                            (state_.TugCursor() == team && miniWand
                                 ? u" QPushButton#%1 { border-color: #ffd54f; }"_qs.arg(icon->objectName())
                                 : QString()));
    }
    for (QLabel* cursor : tugCursors_)
        cursor->setVisible(miniWand && !tugTeamIcons_.empty());
    PlaceTugCursors();
    // The teacher's three keys: pictured for the remotes whose keys are not the buttons' numbers, lit on a mini wand.
    const bool pictured = !keyboard && (kind == ResponderKind::MiniWand || kind == ResponderKind::Clicker);
    static constexpr std::array kTeacherKeys{ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3};
    static const std::array<QString, 3> kTeacherCaptions{u"Pick Captain"_qs, u"Random Team"_qs, u"Clear"_qs};
    for (int n = 0; n < 3; ++n) {
        QLabel* picture = tugTeacherKeys_.at(n);
        if (pictured)
            picture->setPixmap(RemotePictures::KeyPicture(kTeacherKeys.at(n), kind, kind == ResponderKind::MiniWand));
        picture->setVisible(pictured);
        if (n > 0)
            tugTeacherButtons_.at(n)->setText(pictured ? kTeacherCaptions.at(n)
                                                       : u"%1  %2"_qs.arg(n + 1).arg(kTeacherCaptions.at(n)));
    }
    for (int side = 1; side <= 2; ++side) {
        sideHeaders_.at(side - 1)->setText(
            u"%1 Team (%2)"_qs.arg(side == 1 ? u"Left"_qs : u"Right"_qs).arg(state_.SideCount(side)));
        const int team = state_.SideTeam(side);
        QLabel* name = sideTeamNames_.at(side - 1);
        if (team > 0 && team <= teams.size()) {
            name->setPixmap(TeamWithName(team, teams.at(team - 1), name->font(), PageScaleOf(*this)));
            name->setAccessibleName(teams.at(team - 1));
        } else {
            name->setPixmap({});
            name->setText(u"(no team yet)"_qs);
            name->setAccessibleName({});
        }
        const bool responses = keyboard && state_.ShowsResponseCounts();
        const int count = state_.ResponseCount(side);
        if (const QString shown = count > 0 ? QString::number(count) : QString();
            responseBoxes_.at(side - 1)->text() != shown)
            responseBoxes_.at(side - 1)->setText(shown);
        const bool appears = responses && responseBoxes_.at(side - 1)->isHidden();
        responseBoxes_.at(side - 1)->setVisible(responses);
        responseCaptions_.at(side - 1)->setVisible(responses);
        // At one keyboard the counts that "Let's Play!" asks for are typed at once: the left side's box takes the
        // keys as the boxes come, Tab goes on to the right side's, and the arrows still work the page.
        if (appears && side == 1) {
            responseBoxes_.at(0)->setFocus();
            responseBoxes_.at(0)->selectAll();
        }
        if (state_.TokenTeam() != side || state_.Page() != SetUpPage::TugTeams)
            sideTokenHeaders_.at(side - 1)->setStyleSheet({});
    }
    tugPrompt_->setText(state_.CaptainPrompt());
    // An empty prompt gives its line to the sides, whose boxes for the response counts need it on a short screen.
    tugPrompt_->setVisible(!tugPrompt_->text().isEmpty());
    tugPicker_->setText(keyboard   ? u"Pick Team to Choose First"_qs
                        : pictured ? kTeacherCaptions.at(0)
                                   : u"1  Pick Captain"_qs);
    tugResponses_->setVisible(keyboard);
    const bool late = state_.IsLateSignIn();
    if (nextButtons_.contains(SetUpPage::TugSides)) {
        ShowResume(SetUpPage::TugSides, late);
        backButtons_.at(SetUpPage::TugSides)->setVisible(!late);
        for (const char16_t* name : {u"btnTugOfWarBalance", u"btnTugofWarRandom", u"btnTugOfWarClear"})
            findChild<QPushButton*>(QString::fromUtf16(name))->setEnabled(!late);
        findChild<QPushButton*>(u"btnTugOfWarRollcall"_qs)->setVisible(!late);
        nextButtons_.at(SetUpPage::TugTeams)->setText(u"Let's Play!"_qs);
    }
    tugSides_->update();
}

void SetUpWindow::PlaceTugCursors() {
    const int cursor = state_.TugCursor();
    if (cursor < 1 || cursor > int(tugTeamIcons_.size()))
        return;
    const QRect icon = tugTeamIcons_.at(cursor - 1)->geometry();
    const int top = icon.center().y() - tugCursors_.at(0)->height() / 2;
    tugCursors_.at(0)->move(icon.left() - tugCursors_.at(0)->width() - 6, top);
    tugCursors_.at(1)->move(icon.right() + 7, top);
    for (QLabel* arrow : tugCursors_)
        arrow->raise();
}

void SetUpWindow::BlinkChoosingSide() {
    for (QLabel* header : sideTokenHeaders_)
        header->setStyleSheet({});
    const int side = state_.TokenTeam();
    if (side < 1 || side > 2)
        return;
    blinkOn_ = !blinkOn_;
    if (blinkOn_)
        sideTokenHeaders_.at(side - 1)->setStyleSheet(u"color: %1;"_qs.arg(kChoosingRed.name()));
}
