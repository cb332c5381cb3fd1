#include "testmaker/vault/exam_document.h"

#include "common/wording.h"
#include "database/open_course.h"
#include "exams/exam_store.h"
#include "platform/system/text_encoding.h"
#include "questions/display/course_display.h"
#include "questions/editing/course_editing.h"
#include "questions/editing/question_document.h"
#include "questions/markup/markup_text.h"
#include "questions/media/course_pictures.h"
#include "trees/classifications.h"
#include "trees/node_labels.h"

namespace {

constexpr int kFontSize = 12;

QChar AnswerLetter(size_t index) {
    return QChar(u'A' + static_cast<int>(index));
}

QString AnswerPrefix(size_t index) {
    return u"(%1) "_qs.arg(AnswerLetter(index));
}

class ExamDocumentWriter {
public:
    explicit ExamDocumentWriter(const OpenCourse& course)
        : course_(course), pictures_(course), settings_(EditorSettingsOf(course)) {}

    void AddLine(const QString& text = {}, bool bold = false) {
        document_.Append(text, {.Bold = bold}).Append(RichText::kParagraphBreak);
    }

    void AddQuestion(const Question& question) {
        AddLine(question.Id.Key() + u':', true);
        AddPicture(question.Description.Picture);
        if (!question.Description.Text.trimmed().isEmpty()) {
            AddLine(u"Base your answer on the following:"_qs);
            AddMarkup(question.Description.Text);
        }
        AddMarkup(question.Text);
        AddAnswers(question);
        AddLine();
        if (const std::optional<int> position = question.CorrectPosition()) {
            AddLine(u"Correct Answer: "_qs + AnswerLetter(static_cast<size_t>(*position - 1)), true);
            AddLine();
            AddStandards(question.Id);
        }
        AddLine(u"_______________ "_qs);
    }

    RichText Finish() {
        return document_.Restyle([](TextStyle& style) { style.Size = kFontSize; });
    }

private:
    void AddMarkup(const QString& markup) {
        document_.Append(DocumentTextFromMarkup(SlashStackedFractions(markup), settings_, PictureLoaderOf(pictures_)));
        AddLine();
    }

    bool AddPicture(PictureId picture) {
        if (picture.IsBlank() || !pictures_.FindImageFile(picture))
            return false;
        document_.Append(PictureParagraph(pictures_.Load(picture)));
        return true;
    }

    void AddAnswers(const Question& question) {
        for (size_t index = 0; index < question.Answers.size(); ++index) {
            const QuestionAnswer& answer = question.Answers[index];
            if (answer.IsBlank())
                continue;
            document_.Append(AnswerPrefix(index));
            if (!answer.Text.trimmed().isEmpty()) {
                AddMarkup(answer.Text);
                AddPicture(answer.Picture);
            } else if (!AddPicture(answer.Picture)) {
                AddLine();
            }
        }
    }

    void AddStandards(QuestionId question) {
        std::vector<StandardKey> nodes = GetQuestionStandards(course_, question);
        std::erase_if(nodes, [](StandardKey node) { return node.Tree == 0 || node.Node == 0; });
        AddLine(u"Standards:"_qs);
        for (const QString& standard : WithLf(StandardsText(course_, nodes, true)).trimmed().split(u'\n'))
            AddLine(u"- "_qs + standard);
    }

    const OpenCourse& course_;
    CoursePictures pictures_;
    EditorSettings settings_;
    RichText document_;
};

}  // namespace

RichText ExamAsDocument(const OpenCourse& course, ExamId exam) {
    const ExamStore store(course);
    const ExamRow stored = store.Find(exam).value_or(ExamRow());
    ExamDocumentWriter writer(course);
    writer.AddLine(u"%1 (%2)"_qs.arg(stored.Name.trimmed(), FormatDbDate(stored.Date)), true);
    writer.AddLine();
    for (const ExamQuestionRow& row : store.Rows(exam)) {
        if (const std::optional<Question> question = course.Bank().Find(row.Question))
            writer.AddQuestion(*question);
    }
    return writer.Finish();
}
