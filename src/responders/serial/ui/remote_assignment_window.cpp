#include "responders/serial/ui/remote_assignment_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>

#include <cmath>

#include "common/ui/message_box.h"
#include "database/course_database.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/responder_services.h"
#include "responders/serial/ui/clicker_setup_windows.h"

namespace {

constexpr int kBlinkMilliseconds = 600;
/// A line edit's frame and margins around its text.
constexpr int kNumberBoxPadding = 16;

}  // namespace

RemoteAssignmentWindow::RemoteAssignmentWindow(ResponderServices& services, const CourseDatabase& course,
                                               UserId teacher, std::shared_ptr<ClickerReader> reader,
                                               std::optional<ClassId> fixedClass,
                                               std::function<void()> receiverSettings, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      course_(course),
      reader_(std::move(reader)),
      fixedClass_(fixedClass),
      receiverSettings_(std::move(receiverSettings)) {
    NameWindow(this, u"frmMapRemotes"_qs, tr("Assign Remotes"));
    classes_ = MakeComboBox(u"cboClasses"_qs);
    for (const TeacherClass& taught : TeacherClasses(course, teacher))
        classes_->addItem(taught.Section, taught.Id.Number());
    QLabel* classLabel = MakeLabel(u"C&lass:"_qs, u"lblClassSelect"_qs);
    classLabel->setBuddy(classes_);
    classLabel->setVisible(!fixedClass_);
    classes_->setVisible(!fixedClass_);

    QPushButton* inOrder = MakeButton(u"btnAssignInOrder"_qs, u"1  &Assign In Order"_qs, u"media-playback-start"_qs,
                                      [this] { AssignInOrder(); });
    SetButtonColor(inOrder, ButtonColor::Green);
    QPushButton* reset =
        MakeButton(u"btnResetAll"_qs, u"2  &Reset All"_qs, u"edit-clear-all"_qs, [this] { ResetAll(); });
    SetButtonColor(reset, ButtonColor::Red);
    QPushButton* settings = MakeButton(u"btnRemoteReconfig"_qs, u"3  Receiver &Settings"_qs, u"configure"_qs, [this] {
        if (receiverSettings_)
            receiverSettings_();
    });
    SetButtonColor(settings, ButtonColor::Yellow);
    for (QPushButton* button : {inOrder, reset, settings})
        SetScaledMinimumSize(*button, {0, 48});

    teacherLabel_ = MakeSubheading(u"&Teacher Remote:"_qs, u"lblTeacher"_qs);
    teacher_ = MakeLineEdit(u"txtTeacher"_qs, QString::number(reader_->TeacherId()));
    SetScaledMaximumSize(*teacher_, {160, 0});
    teacherLabel_->setBuddy(teacher_);
    connect(teacher_, &QLineEdit::editingFinished, this, [this] { CheckTeacherBox(*teacher_, *reader_, this); });
    teacher_->installEventFilter(this);

    panel_ = new QWidget;
    panel_->setObjectName(u"studentPanel"_qs);
    rows_ = new QGridLayout(panel_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setHorizontalSpacing(kWindowMargin);

    QWidget* view = Scrolling(panel_);
    view->setObjectName(u"scrollStudents"_qs);
    view_ = qobject_cast<QScrollArea*>(view);
    view_->viewport()->installEventFilter(this);

    QPushButton* back = MakeButton(u"btnBack"_qs, u"<<  &Back"_qs, u"go-previous"_qs, [this] { Leave(false); });
    QPushButton* next = MakePrimaryButton(u"btnDone"_qs, u"&Next  >>"_qs, u"go-next"_qs, [this] { Leave(true); });
    Column{
        MakeHeading(tr("Assign Remotes")),
        Row{classLabel, Grow(classes_), Stretch{2}},
        // The teacher's remote stands with the buttons that its keys press, which leaves the students' card its whole
        // height.
        Grow(Row{Column{inOrder, reset, settings, Space{kWindowMargin}, teacherLabel_, teacher_, Stretch{}},
                 Grow(Card(view))}),
        ButtonRow({next}, {back}),
    }
        .AttachTo(this);

    blink_.setInterval(kBlinkMilliseconds);
    connect(&blink_, &QTimer::timeout, this, &RemoteAssignmentWindow::Blink);
    connect(classes_, &QComboBox::currentIndexChanged, this,
            [this] { QTimer::singleShot(4, this, [this] { Populate(); }); });
    // It fills the class's screen, and reads from across the room as the screens behind it do; the rows added later
    // take the grown text of the panel that holds them.
    GrowWithScreenOf(*this, parent);
    Populate();
}

RemoteAssignmentWindow::~RemoteAssignmentWindow() {
    services_.Input.SetAssignmentWindow({});
    reader_->TakenBySetup = {};
}

void RemoteAssignmentWindow::showEvent(QShowEvent* event) {
    // It takes the whole of what the desktop leaves free: a window manager fits its frame in that room too, and
    // without one the window covers the room itself.
    if (const QScreen* display = screen())
        setGeometry(display->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // While it shows, every press goes here, from a receiver or from the on-screen clicker.
    services_.Input.SetAssignmentWindow([this](const QString& id, int button) { GivePadInput(id, button); });
    reader_->TakenBySetup = [this] {
        if (!isVisible())
            return false;
        GivePadInput(QString::number(reader_->LastId()), reader_->LastButton());
        return true;
    };
    QWidget::showEvent(event);
}

void RemoteAssignmentWindow::Populate() {
    if (!fixedClass_ && classes_->currentIndex() < 0)
        return;
    const ClassId id = fixedClass_ ? *fixedClass_ : ClassId(classes_->currentData().toInt());
    for (QLabel* name : names_)
        delete name;
    for (QLineEdit* box : boxes_)
        delete box;
    names_.clear();
    boxes_.clear();
    students_ = ClassClickers(course_, id);
    for (std::size_t i = 0; i < students_.size(); ++i) {
        QLabel* name = MakeLabel(students_[i].Name, u"lblName%1"_qs.arg(i));
        QLineEdit* box = MakeLineEdit(u"txtRemote%1"_qs.arg(i), students_[i].RemoteId);
        name->setBuddy(box);
        box->installEventFilter(this);
        name->setParent(panel_);
        box->setParent(panel_);
        // A remote's number has up to ten digits, all of which must show, however narrow the screen; measured in the
        // text the box has in the panel, grown or not.
        const double scale = PageScaleOf(*this);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(u"0000000000"_qs) +
                             int(std::lround(kNumberBoxPadding * scale)));
        box->setMaximumWidth(std::max(int(std::lround(140 * scale)), box->minimumWidth()));
        names_.push_back(name);
        boxes_.push_back(box);
    }
    current_ = 0;
    perColumn_ = 0;
    Arrange();
}

int RemoteAssignmentWindow::RowsThatFit() const {
    if (boxes_.empty())
        return 1;
    const int spacing = std::max(0, rows_->verticalSpacing());
    const int row = std::max(boxes_.front()->sizeHint().height(), names_.front()->sizeHint().height());
    return std::max(1, (view_->viewport()->height() + spacing) / (row + spacing));
}

void RemoteAssignmentWindow::Arrange() {
    // A column holds as many rows as the view shows whole, so that a full class needs no scrolling down and, where its
    // columns are more than the width holds, only sideways. The students keep their order, down each column first.
    const int perColumn = RowsThatFit();
    if (perColumn == perColumn_ || std::exchange(arranging_, true))
        return;
    perColumn_ = perColumn;
    for (int row = 0; row < rows_->rowCount(); ++row)
        rows_->setRowStretch(row, 0);
    for (int column = 0; column < rows_->columnCount(); ++column)
        rows_->setColumnStretch(column, 0);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        rows_->removeWidget(names_[i]);
        rows_->removeWidget(boxes_[i]);
    }
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const int row = int(i) % perColumn;
        const int column = int(i) / perColumn * 2;
        rows_->addWidget(names_[i], row, column);
        rows_->addWidget(boxes_[i], row, column + 1);
    }
    // The rows keep to the top left; what is left over stays below and at the right.
    rows_->setRowStretch(std::min(perColumn, int(boxes_.size())), 1);
    const int columns = (int(boxes_.size()) + perColumn - 1) / perColumn;
    rows_->setColumnStretch(columns * 2, 1);
    rows_->activate();
    arranging_ = false;
}

QLineEdit* RemoteAssignmentWindow::CurrentBox() const {
    if (current_ < 0)
        return teacher_;
    return current_ < int(boxes_.size()) ? boxes_[current_] : nullptr;
}

void RemoteAssignmentWindow::MakeCurrent(int row) {
    for (QLabel* name : names_)
        SetTextColor(name, Theme::Text);
    SetTextColor(teacherLabel_, Theme::Text);
    current_ = row;
    ShowCurrent();
}

void RemoteAssignmentWindow::ShowCurrent() {
    // A full class has more rows than a small projector shows: the one that waits for its remote stays in view, its
    // name and its whole box. The view's own search for a line edit would only show the cursor.
    if (current_ >= 0 && current_ < int(boxes_.size())) {
        const QRect shown = QRect(names_[current_]->mapTo(panel_, QPoint(0, 0)), names_[current_]->size())
                                .united(QRect(boxes_[current_]->mapTo(panel_, QPoint(0, 0)), boxes_[current_]->size()));
        view_->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + kWindowMargin,
                             shown.height() / 2 + kWindowMargin);
    }
}

void RemoteAssignmentWindow::Blink() {
    blinkOn_ = !blinkOn_;
    for (QLabel* name : names_)
        SetTextColor(name, Theme::Text);
    QLabel* shown = current_ < 0 ? teacherLabel_ : current_ < int(names_.size()) ? names_[current_] : nullptr;
    if (shown)
        SetTextColor(shown, blinkOn_ ? Theme::Accent : Theme::Text);
}

void RemoteAssignmentWindow::AssignInOrder() {
    MakeCurrent(0);
    blink_.start();
}

void RemoteAssignmentWindow::SelectNext() {
    if (current_ + 1 > int(boxes_.size()) - 1) {
        blink_.stop();
        MakeCurrent(current_);
        return;
    }
    MakeCurrent(current_ + 1);
}

void RemoteAssignmentWindow::SelectPrevious() {
    MakeCurrent(std::max(0, current_ - 1));
}

void RemoteAssignmentWindow::GivePadInput(const QString& remoteId, int button) {
    const bool teachers = remoteId == teacher_->text() || remoteId == u"0";
    if (!teachers || current_ < 0) {
        // A student who presses twice while the rows are given in order would hold two of them, and each student
        // after him the remote of the one before: the remote that the row above has just taken goes no further.
        if (blink_.isActive() && current_ > 0 && current_ <= int(boxes_.size()) &&
            boxes_[current_ - 1]->text() == remoteId)
            return;
        if (QLineEdit* box = CurrentBox()) {
            box->setText(remoteId);
            if (box == teacher_)
                CheckTeacherBox(*teacher_, *reader_, this);
        }
        if (blink_.isActive())
            SelectNext();
        return;
    }
    switch (button) {
        case 0: return Leave(true);
        case 11: return Leave(false);
        case 1: return AssignInOrder();
        case 2: return ResetAll();
        case 3:
            if (receiverSettings_)
                receiverSettings_();
            return;
        case 8: return SelectPrevious();
        case 9:
            if (blink_.isActive())
                SelectNext();
            return;
        default: return;
    }
}

void RemoteAssignmentWindow::ResetAll() {
    const int answer = CustomMessageBox(this, {.Text = u"Are you sure you want to erase all Wand assignments?"_qs,
                                               .Title = u"Quovlet!"_qs,
                                               .Symbol = Icon::Question,
                                               .Captions = {u"Yes"_qs, u"No"_qs, u"Cancel"_qs},
                                               .DefaultButton = 2,
                                               .EscapeButton = 2});
    if (answer != 1)
        return;
    for (QLineEdit* box : boxes_)
        box->clear();
}

void RemoteAssignmentWindow::Leave(bool next) {
    wentOn_ = next;
    close();
}

void RemoteAssignmentWindow::closeEvent(QCloseEvent* event) {
    if (!std::exchange(saved_, true)) {
        for (std::size_t i = 0; i < students_.size(); ++i)
            students_[i].RemoteId = boxes_[i]->text();
        SaveClickers(course_, students_);
        bool numeric = false;
        const qint64 teacher = teacher_->text().trimmed().toLongLong(&numeric);
        reader_->SetTeacherId(numeric ? teacher : 0);
    }
    services_.Input.SetAssignmentWindow({});
    reader_->TakenBySetup = {};
    event->accept();
}

void RemoteAssignmentWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return Leave(false);
    QWidget::keyPressEvent(event);
}

bool RemoteAssignmentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (view_ && watched == view_->viewport() && event->type() == QEvent::Resize) {
        Arrange();
        // The row being filled stays in view in its new place, once the view has taken the panel's new size.
        QTimer::singleShot(0, this, [this] { ShowCurrent(); });
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == teacher_) {
            MakeCurrent(-1);
        } else {
            for (std::size_t i = 0; i < boxes_.size(); ++i) {
                if (boxes_[i] == watched)
                    MakeCurrent(int(i));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
