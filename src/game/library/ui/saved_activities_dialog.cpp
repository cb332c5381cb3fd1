/*
 * Lets the teacher pick a saved activity to play, and rename, comment, delete, view, export or
 * import activities on the way. Fill() reads the database into entries_ and the list widget in the
 * same order, so a list row doubles as an index into entries_; edits go to the database first and
 * then call Fill() again. Choose() runs the window and hands back the game: a started row leaves
 * it in started_, an import or a vault exam in imported_. Viewing, vault exams, packages and
 * keeping an imported file rest on callbacks that may be unset, and the offers for them belong
 * before Choose().
 */
#include "game/library/ui/saved_activities_dialog.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "common/ui/file_dialogs.h"
#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "database/rows/classroom_rows.h"
#include "game/library/saved_activity_edits.h"
#include "game/storage/activity_file.h"
#include "game/storage/activity_text.h"
#include "game/storage/saved_activities.h"
#include "game/storage/user_questions.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/logged_clicks.h"

namespace {

/// Whether a list of saved activities of kind `listed` holds `game`. A paper test's holds its quick tests too, whose
/// key was typed in: the teacher looks for both among the saved exams, and each opens as what it is.
bool Lists(ActivityKind listed, ActivityKind game) {
    // The rule runs one way: a Timeline list takes Timeline and QuickTest games, while a QuickTest
    // list takes QuickTest alone. Import() holds files to the same rule.
    return game == listed || (listed == ActivityKind::Timeline && game == ActivityKind::QuickTest);
}

}  // namespace

// Builds the controls and fills the list at once, so that Choose() can tell from entries_ whether
// there is anything to show. The kind fixes the caption here; SayResuming() may replace it later.
SavedActivitiesDialog::SavedActivitiesDialog(const CourseDatabase& course, const StringCipher& cipher,
                                             ActivityKind kind, UserId user, int teacherKeypad, QWidget* parent)
    : QDialog(parent),
      course_(course),
      cipher_(cipher),
      kind_(kind),
      user_(user),
      teacherKeypad_(teacherKeypad),
      caption_(MakeLabel(kind == ActivityKind::Poll                                          ? u"Select Poll"_qs
                         : kind == ActivityKind::Timeline || kind == ActivityKind::QuickTest ? u"Select Test"_qs
                                                                                             : u"Select Game"_qs,
                         u"lblSelectTemplate"_qs)),
      list_(new QListWidget(this)),
      comment_(new QLineEdit(this)) {
    NameWindow(this, u"frmLoadTemplate"_qs, u"Quovlet! Load Activity"_qs);
    list_->setObjectName(u"lstItems"_qs);
    SetScaledMinimumSize(*list_, {460, 280});
    comment_->setObjectName(u"txtComment"_qs);
    comment_->setReadOnly(true);
    comment_->setToolTip(u"Click to change the comment."_qs);
    // A read-only line edit has no clicked signal, so eventFilter() catches the mouse on it and
    // opens the comment for editing.
    comment_->installEventFilter(this);
    // This also fires while Fill() clears and refills the list, so ShowComment() has to cope with
    // a row that has no entry.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowComment(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { StartSelected(); });
    QPushButton* start = MakePrimaryButton(u"cmdStart"_qs, u"&Start"_qs, {}, [this] { StartSelected(); });
    QPushButton* rename = MakeButton(u"cmdRename"_qs, u"&Rename"_qs, {}, [this] { Rename(); });
    QPushButton* remove = MakeButton(u"cmdDelete"_qs, u"&Delete"_qs, {}, [this] { Delete(); });
    QPushButton* back = MakeButton(u"cmdBack"_qs, u"&Back"_qs, {}, [this] { reject(); });
    view_ = MakeButton(u"cmdQuests"_qs, u"&View Activity"_qs, {}, [this] { View(); });
    view_->setEnabled(false);
    QPushButton* exportButton = MakeButton(u"cmdExport"_qs, u"&Export to File"_qs, {}, [this] { Export(); });
    // Import() returns true when the teacher wants to play the file now, and that alone closes the
    // window. After a cancel, a failure or a file merely added to the database, the window stays
    // open.
    QPushButton* import = MakeButton(u"cmdImport"_qs, u"Import from File"_qs, {}, [this] {
        if (Import())
            accept();
    });
    vault_ = MakeButton(u"cmdVault"_qs, u"Tovrel Vault E&xam"_qs, {}, [this] {
        if (PlayVaultExam())
            accept();
    });
    // Hidden explicitly, so that showing the dialog does not show the button with it. Choose()
    // relies on this flag through isHidden(), which, unlike isVisible(), already gives the right
    // answer before the dialog is on screen.
    vault_->setVisible(false);
    Column{caption_,
           list_,
           MakeLabel(u"Activity Comment:"_qs),
           comment_,
           Row{rename, remove, view_, exportButton, Stretch{}},
           Row{import, vault_, Stretch{}, back, start}}
        .AttachTo(this, 12);
    // The teacher may choose with the remote from across the room, so the list grows with the class's screen.
    ScaleForScreenOf(*this, parent);
    KeepShownSize(*this);
    // The mouse's clicks on the list's rows are logged as they come, before what they open.
    (new LoggedClicks(*this))->WatchRows(*this);
    // Comes last because Fill() writes to the list and the comment box and sets the selection.
    Fill();
}

// Loads the selected activity before closing, so that an activity that fails to open leaves the
// window up for another choice. The loaded game is kept in started_, and Choose() returns it
// without reading the database again.
void SavedActivitiesDialog::StartSelected() {
    const Entry* entry = Selected();
    if (!entry)
        return;
    // What cannot be played here is said now, and the teacher chooses again.
    OpenedSavedActivity opened = OpenSavedActivity(course_, entry->Id);
    if (!opened.Game)
        return MessageBox(this, opened.Problem, Icon::Exclamation, u"Quovlet!"_qs);
    chosen_ = entry->Id;
    started_ = std::move(opened.Game);
    accept();
}

// Filling again is what moves the selection, as Fill() looks at resuming_ when it picks the row.
void SavedActivitiesDialog::SayResuming() {
    caption_->setText(u"Select Game to Resume"_qs);
    resuming_ = true;
    Fill();
}

// Rebuilds entries_ and the list together and selects a row afresh. Pointers obtained from
// Selected() are invalid afterwards, and a caller that wants to stay on its row must note the
// number first and set it again.
void SavedActivitiesDialog::Fill() {
    // Entries go before the list's rows, so that a row change signalled by the clearing finds no
    // entry and blanks the comment.
    entries_.clear();
    list_->clear();
    const SavedActivityListing listing = ReadSavedActivities(course_, user_);
    // Unreadable activities are gathered without regard to the window's kind; Choose() reports the
    // text before it shows anything else.
    unreadable_ = DescribeUnreadable(listing.Unreadable);
    for (const auto& [row, game] : listing.Readable) {
        if (!Lists(kind_, game.Kind))
            continue;
        const GameMode mode = game.Options.Mode();
        entries_.push_back({row.Id, row.Name.trimmed(), row.Comment.trimmed(),
                            mode == GameMode::InPlay || mode == GameMode::LateSignIn});
        list_->addItem(SavedActivityLine(entries_.back().Name, entries_.back().Comment));
    }
    // Enter starts the selected one: when resuming, the teacher means a game stopped midway, not a fresh one that
    // happens to stand first, such as the course's sample.
    const auto kept = std::ranges::find_if(entries_, [](const Entry& entry) { return entry.KeptInPlay; });
    // With two prepared games followed by one in play, resuming selects row 2, the distance of the
    // kept entry from the start; otherwise, or when no game was kept in play, row 0 is selected.
    // An empty list gets no selection.
    if (!entries_.empty())
        list_->setCurrentRow(resuming_ && kept != entries_.end() ? static_cast<int>(kept - entries_.begin()) : 0);
    // Called directly because no row change is signalled when the current row stays as it was, for
    // instance when the list was empty and still is.
    ShowComment();
}

// Returns the entry of the current row, or null after telling the teacher to select one, so
// callers just return on null. The pointer leads into entries_ and holds until the next Fill().
const SavedActivitiesDialog::Entry* SavedActivitiesDialog::Selected() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) {
        MessageBox(this, u"Please select a template first."_qs, Icon::Critical, u"Quovlet!"_qs);
        return nullptr;
    }
    return &entries_[static_cast<size_t>(row)];
}

// Checks the row itself instead of calling Selected(), which would put up a message box whenever
// nothing is selected.
void SavedActivitiesDialog::ShowComment() {
    const int row = list_->currentRow();
    comment_->setText(row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[static_cast<size_t>(row)].Comment
                                                                          : QString());
}

void SavedActivitiesDialog::Rename() {
    const Entry* entry = Selected();
    if (!entry)
        return;
    // The share state is asked for at each edit, not held in the entry, and comes before the input
    // box so that the teacher does not type a name that would be refused.
    if (ActivityShareState(course_, entry->Id, user_) == 3)
        return MessageBox(this, u"You can not rename a shared activity."_qs, Icon::Critical);
    // The name alone is offered, so that the comment never becomes part of it.
    const std::optional<QString> name = InputBox(this, u"Enter a new name for this template:"_qs, entry->Name,
                                                 {.SelectAll = false, .Refusal = UnstorableTextRefusal});
    if (!name)
        return;
    if (const std::optional<QString> refusal = RenameSavedActivity(course_, entry->Id, user_, *name))
        return MessageBox(this, *refusal, Icon::Critical);
    // Noted before Fill(), which would otherwise leave the selection on its default row. It is
    // restored by position, not by the activity's id.
    const int row = list_->currentRow();
    Fill();
    list_->setCurrentRow(row);
}

// Reached by a click on the comment box. It takes the same steps as Rename(): check sharing, ask,
// store, then refill and return to the row. The box itself is updated by the refill, not from the
// typed text.
void SavedActivitiesDialog::EditComment() {
    const Entry* entry = Selected();
    if (!entry)
        return;
    if (ActivityShareState(course_, entry->Id, user_) == 3)
        return MessageBox(this, u"You can not change the comment of a shared activity."_qs, Icon::Critical);
    const std::optional<QString> comment =
        InputBox(this, u"Enter a new comment for this template:"_qs, entry->Comment,
                 {.SelectAll = false, .WidthFactor = 1.5, .Refusal = UnstorableTextRefusal});
    if (!comment)
        return;
    if (const std::optional<QString> refusal = CommentSavedActivity(course_, entry->Id, user_, *comment))
        return MessageBox(this, *refusal, Icon::Critical);
    const int row = list_->currentRow();
    Fill();
    list_->setCurrentRow(row);
}

// Sharing is checked before the question, so that nobody confirms a deletion that is then refused.
// Unlike after a rename, the selection goes to the default row, as the old one is gone.
void SavedActivitiesDialog::Delete() {
    const Entry* entry = Selected();
    if (!entry)
        return;
    if (ActivityShareState(course_, entry->Id, user_) == 3)
        return MessageBox(this, u"You can not delete a shared activity."_qs, Icon::Critical);
    if (MessageBox(this, u"Are you sure you want to delete this template?"_qs, Buttons::YesNo, Icon::Question,
                   u"QUOVLET!"_qs) != Reply::Yes)
        return;
    if (const std::optional<QString> refusal = DeleteSavedActivity(course_, entry->Id, user_))
        return MessageBox(this, *refusal, Icon::Critical);
    Fill();
}

// An empty viewer disables the button again; View() checks viewer_ as well.
void SavedActivitiesDialog::OfferView(Viewer viewer) {
    viewer_ = std::move(viewer);
    view_->setEnabled(bool(viewer_));
}

// Call this before Choose(), which skips the window when the list is empty and the vault button
// hidden. The button needs both a chooser and a Timeline window; a QuickTest window does not show
// it.
void SavedActivitiesDialog::OfferVaultExams(ExamChooser chooser, QString supportTelephone) {
    examChooser_ = std::move(chooser);
    supportTelephone_ = std::move(supportTelephone);
    // A test maker's exam is a printed test, so it is offered where hard-copy tests are opened.
    vault_->setVisible(examChooser_ && kind_ == ActivityKind::Timeline);
}

void SavedActivitiesDialog::View() {
    const Entry* entry = Selected();
    if (!entry || !viewer_)
        return;
    std::optional<GameState> game = LoadSavedActivity(course_, entry->Id);
    if (!game)
        return MessageBox(this, u"The saved activity could not be read."_qs, Icon::Exclamation);
    const int row = list_->currentRow();
    viewer_(*game);
    Fill();
    // The list may be shorter once the viewer returns. With five rows and row 4 selected, losing
    // one leaves a count of 4 and selects row 3; an empty list gives -1, which is no selection.
    list_->setCurrentRow(std::min(row, list_->count() - 1));
}

// Returns true once an exam is ready in imported_, which closes the window. A cancelled chooser or
// an exam that cannot be read returns false and leaves imported_ as it was.
bool SavedActivitiesDialog::PlayVaultExam() {
    if (!examChooser_)
        return false;
    const std::optional<ExamId> exam = examChooser_(this);
    if (!exam)
        return false;
    GameState game(kind_);
    if (!ReadExamIntoGame(course_, *exam, game)) {
        MessageBox(this, InvalidExamMessage(supportTelephone_), Icon::Critical);
        return false;
    }
    imported_ = std::move(game);
    // The exam comes from neither an activity file nor a saved row, so no path or id may stay
    // attached to it.
    importedFile_.clear();
    importedSaved_.reset();
    return true;
}

// Returns the game to play, or nothing when the teacher backs out. The unreadable activities are
// named first, even if the window itself is then never run.
std::optional<GameState> SavedActivitiesDialog::Choose(WindowStack& stack) {
    // The rest are listed; those that cannot be read are named, so that none is missed without a word.
    if (!unreadable_.isEmpty())
        MessageBox(this, unreadable_, Icon::Exclamation, u"Quovlet!"_qs);
    // With the vault on offer the window shows even when empty, as its exams are another way to start.
    if (entries_.empty() && vault_->isHidden()) {
        // The order of the conditions matters: Import() opens its file dialog only after a Yes.
        // Unless it ends with a game to be played now, the choice ends here without one.
        if (MessageBox(this, u"There are no saved templates to use. Would you like to load a template from a file?"_qs,
                       Buttons::YesNo, Icon::Question, u"QUOVLET!"_qs) != Reply::Yes ||
            !Import())
            return std::nullopt;
        return imported_;
    }
    stack.Run(*this, WindowStack::Beneath::Disable);
    if (result() != QDialog::Accepted)
        return std::nullopt;
    // An imported game is looked at before chosen_, since accepting through an import or a vault
    // exam does not set chosen_.
    if (imported_)
        return imported_;
    if (!chosen_)
        return std::nullopt;
    return started_;
}

// Writes the activity as the database holds it now, not a copy from when the list was filled. The
// suggested file name is the entry's trimmed name with the activity extension.
void SavedActivitiesDialog::Export() {
    const Entry* entry = Selected();
    if (!entry)
        return;
    const std::optional<GameState> game = LoadSavedActivity(course_, entry->Id);
    if (!game)
        return MessageBox(this, u"The saved activity could not be read."_qs, Icon::Exclamation);
    const QString path = ShowSaveDialog(this, u"Export to File"_qs, u"Quovlet! activities (*.qvla *.QVLA)"_qs,
                                        entry->Name + QString::fromUtf16(kActivityExtension), u"qvla"_qs);
    if (path.isEmpty())
        return;
    if (const FileFailure failure = SaveActivityFile(*game, path, cipher_); failure != FileFailure::None)
        MessageBox(this, DescribeFailure(failure, path), Icon::Exclamation);
}

// Returns true only when a game is in imported_ and the teacher wants it played now. A false
// result can still have changed the database and the list, through a package or through keeper_.
bool SavedActivitiesDialog::Import() {
    const QString filter = packages_ ? u"Quovlet! activities (*.qvla *.QVLA *.qvll *.QVLL *.qvlp *.QVLP)"_qs
                                     : u"Quovlet! activities (*.qvla *.QVLA *.qvll *.QVLL)"_qs;
    const QString path = ShowOpenDialog(this, u"Import from File"_qs, filter);
    if (path.isEmpty())
        return false;
    std::optional<GameState> game;
    std::optional<ActivityTemplateId> saved;
    // The ending alone decides, in either case of letters, so a name ending in the extension in
    // capitals counts as a package too.
    const bool package = path.endsWith(QString::fromUtf16(kPackageExtension), Qt::CaseInsensitive);
    if (package && packages_) {
        // A package is kept in the database as it is opened; the list then shows it.
        std::optional<OpenedActivity> opened = packages_(path, this);
        // Refilled before the result is looked at, so the list is up to date even when no game
        // came back.
        Fill();
        if (!opened)
            return false;
        game = std::move(opened->Game);
        saved = opened->Saved;
    } else {
        LoadedActivity loaded = LoadActivityFile(path, cipher_);
        // This failure has its own description. Others leave the game empty and are caught by the
        // general message below, as is a game of a kind that this window does not list.
        if (!loaded.Game && loaded.Failure == FileFailure::DoesNotFit) {
            MessageBox(this, DescribeFailure(loaded, path), Icon::Exclamation);
            return false;
        }
        // A file from elsewhere may name questions that this course has not: it is refused, saying which.
        if (const QString missing = loaded.Game ? MissingFromCourse(*loaded.Game, course_.Bank()) : QString();
            !missing.isEmpty()) {
            MessageBox(this, DescribeFailure(FileFailure::DoesNotFit, path, missing), Icon::Exclamation);
            return false;
        }
        game = std::move(loaded.Game);
    }
    if (!game || !Lists(kind_, game->Kind)) {
        MessageBox(this, u"There are no valid questions in this activity."_qs, Icon::Critical);
        return false;
    }
    // A package is kept already, and a game in play is a file of its own; any other file may join the database.
    if (!package && game->Options.Mode() == GameMode::Preparing && keeper_ &&
        MessageBox(this, u"Would you like to add this activity to your database?"_qs, Buttons::YesNo, Icon::Question) ==
            Reply::Yes) {
        // Must come before the game is moved into imported_. The refill shows the new activity
        // even if the teacher then declines to play it.
        keeper_(*game, this);
        Fill();
    }
    if (MessageBox(this, u"Would you like to play this activity now?"_qs, Buttons::YesNo, Icon::Question) != Reply::Yes)
        return false;
    imported_ = std::move(game);
    // A package is tied to its saved row through importedSaved_ instead of a path; a plain file
    // keeps its path and has no saved id, even if it was just added to the database.
    importedFile_ = package ? QString() : path;
    importedSaved_ = saved;
    return true;
}

// Acts on the release of any mouse button over the comment box and consumes it, so the line edit
// does not handle it as well. Other events pass on unchanged.
bool SavedActivitiesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comment_ && event->type() == QEvent::MouseButtonRelease) {
        EditComment();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Works the list from the teacher's remote: Up and Down move, Enter and Right start, Left goes
// back. Other keypads are refused before the key is looked at, and a refusal carries its reason.
PressResult SavedActivitiesDialog::TakePress(const AnswerPress& press) {
    if (!IsTeachersPress(press, teacherKeypad_))
        return PressResult::Refused(u"a student's key, where only the teacher's counts"_qs);
    switch (press.Key) {
        case ResponderKey::Up:
        case ResponderKey::Down: {
            // The row is clamped to the list, so an unchanged row means the end was reached: on
            // the last of five rows, Down gives min(4, 5) = 4 and is refused. The empty list needs
            // its own check, because Up there gives max(0, -2) = 0, which differs from the current
            // row of -1.
            const int row = press.Key == ResponderKey::Up ? std::max(0, list_->currentRow() - 1)
                                                          : std::min(list_->count() - 1, list_->currentRow() + 1);
            if (list_->count() == 0 || row == list_->currentRow())
                return PressResult::Refused(press.Key == ResponderKey::Up ? u"already at the top of the list"_qs
                                                                          : u"already at the bottom of the list"_qs);
            list_->setCurrentRow(row);
            return PressResult::Acted();
        }
        case ResponderKey::Enter:
        case ResponderKey::Right:
            // Selected() has already told the teacher on screen when it returns null; the refusal
            // reports the same to the sender of the press.
            if (!Selected())
                return PressResult::Refused(u"no activity is selected"_qs);
            StartSelected();
            // The press counts as acted on even if the activity could not be opened and the window
            // stays.
            return PressResult::Acted();
        case ResponderKey::Left: reject(); return PressResult::Acted();
        default: return PressResult::Refused(u"a key this window does not use"_qs);
    }
}
