/*
 * Shows a grid of signs read from a file of character codes, above which a small rich text box
 * collects the signs picked and the text typed. Clicks and keys in the grid end in an insertion
 * into the box, and the focus moves back there after a click. An event filter on both widgets
 * decides which of them a key belongs to. When the dialog is accepted, the box's content is made
 * storable and returned.
 */
#include "questions/editing/ui/special_characters_dialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include "common/ui/message_box.h"
#include "platform/fonts/font_maps.h"
#include "platform/richtext/ui/rich_text_edit.h"
#include "platform/system/failure.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "questions/editing/character_codes.h"

namespace {

constexpr int kColumns = 10;
constexpr int kSignSize = 14;
constexpr int kCellHeight = 34;

class SpecialCharactersDialog : public QDialog {
public:
    // The row count uses integer division: 25 codes give 25 / 10 + 1 = 3 rows, and no codes still
    // give one row.
    SpecialCharactersDialog(QWidget* parent, const FontSlots& fonts, QString codes)
        : QDialog(parent),
          codes_(std::move(codes)),
          box_(new RichTextEdit({fonts.Name(FontSlots::kPrimary), kSignSize, BaseFont::ScriptSize::ThreePointsLess})),
          grid_(new QTableWidget(static_cast<int>(codes_.size()) / kColumns + 1, kColumns)) {
        NameWindow(this, u"frmSpecialCharacters"_qs, u"Insert Special Characters"_qs);
        box_->setObjectName(u"txtSelectedCharacters"_qs);
        box_->setAccessibleName(u"Selected characters"_qs);
        box_->setFixedHeight(2 * kCellHeight + kControlSpacing);
        box_->installEventFilter(this);
        FillGrid();

        Column{
            Row{Grow(box_), Column{MakeButton(u"cmdSuperscript"_qs, u"Superscript"_qs, u"format-text-superscript"_qs,
                                              [this] { Shift(Baseline::Raised); }),
                                   MakeButton(u"cmdSubscript"_qs, u"Subscript"_qs, u"format-text-subscript"_qs,
                                              [this] { Shift(Baseline::Lowered); })}},
            Grow(grid_),
            ButtonRow({MakePrimaryButton(u"cmdInsert"_qs, u"&Insert"_qs, {}, [this] { accept(); }),
                       MakeButton(u"cmdCancel"_qs, u"&Cancel"_qs, {}, [this] { reject(); })}),
        }
            .AttachTo(this);
        resize(630, 520);
        box_->setFocus();
    }

    RichText Collected() const { return box_->Content(); }

protected:
    // Shown on a grown window, the signs grow with it.
    void showEvent(QShowEvent* event) override {
        QFont font = DrawingFont(kSignFontName);
        font.setPointSizeF(kSignSize * PageScaleOf(*this));
        for (int index = 0; index < codes_.size(); ++index) {
            if (QTableWidgetItem* item = grid_->item(index / kColumns, index % kColumns))
                item->setFont(font);
        }
        QDialog::showEvent(event);
    }

    // Answering true keeps the key press from the watched widget; other events pass through
    // untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && TakeKey(watched, *static_cast<QKeyEvent*>(event));
    }

private:
    void FillGrid() {
        grid_->setObjectName(u"gridCharacters"_qs);
        grid_->setAccessibleName(u"Characters"_qs);
        grid_->horizontalHeader()->hide();
        grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid_->verticalHeader()->hide();
        grid_->verticalHeader()->setMinimumSectionSize(kCellHeight);
        grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab then leaves the grid for the next control instead of walking through the cells.
        grid_->setTabKeyNavigation(false);
        grid_->installEventFilter(this);

        // Codes fill the grid row by row, so index 23 lands in row 2, column 3. Add and showEvent
        // rely on the same arithmetic.
        for (int index = 0; index < codes_.size(); ++index) {
            // The cell shows what DrawnCharacter makes of the code, while Add inserts the code
            // itself from codes_; the cell's text is never read back.
            auto* item = new QTableWidgetItem(DrawnCharacter(kSignFontName, codes_[index]));
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(index / kColumns, index % kColumns, item);
        }
        // The second click of a quick pair arrives as a double click only.
        for (const auto signal : {&QTableWidget::cellClicked, &QTableWidget::cellDoubleClicked}) {
            connect(grid_, signal, this, [this](int row, int column) {
                Add(row, column);
                box_->setFocus();
            });
        }
    }

    /// In the grid, Space and Enter add the sign and other typing goes to the box. In the box, Enter inserts.
    bool TakeKey(const QObject* watched, QKeyEvent& key) {
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (watched == box_) {
            // Without this, Enter would reach the box as typing.
            if (enter)
                accept();
            return enter;
        }
        if (enter || key.key() == Qt::Key_Space) {
            // With no current cell both numbers are -1, which makes index -11, and Add ignores it.
            Add(grid_->currentRow(), grid_->currentColumn());
            return true;
        }
        // Arrow keys carry no text and Tab no printable text, so they stay with the grid and its
        // navigation.
        if (key.text().isEmpty() || !key.text()[0].isPrint())
            return false;
        box_->setFocus();
        // The event passes this dialog's filter a second time, now with the box as the watched
        // object. As Enter was dealt with above, the filter lets it through and the box takes the
        // character.
        return QApplication::sendEvent(box_, &key);
    }

    void Add(int row, int column) {
        const int index = row * kColumns + column;
        // Cells after the last code in the bottom row are empty, and clicking one adds nothing.
        if (index < 0 || index >= codes_.size())
            return;
        // Only the font is replaced, so a sign keeps the rest of the box's current style, such as
        // a raised or lowered baseline.
        TextStyle style = box_->CurrentStyle();
        style.Font = kSignFontName;
        box_->Insert(RichText().Append(codes_[index], style));
    }

    void Shift(Baseline position) {
        // The click moved the focus to the button; giving it back lets the user type on in the new
        // position.
        box_->setFocus();
        box_->ToggleSuperSubscript(position);
    }

    // Must stay declared before grid_: members are initialised in this order, and the grid's row
    // count is taken from codes_.
    QString codes_;
    RichTextEdit* box_;
    QTableWidget* grid_;
};

// A file that cannot be loaded is reported and gives an empty string, so the dialog still opens,
// with an empty grid and a box that can be typed in.
QString CodesOrReport(QWidget* parent, const QString& path) {
    try {
        return LoadCharacterCodes(path);
    } catch (const Failure& failure) {
        MessageBox(parent, MessageOf(failure), Icon::Critical, u"Load Special Character Form"_qs);
        return {};
    }
}

}  // namespace

// The codes are loaded while the dialog's arguments are evaluated, so a failure message comes
// before the dialog exists.
RichText AskForSpecialCharacters(QWidget* parent, const EditorSettings& settings, const DialogRun& run) {
    SpecialCharactersDialog dialog(parent, settings.Fonts, CodesOrReport(parent, settings.CharacterCodeFile));
    return RunDialog(dialog, run) == QDialog::Accepted ? StorableText(dialog.Collected(), settings.Fonts) : RichText();
}
