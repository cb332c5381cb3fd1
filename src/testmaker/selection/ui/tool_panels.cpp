/*
 * Provides the toolbar's panels for loading an exam, searching, adding by id, zooming and
 * filtering. Each constructor builds the controls, passes them to SetContent and names a focus
 * proxy, so that the setFocus in ToolPanel::Open lands in the control to be used first. What the
 * user enters goes to the commands, the browser, the preview or the filter, which the panels hold
 * by reference and do not own.
 */
#include "testmaker/selection/ui/tool_panels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include "common/ui/message_box.h"
#include "common/wording.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/search/ui/search_dialog.h"
#include "testmaker/selection/ui/bank_browser.h"
#include "testmaker/selection/ui/exam_filter_dialog.h"
#include "testmaker/selection/ui/preview_pane.h"
#include "testmaker/selection/ui/selection_commands.h"

namespace {

// Longer input is cut to this length, which keeps the number within the range of an int: seven
// digits reach 9999999 at most.
constexpr int kCatalogIdDigits = 7;
// The button group's id for the Other option; the remaining options use their percentage as id, so
// 0 is free.
constexpr int kCustomZoom = 0;

// Listens to clicked, which Qt emits for the user's clicks but not for setChecked. ShowZoom and
// ApplyExamFilter can therefore set marks without running these commands.
void OnClick(QAbstractButton* button, Command command) {
    QObject::connect(button, &QAbstractButton::clicked, button, [command] { RunCommand(command); });
}

}  // namespace

LoadExamPanel::LoadExamPanel(const ExamContext& context, SelectionCommands& commands)
    : ToolPanel(u"frameExams"_qs), context_(context), exams_(new QTreeWidget) {
    exams_->setObjectName(u"flexExams"_qs);
    exams_->setRootIsDecorated(false);
    exams_->setUniformRowHeights(true);
    exams_->setHeaderLabels({u"Exam"_qs, u"Date"_qs});
    // Measured in characters and lines, so the list grows with the font.
    exams_->setColumnWidth(0, fontMetrics().averageCharWidth() * 60);
    exams_->setFixedHeight(fontMetrics().height() * 11);
    // One gesture can emit both signals this is connected to. The first run closes the panel, and
    // the hidden test then turns the second into nothing, so the exam is not loaded twice.
    const auto load = [this, &commands] {
        if (!exams_->currentItem() || isHidden())
            return;
        const ExamId id(exams_->currentItem()->data(0, Qt::UserRole).toInt());
        Close();
        RunCommand([&] { commands.LoadExam(id); });
    };
    connect(exams_, &QTreeWidget::itemClicked, this, load);
    connect(exams_, &QTreeWidget::itemActivated, this, load);

    QPushButton* fromDisk =
        MakeButton(u"btnImportFromDisk"_qs, u"Load from Dis&k..."_qs, u"document-import"_qs, [this, &commands] {
            Close();
            commands.LoadExamFromDisk();
        });
    SetContent(Row{Grow(exams_), Column{fromDisk, Stretch{}}}, u"btnCancelImport"_qs);
    setFocusProxy(exams_);
}

void LoadExamPanel::Open() {
    // The list is filled again at each opening, so exams saved or removed since then are shown
    // correctly. The id travels in the first column's user data, where the load lambda reads it.
    exams_->clear();
    for (const ExamRow& exam : context_.Store().All()) {
        auto* row = new QTreeWidgetItem(exams_, {exam.Name, FormatDbDate(exam.Date)});
        row->setData(0, Qt::UserRole, exam.Id.Number());
    }
    ToolPanel::Open();
}

QuickSearchPanel::QuickSearchPanel(BankBrowser& browser)
    : ToolPanel(u"c1Search"_qs), browser_(browser), terms_(MakeLineEdit(u"txtSearch"_qs)) {
    QLabel* caption = MakeSubheading(u"Full-Text Search:"_qs, u"lblSearch"_qs);
    caption->setBuddy(terms_);
    QPushButton* search = MakePrimaryButton(u"cmdSearch"_qs, u"Search"_qs, u"edit-find"_qs, [this] { Search(); });
    // Enter goes through the button, so both ways of searching run the same code.
    connect(terms_, &QLineEdit::returnPressed, search, &QPushButton::click);
    QPushButton* advanced = MakeButton(u"cmdSearchAdv"_qs, u"A&dvanced..."_qs, {}, [this] { browser_.FullSearch(); });
    SetContent(Row{caption, Grow(terms_), search, advanced}, u"btnCancelSearch"_qs);
    setFocusProxy(terms_);
}

void QuickSearchPanel::Search() {
    // Input of spaces alone counts as empty: the panel stays open and the focus returns to the
    // field. Otherwise the terms are handed over before the field is cleared.
    if (terms_->text().trimmed().isEmpty()) {
        AskForSearchTerms(this);
        return terms_->setFocus();
    }
    Close();
    browser_.QuickSearch(terms_->text());
    terms_->clear();
}

CatalogIdPanel::CatalogIdPanel(SelectionCommands& commands)
    : ToolPanel(u"c1CatFrame"_qs),
      commands_(commands),
      number_(MakeLineEdit(u"txtQuestionID"_qs)),
      preview_(MakeCheckBox(u"ckEnablePreview"_qs, u"Preview"_qs)) {
    QLabel* caption = MakeSubheading(u"Add By Catalog ID"_qs);
    caption->setBuddy(number_);
    const QString prompt = u"Please enter the question id from the catalog..."_qs;
    number_->setPlaceholderText(prompt);
    number_->setToolTip(u"<b>Adding Questions By ID</b><br>"_qs + prompt);
    number_->setFixedWidth(fontMetrics().horizontalAdvance(prompt) + 40);
    QPushButton* add = MakePrimaryButton(u"btnAddIn"_qs, u"Add"_qs, u"list-add"_qs, [this] { Add(); });
    connect(number_, &QLineEdit::returnPressed, add, &QPushButton::click);
    SetContent(Row{caption, number_, add, preview_, Stretch{}}, u"btnClose"_qs);
    setFocusProxy(number_);
}

// Accepts digits only, so signs and decimals bring up the message. Typing " 1234 " gives id 1234.
// In either case the field is emptied and focused again with the panel still open, ready for the
// next id.
void CatalogIdPanel::Add() {
    static const QRegularExpression digits(u"^[0-9]+$"_qs);
    const QString typed = number_->text().trimmed();
    if (digits.match(typed).hasMatch())
        commands_.AddByCatalogId(QuestionId(typed.left(kCatalogIdDigits).toInt()), preview_->isChecked());
    else
        MessageBox(this, u"Please enter a numeric value into the text box."_qs);
    number_->clear();
    number_->setFocus();
}

ZoomPanel::ZoomPanel(PreviewPane& preview)
    : ToolPanel(u"c1Zoom"_qs),
      preview_(preview),
      options_(new QButtonGroup(this)),
      custom_(MakeLineEdit(u"txtZoomCustom"_qs)) {
    Row row{MakeSubheading(u"Zoom"_qs)};
    for (const int percent : {50, 75, 100, 150, 200}) {
        QRadioButton* option = MakeRadioButton(u"optZoom%1"_qs.arg(percent), QString::number(percent) + u'%');
        options_->addButton(option, percent);
        OnClick(option, [this, percent] {
            preview_.SetZoom(percent);
            Close();
        });
        row.Add(option);
    }
    QRadioButton* other = MakeRadioButton(u"optZoomCustom"_qs, u"Other:"_qs);
    options_->addButton(other, kCustomZoom);
    // Choosing Other does not change the zoom yet; it leads to the field, where Enter applies the
    // value.
    OnClick(other, [this] {
        custom_->setFocus();
        custom_->selectAll();
    });
    custom_->setAccessibleName(u"Zoom"_qs);
    custom_->setFixedWidth(72);
    connect(custom_, &QLineEdit::returnPressed, this, [this] {
        // The field shows the zoom with a percent sign, so the number is read from the front of
        // the text.
        preview_.SetZoom(LeadingInteger(custom_->text()));
        ShowZoom();  // What was typed may have been held to the zoom that was already set.
        Close();
    });
    SetContent(row.Add(other).Add(custom_).Add(Stretch{}).Spacing(14), u"btnCloseZoom"_qs);
    setFocusProxy(custom_);
    // The preview is the source of the zoom shown here, so a redraw for whatever reason brings the
    // panel into line with it.
    connect(&preview, &PreviewPane::Drawn, this, &ZoomPanel::ShowZoom);
}

void ZoomPanel::ShowZoom() {
    // The zoom doubles as button id: 150 finds its own option, while 120 finds none and falls back
    // to Other. The field shows the value in both cases.
    QAbstractButton* option = options_->button(preview_.Zoom());
    (option ? option : options_->button(kCustomZoom))->setChecked(true);
    custom_->setText(QString::number(preview_.Zoom()) + u'%');
    custom_->selectAll();
}

FilterPanel::FilterPanel(const ExamContext& context, QuestionFilter& filter, const Command& relist)
    : ToolPanel(u"c1Filter"_qs),
      context_(context),
      filter_(filter),
      byExam_(MakeCheckBox(u"chkFilterByExam"_qs, u"Filter by exam"_qs)),
      description_(MakeLineEdit(u"txtExamFilterDescript"_qs)) {
    const auto option = [&](TypeFilter types, const QString& caption) {
        QRadioButton* button =
            MakeRadioButton(u"optTypeFilter%1"_qs.arg(static_cast<int>(types)), caption, filter.Types == types);
        // The relist command is copied, because the parameter is a reference that need not last
        // beyond the constructor. Picking a type closes the panel, whereas the box for generated
        // questions leaves it open.
        OnClick(button, [this, types, relist] {
            filter_.Types = types;
            Close();
            relist();
        });
        return button;
    };
    QCheckBox* generated = MakeCheckBox(u"chkGenerated"_qs, u"Show Generated Questions"_qs, filter.ShowGenerated);
    OnClick(generated, [this, generated, relist] {
        filter_.ShowGenerated = generated->isChecked();
        relist();
    });
    OnClick(byExam_, [this] { FilterByExam(byExam_->isChecked()); });
    description_->setAccessibleName(u"Chosen exams"_qs);
    description_->setReadOnly(true);
    description_->installEventFilter(this);

    SetContent(Column{Row{option(TypeFilter::All, u"All Questions"_qs),
                          option(TypeFilter::MultipleChoice, u"Multiple Choice Only"_qs),
                          option(TypeFilter::FreeResponse, u"Free Response Only"_qs), Stretch{}, generated}
                          .Spacing(18),
                      Row{byExam_, Grow(description_),
                          MakeButton(u"btnExamFilterEdit"_qs, u"Choose..."_qs, {}, [this] { ChooseExams(); })}},
               u"btnCloseFilter"_qs);
    setFocusProxy(generated);
}

// A double click on the read-only description opens the exam choice. Returning true keeps the
// click from the field itself; other events pass through.
bool FilterPanel::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    RunCommand([this] { ChooseExams(); });
    return true;
}

void FilterPanel::FilterByExam(bool on) {
    // Ticking the box without an earlier choice has to ask for exams first; with one, the stored
    // choice is simply used again.
    if (on && !filter_.ChosenExams)
        ChooseExams();
    else
        ApplyExamFilter(on);
}

void FilterPanel::ChooseExams() {
    // Cancelling keeps an earlier choice, and the filter is then switched on with it. With no
    // choice at all the filter goes off, which also clears the tick that the user's click had set.
    if (std::optional<ExamChoice> choice = ChooseFilterExams(this, context_))
        filter_.ChosenExams = std::move(choice);
    ApplyExamFilter(filter_.ChosenExams.has_value());
}

// Keeps the filter and the box in step. Callers pass true only when exams have been chosen, as the
// description is read without a check. Switching off keeps both the choice and its text for the
// next time.
void FilterPanel::ApplyExamFilter(bool on) {
    filter_.SetFilterByExam(on);
    byExam_->setChecked(on);
    if (on)
        description_->setText(filter_.ChosenExams->Description);
}
