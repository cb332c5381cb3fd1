/*
 * Creates the controls of the Editing Suite, arranges them and ties them to the commands of
 * EditorWindow. Build calls the other Build functions, which fill the member pointers that
 * SetEditing and the Show functions use later. The header and the menus depend on list_ and the
 * request, so the list must exist before Build runs. Which controls are enabled is not settled
 * here but in SetEditing, when the first question is shown.
 */
#include <QMenuBar>
#include <QShortcut>

#include "common/installation.h"
#include "common/ui/application.h"
#include "common/ui/help_window.h"
#include "common/wording.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/picture_box.h"
#include "platform/widgets/theme.h"
#include "questions/editing/ui/editor_actions.h"
#include "testmaker/editor/ui/answer_pane.h"
#include "testmaker/editor/ui/draft_output.h"
#include "testmaker/editor/ui/editor_window.h"
#include "testmaker/editor/ui/facts_pane.h"
#include "testmaker/editor/ui/list_dialogs.h"
#include "testmaker/editor/ui/question_pane.h"
#include "testmaker/shell/ui/title_banner.h"
#include "testmaker/shell/workspace.h"

namespace {

// The widest that the side column gets, unless its own contents need more.
constexpr int kSideWidth = 340;

/// Where Back leads.
QString NameOfSuite(const EditRequest& request) {
    // The Create command can name the place to return to. Without a name it falls through to the
    // Vault, like the callers not listed.
    switch (request.Caller) {
        case CallingSuite::Selection: return u"Select Questions Suite"_qs;
        case CallingSuite::Reorder: return u"Reorder Suite"_qs;
        case CallingSuite::CreateCommand:
            if (!request.ReturnTo.isEmpty())
                return request.ReturnTo;
            break;
        default: break;
    }
    return u"Vault"_qs;
}

QWidget* MakeGroupMarks() {
    QLabel* group = MakeSubheading(u"GROUP QUESTION"_qs, u"txtGroup"_qs);
    QLabel* insert = MakeParagraph(
        u"Program will insert into the description: \"Base your answers to questions __ through __ on\""_qs,
        u"txtDescInsert"_qs);
    SetTextColor(group, Qt::white);
    SetTextColor(insert, Qt::white);
    QWidget* marks = Row{group, Grow(insert)}.ToWidget(6);
    // A plain child widget does not paint its palette's background by itself, so without this the
    // white captions would lose their green ground.
    marks->setAutoFillBackground(true);
    QPalette green = marks->palette();
    green.setColor(QPalette::Window, Theme::Success);
    marks->setPalette(green);
    return marks;
}

}  // namespace

void EditorWindow::Build(const EditRequest& request) {
    QString title = u"The %1 - [The Editing Suite]"_qs.arg(ProgramTitle());
    if (work_.Home.OfficeEdition())
        title += u' ' + work_.Home.ProgramFolder();
    NameWindow(this, u"frmMain"_qs, title);
    // Set before the window is shown, because changing the flags of a visible window hides it.
    setWindowFlag(Qt::WindowMinMaxButtonsHint);

    question_ = new QuestionPane(work_);
    groupMarks_ = MakeGroupMarks();
    facts_ = new FactsPane(work_.Course);
    QWidget* side = Column{Grow(BuildPictureCard()), BuildButtons(), facts_, BuildSaveButtons()}.ToWidget();
    // The side column gives up its spare width before the question's bars lose their captions, so that the window
    // stands whole on a small projector; where there is room it takes its full width first.
    const int least = side->minimumSizeHint().width();
    // With a least width of 300 the column ranges from 300 to 340; with 400 both limits are 400
    // and the width is fixed.
    side->setMinimumWidth(least);
    side->setMaximumWidth(std::max(kSideWidth, least));
    const Row page{Grow(side), Grow(Card(Column{groupMarks_, Grow(question_)}))};
    Column{BuildHeader(request.ExamName), Grow(page.ToWidget(12))}.Spacing(0).AttachTo(this, 0);
    // The menu bar is handed to the window's layout, so this has to follow AttachTo.
    layout()->setMenuBar(BuildMenus(NameOfSuite(request)));
    // Buttons in a dialog are auto-default, and Enter in the question number box would press one
    // of them as well as entering the number. The loop comes after the Build functions so that it
    // finds their buttons.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    addAction(MakeAction(
        this, u"actHelp"_qs, u"Help"_qs, [this] { ShowHelp(this, u"editor"_qs); }, {}, Qt::Key_F1));
    // Goes through Collect, so during an edit the copy holds what is typed and not what is stored.
    const auto copy = [this] { RunCommand([this] { CopyDraft(work_, Collect(), ShownNumber()); }); };
    connect(new QShortcut(QKeySequence(u"Ctrl+Shift+C"_qs), this), &QShortcut::activated, this, copy);
    connect(question_, &QuestionPane::CopyEntireQuestionRequested, this, copy);
    connect(&question_->Answers(), &AnswerPane::EditPicturesRequested, this,
            [this] { RunCommand([this] { EditPictures(true); }); });
    // Each editor's More menu holds what the Formatting menu holds.
    for (MarkupEditor* editor : question_->Editors()) {
        connect(editor, &MarkupEditor::EntryCommandsOpening, this, [this](QMenu* menu) {
            menu->addSeparator();
            AddInlinePictureMenu(*menu);
        });
    }
    connect(facts_, &FactsPane::PropertiesRequested, this, [this] { RunCommand([this] { EditProperties(); }); });
    connect(facts_, &FactsPane::NumberEntered, this, [this](int number) { RunCommand([&] { Renumber(number); }); });

    // The window opens maximized; this is the size it takes when the teacher restores it.
    resize(1000, 720);
    setWindowState(Qt::WindowMaximized);
}

QMenuBar* EditorWindow::BuildMenus(const QString& backTo) {
    // Kept in members, like the two actions below, because SetEditing switches them on and off.
    newQuestion_ = MakeAction(
        this, u"mnuNewQuestion"_qs, u"New Question"_qs, [this] { StartNew(); }, u"document-new"_qs);
    newInGroup_ = MakeAction(
        this, u"mnuAddGroupQuestion"_qs, u"Group a Question to This Question"_qs, [this] { StartNewInGroup(); },
        u"object-group"_qs);
    const auto addById = [this] {
        // The current question is shown again only if the dialog reports success; after a cancel
        // the view stays untouched.
        if (AskQuestionToAdd(this, list_))
            ShowCurrent();
    };
    addById_ = MakeAction(this, u"ctxAddByID"_qs, u"Add Question By ID"_qs, addById, u"list-add"_qs);

    auto* bar = new QMenuBar(this);
    fileMenu_ = bar->addMenu(u"F&ile"_qs);
    // The New button pops up this same menu, so an entry added here appears there too.
    fileMenu_->setObjectName(u"mnuNew"_qs);
    fileMenu_->addActions({newQuestion_, newInGroup_, addById_});
    // Not kept in a member: SetEditing leaves it enabled, and PasteDocument allows for an open
    // edit.
    fileMenu_->addAction(MakeAction(
        this, u"mnuPasteDocument"_qs, u"Paste Entire Document"_qs, [this] { PasteDocument(); }, u"edit-paste"_qs));
    formattingMenu_ = bar->addMenu(u"&Formatting"_qs);
    AddFormattingActions(*formattingMenu_);
    AddInlinePictureMenu(*formattingMenu_);
    gotoMenu_ = bar->addMenu(u"&Goto"_qs);
    // The name takes a mnemonic of its own, unless it brought one.
    const QString caption = backTo.contains(u'&') ? backTo : u'&' + backTo;
    // Goes through reject() like the Back button and so asks the same questions about unsaved
    // changes.
    gotoMenu_->addAction(MakeAction(this, u"mnuGoto"_qs, caption, [this] { reject(); }));
    return bar;
}

// Serves the Formatting menu and the editors' own menus alike. The actions belong to the new
// submenu and go when it goes.
void EditorWindow::AddInlinePictureMenu(QMenu& parent) {
    QMenu* menu = parent.addMenu(u"Add Inline Image"_qs);
    menu->setObjectName(u"mnuInlineImage"_qs);
    const auto add = [&](const QString& caption, const QString& tag) {
        // The name counts the actions already present, so the four entries end in 1 to 4 in the
        // order added. The inner function copies the tag because it runs long after this one has
        // returned.
        menu->addAction(MakeAction(menu, u"mnuInlineImage%1"_qs.arg(menu->actions().size() + 1), caption,
                                   [this, tag] { InsertInlinePicture(tag); }));
    };
    add(u"Image Left-Aligned on Page (<image>)"_qs, u"image"_qs);
    add(u"Image Centered on Page (<image-c>)"_qs, u"image-c"_qs);
    add(u"Image to Left of Text (<image-l>)"_qs, u"image-l"_qs);
    add(u"Image to Right of Text (<image-r>)"_qs, u"image-r"_qs);
}

QWidget* EditorWindow::BuildHeader(const QString& examName) {
    // Looks up the list's exam, or the current exam if the list has none. When the store does not
    // know it, the name from the request is shown without a date.
    const std::optional<ExamRow> exam =
        work_.Exams.Store().Find(list_.Stored() ? list_.Stored()->Exam : work_.Exam.Id());
    const QString caption = exam ? exam->Name + u"   "_qs + FormatDbDate(exam->Date) : examName;
    auto* banner = new TitleBanner;
    banner->Show(u"The Editing Suite"_qs, caption, work_.User.Name);
    return banner;
}

QWidget* EditorWindow::BuildPictureCard() {
    // The entries must stand in the order of the PicturePosition values: ShowPictures and Collect
    // cast between index and value, so reordering them here alone would store the wrong position.
    picturePosition_ = MakeComboBox(u"ComboPicturePos"_qs, {u"Above Description"_qs, u"Below Description"_qs,
                                                            u"Left of Description"_qs, u"Right of Description"_qs});
    picturePosition_->setAccessibleName(u"Position of the picture"_qs);
    pictureId_ = MakeLabel({}, u"txtPictureID"_qs);
    picture_ = new PictureBox(u"ImageManDescription"_qs);
    // The caption is a start value. ShowPictures changes it to "Edit Picture" when the description
    // has a picture.
    pictureButton_ =
        MakeButton(u"CmdDescriptionImage"_qs, u"Add Picture"_qs, u"insert-image"_qs, [this] { EditPictures(false); });
    pictureButton_->setToolTip(u"Adds a picture or an equation to the description."_qs);
    // The picture's number stands at its side, where the picture has width to spare and the column no height.
    return Card(Column{Grow(Row{Grow(picture_), Aligned(pictureId_, Qt::AlignBottom)}),
                       Row{Grow(picturePosition_), pictureButton_}});
}

QWidget* EditorWindow::BuildButtons() {
    previous_ = MakeButton(u"btnPrevious"_qs, u"&Previous"_qs, u"go-previous"_qs, [this] { MoveBy(-1); });
    next_ = MakeButton(u"btnNext"_qs, u"Ne&xt"_qs, u"go-next"_qs, [this] { MoveBy(1); });
    jump_ = MakeButton(u"btnGoTo"_qs, u"&Jump"_qs, u"go-jump"_qs, [this] {
        if (AskJump(this, list_))
            ShowCurrent();
    });
    // The menu does not exist yet when this runs, as Build calls BuildMenus later; the function
    // reads fileMenu_ at the press. The button's corner is mapped because popup expects screen
    // coordinates.
    new_ = MakeButton(u"btnNew"_qs, u"&New"_qs, u"document-new"_qs,
                      [this] { fileMenu_->popup(new_->mapToGlobal(new_->rect().bottomLeft())); });
    edit_ = MakeButton(u"btnEdit"_qs, u"&Edit"_qs, u"document-edit"_qs, [this] { Edit(); });
    delete_ = MakeButton(u"btnDelete"_qs, u"&Delete"_qs, u"edit-delete"_qs, [this] { Delete(); });
    return Grid{{previous_, next_, jump_}, {new_, edit_, delete_}}.ToWidget();
}

QWidget* EditorWindow::BuildSaveButtons() {
    // Available in both modes: during an edit Collect supplies the unsaved text, otherwise the
    // draft as loaded.
    preview_ = MakeButton(u"btnPreview"_qs, u"Pre&view"_qs, u"document-print-preview"_qs,
                          [this] { PreviewDraft(this, work_, Collect(), ShownNumber()); });
    back_ = MakeButton(u"btnExit"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { reject(); });
    // The result of Save matters to reject(), which must know whether it may close. Here a refusal
    // just leaves the edit open.
    save_ = MakePrimaryButton(u"btnSave"_qs, u"&Save"_qs, u"document-save"_qs, [this] { Save(); });
    cancel_ = MakeButton(u"btnCancel"_qs, u"Cancel"_qs, u"dialog-cancel"_qs, [this] { Cancel(); });
    return Grid{{preview_, save_}, {back_, cancel_}}.ToWidget();
}
