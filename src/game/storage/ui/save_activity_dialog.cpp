#include "game/storage/ui/save_activity_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QTimer>

#include <array>

#include "common/ui/file_dialogs.h"
#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "game/storage/activity_file.h"
#include "game/storage/activity_package.h"
#include "game/storage/saved_activities.h"
#include "platform/system/failure.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/key_codes.h"
#include "responders/ui/logged_clicks.h"

namespace {

// The choices in bold, as the program's other class-facing dialogs show what the teacher chooses.
void StyleChoice(QAbstractButton* button) {
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
}

/// What a choice means, under it and in line with its text.
QLabel* Description(const QString& text, const QString& name) {
    QLabel* label = MakeHint(text.trimmed(), name);
    label->setWordWrap(true);
    label->setIndent(24);
    return label;
}

}  // namespace

SaveActivityDialog::SaveActivityDialog(const SaveActivityContext& context, const GameState& game, QWidget* parent)
    : QDialog(parent), context_(context), game_(game), pages_(new QStackedWidget), clicks_(new LoggedClicks(*this)) {
    NameWindow(this, u"frmSaveActivity"_qs, u"Quovlet!"_qs);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);

    overwritePage_ = BuildOverwritePage();
    choicePage_ = BuildChoicePage();
    progressPage_ = BuildProgressPage();
    overwritePage_->setObjectName(u"vseOverwrite"_qs);
    choicePage_->setObjectName(u"vseDBOrFile"_qs);
    for (QWidget* page : {overwritePage_, choicePage_, progressPage_})
        pages_->addWidget(page);
    pages_->setObjectName(u"pages"_qs);
    // The keys of the keyboard and the remote's presses are logged on their roads; the mouse's clicks and the buttons'
    // Alt keys here.
    for (QAbstractButton* button : pages_->findChildren<QAbstractButton*>()) {
        button->installEventFilter(this);
        if (auto* push = qobject_cast<QPushButton*>(button))
            clicks_->LogShortcutOf(*push);
    }
    setMinimumWidth(420);
    Column{pages_}.AttachTo(this, 16);
    // The teacher saves from across the room, so the dialog grows with the class's screen as the pages do.
    GrowWithScreenOf(*this, parent);
    KeepShownSize(*this);
}

QWidget* SaveActivityDialog::BuildOverwritePage() {
    QLabel* question = MakeLabel({}, u"lblOver"_qs);
    question->setWordWrap(true);
    auto* yes = MakeRadioButton(u"optOver0"_qs, u"&Yes"_qs, true);
    auto* no = MakeRadioButton(u"optOver1"_qs, u"&No"_qs);
    StyleChoice(yes);
    StyleChoice(no);
    auto* back = MakeButton(u"btnOverwriteBack"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { Back(); });
    auto* next = MakePrimaryButton(u"btnOverwriteNext"_qs, u"&Next"_qs, u"go-next"_qs, [this] { AskNext(); });
    return Column{question, yes, no, Stretch{}, Row{Stretch{}, back, next}}.ToWidget();
}

QWidget* SaveActivityDialog::BuildChoicePage() {
    QLabel* title = MakeHeading(u"Save Activity"_qs, u"lblMessage"_qs);
    auto* file = MakeCheckBox(u"chkFile"_qs, u"Save to &file"_qs, true);
    auto* database = MakeCheckBox(u"chkDB"_qs, u"Save to &database"_qs, true);
    StyleChoice(file);
    StyleChoice(database);
    auto* back = MakeButton(u"btnSaveBack"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { Back(); });
    auto* next = MakePrimaryButton(u"btnSaveNext"_qs, u"&Next"_qs, u"go-next"_qs, [this] { AskNext(); });
    const auto updateNext = [file, database, next] { next->setEnabled(file->isChecked() || database->isChecked()); };
    connect(file, &QCheckBox::toggled, this, updateNext);
    connect(database, &QCheckBox::toggled, this, updateNext);
    return Column{title,
                  file,
                  Description(u"Can be moved from one computer to another.  "_qs, u"lblDescFile"_qs),
                  database,
                  Description(u"Quick access.  Automatically managed.  "_qs, u"lblDescDB"_qs),
                  Stretch{},
                  Row{Stretch{}, back, next}}
        .ToWidget();
}

QWidget* SaveActivityDialog::BuildProgressPage() {
    progress_ = MakeHeading(u"Save Progress"_qs, u"lblProg"_qs);
    progress_->setAlignment(Qt::AlignCenter);
    QWidget* page = Column{Stretch{}, progress_, Stretch{}}.ToWidget();
    page->setObjectName(u"vseProg"_qs);
    return page;
}

void SaveActivityDialog::ShowPage(QWidget* page) {
    pages_->setCurrentWidget(page);
    // The page's Next is the dialog's default button, which Enter presses where the focus stands on a choice, as after
    // an Alt key has ticked it. Made so while the dialog holds it: the default that the focus leaving Next gives back.
    const QString name = page == overwritePage_ ? u"btnOverwriteNext"_qs : u"btnSaveNext"_qs;
    for (QPushButton* next :
         {findChild<QPushButton*>(u"btnOverwriteNext"_qs), findChild<QPushButton*>(u"btnSaveNext"_qs)})
        next->setDefault(false);
    if (QPushButton* next = page->findChild<QPushButton*>(name)) {
        next->setDefault(true);
        next->setFocus();
    }
}

void SaveActivityDialog::ShowProgress(const QString& message) {
    if (message.isEmpty())
        return;
    progress_->setText(message);
    ShowPage(progressPage_);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

SaveActivityResult SaveActivityDialog::Run(Destinations destinations) {
    result_ = {};
    if (destinations != Destinations::Choose) {
        // Each save tells the teacher itself; once is enough.
        std::ignore = destinations == Destinations::FileOnly ? SaveToFile() : SaveToDatabase();
        return result_;
    }
    const bool overwritable = game_.Options.Mode() == GameMode::Preparing && !context_.CurrentActivity.IsBlank() &&
                              ActivityShareState(context_.Course, context_.CurrentActivity, context_.User) != 3;
    const std::optional<ActivityTemplateRow> current =
        overwritable ? context_.Course.TableOf<ActivityTemplateRow>().Find(context_.CurrentActivity) : std::nullopt;
    openedOnOverwrite_ = current.has_value();
    if (current) {
        findChild<QLabel*>(u"lblOver"_qs)
            ->setText(u"Would you like to overwrite the current activity, \n"_qs + current->Name.trimmed() + u" ?"_qs);
        ShowPage(overwritePage_);
    } else {
        ShowPage(choicePage_);
    }
    context_.Stack.Run(*this, WindowStack::Beneath::Disable);
    return result_;
}

PressResult SaveActivityDialog::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, context_.TeacherKeypad))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    // The clicks that the press makes are its own, which the hub logs.
    const auto taking = clicks_->TakingPress();
    const ResponderKey key = press.Key;
    if (key == ResponderKey::Right && pages_->currentWidget() == choicePage_ &&
        !findChild<QPushButton*>(u"btnSaveNext"_qs)->isEnabled())
        return PressResult::Refused(u"neither place to save to is ticked"_qs);
    // Clear puts the dialog away a page at a time, as Left does: the way out of a device that has no arrows.
    if (key == ResponderKey::Left || key == ResponderKey::Right || key == ResponderKey::Clear) {
        key == ResponderKey::Right ? AskNext() : Back();
        return PressResult::Acted();
    }
    // The page's two choices, in the order they stand: Up and Down move between them, the select key takes the one in
    // focus (or presses Back or Next there), and 1 and 2 take the first and the second.
    QWidget* page = pages_->currentWidget();
    if (page != overwritePage_ && page != choicePage_)
        return PressResult::Refused(u"the activity is being saved"_qs);
    const std::array<QAbstractButton*, 2> choices =
        page == overwritePage_
            ? std::array<QAbstractButton*, 2>{findChild<QRadioButton*>(u"optOver0"_qs),
                                              findChild<QRadioButton*>(u"optOver1"_qs)}
            : std::array<QAbstractButton*, 2>{findChild<QCheckBox*>(u"chkFile"_qs), findChild<QCheckBox*>(u"chkDB"_qs)};
    const int digit = KeyDigit(key);
    if (digit == 1 || digit == 2) {
        QAbstractButton* choice = choices.at(size_t(digit - 1));
        // A choice of two places to overwrite is taken by pressing it; pressed again, it stays as it is.
        if (choice->autoExclusive() && choice->isChecked())
            return PressResult::Refused(u"that choice is taken already"_qs);
        choice->click();
        // The select key goes on from here, as Next does: a device without arrows has no other way on.
        if (QPushButton* next =
                page->findChild<QPushButton*>(page == overwritePage_ ? u"btnOverwriteNext"_qs : u"btnSaveNext"_qs))
            next->setFocus();
        return PressResult::Acted();
    }
    if (key == ResponderKey::Up || key == ResponderKey::Down) {
        QAbstractButton* choice = choices.at(key == ResponderKey::Up ? 0 : 1);
        if (focusWidget() == choice)
            return PressResult::Refused(key == ResponderKey::Up ? u"the first choice has the focus already"_qs
                                                                : u"the second choice has the focus already"_qs);
        choice->setFocus();
        return PressResult::Acted();
    }
    if (key == ResponderKey::Enter) {
        // A choice, or Back or Next.
        auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        if (!focused || !page->isAncestorOf(focused) || !focused->isEnabled())
            return PressResult::Refused(u"no choice or button of the page has the focus; Up and Down give it one"_qs);
        if (focused->autoExclusive() && focused->isChecked())
            return PressResult::Refused(u"that choice is taken already"_qs);
        focused->click();
        return PressResult::Acted();
    }
    return PressResult::Refused(u"a key this window does not use"_qs);
}

DeviceChoices SaveActivityDialog::ChoicesForDevice() const {
    QWidget* page = pages_->currentWidget();
    if (page != overwritePage_ && page != choicePage_)
        return {.Text = progress_->text()};
    DeviceChoices offered{.Text =
                              page == overwritePage_ ? findChild<QLabel*>(u"lblOver"_qs)->text() : u"Save Activity"_qs};
    const QStringList names =
        page == overwritePage_ ? QStringList{u"optOver0"_qs, u"optOver1"_qs} : QStringList{u"chkFile"_qs, u"chkDB"_qs};
    for (int number = 1; const QString& name : names) {
        const auto* choice = findChild<QAbstractButton*>(name);
        const QString typed = QString::number(number++);
        // The overwrite page's chosen answer takes nothing more when pressed, so the device offers only the other.
        if (choice->autoExclusive() && choice->isChecked())
            continue;
        if (choice == focusWidget())
            offered.Highlighted = static_cast<int>(offered.Choices.size());
        offered.Choices.push_back({.Typed = typed,
                                   .Caption = QString(choice->text()).remove(u'&') +
                                              (choice->isChecked() ? u" (ticked)"_qs : u" (not ticked)"_qs)});
    }
    // Next is offered while the select key would press it, as when the page has just come up.
    if (const auto* next = qobject_cast<const QPushButton*>(focusWidget());
        next && page->isAncestorOf(next) && next->isEnabled() && next->objectName().endsWith(u"Next"_qs)) {
        offered.Highlighted = static_cast<int>(offered.Choices.size());
        offered.Choices.push_back({.Typed = u"ent"_qs, .Caption = u"Next"_qs});
    }
    return offered;
}

void SaveActivityDialog::Back() {
    if (pages_->currentWidget() == choicePage_ && openedOnOverwrite_)
        ShowPage(overwritePage_);
    else
        reject();
}

void SaveActivityDialog::AskNext() {
    if (std::exchange(nextAsked_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        nextAsked_ = false;
        // Put away meanwhile, as by the window's own close button: nothing more is asked.
        if (isVisible())
            Next();
    });
}

bool SaveActivityDialog::eventFilter(QObject* watched, QEvent* event) {
    // A choice's Alt key, as it takes it; Back's and Next's are logged as they click.
    if (event->type() == QEvent::Shortcut && !qobject_cast<QPushButton*>(watched))
        clicks_->Log(u"%1 on %2"_qs.arg(static_cast<QShortcutEvent*>(event)->key().toString(), watched->objectName()));
    // A release over a button held down is its click, which comes just after.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (button && button->isDown() && mouse->button() == Qt::LeftButton &&
            button->rect().contains(mouse->position().toPoint()))
            clicks_->Log(u"a click on "_qs + button->objectName());
    }
    return QDialog::eventFilter(watched, event);
}

void SaveActivityDialog::Next() {
    if (pages_->currentWidget() == overwritePage_) {
        if (findChild<QRadioButton*>(u"optOver0"_qs)->isChecked())
            Overwrite();
        else
            ShowPage(choicePage_);
        return;
    }
    if (pages_->currentWidget() != choicePage_)
        return;
    const bool toDatabase = findChild<QCheckBox*>(u"chkDB"_qs)->isChecked();
    const bool toFile = findChild<QCheckBox*>(u"chkFile"_qs)->isChecked();
    if (toDatabase && toFile) {
        const Step row = WriteRow();
        const QString rowFailure = std::exchange(failure_, {});
        const Step file = WriteFile();
        if (row == Step::Saved && file == Step::Failed) {
            TellHalfKept(failure_,
                         u"It was saved to the database as \"%1\", but not to a file."_qs.arg(savedName_.trimmed()));
        } else if (row == Step::Failed && file == Step::Saved) {
            TellHalfKept(rowFailure, u"It was saved to the file %1, but not to the database."_qs.arg(
                                         QDir::toNativeSeparators(result_.File)));
        } else {
            Tell(row, rowFailure, u"Activity saved to database!"_qs);
            Tell(file, failure_, u"Activity saved!"_qs);
        }
    } else if (toDatabase) {
        SaveToDatabase();
    } else if (toFile) {
        SaveToFile();
    }
    accept();
}

void SaveActivityDialog::Tell(Step step, const QString& failure, const QString& saved) {
    if (step == Step::Failed)
        MessageBox(this, failure, Icon::Critical);
    else if (step == Step::Saved && context_.TellSaved)
        MessageBox(this, saved, Icon::Exclamation);
}

void SaveActivityDialog::TellHalfKept(const QString& failure, const QString& kept) {
    result_.Incomplete = true;
    MessageBox(this, failure + u"\n\n"_qs + kept, Icon::Exclamation);
}

void SaveActivityDialog::Overwrite() {
    bool overwritten = false;
    try {
        overwritten = OverwriteSavedActivity(context_.Course, context_.CurrentActivity, game_);
    } catch (const Failure& error) {
        MessageBox(this, MessageOf(error), Icon::Critical);
        return;
    }
    if (!overwritten) {
        MessageBox(this, u"The activity to overwrite is no longer there. Please save it as a new one."_qs,
                   Icon::Exclamation);
        ShowPage(choicePage_);
        return;
    }
    result_.Record = context_.CurrentActivity;
    // The overwritten row stands for the database half of the save; the file half follows as the choice page has it,
    // and then the save is done rather than asked again.
    if (!findChild<QCheckBox*>(u"chkFile"_qs)->isChecked()) {
        MessageBox(this, u"Your activity has been updated!"_qs, Icon::Exclamation);
        return accept();
    }
    const Step file = WriteFile();
    if (file == Step::Failed) {
        const auto row = context_.Course.TableOf<ActivityTemplateRow>().Find(context_.CurrentActivity);
        TellHalfKept(failure_, u"The saved activity \"%1\" was updated, but no file was written."_qs.arg(
                                   row ? row->Name.trimmed() : QString()));
    } else {
        MessageBox(this, u"Your activity has been updated!"_qs, Icon::Exclamation);
        Tell(file, {}, u"Activity saved!"_qs);
    }
    accept();
}

bool SaveActivityDialog::SaveToFile() {
    const Step step = WriteFile();
    Tell(step, failure_, u"Activity saved!"_qs);
    return step == Step::Saved;
}

SaveActivityDialog::Step SaveActivityDialog::WriteFile() {
    failure_.clear();
    const QuestionMix mix = CheckUserMadeQuestions(game_);
    bool package = false;
    if (mix.UserMade || context_.OfficeEdition) {
        if (game_.Kind == ActivityKind::QuickTest) {
            package = true;
        } else {
            const Reply reply = MessageBox(this,
                                           u"Would you like to include your user made questions in the file?\n\n"
                                           "Including these questions will allow you to open this activity on "
                                           "another computer."_qs,
                                           Buttons::YesNoCancel, Icon::Question);
            if (reply == Reply::Cancel || reply == Reply::None)
                return Step::Cancelled;
            package = reply == Reply::Yes;
        }
    }

    // The file is proposed under the name the activity was just given, where it has one.
    QString proposed = ActivitySaveFolder(context_.CourseFolder, context_.ProgramFolder);
    if (QString name = savedName_.trimmed(); !name.isEmpty())
        proposed = QDir(proposed).filePath(name.replace(QRegularExpression(uR"([/\:*?"<>|])"_qs), u"_"_qs) +
                                           (package ? u".qvlp"_qs : u".qvla"_qs));
    const QString path =
        package ? ShowSaveDialog(this, u"Save Portable Activity"_qs, u"Portable activities (*.qvlp)"_qs, proposed,
                                 u"qvlp"_qs)
                : ShowSaveDialog(this, u"Save Activity"_qs, u"Activities (*.qvla)"_qs, proposed, u"qvla"_qs);
    if (path.isEmpty())
        return Step::Cancelled;
    WriteIniString(ResolvePath(context_.CourseFolder, u"course.ini"_qs), u"General"_qs, u"SAVEDIR"_qs,
                   QFileInfo(path).absolutePath());

    if (package) {
        QWidget* page = pages_->currentWidget();
        ShowProgress(u"Saving . . . "_qs);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString failure = BuildActivityPackage(context_.Course, game_, path,
                                                     {.WorkFolder = context_.WorkFolder,
                                                      .OnlyUserMade = !context_.OfficeEdition,
                                                      .Pictures = context_.Pictures});
        QApplication::restoreOverrideCursor();
        ShowPage(page);
        if (!failure.isEmpty()) {
            failure_ = failure;
            return Step::Failed;
        }
    } else if (const FileFailure failure = SaveActivityFile(game_, path, context_.Cipher);
               failure != FileFailure::None) {
        failure_ = DescribeFailure(failure, QDir::toNativeSeparators(path));
        return Step::Failed;
    }
    result_.File = path;
    return Step::Saved;
}

bool SaveActivityDialog::SaveToDatabase() {
    const Step step = WriteRow();
    Tell(step, failure_, u"Activity saved to database!"_qs);
    return step == Step::Saved;
}

SaveActivityDialog::Step SaveActivityDialog::WriteRow() {
    failure_.clear();
    const QString prompt = u"Enter a name for this activity:"_qs;
    // What the table cannot store is refused as it is typed, before anything else is asked.
    const InputOptions storable{.Refusal = UnstorableTextRefusal};
    std::optional<QString> name = InputBox(this, prompt, {}, storable);
    while (name) {
        const ActivityNameCheck check = CheckActivityName(context_.Course, *name);
        if (check == ActivityNameCheck::Accepted)
            break;
        MessageBox(this, DescribeNameCheck(check), Icon::Critical);
        name = InputBox(this, prompt, u"1"_qs, storable);
    }
    if (!name)
        return Step::Cancelled;
    savedName_ = *name;
    const QString comment = InputBox(this, u"Enter a comment to describe this activity:"_qs, {},
                                     {.WidthFactor = 1.5, .Refusal = UnstorableTextRefusal})
                                .value_or(QString());
    const bool shared = game_.Options.Mode() == GameMode::Preparing &&
                        Confirm(this, u"Would you like to share this activity with other users?"_qs);
    try {
        result_.Record = SaveActivityToDatabase(
            context_.Course, game_, context_.User,
            {.Name = *name, .Comment = comment, .Shared = shared, .PackageGuid = context_.PackageGuid});
    } catch (const Failure& error) {
        // The activity stays as it was in the game; the teacher may save it another way.
        failure_ = MessageOf(error);
        return Step::Failed;
    }
    return Step::Saved;
}
