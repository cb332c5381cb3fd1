// The set-up window's pages where the class signs in: Roll Call, Team Remotes and the keyboard's Team Buzzers.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/play/token_art.h"
#include "game/play/token_sets.h"
#include "game/play/ui/option_row_widget.h"
#include "game/play/ui/options_window.h"
#include "game/play/ui/room_beside.h"
#include "game/setup/ui/breaking_line.h"
#include "game/setup/ui/set_up_window.h"
#include "platform/animation/ui/scene_view.h"
#include "platform/widgets/cell_rows.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "responders/responder_hub.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/remote_pictures.h"
#include "responders/virtual_keys.h"

namespace {

/// The roll-call board: every remote of the class in a cell, those present bright, the others dimmed.
class RollCallBoard final : public QWidget, public KeptInSight {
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

    /// Told the remote of the cell that the teacher clicks.
    std::function<void(int remote)> CellClicked;

    [[nodiscard]] std::vector<const QWidget*> KeptInSightWidgets() const override { return {}; }
    /// The names as drawn: the teacher reads who has checked in while a notice stands over the page.
    [[nodiscard]] std::vector<QRect> KeptInSightAreas() const override {
        std::vector<QRect> areas;
        const Cells cells = Laid();
        const QFontMetrics metrics(cells.Font);
        for (const NameCell& name : Names(cells)) {
            const QRect text = metrics.boundingRect(name.Area.toAlignedRect(), Qt::AlignLeft | Qt::AlignVCenter,
                                                    metrics.elidedText(name.Label, Qt::ElideRight, name.Room));
            areas.push_back(text);
        }
        return areas;
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const Cells cells = Laid();
        const QPointF at = event->position();
        const int column = int(at.x() / (double(width()) / cells.Columns));
        const int row = int(at.y() / (double(height()) / cells.Rows));
        const int remote = column * cells.Rows + row + 1;
        if (CellClicked && column >= 0 && column < cells.Columns && row >= 0 && row < cells.Rows &&
            remote <= SetUpState::kRemotes)
            CellClicked(remote);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 35, 102));
        const Cells cells = Laid();
        painter.setFont(cells.Font);
        for (const NameCell& name : Names(cells)) {
            painter.setPen(state_.IsPresent(name.Remote) ? QColor(Qt::white) : QColor(110, 130, 170));
            const QString shown = painter.fontMetrics().elidedText(name.Label, Qt::ElideRight, name.Room);
            painter.drawText(name.Area, Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
    }

private:
    struct Cells {
        int Rows = kRows;
        int Columns = kColumns;
        QFont Font;
    };

    /// A remote's name where the board draws it.
    struct NameCell {
        int Remote = 0;
        QString Label;
        QRectF Area;
        /// The pixels that the name may take before it is cut short.
        int Room = 0;
    };

    [[nodiscard]] std::vector<NameCell> Names(const Cells& cells) const {
        std::vector<NameCell> names;
        const double width = double(this->width()) / cells.Columns;
        const double height = double(this->height()) / cells.Rows;
        for (int remote = 1; remote <= SetUpState::kRemotes; ++remote) {
            const QString label = state_.RollCallLabel(remote);
            if (label.isEmpty())
                continue;
            const QRectF cell((remote - 1) / cells.Rows * width, (remote - 1) % cells.Rows * height, width, height);
            names.push_back({remote, label, cell.adjusted(8, 0, -4, 0), int(width) - 12});
        }
        return names;
    }

    /// The cells' rows and columns and their text. A class whose remotes fill more than two of the columns of 16
    /// keeps them; a smaller one is laid out in the rows and columns that show its names largest, so that a few
    /// names fill the board rather than stand small in its top left corner.
    [[nodiscard]] Cells Laid() const {
        QFont font = this->font();
        font.setBold(true);
        // The widest name as drawn, not the one of most letters: "E. Thompson" is wider than "L. O'Connor".
        font.setPixelSize(40);
        const QFontMetrics measured(font);
        int last = 0;
        int widestPixels = 0;
        std::vector<std::pair<int, QString>> labels;
        for (int remote = 1; remote <= SetUpState::kRemotes; ++remote) {
            const QString label = state_.RollCallLabel(remote);
            if (label.isEmpty())
                continue;
            last = remote;
            const int pixels = measured.horizontalAdvance(label);
            widestPixels = std::max(widestPixels, pixels);
            labels.emplace_back(pixels, label);
        }
        // A smaller text rounds each letter to its own pixels, so that a name a little narrower at this size may come
        // out wider there: all the names near the widest are measured at each size tried.
        QStringList widest;
        for (const auto& [pixels, label] : labels)
            if (pixels * 20 >= widestPixels * 19)
                widest << label;
        const auto widestAt = [&widest](const QFont& at) {
            const QFontMetricsF metrics(at);
            double most = 0;
            for (const QString& label : widest)
                most = std::max(most, metrics.horizontalAdvance(label));
            return most;
        };
        const int largest = int(30 * PageScaleOf(*this));
        // The largest text size in which the widest name fits a cell of that room, no higher than the row allows.
        const auto fitted = [&](int rows, int columns) {
            // The room that a name is drawn in, to the pixel.
            const int cellWidth = int(double(width()) / columns) - 12;
            const int high = std::clamp(int(double(height()) / rows * 0.62), 8, largest);
            for (int pixels = high; pixels > 8; --pixels) {
                font.setPixelSize(pixels);
                if (widestAt(font) <= cellWidth)
                    return pixels;
            }
            return 8;
        };
        Cells cells;
        // In the design's columns a name too long for its cell is cut short.
        int best = std::clamp(int(double(height()) / kRows * 0.62), 8, largest);
        if (last > 0 && last <= 2 * kRows) {
            for (int columns = 1; columns <= kColumns; ++columns) {
                const int rows = (last + columns - 1) / columns;
                if (const int pixels = fitted(rows, columns); pixels > best) {
                    best = pixels;
                    cells.Rows = rows;
                    cells.Columns = columns;
                }
            }
        }
        font.setPixelSize(best);
        cells.Font = font;
        return cells;
    }

    const SetUpState& state_;
};

/// The members in at most `lines` lines of `width`, each line broken only after a whole name, so that no student's
/// initial stands apart from the surname nor a surname is split at its hyphen; none when they do not fit.
std::optional<QString> MembersInLines(const QStringList& names, const QFontMetrics& metrics, int width, int lines) {
    QStringList shown{QString()};
    for (int i = 0; i < names.size(); ++i) {
        const QString member = i + 1 < names.size() ? names.at(i) + u',' : names.at(i);
        const QString longer = shown.back().isEmpty() ? member : shown.back() + u' ' + member;
        if (metrics.horizontalAdvance(longer) < width)
            shown.back() = longer;
        else if (metrics.horizontalAdvance(member) < width && !shown.back().isEmpty())
            shown << member;
        else
            return std::nullopt;
    }
    if (shown.size() > lines)
        return std::nullopt;
    return shown.join(u'\n');
}

/// Writes a team's member list in the largest size that fits in three lines, down to a least size; below that, as the
/// members' remote numbers.
void FitMembers(QLabel& list, const QStringList& names, const std::vector<int>& remotes) {
    // The bounds grow with the page, as the rest of its text does.
    const double scale = PageScaleOf(list);
    const int largest = int(13 * scale);
    const int least = int(9 * scale);
    constexpr int kLines = 3;
    const int width = std::max(list.width(), int(150 * scale));
    QFont font = list.font();
    for (int size = largest; size >= least; --size) {
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        // Three lines, or as many as the box has the height for once it is laid out, so that none is cut in half.
        const int lines = list.height() > metrics.lineSpacing()
                              ? std::clamp(list.height() / metrics.lineSpacing(), 1, kLines)
                              : kLines;
        if (const std::optional<QString> text = MembersInLines(names, metrics, width, lines)) {
            list.setFont(font);
            list.setText(*text);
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

/// The widest gap between two teams' buzzers, in half lines.
constexpr int kWidestBuzzerGap = 3;

}  // namespace

QWidget* SetUpWindow::BuildRollCallPage() {
    auto* board = new RollCallBoard(state_);
    board->CellClicked = [this, board](int remote) {
        const PressResult freed = state_.FreeSeat(remote);
        LogClick(u"%1 at remote %2"_qs.arg(board->objectName()).arg(remote), ResponderKey::NoButton, freed);
        if (!freed.IsActed())
            QApplication::beep();
    };
    board_ = board;
    rollCount_ = WhiteLabel(u"0"_qs, u"lblRollCallCount"_qs, 18, true);
    rollHint_ = WhiteLabel(u"Students: Press any key on your remote to check in; 3 or Clear checks you out again."_qs,
                           u"lblRollCallToolTip"_qs, 13);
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
        memberLists_.at(t)->setMinimumWidth(100);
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
    connect(teamCount_, &QSpinBox::valueChanged, this, [this](int n) {
        state_.SetTeamCount(n);
        LogChange(teamCount_->objectName(), PressResult::Acted());
    });
    randomTeams_ = MakeScreenButton(u"btnKeyPadsRandomTeams"_qs, u"Random Teams"_qs, {}, [this] {
        LogClick(u"btnKeyPadsRandomTeams"_qs, ResponderKey::Enter,
                 state_.IsMoving() ? PressResult::Refused(u"the page is moving"_qs) : state_.RandomTeams());
    });
    attendance_ = MakeScreenButton(u"btnKeyPadsAttendance"_qs, u"Attendance"_qs, {}, [this] {
        LogClick(u"btnKeyPadsAttendance"_qs, ResponderKey::Enter, state_.ShowAttendance());
    });
    lock_ = WhiteLabel({}, u"lblKeyLock"_qs, 12);
    onTeams_ = WhiteLabel({}, u"lblKeyPadsNumOnTeams"_qs, 12);
    keypadsHint_ = WhiteLabel({}, u"lblKeypadsInstructions"_qs, 13);
    keypadsHint_->setWordWrap(true);
    noTeam_ = WhiteLabel({}, u"lblKeyPadsNoTeam"_qs, 12, true);
    noTeam_->setStyleSheet(u"color: #ffd54f;"_qs);
    noTeam_->setWordWrap(true);
    noTeam_->hide();
    QWidget* count = Row{WhiteLabel(u"Num Teams"_qs, {}, 13), teamCount_, Stretch{}}.ToWidget();
    QWidget* status = Row{lock_, onTeams_, Stretch{}}.ToWidget();
    QWidget* buttons = Row{Stretch{}, randomTeams_, attendance_}.ToWidget();
    for (QWidget* part : {count, status, buttons})
        part->layout()->setContentsMargins({});
    // The count, what the remotes may do and the buttons share a line where the page has the room for them.
    auto* foot = new BreakingLine(count, status, buttons);
    foot->setObjectName(u"vseKeypadsFoot"_qs);
    return Column{keypadsHint_, Grow(teams.ToWidget()), noTeam_, foot}.ToWidget();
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
            LogClick(mode->objectName(), ResponderKey::NoButton,
                     state_.SetBuzzerMode(mode == studentMode_ ? SetUpState::BuzzerMode::Student
                                                               : SetUpState::BuzzerMode::Teacher));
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

bool SetUpWindow::InBuzzerBox() const {
    return std::ranges::find(buzzerBoxes_, QApplication::focusWidget()) != buzzerBoxes_.end();
}

bool SetUpWindow::TakeTeamCountKey(QObject* watched, QKeyEvent& event) {
    if (givingCountKey_)
        return false;
    // The box has the focus and hands its keys to its text inside.
    QSpinBox* count = nullptr;
    for (QSpinBox* box : {teamCount_, tokenTeamCount_})
        if (box && watched == box)
            count = box;
    const QString typed = event.text();
    if (!count || typed.size() != 1 || !typed.front().isPrint() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QLineEdit& line = *count->findChild<QLineEdit*>();
    const auto stateOf = [&line] { return std::tuple{line.text(), line.cursorPosition(), line.selectionStart()}; };
    const auto before = stateOf();
    {
        const QScopedValueRollback<bool> giving(givingCountKey_, true);
        QCoreApplication::sendEvent(watched, &event);
    }
    if (stateOf() == before)
        LogChange(count->objectName(), state_.RefuseTeamCountTyped());
    // What the box took is logged as the change of its count.
    event.accept();
    return true;
}

bool SetUpWindow::TakeBuzzerKey(QObject* watched, QKeyEvent* event) {
    const auto found = std::ranges::find(buzzerBoxes_, watched);
    if (found == buzzerBoxes_.end() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    if (event->isAutoRepeat())
        return true;
    // Shift, Ctrl and Alt alone are no key of their own, as on the way to Shift+Tab: none of them is refused.
    const int pressed = event->key();
    if (pressed == Qt::Key_Shift || pressed == Qt::Key_Control || pressed == Qt::Key_Alt || pressed == Qt::Key_Meta ||
        pressed == Qt::Key_AltGr)
        return true;
    // The box keeps every key from the road the page's keys take, and says what became of each.
    const int virtualKey = VirtualKeyOf(*event);
    const auto logged = [this, watched, virtualKey](ResponderKey key, const PressResult& result) {
        ResponderHub::LogOutcome({.Keypad = state_.TeacherKeypad(),
                                  .Key = key,
                                  .Source = PressSource::Keyboard,
                                  .VirtualKey = key == ResponderKey::Unknown ? virtualKey : 0},
                                 u"%1 (typed into %2)"_qs.arg(objectName(), watched->objectName()), result);
    };
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right) {
        logged(key == Qt::Key_Right ? ResponderKey::Right : ResponderKey::Enter,
               PressResult::RefusedUnless(state_.Next()));
        return true;
    }
    if (key == Qt::Key_Left) {
        logged(ResponderKey::Left, PressResult::RefusedUnless(state_.Back()));
        return true;
    }
    const int team = int(found - buzzerBoxes_.begin()) + 1;
    const PressResult set = state_.SetBuzzerKey(team, virtualKey);
    logged(ResponderKey::Unknown, set);
    if (!set.IsActed())
        QApplication::beep();
    return true;
}

void SetUpWindow::RefreshClassPages() {
    const Game& game = state_.TheGame();
    rollCount_->setText(QString::number(state_.PresentCount()));
    if (state_.IsAttendanceView() && state_.UsesServer())
        rollHint_->setText(
            u"Highlighted Students are present. Dimmed Students are absent.\n"
            u"Teachers: click a student to log out his device, so that he can log in on another one."_qs);
    else if (state_.IsAttendanceView())
        rollHint_->setText(u"Highlighted Students are present. Dimmed Students are absent."_qs);
    else if (state_.Versions() > 1)
        // Only a version's own key checks a student in, and a key that is no version does nothing: a test of two has
        // no key that checks out.
        rollHint_->setText(u"Students: Press the number or letter of your test version to check in."_qs);
    else if (!teamSelectionHint_.isEmpty())
        rollHint_->setText(teamSelectionHint_);
    else if (state_.UsesServer())
        // A device that comes back at a new address finds its student's seat taken: the teacher frees it.
        rollHint_->setText(
            u"Students: Press any key on your remote to check in; 3 or Clear checks you out again.\n"
            u"Teachers: click a student to log out his device, so that he can log in on another one."_qs);
    else
        rollHint_->setText(u"Students: Press any key on your remote to check in; 3 or Clear checks you out again."_qs);
    // The digits offered are the teams set: with fewer than ten, a digit past the last team joins none.
    const int teams = state_.TeamCount();
    const QString digits = teams >= 10  ? u"a key from 0 to 9"_qs
                           : teams <= 1 ? u"1"_qs
                           : teams == 2 ? u"1 or 2"_qs
                                        : u"a key from 1 to %1"_qs.arg(teams);
    keypadsHint_->setText(
        state_.ResponderKindInUse() == ResponderKind::MiniWand
            ? u"Press a key on your wand to choose your team."_qs
            : u"Press %1 on your wand to choose your team.  Press the C key to clear your selection."_qs.arg(digits));
    board_->update();
    const bool late = state_.IsLateSignIn();
    const bool attendance = state_.IsAttendanceView();
    ShowResume(SetUpPage::RollCall, late || attendance);
    backButtons_.at(SetUpPage::RollCall)->setVisible(!late && !attendance);
    ShowResume(SetUpPage::TeamRemotes, late);
    backButtons_.at(SetUpPage::TeamRemotes)->setVisible(!late);
    nextButtons_.at(SetUpPage::Tokens)
        ->setText(state_.UsesMouseAndKeyboard() && game.Kind() == ActivityKind::TeamBoard ? u"Next >"_qs
                                                                                          : u"Let's Play!"_qs);

    const bool random = game.Options().RandomTeams() && IsBoard(game.Kind());
    randomTeams_->setVisible(random && !late);
    // In a late sign-in the attendance is where a device that came back at a new address has its seat freed.
    attendance_->setVisible(!random && (!late || state_.UsesServer()));
    teamCount_->setEnabled(!state_.TeamCountLocked());
    {
        const QSignalBlocker quiet(teamCount_);
        teamCount_->setValue(state_.TeamCount());
    }
    lock_->setText(game.Options().RespondersLocked() ? u"Remotes locked"_qs : u"Remotes open"_qs);
    onTeams_->setText(u"Checked in: %1"_qs.arg(state_.PresentCount()));
    // Whoever is checked in on no team is named until he joins one, or he would drop out of the game unseen: one whom a
    // full team turned away, whose team went as the teacher set fewer, or who signed in on his device and has not
    // chosen yet. Only going on leaves them out, which Next says.
    const QStringList left = state_.StudentsOnNoTeam();
    constexpr int kNamed = 8;
    QString names = left.mid(0, kNamed).join(u", "_qs);
    if (left.size() > kNamed)
        names += u" and %1 more"_qs.arg(left.size() - kNamed);
    noTeam_->setText(u"On no team yet: %1"_qs.arg(names));
    noTeam_->setVisible(!left.isEmpty());
    for (int t = 1; t <= SetUpState::kMaxTeams; ++t) {
        const bool shown = t <= state_.TeamCount();
        teamLabels_.at(t - 1)->setVisible(shown);
        memberLists_.at(t - 1)->setVisible(shown);
        // Mini wands have no number keys to read, so each team shows the key of the wand that joins it.
        static constexpr std::array kTeamKeys{
            ResponderKey::Key1,  ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4,  ResponderKey::Question,
            ResponderKey::Enter, ResponderKey::Up,   ResponderKey::Left, ResponderKey::Right, ResponderKey::Down};
        const bool keyShown = shown && state_.ResponderKindInUse() == ResponderKind::MiniWand;
        if (keyShown && teamKeys_.at(t - 1)->pixmap().isNull())
            teamKeys_.at(t - 1)->setPixmap(
                RemotePictures::KeyPicture(kTeamKeys.at(t - 1), ResponderKind::MiniWand, false));
        teamKeys_.at(t - 1)->setVisible(keyShown);
        MemberFit::Show(
            *memberLists_.at(t - 1), state_.TeamMembers(t),
            t <= int(game.State().Teams.size()) ? game.State().Teams.at(t - 1).Keypads : std::vector<int>());
    }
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
}
