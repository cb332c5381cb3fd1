#include "game/library/ui/quick_test_window.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "game/model/game.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/screen_fit.h"
#include "responders/key_codes.h"
#include "responders/keyboard_players.h"
#include "responders/responder_hub.h"

namespace {

/// Asks until the answer lies from `low` to `high`; nothing when the teacher cancels, by the box's Cancel, Escape or
/// the remote's Clear, so that the question is never a room without a door.
std::optional<int> AskUntil(QWidget* parent, const QString& prompt, int low, int high) {
    for (;;) {
        const std::optional<int> answer = InputBoxInteger(parent, prompt, 1);
        if (!answer)
            return std::nullopt;
        if (*answer >= low && *answer <= high)
            return answer;
        MessageBox(parent, u"Please enter a number between %1 and %2."_qs.arg(low).arg(high), Icon::Critical);
    }
}

/// A digit of the keyboard, of its row or its number pad, typed without Ctrl or Alt.
bool IsDigitKey(const QKeyEvent& key) {
    return key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9 &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

QuickTestWindow::QuickTestWindow(Game& game, int firstStock, Calls calls, QWidget* parent, int teacherKeypad)
    : QDialog(parent),
      game_(game),
      teacherKeypad_(teacherKeypad),
      state_(game.State()),
      opened_(game.State()),
      key_(state_, firstStock),
      calls_(std::move(calls)),
      count_(new QLineEdit(u"20"_qs, this)),
      labels_(new QComboBox(this)),
      versions_(new QComboBox(this)),
      versionLabel_(MakeLabel(u"Version:"_qs, u"lblV"_qs)),
      grid_(new QGridLayout) {
    NameWindow(this, u"frmQuickTest"_qs, u"Vendrisk Exam"_qs);
    count_->setObjectName(u"txtNumQuests"_qs);
    count_->setAlignment(Qt::AlignRight);
    count_->setMaximumWidth(70);
    labels_->setObjectName(u"cboAnsPrefix"_qs);
    versions_->setObjectName(u"cboVer"_qs);
    labels_->addItems({u"Numerals"_qs, u"Letters"_qs});

    ok_ = MakeButton(u"btnOk"_qs, u"OK"_qs, {}, [this] { ApplyCount(false); });
    // Enter applies the count and nothing else: the dialog would also press its default button.
    count_->installEventFilter(this);
    connect(count_, &QLineEdit::textEdited, this, [this](QString text) {
        // Leading zeros go while typing; a lone 0 stays.
        while (text.size() > 1 && text.startsWith(u'0'))
            text.remove(0, 1);
        if (text != count_->text())
            count_->setText(text);
    });
    connect(labels_, &QComboBox::activated, this, [this](int item) {
        state_.Options.Set(Opt::AnswerPrefix, OptionValue::Integer(item + 1));
        ShowRows();
    });
    connect(versions_, &QComboBox::activated, this, [this](int item) {
        key_.SwitchTo(item + 1);
        ShowRows();
    });

    auto* inner = new QWidget;
    inner->setObjectName(u"vseScrollInner"_qs);
    grid_->addWidget(MakeLabel(u"Type:"_qs), 0, 1);
    grid_->addWidget(MakeLabel(u"Answer:"_qs), 0, 2);
    grid_->setColumnStretch(3, 1);
    auto* rowsBox = new QVBoxLayout(inner);
    rowsBox->addLayout(grid_);
    rowsBox->addStretch();
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(u"vseScrollPane"_qs);
    scroll_->setWidget(inner);
    scroll_->setWidgetResizable(true);
    // Up and Down go from control to control; the pane itself is no stop.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setMinimumHeight(300);

    print_ = MakeButton(u"cmdPrint"_qs, u"&Print Answer Sheet"_qs, {}, [this] { PrintAnswerSheet(); });
    if (!calls_.Print)
        DisableAsNotBuilt(print_);
    create_ = MakePrimaryButton(u"cmdCreate"_qs, u"&Create Test"_qs, {}, [this] { CreateTest(); });
    back_ = MakeButton(u"cmdBack"_qs, u"&Back"_qs, {}, [this] { reject(); });
    scanVersions_ = new QLineEdit(u"1"_qs, this);
    scanVersions_->setObjectName(u"txtNumVer"_qs);
    scanVersions_->setMaximumWidth(60);
    scanLabel_ = MakeParagraph(u"Scan your answer key now. Make sure that the bubble marked \"Key\" is filled in:"_qs,
                               u"Label3"_qs);
    scanCountOk_ = MakeButton(u"btnScanVerOK"_qs, u"OK"_qs, {}, [this] { ScannerVersionsChosen(); });
    scanCountCancel_ = MakeButton(u"btnScanVerCancel"_qs, u"Cancel"_qs, {}, [this] { CloseScannerPanel(); });
    scanCount_ = Column{MakeParagraph(u"How many versions will this test contain?"_qs, u"Label4"_qs),
                        Row{scanVersions_, scanCountOk_, scanCountCancel_}}
                     .ToWidget(0);
    scanCount_->setObjectName(u"vseNumVer"_qs);
    scanCancel_ = MakeButton(u"cmdScanCancel"_qs, u"Cancel"_qs, {}, [this] { CloseScannerPanel(); });
    scanNow_ = Column{scanLabel_, scanCancel_}.ToWidget(0);
    scanNow_->setObjectName(u"vseScanNow"_qs);
    scanPanel_ = Column{scanCount_, scanNow_}.ToWidget(0);
    scanPanel_->setObjectName(u"vseScan"_qs);
    scanPanel_->hide();
    QPushButton* scanner = MakeButton(u"cmdScanner"_qs, u"&Import from Scanner"_qs, {}, [this] { OpenScannerPanel(); });
    scanner->hide();  // Nothing offers the scanner import yet.

    QWidget* form = Form{}
                        .Add(u"Number of Questions:"_qs, Row{count_, ok_, Stretch{}})
                        .Add(u"Answer Prefix:"_qs, labels_)
                        .ToWidget(0);
    keyArea_ = Column{form, Row{versionLabel_, versions_, Stretch{}}, scroll_, print_, scanner}.ToWidget(0);
    keyArea_->setObjectName(u"vseForm"_qs);
    Column{keyArea_, scanPanel_, Row{back_, Stretch{}, create_}}.AttachTo(this, 12);
    setMinimumSize(360, 560);
    // One right size, as it opens on its screen: the rows scroll inside it, and the window manager gives it no edge or
    // handle to size it by, which would stand under it as a strip of its own.
    KeepSizeOnceShown(*this);
}

void QuickTestWindow::Run(WindowStack& windows) {
    if (!Open())
        return;
    (void)RunDialog(*this, [&windows](QDialog& dialog) { windows.Run(dialog, WindowStack::Beneath::Disable); });
}

void QuickTestWindow::RunForScanner(WindowStack& windows) {
    scannerMode_ = true;
    Run(windows);
}

bool QuickTestWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* control = static_cast<QWidget*>(watched);
        switch (static_cast<QFocusEvent*>(event)->reason()) {
            // The window given the keyboard, or a list's popup closing, puts the focus where the toolkit likes: the
            // choice stays, and shows again once the toolkit is done.
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
            case Qt::MenuBarFocusReason:
            case Qt::NoFocusReason:
                if (control != chosen_)
                    QMetaObject::invokeMethod(this, &QuickTestWindow::ShowChoice, Qt::QueuedConnection);
                break;
            // A click, a mnemonic or the program choosing a control.
            default:
                if (control != chosen_)
                    countTyped_ = false;
                chosen_ = control;
                break;
        }
    }
    // A digit, Enter and Space typed at a list come as the window's presses as the key comes up (TakePress), as the
    // remote's do: the list itself would act on them once more, searching for an entry that begins with the digit,
    // or the dialog would take Enter for Create Test and make a test of a key half typed without a word.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (IsDigitKey(*key) ||
            (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)))
            return true;
    }
    if (watched == count_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A count that Enter leaves as it is, unlike OK, says nothing on the window; the log says why the key did
            // nothing, as it does for the remote's Enter, where the keyboard's reader would tell it as acted.
            if (const QString why = WhyCountStays(); why.isEmpty())
                (void)ApplyCount(true);
            else if (const QString inHand = ResponderHub::KeyInHandOn(count_->objectName()); !inHand.isEmpty())
                ResponderHub::LogOutcome(inHand, objectName(), PressResult::Refused(why));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QuickTestWindow::ScannerImport(const QString&) {}

void QuickTestWindow::OpenScannerPanel() {
    scanPanel_->show();
    scanCount_->show();
    scanNow_->hide();
    keyArea_->setEnabled(false);
    Choose(scanVersions_);
}

void QuickTestWindow::CloseScannerPanel() {
    scanPanel_->hide();
    keyArea_->setEnabled(true);
    Choose(count_);
}

void QuickTestWindow::ScannerVersionsChosen() {
    bool number = false;
    const int n = RoundHalfToEven(scanVersions_->text().trimmed().toDouble(&number));
    if (!number || n < 1 || n > 5)
        return MessageBox(this, u"Please enter a number between 1 and 5"_qs, Icon::Question);
    scanCount_->hide();
    scanNow_->show();
    Choose(scanCancel_);
    if (n > 1) {
        scanLabel_->setText(
            u"Please scan the answer key for Version A of your exam now. Make sure that the bubble "
            "marked \"Key\" is filled in:"_qs);
    }
    // The list names the sheets to scan; the activity's versions stay as they are.
    key_.SwitchTo(1);
    versions_->clear();
    for (int v = 0; v < n; ++v)
        versions_->addItem(QString(QChar(u'A' + v)));
}

bool QuickTestWindow::Open() {
    const int style = static_cast<int>(state_.Options.AnswerLabels());
    labels_->setCurrentIndex(style == 2 ? 1 : 0);
    // Nothing is stored while the key is being read; version A is the one shown first.
    key_.Detach();
    if (key_.StoredCount(1) == 0 && scannerMode_) {
        count_->setText(u"1"_qs);
    } else if (key_.StoredCount(1) == 0) {
        // Asked before the window is shown: over a window not yet placed, the questions would stand in a corner of
        // the screen.
        QWidget* over = isVisible() || !parentWidget() ? static_cast<QWidget*>(this) : parentWidget();
        const std::optional<int> versions = AskUntil(over, u"How many versions will this test contain?(1-4)"_qs, 1, 4);
        if (!versions)
            return false;
        const std::optional<int> questions = AskUntil(over, u"How many questions will be in this test?"_qs, 1, 100);
        if (!questions)
            return false;
        key_.SetVersionCount(*versions);
        count_->setText(QString::number(*questions));
    } else {
        count_->setText(QString::number(key_.StoredCount(1)));
    }
    for (int v = 0; v < key_.VersionCount(); ++v)
        versions_->addItem(QString(QChar(u'A' + v)));
    SetRowCount(count_->text().toInt());
    key_.Load(1);
    versions_->setCurrentIndex(0);
    ShowRows();
    // From now on version A holds exactly the key shown.
    key_.Store();
    opened_ = state_;
    const bool several = key_.VersionCount() > 1;
    versions_->setVisible(several);
    versionLabel_->setVisible(several);
    // The window opens with the count chosen, before the window manager gives it the keyboard: a press that comes
    // first starts from there too.
    if (scannerMode_)
        OpenScannerPanel();
    else
        Choose(count_);
    return true;
}

std::optional<int> QuickTestWindow::TypedCount() const {
    bool number = false;
    const double value = count_->text().trimmed().toDouble(&number);
    if (!number)
        return std::nullopt;
    return RoundHalfToEven(value);
}

QString QuickTestWindow::WhyCountStays() const {
    const std::optional<int> typed = TypedCount();
    if (!typed)
        return u"the number of questions is not a number"_qs;
    const int n = *typed;
    if (n <= 0)
        return u"the number of questions is below 1"_qs;
    if (n == static_cast<int>(rows_.size()))
        return u"the test has that many questions already"_qs;
    return {};
}

bool QuickTestWindow::ApplyCount(bool fromEnter) {
    const std::optional<int> typed = TypedCount();
    if (!typed) {
        if (!fromEnter)
            MessageBox(this, u"Input must be a number."_qs, Icon::Exclamation);
        return false;
    }
    const int n = *typed;
    if (n > 100) {
        MessageBox(this, u"You may only have from 1 to 100 questions"_qs, Icon::Critical);
        count_->setText(u"100"_qs);
        return false;
    }
    if (n <= 0)
        return false;
    const int rows = static_cast<int>(rows_.size());
    if (n < rows && !scanPanel_->isVisible() &&
        MessageBox(this,
                   u"Warning: All questions after #%1 will be erased!\n\nAre you sure you want to do this?"_qs.arg(n),
                   Buttons::YesNo, Icon::Question, u"QUOVLET!"_qs) != Reply::Yes) {
        count_->setText(QString::number(rows));
        return false;
    }
    SetRowCount(n);
    return true;
}

void QuickTestWindow::SetRowCount(int count) {
    // Rows that stay keep their kind and answer; only the new ones are set up.
    key_.SetRowCount(count);
    while (static_cast<int>(rows_.size()) > count) {
        const RowControls row = rows_.back();
        rows_.pop_back();
        delete row.Number;
        delete row.Kind;
        delete row.Answer;
    }
    while (static_cast<int>(rows_.size()) < count) {
        const int index = static_cast<int>(rows_.size());
        RowControls row{MakeLabel(QString::number(index + 1) + u'.', u"lblQuestNum%1"_qs.arg(index)), new QComboBox,
                        new QComboBox};
        row.Kind->setObjectName(u"cboType%1"_qs.arg(index));
        row.Answer->setObjectName(u"cboAns%1"_qs.arg(index));
        row.Kind->addItems({u"Multiple Choice"_qs, u"True/False"_qs, u"Short Answer/Essay"_qs});
        row.Answer->setMinimumWidth(80);
        connect(row.Kind, &QComboBox::activated, this, [this, index](int kind) {
            key_.SetEntry(index, {static_cast<KeyEntryKind>(kind), kind == 2 ? -1 : 0});
            ShowRow(index);
        });
        connect(row.Answer, &QComboBox::activated, this, [this, index] { ReadRow(index); });
        grid_->addWidget(row.Number, index + 1, 0);
        grid_->addWidget(row.Kind, index + 1, 1);
        grid_->addWidget(row.Answer, index + 1, 2);
        rows_.push_back(row);
        ShowRow(index);
    }
    ChainFocus();
}

std::vector<QWidget*> QuickTestWindow::Chain() const {
    // Down goes as the teacher reads the window, from the count through every row and the scanner's panel to Create
    // Test, and Up from the first field comes round to Back and Create Test rather than to the last answer.
    std::vector<QWidget*> chain{count_, ok_, labels_, versions_};
    for (const RowControls& row : rows_) {
        chain.push_back(row.Kind);
        chain.push_back(row.Answer);
    }
    chain.insert(chain.end(), {print_, scanVersions_, scanCountOk_, scanCountCancel_, scanCancel_, create_, back_});
    return chain;
}

void QuickTestWindow::ChainFocus() {
    const std::vector<QWidget*> chain = Chain();
    for (size_t i = 0; i < chain.size(); ++i) {
        // Installed once however often it is asked.
        chain[i]->installEventFilter(this);
        if (i > 0)
            setTabOrder(chain[i - 1], chain[i]);
    }
}

void QuickTestWindow::Choose(QWidget* control) {
    if (control != chosen_)
        countTyped_ = false;
    chosen_ = control;
    ShowChoice();
    // A row chosen below the pane's edge comes into view.
    if (scroll_->widget()->isAncestorOf(control))
        scroll_->ensureWidgetVisible(control);
}

void QuickTestWindow::ShowChoice() {
    if (chosen_ && chosen_->isEnabled() && focusWidget() != chosen_)
        chosen_->setFocus(Qt::TabFocusReason);
}

void QuickTestWindow::StepChoice(bool forward) {
    const std::vector<QWidget*> chain = Chain();
    const auto size = static_cast<qsizetype>(chain.size());
    const auto at = std::ranges::find(chain, chosen_.data());
    // With none chosen, as when the chosen row went, Down starts at the top and Up at the bottom.
    qsizetype index = at == chain.end() ? (forward ? -1 : size) : at - chain.begin();
    for (qsizetype step = 0; step < size; ++step) {
        index = ((forward ? index + 1 : index - 1) % size + size) % size;
        QWidget* control = chain[static_cast<size_t>(index)];
        if (control->isEnabled() && control->isVisibleTo(this))
            return Choose(control);
    }
}

bool QuickTestWindow::focusNextPrevChild(bool next) {
    StepChoice(next);
    return true;
}

void QuickTestWindow::ShowRow(int index) {
    const RowControls& row = rows_[static_cast<size_t>(index)];
    const KeyEntry& entry = key_.Rows()[static_cast<size_t>(index)];
    row.Kind->setCurrentIndex(static_cast<int>(entry.Kind));
    row.Answer->clear();
    row.Answer->addItems(KeyAnswerLabels(entry.Kind, static_cast<int>(state_.Options.AnswerLabels())));
    row.Answer->setEnabled(entry.Kind != KeyEntryKind::ShortAnswer);
    row.Answer->setCurrentIndex(entry.Answer);
}

void QuickTestWindow::ShowRows() {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        ShowRow(i);
}

void QuickTestWindow::ReadRow(int index) {
    const RowControls& row = rows_[static_cast<size_t>(index)];
    key_.SetEntry(index, {static_cast<KeyEntryKind>(row.Kind->currentIndex()), row.Answer->currentIndex()});
}

void QuickTestWindow::CreateTest() {
    if (const std::optional<int> invalid = key_.FindInvalidAnswer()) {
        return MessageBox(this, u"Invalid answer on question #%1"_qs.arg(*invalid + 1), Icon::Critical, u"QUOVLET!"_qs);
    }
    key_.Store();
    game_.Replace(state_);
    // Nothing kept, the key stays on the window: Back out of the save comes back here rather than drop the test.
    if (calls_.Save && !calls_.Save(state_, *this))
        return;
    accept();
}

void QuickTestWindow::PrintAnswerSheet() {
    std::vector<std::vector<KeyEntry>> versions;
    for (int v = 1; v <= key_.VersionCount(); ++v) {
        key_.SwitchTo(v);
        versions_->setCurrentIndex(v - 1);
        ShowRows();
        versions.push_back(key_.Rows());
    }
    if (calls_.Print)
        calls_.Print(MakeAnswerSheet(versions, static_cast<int>(state_.Options.AnswerLabels())), *this);
}

PressResult QuickTestWindow::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key"_qs);
    // The window's own choice, wherever the toolkit's focus stands at this moment.
    ShowChoice();
    QWidget* focus = chosen_;
    auto* list = qobject_cast<QComboBox*>(focus);
    const auto choose = [this, list](int item) {
        if (!list->isEnabled() || item < 0 || item >= list->count())
            return PressResult::Refused(u"no such choice"_qs);
        if (item == list->currentIndex())
            return PressResult::Refused(u"that choice is shown already"_qs);
        list->setCurrentIndex(item);
        // As a choice of the teacher's: the list's own handler stores it.
        emit list->activated(item);
        return PressResult::Acted();
    };
    if (focus == count_)
        if (const std::optional<PressResult> typed = TypeIntoCount(press.Key))
            return *typed;
    // A digit has one use on this window, wherever it is pressed: it chooses that entry of the list chosen, or types
    // into the number of questions. Elsewhere it says so, rather than that the window has no use for digits.
    if (const int digit = KeyDigit(press.Key); digit >= 0) {
        if (!list)
            return PressResult::Refused(
                u"a digit chooses an entry of a list or types the number of questions, and %1 is neither"_qs.arg(
                    focus ? focus->objectName() : u"no control chosen"_qs));
        if (digit == 0)
            return PressResult::Refused(u"the entries of %1 are numbered from 1"_qs.arg(list->objectName()));
        return choose(digit - 1);
    }
    // The keyboard's Space opens a list's entries, as it does on any list; its Enter keeps the choice.
    if (list && press.Source == PressSource::Keyboard && press.VirtualKey == VirtualKeys::Space) {
        if (!list->isEnabled())
            return PressResult::Refused(u"%1 has no entries to choose from"_qs.arg(list->objectName()));
        list->showPopup();
        return PressResult::Acted();
    }
    switch (press.Key) {
        case ResponderKey::Up: StepChoice(false); return PressResult::Acted();
        case ResponderKey::Down: StepChoice(true); return PressResult::Acted();
        case ResponderKey::Left: reject(); return PressResult::Acted();
        case ResponderKey::Enter:
            // The answer chosen stands: Enter takes it and goes on to the next control, as the teacher reads on.
            if (list) {
                StepChoice(true);
                return PressResult::Acted();
            }
            [[fallthrough]];
        case ResponderKey::Right:
            if (list)
                return choose((list->currentIndex() + 1) % std::max(1, list->count()));
            if (focus == count_) {
                if (const QString why = WhyCountStays(); !why.isEmpty())
                    return PressResult::Refused(why);
                (void)ApplyCount(true);
                return PressResult::Acted();
            }
            if (auto* button = qobject_cast<QPushButton*>(focus); button && button->isEnabled()) {
                button->click();
                return PressResult::Acted();
            }
            return PressResult::Refused(u"nothing to press"_qs);
        default: return PressResult::Refused(u"a key this window does not use"_qs);
    }
}

std::optional<PressResult> QuickTestWindow::TypeIntoCount(ResponderKey key) {
    if (key == ResponderKey::Clear) {
        QString text = count_->text();
        if (text.isEmpty())
            return PressResult::Refused(u"the number of questions is empty already"_qs);
        text.chop(1);
        count_->setText(text);
        countTyped_ = true;
        return PressResult::Acted();
    }
    const int digit = KeyDigit(key);
    if (digit < 0)
        return std::nullopt;
    // The first digit takes the place of the count shown, as typing over a selected number does; leading zeros go.
    QString text = countTyped_ ? count_->text() + QString::number(digit) : QString::number(digit);
    while (text.size() > 1 && text.startsWith(u'0'))
        text.remove(0, 1);
    if (text.size() > 3)
        return PressResult::Refused(u"the number of questions has three digits already"_qs);
    count_->setText(text);
    countTyped_ = true;
    return PressResult::Acted();
}

void QuickTestWindow::reject() {
    // The key as it would be kept, rows shown included, against the key as it opened; the rows shown stay unstored.
    const GameState before = state_;
    key_.Store();
    const bool changed = !(state_ == opened_);
    state_ = before;
    if (changed && MessageBox(this,
                              u"The answer key you entered has not been saved and will be lost.\n\n"
                              "Are you sure you want to go back?"_qs,
                              Buttons::YesNo, Icon::Question, u"QUOVLET!"_qs) != Reply::Yes)
        return;
    game_.Replace(state_);
    QDialog::reject();
}
