#include "testmaker/editor/ui/paste_exam_dialog.h"

#include <QHeaderView>
#include <QTableWidget>

#include "common/ui/message_box.h"
#include "platform/richtext/clipboard.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/markup/display_markup.h"
#include "questions/markup/editor_markup.h"
#include "testmaker/editor/pasted_exam.h"

namespace {

constexpr int kWidestColumn = 260;

QStringList CellsOf(const PastedQuestion& question) {
    QStringList cells{question.Description.ShownText(), question.Text.ShownText(),
                      AnswerLabel(CorrectIndexOf(question) + 1, DisplayLabelStyle::Number)};
    for (const RichText& answer : question.Answers)
        cells << answer.ShownText();
    return cells;
}

QTableWidget* MakePreview(const std::vector<PastedQuestion>& questions) {
    const QStringList headings{u"Description Text"_qs, u"Question Text"_qs, u"Correct Answer"_qs, u"Answer 1"_qs,
                               u"Answer 2"_qs,         u"Answer 3"_qs,      u"Answer 4"_qs,       u"Answer 5"_qs};
    auto* table = new QTableWidget(static_cast<int>(questions.size()), static_cast<int>(headings.size()));
    table->setObjectName(u"flexPreview"_qs);
    StyleAsList(table);
    table->setHorizontalHeaderLabels(headings);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QStringList cells = CellsOf(questions[static_cast<size_t>(row)]);
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table->setWordWrap(true);
    table->horizontalHeader()->setMaximumSectionSize(kWidestColumn);
    table->resizeColumnsToContents();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

bool ReviewQuestions(QWidget* parent, const std::vector<PastedQuestion>& questions) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmPasteFromWord"_qs, u"Paste Exam"_qs);
    auto* import = MakePrimaryButton(u"btnImport"_qs, u"&Import"_qs, u"document-import"_qs, [&] {
        const QString unstorable = UnstorableCharacters(questions);
        if (unstorable.isEmpty() ||
            Confirm(&dialog,
                    u"These characters cannot be stored and will become question marks: %1\n\nImport anyway?"_qs.arg(
                        unstorable)))
            dialog.accept();
    });
    Column{
        MakeParagraph(u"Please review the following questions. If they appear correct, press \"Import\" to add these "
                      "questions to your exam.\n\nThese questions will remain unclassified until you assign them a "
                      "classification."_qs,
                      u"lblInstruct"_qs),
        Grow(MakePreview(questions)),
        ButtonRow({import, MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    dialog.resize(980, 540);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

std::vector<QuestionId> PasteExam(QWidget* parent, const ExamContext& context) {
    const std::vector<PastedQuestion> questions = SplitPastedExam(StorableText(ClipboardRichText()));
    if (questions.empty()) {
        MessageBox(parent, u"Nothing to paste!"_qs, Icon::Information);
        return {};
    }
    if (!ReviewQuestions(parent, questions))
        return {};

    std::vector<QuestionId> stored;
    RunCommand([&] {
        const WaitCursor busy;
        StorePastedQuestions(context, questions, stored);
    });
    if (!stored.empty())
        MessageBox(parent, u"%1 questions have been added to your exam."_qs.arg(stored.size()), Icon::Exclamation);
    return stored;
}
