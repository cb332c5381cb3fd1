/*
 * Edits an equation as text, with a typeset preview beside it. Every change of the text or the
 * size runs through ShowPreview, which also decides whether OK can be pressed. The palette buttons
 * only write into the text box, so the text and the size are all there is to the result.
 * ShowEquationDialog returns them after OK, and nothing after a cancel.
 */
#include "testmaker/editor/pictures/ui/equation_dialog.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "common/ui/save_choice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/picture_box.h"
#include "platform/widgets/theme.h"

namespace {

/// A button that writes `Before` and `After` around the selection.
struct Pattern {
    const char* Name;
    const char* Sample;
    const char* Before;
    // May end in "()", an empty box that Surround puts the cursor in after wrapping a selection,
    // and that Tab can reach.
    const char* After;
};

constexpr Pattern kPatterns[] = {
    {"Fraction", "a/b", "(", ")/()"},
    {"Superscript", "x^n", "^(", ")"},
    {"Subscript", "x_n", "_(", ")"},
    {"Square root", "sqrt(x)", "sqrt(", ")"},
    {"Other root", "root(n)(x)", "root(3)(", ")"},
    {"Round brackets", "(x)", "(", ")"},
    {"Square brackets", "[x]", "[", "]"},
    {"Braces", "set(x)", "set(", ")"},
    {"Absolute value", "abs(x)", "abs(", ")"},
    {"Bar", "bar(AB)", "bar(", ")"},
    {"Arrow", "vec(v)", "vec(", ")"},
    {"Sum", "sum", "sum_(", ")^()"},
    {"Integral", "int", "int_(", ")^()"},
    {"Limit", "lim", "lim_(", ")"},
    {"Words", "\"cm\"", "\"", "\""},
};

// Each symbol has to fit in one QChar, because BuildPalette makes one button for each QChar.
constexpr QStringView kSymbolRows[] = {u"±×÷·≠≈≅≤≥∞°→⇌∈∪", u"αβγθλμπρσωΔ∠△⊥∥"};
constexpr QSize kSampleSize(34, 34);

/// The typeset sample as an icon, at a common scale unless it is too tall for that.
QIcon SampleIcon(const QString& source) {
    // Icons are drawn at three times their size, 102 by 102 pixels for 34 by 34, to stay sharp on
    // dense screens.
    constexpr int kScale = 3;
    const QImage sample = TypesetEquation({source, 13}).Image;
    const QSize room = kSampleSize * kScale;
    // Bounded by the sample's own size, so nothing is enlarged. A sample of 50 by 204 is held to
    // 50 by 102 and, keeping its shape, becomes 25 by 102.
    QImage ink = sample.scaled(sample.size().boundedTo(room), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Turns darkness into opacity: black is 0 in grey, 255 once inverted, and so fully opaque,
    // while white becomes transparent. The last step only relabels the bytes, which works because
    // both formats use 8 bits for a pixel.
    ink = ink.convertToFormat(QImage::Format_Grayscale8);
    ink.invertPixels();
    ink.reinterpretAsFormat(QImage::Format_Alpha8);
    // Centres the ink. If it is 60 wide, the frame starts at (60 - 102) / 2 = -21, and copy fills
    // what lies outside the image with transparent pixels.
    const QRect frame({(ink.width() - room.width()) / 2, (ink.height() - room.height()) / 2}, room);
    return QPixmap::fromImage(ink.copy(frame).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

class EquationDialog : public QDialog {
public:
    EquationDialog(QWidget* parent, const Equation& start) : QDialog(parent), startSource_(start.Source) {
        NameWindow(this, u"frmEquation"_qs, u"Insert Equation"_qs);
        SetUpSource(start.Source);
        points_->setValue(start.Points);
        points_->setSuffix(u" pt"_qs);
        preview_->setMinimumHeight(150);
        SetTextColor(problem_, Theme::Warning);

        Column{
            Grow(preview_, 2),
            problem_,
            Grow(source_),
            MakeHint(u"Type it on one line, such as  x = (-b +- sqrt(b^2 - 4ac))/(2a).  A blank ends a fraction. "
                     "Put words and units in quotation marks. Tab goes to the next empty box."_qs),
            Card(BuildPalette()),
            ButtonRow({ok_, MakeCancelButton(this)}, {Form{{u"Printed si&ze:"_qs, points_}}}),
        }
            .AttachTo(this);
        // Connected after the starting values are set, so that these do not typeset the equation
        // each time; one call below does it.
        connect(source_, &QPlainTextEdit::textChanged, this, [this] { ShowPreview(); });
        connect(points_, &QSpinBox::valueChanged, this, [this] { ShowPreview(); });
        ShowPreview();
        source_->setFocus();
        resize(760, 560);
    }

    [[nodiscard]] Equation Written() const { return {source_->toPlainText(), points_->value()}; }

    void reject() override {
        // Compares the text only, so a change of size alone is dropped without a question.
        if (Written().Source == startSource_ || ConfirmDiscard(this, u"the changes to the equation"_qs))
            QDialog::reject();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != source_ || event->type() != QEvent::KeyPress)
            return QDialog::eventFilter(watched, event);
        // True swallows the key. When no box is left, false lets the editor handle Tab, which then
        // moves the focus on.
        return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && GoToNextHole();
    }

private:
    void SetUpSource(const QString& source) {
        source_->setObjectName(u"txtEquation"_qs);
        source_->setAccessibleName(u"Equation"_qs);
        // Keeps tab characters out of the source and lets the keyboard leave the box.
        source_->setTabChangesFocus(true);
        source_->setFont(QFont(u"Liberation Mono"_qs, 13));
        source_->setPlainText(source);
        source_->moveCursor(QTextCursor::End);
        source_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        source_->setMinimumHeight(64);
        source_->installEventFilter(this);
    }

    Column BuildPalette() {
        Row patterns;
        for (const Pattern& pattern : kPatterns) {
            const QString name = QString::fromLatin1(pattern.Name);
            patterns.Add(PaletteButton(name, QString::fromLatin1(pattern.Sample), [this, pattern] {
                Surround(QString::fromLatin1(pattern.Before), QString::fromLatin1(pattern.After));
            }));
        }
        Column palette{patterns.Spacing(2), Divider()};
        for (const QStringView symbols : kSymbolRows) {
            Row row;
            for (const QChar symbol : symbols)
                row.Add(PaletteButton(symbol, symbol, [this, symbol] { source_->insertPlainText(symbol); }));
            palette.Add(row.Spacing(2));
        }
        palette.Spacing(2);
        return palette;
    }

    /// They stay out of the tab order: all that they write can be typed.
    static QToolButton* PaletteButton(const QString& name, const QString& sample, Command write) {
        QToolButton* button = MakeIconButton(u"btn"_qs + name, name, {}, std::move(write));
        button->setIcon(SampleIcon(sample));
        button->setIconSize(kSampleSize);
        // A click also leaves the focus in the text box, so typing can go on after a symbol.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    }

    // Wraps the selection, or leaves an empty pattern to fill in. `before` must not be empty, as
    // its first character is read.
    void Surround(QString before, const QString& after) {
        QTextCursor cursor = source_->textCursor();
        const QString selected = cursor.selectedText();
        // Without a blank, a name would run into the letters before it, and a fraction would take them in.
        const bool standsApart = before.front().isLetter() || after.contains(u'/');
        // At the start of the text this asks for position -1, and Qt answers with a null
        // character, which needs no blank. After "4ac" a fraction is written as " ()/()", so that
        // it does not take in the "4ac".
        const QChar previous = source_->document()->characterAt(cursor.selectionStart() - 1);
        if (standsApart && (previous.isLetterOrNumber() || previous == u')'))
            before.prepend(u' ');

        cursor.insertText(before + selected + after);
        const bool endsInHole = after.endsWith(u"()");
        // The cursor is now behind the inserted text. Without a selection it goes back by all of
        // `after`: 4 for a fraction, into the first box of "()/()". With x selected, "(x)/()" goes
        // back by 1, into the empty denominator. A pattern without a box at its end leaves the
        // cursor behind it.
        cursor.setPosition(cursor.position() - static_cast<int>(selected.isEmpty() ? after.size() : endsInHole));
        source_->setTextCursor(cursor);
        source_->setFocus();
    }

    bool GoToNextHole() {
        QTextCursor cursor = source_->textCursor();
        // Searches forward only. From inside the first box of "()/()", position 1, the bracket
        // just opened lies behind the cursor, so the next hit is at 3 and the cursor goes to 4.
        const qsizetype hole = source_->toPlainText().indexOf(u"()", cursor.position());
        if (hole < 0)
            return false;
        cursor.setPosition(static_cast<int>(hole) + 1);
        source_->setTextCursor(cursor);
        return true;
    }

    void ShowPreview() {
        const Equation equation = Written();
        const EquationPicture picture = TypesetEquation(equation);
        preview_->SetPicture(picture.Image);
        // An empty box shows no complaint, since the teacher has not written anything yet. OK
        // still depends on what the typesetter reports.
        problem_->setText(equation.Source.isEmpty() ? QString() : picture.Problem);
        ok_->setEnabled(picture.Problem.isEmpty());
    }

    // What reject compares with to tell whether anything would be lost.
    const QString startSource_;
    PictureBox* preview_ = new PictureBox(u"imEquation"_qs);
    QLabel* problem_ = MakeLabel({}, u"lblProblem"_qs);
    QPlainTextEdit* source_ = new QPlainTextEdit;
    QSpinBox* points_ = MakeSpinBox(u"spnPoints"_qs, Equation::kMinPoints, Equation::kMaxPoints, Equation{}.Points);
    QPushButton* ok_ = MakePrimaryButton(u"btnOK"_qs, u"&OK"_qs, {}, [this] { accept(); });
};

}  // namespace

std::optional<Equation> ShowEquationDialog(QWidget* parent, const Equation& start) {
    EquationDialog dialog(parent, start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // OK is disabled while there is a problem, so what is returned here has been typeset without
    // one.
    return dialog.Written();
}
