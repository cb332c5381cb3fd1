#include "game/play/ui/question_results_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "database/course_database.h"
#include "database/rows/classroom_rows.h"
#include "game/model/game.h"
#include "game/model/sequence_edits.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/room_beside.h"
#include "game/storage/session_results.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/screen_edge_dock.h"
#include "questions/display/question_markup.h"
#include "questions/markup/markup_text.h"
#include "responders/responder_hub.h"

namespace {

using Key = ResponderKey;

QFont ArialBold(int pixels) {
    QFont font(u"Arial"_qs);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

/// `pixels` at the design size, grown by `scale`.
int Grown(double pixels, double scale) {
    return static_cast<int>(std::lround(pixels * scale));
}

/// Halves up, as every result the class sees.
int Percent(int part, int whole) {
    return static_cast<int>(std::floor(static_cast<double>(part) / whole * 100 + 0.5));
}

const QColor kBackground(0, 0, 0x40);
const QColor kHighlight(0, 0x60, 0xc0);

}  // namespace

QuestionResultsWindow::QuestionResultsWindow(const CourseDatabase& course, Game& game, int teacherKeypad,
                                             ViewerController* bar, QWidget* parent)
    : QWidget(parent, Qt::Window),
      course_(course),
      game_(game),
      teacherKeypad_(teacherKeypad),
      bar_(bar),
      more_(new QLabel(this)),
      nothingAsked_(new QLabel(u"No question has been asked yet."_qs, this)),
      students_(new QWidget(this)),
      noScores_(new QLabel(students_)),
      room_(new RoomBeside(*this, [this] {
          PlaceRows();
          students_->setGeometry(ResultsArea());
      })) {
    setObjectName(u"QuestionResults"_qs);
    setWindowTitle(u"Session Results"_qs);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    setPalette(colours);
    for (ResultRow& row : rows_) {
        row.Box = new QWidget(this);
        row.Box->setAutoFillBackground(true);
        row.Number = new QLabel(row.Box);
        row.Percents = new QLabel(row.Box);
        row.Text = new QLabel(row.Box);
        row.Percents->setAlignment(Qt::AlignCenter);
        row.Text->setWordWrap(true);
        row.Text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (QLabel* label : {row.Number, row.Percents, row.Text})
            label->setStyleSheet(u"color: white; background: transparent;"_qs);
    }
    more_->setObjectName(u"lblMoreResults"_qs);
    more_->setAlignment(Qt::AlignCenter);
    more_->setStyleSheet(u"color: white; background: transparent;"_qs);
    more_->hide();
    nothingAsked_->setObjectName(u"lblNothingAsked"_qs);
    nothingAsked_->setAlignment(Qt::AlignCenter);
    nothingAsked_->setWordWrap(true);
    nothingAsked_->setStyleSheet(u"color: white; background: transparent;"_qs);
    nothingAsked_->hide();
    students_->setAutoFillBackground(true);
    students_->setPalette(colours);
    auto* title = new QLabel(u"Results"_qs, students_);
    title->setObjectName(u"ResultsTitle"_qs);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(u"color: white;"_qs);
    noScores_->setObjectName(u"lblNoScores"_qs);
    noScores_->setAlignment(Qt::AlignCenter);
    noScores_->setWordWrap(true);
    noScores_->setStyleSheet(u"color: white;"_qs);
    noScores_->hide();
    students_->hide();
    resize(792, 529);
    connect(&game_, &Game::ResponsesChanged, this, &QuestionResultsWindow::FollowAnswers);
}

int QuestionResultsWindow::QuestionCount() const {
    // Opened mid-game, the rows stop at the questions asked: the class never reads the text of one still to come.
    const Sequence* sequence = game_.State().AsSequence();
    const int places = sequence ? static_cast<int>(sequence->Versions.front().Entries.size()) : 0;
    if (listed_)
        return static_cast<int>(std::ranges::count_if(listed_(), [places](int n) { return n >= 1 && n <= places; }));
    return std::clamp(asked_ ? asked_() : QuestionsAsked(game_.State()), 0, places);
}

int QuestionResultsWindow::PlaceAt(int row) const {
    if (!listed_)
        return row;
    const std::vector<int> places = listed_();
    return row >= 1 && row <= static_cast<int>(places.size()) ? places[static_cast<size_t>(row - 1)] : 0;
}

void QuestionResultsWindow::ShowQuestionResults(bool maximise, bool perStudent) {
    top_ = 1;
    selected_ = 1;
    reviewRequested_ = false;
    gradeChartAsked_ = false;
    FillRows();
    SelectRow(0);
    WriteDebugLog(u"Results: %1 questions listed"_qs.arg(QuestionCount()));
    if (maximise)
        ShowMaximisedAboveBar(*this, bar_ && bar_->ControllerShown() ? bar_->ControllerHeight() : 0);
    else
        show();
    raise();
    if (perStudent)
        ShowStudentResults();
}

void QuestionResultsWindow::FillRows() {
    students_->hide();
    const int remaining = QuestionCount() - top_ + 1;
    for (int row = 0; row < kRows; ++row) {
        rows_[row].Box->setVisible(row < remaining);
        if (row < remaining)
            FillRow(row, PlaceAt(top_ + row));
    }
    // Opened before any question was asked, the window says so rather than stand empty before the class.
    nothingAsked_->setVisible(QuestionCount() == 0);
    PlaceRows();
    ShowMoreLine();
}

void QuestionResultsWindow::ShowMoreLine() {
    // With more questions than rows, the class sees that the list goes on and which way.
    const int count = QuestionCount();
    const int last = std::min(count, top_ + kRows - 1);
    more_->setVisible(count > kRows);
    if (count <= kRows)
        return;
    QString text = u"Questions %1 to %2 of %3"_qs.arg(top_).arg(last).arg(count);
    if (top_ > 1)
        text = u"\u25B2 %1 more above    "_qs.arg(top_ - 1) + text;
    if (last < count)
        text += u"    \u25BC %1 more below"_qs.arg(count - last);
    more_->setText(text);
}

void QuestionResultsWindow::FillRow(int row, int question) {
    if (question < 1 || question > 999)
        return;
    const PlayQuestion& shown = game_.State().AsSequence()->Versions.front().Entries[question - 1];
    rows_[row].Number->setText(QString::number(question).rightJustified(4));
    const std::optional<Question> asked = shown.NotKept ? std::nullopt : course_.Bank().Find(shown.Id);
    rows_[row].FreeResponse = asked && asked->IsFreeResponse();
    rows_[row].Percents->setText(PercentsOf(question, rows_[row].FreeResponse));
    if (shown.NotKept)
        rows_[row].Whole = QString::fromUtf16(kNotKeptNotice);
    else
        // Read by the class from afar: "x²" and "H₂O" as they were asked, not "x2".
        rows_[row].Whole = asked ? MarkupToListText(asked->Text, ListScripts::Raised) : QString();
    FitRowText(rows_[row], PageScaleFor(ResultsArea().size()));
}

QString QuestionResultsWindow::PercentsOf(int question, bool freeResponse) const {
    // Neither the problem nor its right answer of a place not kept is known, so there is no share to give.
    if (game_.State().AsSequence()->Versions.front().Entries[question - 1].NotKept)
        return u"Not kept"_qs;
    const ResultCounts counts = CountPlaceResults(course_, game_.State(), question);
    const int all = std::max(1, counts.Correct + counts.Incorrect + counts.Omitted);
    // A question still being answered gives no share correct: followed as the class answers, it would tell each
    // student on the projector whether the answer he just gave was right. Who has yet to answer the bar shows anyway.
    if (open_ && open_() == question)
        return u"Still open\n%1% Omit"_qs.arg(Percent(counts.Omitted, all));
    // A question with one answer or none is free response: the students' results leave it out, and so does its row,
    // which would otherwise call right what every student's score counts against him.
    if (freeResponse)
        return u"Not scored\n%1% Omit"_qs.arg(Percent(counts.Omitted, all));
    return u"%1% Correct\n%2% Omit"_qs.arg(Percent(counts.Correct, all)).arg(Percent(counts.Omitted, all));
}

void QuestionResultsWindow::FollowAnswers() {
    // Opened while the class answers, the rows follow what it answers, as the cells on the bar do.
    if (!isVisible())
        return;
    const Sequence* sequence = game_.State().AsSequence();
    if (!sequence)
        return;
    const int places = static_cast<int>(sequence->Versions.front().Entries.size());
    for (int row = 0; row < kRows; ++row) {
        const int question = PlaceAt(top_ + row);
        if (!rows_[row].Box->isVisible() || question < 1 || question > std::min(places, 999))
            continue;
        rows_[row].Percents->setText(PercentsOf(question, rows_[row].FreeResponse));
    }
}

void QuestionResultsWindow::FitRowText(ResultRow& row, double scale) {
    // A long question wraps, then shrinks, and only then loses its end, so that it never runs past the window.
    QLabel& label = *row.Text;
    const QRect room = label.contentsRect();
    if (room.width() <= 0)
        return;
    const int least = Grown(11, scale);
    for (int size = Grown(18, scale); size >= least; --size) {
        const QFontMetrics metrics(ArialBold(size));
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, row.Whole);
        if (needed.height() <= room.height() || size == least) {
            label.setFont(ArialBold(size));
            const auto fits = [&](const QString& text) {
                return metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height();
            };
            QString shown = row.Whole;
            QStringList words = row.Whole.split(u' ', Qt::SkipEmptyParts);
            while (!fits(shown) && words.size() > 1) {
                words.removeLast();
                shown = words.join(u' ') + u"\u2026"_qs;
            }
            label.setText(shown);
            return;
        }
    }
}

void QuestionResultsWindow::SelectRow(int row) {
    for (int r = 0; r < kRows; ++r) {
        QPalette colours = rows_[r].Box->palette();
        colours.setColor(QPalette::Window, top_ + r == top_ + row ? kHighlight : kBackground);
        rows_[r].Box->setPalette(colours);
    }
    selected_ = top_ + row;
}

bool QuestionResultsWindow::ScrollResultsDown() {
    const int count = QuestionCount();
    if (selected_ >= count)
        return false;
    if (selected_ - top_ == 3 && count >= kRows && top_ != count - 6) {
        ++top_;
        FillRows();
        SelectRow(3);
    } else {
        SelectRow(selected_ - top_ + 1);
    }
    return true;
}

bool QuestionResultsWindow::ScrollResultsUp() {
    if (selected_ <= 1)
        return false;
    if (selected_ - top_ == 3 && top_ > 1) {
        --top_;
        FillRows();
        SelectRow(3);
    } else {
        SelectRow(selected_ - top_ - 1);
    }
    return true;
}

QuestionResultsWindow::Input QuestionResultsWindow::HandleInput(ResponderKey key) {
    const bool panel = !students_->isHidden();
    switch (key) {
        case Key::Up:
            if (panel)
                return {.Unchanged = u"the students' results do not scroll"_qs};
            return ScrollResultsUp() ? Input{} : Input{.Unchanged = u"already at the first question"_qs};
        case Key::Down:
            if (panel)
                return {.Unchanged = u"the students' results do not scroll"_qs};
            return ScrollResultsDown() ? Input{} : Input{.Unchanged = u"already at the last question"_qs};
        case Key::Left:
            if (!panel)
                return {.PassedOn = key};
            HideStudentResults();
            return {};
        case Key::Enter:
            if (panel)
                return {.Unchanged = u"the students' results have no question to show again"_qs};
            return {.PassedOn = key};
        case Key::Right:
            if (panel)
                return {.PassedOn = key};
            ShowStudentResults();
            return {};
        default: return {.Unchanged = u"a key the results do not use"_qs};
    }
}

void QuestionResultsWindow::MakeRoomFor(QWidget* window) {
    room_->Follow(window);
}

QRect QuestionResultsWindow::ResultsArea() const {
    const auto [left, width] = room_->Free(rect());
    return {left, 0, width, height()};
}

void QuestionResultsWindow::ShowStudentResults() {
    LayOutStudentResults();
    if (noScores_->isVisibleTo(students_))
        WriteDebugLog(u"Results: no student has a score yet: "_qs + noScores_->text());
    else
        WriteDebugLog(u"Results: the students: "_qs + StudentLines().join(u"; "_qs));
}

void QuestionResultsWindow::LayOutStudentResults() {
    // Shown to the class, the list grows with the window from its design at 800 by 600, as far as its lines fit.
    const QRect area = ResultsArea();
    const double scale = PageScaleFor(area.size());
    students_->setGeometry(area);
    auto* title = students_->findChild<QLabel*>(u"ResultsTitle"_qs);
    title->setFont(ArialBold(Grown(24, scale)));
    title->setGeometry(0, Grown(8, scale), area.width(), Grown(36, scale));
    qDeleteAll(studentLines_);
    studentLines_.clear();
    struct Entry {
        QString Name;
        int Score;
    };
    std::vector<Entry> entries;
    const Sequence* sequence = game_.State().AsSequence();
    // The places listed alone: one passed by unasked holds no answers of this game, and counts for nothing, even where
    // it came with answers from an earlier lesson.
    PlacesCounted asked{.First = QuestionCount()};
    if (listed_)
        asked.Listed = listed_();
    if (open_ && sequence)
        asked = asked.Without(open_(), static_cast<int>(sequence->Versions.front().Entries.size()));
    const int given = QuestionsGiven(game_.State(), asked);
    // Before any question is given nobody has a score, as the grade chart says too: a list of noughts would read to
    // the class as every student failing.
    const int open = open_ ? open_() : 0;
    noScores_->setText(open > 0 ? GradeDistributionWindow::kFirstStillOpen : GradeDistributionWindow::kNothingGiven);
    noScores_->setFont(ArialBold(Grown(24, scale)));
    noScores_->setGeometry(0, title->geometry().bottom() + 1, area.width(),
                           std::max(0, area.height() - title->geometry().bottom() - 1));
    noScores_->setVisible(given == 0);
    // Every slot, the last one too.
    for (int keypad = 1; keypad <= kResponderCount && given > 0; ++keypad) {
        const StudentId id = game_.State().Slots[keypad - 1].Student;
        if (id.IsBlank())
            continue;
        const std::optional<StudentRow> student = course_.TableOf<StudentRow>().Find(id);
        const QString number = student ? student->StudentNumber.trimmed() : QString();
        const QString name = !number.isEmpty() ? u"Student #"_qs + number : u"Wand #%1"_qs.arg(keypad);
        const ResultCounts counts = CountStudentResults(course_, game_.State(), keypad, asked);
        // Unlike the rows, a student's score rounds halves to even.
        const int score = given > 0 ? static_cast<int>(std::nearbyint(100.0 * counts.Correct / given)) : 0;
        entries.push_back({name, score});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Score > b.Score; });
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int columns = screen && screen->geometry().width() <= 1024 ? 3 : 2;
    const int n = static_cast<int>(entries.size());
    // The students share the columns evenly, best first as the teacher reads them, so that a column holds one more
    // than the next at most and the fuller columns come first: seven in three columns are 3, 2 and 2.
    std::vector<int> starts{0};
    for (int c = 1; c < columns; ++c)
        starts.push_back(starts.back() + n / columns + (c - 1 < n % columns ? 1 : 0));
    int perColumn = 1;
    for (size_t c = 0; c < starts.size(); ++c)
        perColumn = std::max(perColumn, (c + 1 < starts.size() ? starts[c + 1] : n) - starts[c]);
    const int columnWidth = area.width() / columns;
    // A class of a few takes the panel's height in larger lines, rather than its top only, and stands in the middle of
    // the room below the title.
    const int below = Grown(56, scale);
    const int step = std::max(18, std::min(Grown(52, scale), (height() - below - 8) / perColumn));
    const int top = below + std::max(0, (height() - below - 8 - perColumn * step) / 2);
    // A gap between the columns that reads as one, so that a line does not seem to run on into the next column.
    const int lineWidth = columnWidth - Grown(48, scale);
    QStringList texts;
    for (int k = 0; k < n; ++k)
        texts << u"%1: %2   %3%"_qs.arg(k + 1).arg(entries[k].Name).arg(entries[k].Score);
    int pixels = std::max(12, std::min(Grown(38, scale), step * 19 / 28));
    // As large as the longest line lets its column hold it whole.
    for (; pixels > 12; --pixels) {
        const QFontMetrics metrics(ArialBold(pixels));
        if (std::ranges::all_of(texts,
                                [&](const QString& text) { return metrics.horizontalAdvance(text) <= lineWidth; }))
            break;
    }
    // The columns stand as one block in the middle of the panel, each as wide as the longest line and a gap, so that
    // the room left over lies evenly on both sides and not all to the right of the last column.
    const QFontMetrics metrics(ArialBold(pixels));
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text) + 2);
    const int used = std::min(columns, std::max(n, 1));
    const int pitch = std::min(columnWidth, widest + Grown(56, scale));
    const int left = std::max(0, (area.width() - (used - 1) * pitch - widest) / 2);
    for (int k = 0; k < n; ++k) {
        int column = 0;
        while (column + 1 < static_cast<int>(starts.size()) && k >= starts[static_cast<size_t>(column) + 1])
            ++column;
        const int row = k - starts[static_cast<size_t>(column)];
        auto* line = new QLabel(texts[k], students_);
        line->setFont(ArialBold(pixels));
        line->setStyleSheet(u"color: white;"_qs);
        line->setGeometry(left + column * pitch, top + row * step, std::min(widest, lineWidth), step - 2);
        line->show();
        studentLines_.push_back(line);
    }
    students_->show();
    students_->raise();
}

void QuestionResultsWindow::HideStudentResults() {
    if (students_->isHidden())
        return;
    students_->hide();
    WriteDebugLog(u"Results: the questions"_qs);
}

QStringList QuestionResultsWindow::StudentLines() const {
    QStringList lines;
    for (const QLabel* line : studentLines_)
        lines << line->text();
    return lines;
}

PressResult QuestionResultsWindow::TakePress(const AnswerPress& press) {
    const Key key = press.Key;
    if (game_.Kind() == ActivityKind::Poll && key != Key::Key1 && key != Key::Key2 && key != Key::Key3 &&
        key != Key::Clear) {
        if (bar_ && bar_->ControllerShown()) {
            // The arrows and Enter move through these results, which the bar does for this window: the keyboard stays
            // here, where the teacher is. Only a key that is the bar's own hands the keyboard to the bar.
            if (key != Key::Up && key != Key::Down && key != Key::Left && key != Key::Right && key != Key::Enter)
                bar_->TakeFocus();
            // The bar's key may put this window away, as its question menu's choices do.
            return PassOn(*bar_, press);
        }
        return PressResult::Refused(u"the poll's bar is not shown to take the key"_qs);
    }
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    switch (key) {
        case Key::Key2:
            if (students_->isHidden())
                return PressResult::Refused(u"the questions' results show already"_qs);
            HideStudentResults();
            return PressResult::Acted();
        case Key::Key3:
            if (!students_->isHidden())
                return PressResult::Refused(u"the students' results show already"_qs);
            ShowStudentResults();
            return PressResult::Acted();
        case Key::Key1:
            // The statistics menu's keys choose among its windows here too: 1 is its grade chart.
            gradeChartAsked_ = true;
            if (onGradeChartAsked_)
                onGradeChartAsked_();
            close();
            return PressResult::Acted();
        case Key::Clear:
        case Key::Left:
        case Key::Right: close(); return PressResult::Acted();
        // While the students' list covers the rows, the arrows would move a highlight that no one sees.
        case Key::Up:
        case Key::Down:
            if (!students_->isHidden())
                return PressResult::Refused(u"the students' results do not scroll"_qs);
            if (key == Key::Up)
                return ScrollResultsUp() ? PressResult::Acted()
                                         : PressResult::Refused(u"already at the first question"_qs);
            return ScrollResultsDown() ? PressResult::Acted()
                                       : PressResult::Refused(u"already at the last question"_qs);
        case Key::Enter:
            // Over the students' list the highlighted question is hidden, and no one would know what is reviewed.
            if (!students_->isHidden())
                return PressResult::Refused(u"the students' results hold no question to review"_qs);
            if (const QString why = ReviewRefusal(); !why.isEmpty())
                return PressResult::Refused(why);
            ReviewSelected();
            return PressResult::Acted();
        default: return PressResult::Refused(u"a key this window does not use"_qs);
    }
}

QString QuestionResultsWindow::ReviewRefusal() const {
    const ActivityKind kind = game_.Kind();
    if (!review_ || !scheduler_ || (kind != ActivityKind::Race && kind != ActivityKind::Tug))
        return u"no question of this game is reviewed from its results"_qs;
    if (reviewRequested_)
        return u"the question chosen is being reviewed already"_qs;
    return {};
}

void QuestionResultsWindow::ReviewSelected() {
    if (!ReviewRefusal().isEmpty())
        return;
    if (game_.State().Options.Mode() != GameMode::Recording) {
        MessageBox(this, u"You can only review questions once the game has finished."_qs);
        return;
    }
    review_(PlaceAt(selected_));
    reviewRequested_ = true;
    closing_ = scheduler_->After(500, [this] { close(); });
}

void QuestionResultsWindow::PlaceRows() {
    // The rows' text and columns grow with the window, as the game screens do, beside a window over it.
    const QRect area = ResultsArea();
    const double scale = PageScaleFor(area.size());
    // A band at the foot says whether more questions follow.
    const int moreBand = Grown(30, scale);
    const int rowHeight = std::max(40, (height() - 24 - moreBand) / kRows - 8);
    more_->setFont(ArialBold(Grown(18, scale)));
    nothingAsked_->setFont(ArialBold(Grown(24, scale)));
    nothingAsked_->setGeometry(area.adjusted(12, 12, -12, -12));
    more_->setGeometry(area.left() + 12, 12 + kRows * (rowHeight + 8), area.width() - 24, moreBand);
    for (int r = 0; r < kRows; ++r) {
        ResultRow& row = rows_[r];
        row.Number->setFont(ArialBold(Grown(18, scale)));
        row.Percents->setFont(ArialBold(Grown(20, scale)));
        row.Box->setGeometry(area.left() + 12, 12 + r * (rowHeight + 8), area.width() - 24, rowHeight);
        row.Number->setGeometry(Grown(4, scale), 0, Grown(56, scale), rowHeight);
        row.Percents->setGeometry(Grown(60, scale), 0, Grown(170, scale), rowHeight);
        row.Text->setGeometry(Grown(240, scale), 0, row.Box->width() - Grown(248, scale), rowHeight);
        FitRowText(row, scale);
    }
}

void QuestionResultsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceRows();
    // Maximised after it was shown, as a window manager may do, the list grows with the window.
    if (!students_->isHidden())
        LayOutStudentResults();
}

int QuestionResultsWindow::KeyboardPresses() const {
    // Esc puts the results away, as the teacher's Clear does.
    return KeyboardDigits | KeyboardArrows | KeyboardNumberEntry | KeyboardPadDigits | KeyboardEscapeClears;
}

QObject* QuestionResultsWindow::StandsBeside() const {
    return bar_ ? dynamic_cast<QObject*>(bar_) : parentWidget();
}

void QuestionResultsWindow::mousePressEvent(QMouseEvent* event) {
    // The mouse's clicks are logged as the teacher's keys are, with what became of them.
    for (int r = 0; r < kRows; ++r) {
        if (rows_[r].Box->isHidden() || !rows_[r].Box->geometry().contains(event->position().toPoint()))
            continue;
        const bool another = top_ + r != selected_;
        ResponderHub::LogOutcome(
            u"a click on the results of question %1"_qs.arg(top_ + r), objectName(),
            PressResult::RefusedUnless(another ? QString() : u"that question is chosen already"_qs));
        if (another)
            SelectRow(r);
        return;
    }
    ResponderHub::LogOutcome(u"a click on "_qs + objectName(), objectName(),
                             PressResult::Refused(u"no question's results stand there"_qs));
}
