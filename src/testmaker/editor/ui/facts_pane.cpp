/*
 * Displays what is known about a question beside its text: number, id, classification, attributes
 * and, in the office edition, two bars. The pane keeps no draft; Show copies the values into the
 * controls, and its owner calls it again after a change. What the teacher wants goes out as the
 * signals PropertiesRequested and NumberEntered, and the pane itself changes nothing in the
 * question. The two Set functions lock the number and the properties button to suit the owner's
 * mode.
 */
#include "testmaker/editor/ui/facts_pane.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>

#include "common/installation.h"
#include "database/open_course.h"
#include "exams/question_draft.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/editor/attribute_names.h"
#include "trees/node_labels.h"

namespace {

/// Takes digits, and selects them on a click as it does on Tab.
class NumberBox : public QLineEdit {
public:
    NumberBox() {
        setObjectName(u"txtQuestionNum"_qs);
        // Zero digits are allowed so that the box can be cleared while typing. The dashes that
        // Show writes are not affected, because a validator checks typing and not setText.
        setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}"_qs), this));
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // On a click the focus arrives before the mouse press is handled, and the press would undo
        // a selection made at once. The zero timer selects after it.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

QProgressBar* MakeBar(const QString& name) {
    auto* bar = new QProgressBar;
    bar->setObjectName(name);
    // As wide as its longest caption needs, so that the number and the id beside it keep the rest.
    const QFontMetrics metrics = bar->fontMetrics();
    // With captions 50 and 54 pixels wide and an average character of 7, the bar is 54 + 14 + 4 =
    // 72 wide.
    bar->setFixedWidth(std::max(metrics.horizontalAdvance(u"No PVal"_qs), metrics.horizontalAdvance(u"No Diff."_qs)) +
                       2 * metrics.averageCharWidth() + 4);
    return bar;
}

void ShowBar(QProgressBar& bar, int percent, const QString& caption) {
    // A progress bar ignores a value outside its range and would keep the previous question's.
    // Clamped, 120 fills the bar, while the caption is free to say 120.
    bar.setValue(std::clamp(percent, 0, 100));
    bar.setFormat(caption);
}

}  // namespace

FactsPane::FactsPane(const OpenCourse& course)
    : course_(course),
      properties_(MakeButton(u"btnQProp"_qs, u"Pr&operties"_qs, u"document-properties"_qs,
                             [this] { emit PropertiesRequested(); })),
      attributes_{MakeHint({}, u"lblGA"_qs), MakeHint({}, u"lblGB"_qs)},
      categories_(new QPlainTextEdit),
      number_(new NumberBox),
      id_(MakeLineEdit(u"TxtQuestionID"_qs)),
      pValue_(MakeBar(u"pbPValue"_qs)),
      difficulty_(MakeBar(u"pbDifficulty"_qs)) {
    categories_->setObjectName(u"lblCategory"_qs);
    categories_->setReadOnly(true);
    categories_->setFrameShape(QFrame::NoFrame);
    categories_->setFocusPolicy(Qt::NoFocus);
    categories_->document()->setDocumentMargin(0);
    // Room for three lines. The tooltip set in ShowClassification holds all the names when there
    // are more.
    categories_->setFixedHeight(3 * fontMetrics().lineSpacing() + 2);
    number_->setAlignment(Qt::AlignCenter);
    number_->setAccessibleName(u"Question Number"_qs);
    id_->setAlignment(Qt::AlignCenter);
    id_->setAccessibleName(u"Question ID"_qs);
    id_->setReadOnly(true);
    connect(number_, &QLineEdit::returnPressed, this, [this] {
        // A read-only box can still have the focus and receive Enter, so locking it does not by
        // itself stop the signal.
        if (!number_->isReadOnly())
            emit NumberEntered(LeadingInteger(number_->text()));
    });

    QWidget* attributes = Row{Grow(attributes_[0]), Grow(attributes_[1])}.ToWidget();
    // The bars flank the number and the id, so that the office edition's column is no taller than the other's.
    Grid numbers{{u"Question Number"_qs, u"Question ID"_qs},
                 {Row{pValue_, Grow(number_)}.Spacing(4), Row{Grow(id_), difficulty_}.Spacing(4)}};
    Column{Card(Column{numbers.Spacing(4), categories_, attributes, properties_})}.AttachTo(this, 0);
    // Visibility is set after the column is attached, since making a widget visible that has no
    // parent would open it as a window of its own.
    attributes->setVisible(course.Bank().HasTaxonomy());
    // A group that the course gives no entries would only ever read "<No Attribute>".
    for (const int group : {0, 1})
        attributes_[group]->setVisible(!AttributeNames(course.Settings(), group).isEmpty());
    // ShowBars fills both bars in any edition; this alone decides whether they are seen.
    pValue_->setVisible(course.Home().OfficeEdition());
    difficulty_->setVisible(course.Home().OfficeEdition());
}

// Zero stands for "none" in both numbers: the id box is then empty and the number box shows
// dashes.
void FactsPane::Show(const QuestionDraft& draft, int id, int number) {
    id_->setText(id > 0 ? QString::number(id) : QString());
    number_->setText(number > 0 ? QString::number(number) : u"---"_qs);
    ShowClassification(draft);
    ShowBars(draft);
}

void FactsPane::SetRenumberingAllowed(bool allowed) {
    number_->setReadOnly(!allowed);
}

void FactsPane::SetPropertiesAllowed(bool allowed) {
    properties_->setEnabled(allowed);
}

void FactsPane::ShowClassification(const QuestionDraft& draft) {
    QStringList names;
    for (const StandardKey node : draft.ShownStandards()) {
        // A node whose text is empty or blank is left out, so it adds no empty line. If no name
        // remains, the text reads "None".
        if (const QString name = GetNodeText(course_, node).trimmed(); !name.isEmpty())
            names << name;
    }
    categories_->setPlainText(u"Classification: "_qs + (names.isEmpty() ? u"None"_qs : names.join(u'\n')));
    categories_->setToolTip(names.join(u" || "_qs));

    const CourseSettings& settings = course_.Settings();
    for (const int group : {0, 1}) {
        // Entries count from 1 and 0 means that none is chosen, so entry 3 shows the group's title
        // above the name at index 2.
        const int entry = QuestionAttributes::FromStored(draft.Content.Taxonomy).Entries[group];
        attributes_[group]->setText(entry > 0 ? settings.TaxonomyTitle(group) + u'\n' +
                                                    AttributeNames(settings, group).value(entry - 1)
                                              : u"<No Attribute>"_qs);
    }
}

void FactsPane::ShowBars(const QuestionDraft& draft) {
    const int level = draft.Content.Difficulty;
    // Levels 1, 2 and 3 fill the bar to 33, 67 and 100 percent. Level 0 leaves it empty with its
    // own caption.
    ShowBar(*difficulty_, RoundHalfToEven(level * 100.0 / 3), level > 0 ? u"L: %1"_qs.arg(level) : u"No Diff."_qs);

    // A draft not yet stored has no id to look up, and a course may have no such values at all.
    // The bar is reset in both cases so that the last question's value does not linger.
    if (!draft.IsStored() || !course_.PValues().Exists())
        return ShowBar(*pValue_, 0, u"No PVal"_qs);
    int sum = 0;
    for (const PValueRow& row : course_.PValues().Rows(PValueRow::ByQuestion, draft.Content.Id))
        sum += row.PValue;
    ShowBar(*pValue_, sum, u"P:%1"_qs.arg(sum));
}
