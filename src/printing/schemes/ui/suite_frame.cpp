#include "printing/schemes/ui/suite_frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include "common/debug_log.h"
#include "common/ui/help_window.h"
#include "common/ui/message_box.h"
#include "platform/widgets/window_stack.h"
#include "printing/schemes/ui/answer_limit_box.h"
#include "printing/schemes/ui/option_pages.h"
#include "printing/schemes/ui/save_scheme_dialog.h"

namespace {

/// What a window manager's title bar and edges take of the screen around a window.
constexpr QSize kWindowFrame{8, 32};
/// Between the suite's heading and its scheme bar.
constexpr int kHeadingGap = 12;

void ShowSchemes(QComboBox* box, const PrintSchemeList& schemes) {
    box->clear();
    for (const PrintSchemeChoice& choice : schemes.Choices)
        box->addItem(choice.Caption, choice.Id.Number());
    box->setCurrentIndex(schemes.Selected);
    box->updateGeometry();
}

/// The page itself, not the area through which it scrolls.
QWidget* PageOf(QWidget* tab) {
    auto* area = qobject_cast<QScrollArea*>(tab);
    return area ? area->widget() : tab;
}

/// Tab goes through the controls as they stand in the layouts, whatever order they were made in.
void ChainTabOrder(QLayout* layout, QWidget*& previous) {
    if (!layout)
        return;
    for (int index = 0; index < layout->count(); ++index) {
        QWidget* widget = layout->itemAt(index)->widget();
        if (widget && (widget->focusPolicy() & Qt::TabFocus)) {
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int page = 0; page < tabs->count(); ++page)
                ChainTabOrder(PageOf(tabs->widget(page))->layout(), previous);
        } else if (QLayout* inner = widget ? widget->layout() : layout->itemAt(index)->layout()) {
            ChainTabOrder(inner, previous);
        }
    }
}

}  // namespace

/// Asks for the room of its longest name, so that an exam's own scheme is read whole wherever the screen has it; it
/// can still be squeezed to a dozen characters, as on a screen of 800 by 600.
class SchemeBox : public QComboBox {
public:
    SchemeBox() {
        setObjectName(u"cboPrintOpt"_qs);
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        int widest = 0;
        for (int index = 0; index < count(); ++index)
            widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(index)));
        return QComboBox::sizeHint().expandedTo(SizeFor(widest));
    }

    /// What the box needs to show the chosen scheme's name whole: the name, and the frame and arrow around it.
    [[nodiscard]] int ShownWidth() const {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect name = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        return width() - name.width() + fontMetrics().horizontalAdvance(currentText());
    }

private:
    [[nodiscard]] QSize SizeFor(int textWidth) const {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, {textWidth, fontMetrics().height()}, this);
    }
};

PrintingSuiteFrame::PrintingSuiteFrame(QWidget* parent, const ExamContext& context, PrintSettings& settings,
                                       QString& imageFolder)
    : QDialog(parent), options_(context, settings), imageFolder_(imageFolder) {
    WriteDebugLog(u"Print form debug: In form load"_qs);
    NameWindow(this, u"frmPrint"_qs, u"Printing Suite"_qs);
    addAction(MakeAction(
        this, u"actHelp"_qs, u"Help"_qs, [this] { ShowHelp(this, u"printing"_qs); }, {}, Qt::Key_F1));
}

PrintingSuiteFrame::~PrintingSuiteFrame() {
    // The pages go before this object does, and the focus moves as they go.
    disconnect(focusWatch_);
    // A box that lost the focus later would write to options that are gone.
    FinishTyping();
}

void PrintingSuiteFrame::done(int result) {
    FinishTyping();
    QDialog::done(result);
}

void PrintingSuiteFrame::ShowTabs(QWidget* generalPage, bool hasVersions, QWidget* aside) {
    answerLimit_ = new AnswerLimitBox(options_);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(u"vstTabs"_qs);
    tabs->setDocumentMode(true);
    // On a small or dense screen the pages scroll, so that Print and Preview stay in reach.
    tabs->addTab(Scrolling(generalPage), u"&General"_qs);
    tabs->addTab(Scrolling(MakeHeaderFooterPage(controls_, hasVersions, imageFolder_)), u"H&eader / Footer"_qs);
    tabs->addTab(Scrolling(MakeQuestionsPage(controls_, answerLimit_)), u"Q&uestions / Answers"_qs);
    tabs->addTab(Scrolling(MakeFontsPage(controls_)), u"&Fonts"_qs);
    Column{SchemeBar(), Grow(tabs), Commands(aside)}.AttachTo(this);
    // A scrolling page asks for less than it needs; where the screen has room, the suite opens with all of it in view.
    // Where it has not, as on a projector of 800 by 600, the suite opens no larger than the screen, less its frame,
    // and its pages scroll.
    QSize pages;
    for (int page = 0; page < tabs->count(); ++page)
        pages = pages.expandedTo(PageOf(tabs->widget(page))->sizeHint());
    QSize wanted = sizeHint() + (pages - tabs->currentWidget()->sizeHint()).expandedTo({0, 0});
    if (const QScreen* shown = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(shown->availableSize() - kWindowFrame);
    resize(wanted.expandedTo(minimumSizeHint()));

    QWidget* previous = nullptr;
    ChainTabOrder(layout(), previous);
    // A page scrolls to the control that Tab already brings into view, and also to one that its mnemonic or a click on
    // its caption reaches, so that the teacher never changes a box that is out of sight.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [tabs](QWidget*, QWidget* now) {
        auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget());
        if (now && area && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now);
    });
    tabs->setFocus();
    WriteDebugLog(u"Print form debug: End load"_qs);
}

void PrintingSuiteFrame::ShowAlone(QWidget* panel) {
    Column{panel, Commands(nullptr)}.AttachTo(this);
    // A printer and a paper size with the buttons beneath: larger, the window would only show blank room, so it keeps
    // the size of what it holds and offers no resizing.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void PrintingSuiteFrame::LoadAnswerCounts(const ExamEntries& entries) {
    answerLimit_->LoadAnswerCounts(entries);
}

bool PrintingSuiteFrame::CheckHasQuestions(const ExamEntries& entries) {
    if (entries.empty())
        MessageBox(this, u"You have no questions selected."_qs, Icon::Critical, u"Unable to Print"_qs);
    return !entries.empty();
}

Row PrintingSuiteFrame::SchemeBar() {
    auto* schemes = new SchemeBox;
    QPushButton* save = MakeButton(u"cmdPrintOptSave"_qs, u"Save Scheme As..."_qs, u"document-save-as"_qs, [this] {
        FinishTyping();
        SaveSchemeDialog dialog(this, options_);
        (void)RunProgramDialog(dialog);
    });
    QPushButton* remove = MakeButton(u"cmdPrintOptDelete"_qs, u"Delete Scheme"_qs, u"edit-delete"_qs,
                                     [this] { options_.DeleteScheme(); });
    controls_.Follow(schemes, [=, this](const PrintSettings&) {
        ShowSchemes(schemes, options_.Schemes());
        remove->setEnabled(options_.CanDeleteScheme());
        FitSchemeBar();
    });
    connect(schemes, &QComboBox::activated, this, [this, schemes] {
        if (const PrintSchemeId id(schemes->currentData().toInt()); !id.IsBlank())
            RunCommand([&] { options_.LoadScheme(id); });
    });
    QLabel* label = MakeLabel(u"Printing &Scheme:"_qs);
    label->setBuddy(schemes);
    heading_ = MakeHeading(windowTitle());
    schemes_ = schemes;
    schemeBar_ = {label, save, remove};
    return Row{heading_, Space{kHeadingGap}, Stretch{}, label, schemes, save, remove};
}

void PrintingSuiteFrame::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FitSchemeBar();
}

void PrintingSuiteFrame::FitSchemeBar() {
    if (!heading_)
        return;
    // Where the window is too narrow for both, as on a screen of 800 by 600, the heading gives way to the scheme's
    // name, which would otherwise be cut short; the window's title still names the suite.
    int bar = schemes_->ShownWidth() + kControlSpacing;
    for (const QWidget* widget : schemeBar_)
        bar += widget->sizeHint().width() + kControlSpacing;
    const int withHeading = bar + heading_->sizeHint().width() + kHeadingGap + kControlSpacing;
    heading_->setVisible(withHeading <= width() - 2 * kWindowMargin);
}

LayoutItem PrintingSuiteFrame::Commands(QWidget* aside) {
    const auto run = [this](PrintTarget target) {
        return [this, target] {
            FinishTyping();
            WriteDebugLog(u"printDiag 1"_qs);
            Run(target);
        };
    };
    QPushButton* print =
        MakePrimaryButton(u"cmdPrint"_qs, u"&Print »"_qs, u"document-print"_qs, run(PrintTarget::Printer));
    QPushButton* preview =
        MakeButton(u"cmdPreview"_qs, u"Pre&view »"_qs, u"document-print-preview"_qs, run(PrintTarget::Preview));
    // Enter after typing a header must not send thirty copies to the printer.
    print->setDefault(false);
    preview->setDefault(true);
    return ButtonRow({preview, print}, {MakeButton(u"cmdBack"_qs, u"« &Back"_qs, {}, [this] { reject(); }), aside});
}

/// A mnemonic leaves the focus where it is, and with it a font name or size that was typed but not yet taken over.
void PrintingSuiteFrame::FinishTyping() {
    if (auto* box = qobject_cast<QComboBox*>(focusWidget()); box && box->isEditable())
        box->clearFocus();
}

std::vector<PrintRunOutcome> DeliveredVersions(std::vector<PrintRunOutcome> outcomes) {
    std::erase_if(outcomes, [](const PrintRunOutcome& outcome) {
        return !outcome.Result || (outcome.CancelledAll && !outcome.Printed);
    });
    return outcomes;
}
