#include "printing/run/item_markup.h"

#include <algorithm>

#include "database/open_course.h"
#include "printing/layout/markup_text.h"
#include "printing/run/print_list.h"

namespace {

constexpr int kWidestColumnPicture = 1170;  // Pixels.
constexpr int kLongestColumnText = 1200;    // Characters of markup.
/// The course's own wording is that of its first language, whose questions lie below this id.
constexpr int kFirstIdWithoutCourseWording = 10000;

QString Printable(QString markup) {
    // Most texts hold no tag, and a search that ignores case is slow.
    if (markup.contains(u'<')) {
        markup.remove(kOneColumnTag, Qt::CaseInsensitive);
        markup.replace(u"<par>"_qs, u"\r\n"_qs);
    }
    while (!markup.isEmpty() && markup.back().isSpace())
        markup.chop(1);
    return markup;
}

QString PictureTag(const QString& tag, PictureId picture) {
    return u"<%1>%2</%1>"_qs.arg(tag, picture.Key());
}

QString DescriptionMarkup(const QuestionDescription& description, bool withPicture) {
    const QString text = Printable(description.Text);
    if (description.Picture.IsBlank() || !withPicture)
        return text;
    switch (description.Position) {
        case PicturePosition::Above: return PictureTag(u"image-c"_qs, description.Picture) + text;
        case PicturePosition::Left: return PictureTag(u"image-l"_qs, description.Picture) + text;
        case PicturePosition::Right: return PictureTag(u"image-r"_qs, description.Picture) + text;
        default: return (text.isEmpty() ? text : text + u"\r\n"_qs) + PictureTag(u"image-c"_qs, description.Picture);
    }
}

QString AnswerMarkup(const QuestionAnswer& answer, bool withPicture) {
    if (answer.Picture.IsBlank() || !withPicture)
        return Printable(answer.Text);
    return Printable(PictureTag(u"image"_qs, answer.Picture) + u' ' + answer.Text);
}

void ComposeAnswers(const PrintJob& job, PrintItem& item) {
    const Question& question = item.Source;
    const bool withPictures = !job.Request.OmitPictures;
    const int count = question.AnswerCount();
    const ShortAnswerEntry* entry = job.Request.FindShortAnswer(item.Entry.Id);
    const bool shortAnswer = entry && entry->IsShortAnswer;
    const bool written = count == 1 || shortAnswer || question.Type == QuestionType::NumericResponse;

    if (count > 0 && written) {
        const int correct = question.CorrectIndex.value_or(-1);
        item.Answer = AnswerKind::Written;
        if (count == 1 || (correct >= 0 && correct < count))
            item.ModelAnswer = AnswerMarkup(question.Answers[count == 1 ? 0 : correct], withPictures);
        else
            item.ModelAnswer = u"(No Correct Answer)"_qs;
    } else if (count > 0) {
        for (const QChar digit : item.Entry.AnswerOrder)
            item.Choices << AnswerMarkup(question.Answers.at(digit.digitValue() - 1), withPictures);
        item.CorrectChoice = question.CorrectPosition(item.Entry.AnswerOrder).value_or(0) - 1;
        item.Answer = item.CorrectChoice < 0 ? AnswerKind::None : AnswerKind::Choice;
    }

    item.Space = item.Choices.isEmpty() ? job.Settings.FreeResponseSpace : job.Settings.WorkSpace;
    item.HasOwnSpace = entry && entry->Lines > 0;
    if (item.HasOwnSpace)
        item.Space.Lines = entry->Lines;
}

bool HasWidePicture(PrintJob& job, const PrintItem& item) {
    const PictureId picture = item.Source.Description.Picture;
    return !picture.IsBlank() && item.Source.Type != QuestionType::GeneratedMath &&
           job.Markup.Picture(picture.Key()).width() > kWidestColumnPicture;
}

bool NeedsFullWidth(PrintJob& job, const PrintItem& item) {
    const bool showsDescription = item.GroupSize != 0 && !job.Settings.QuestionsOnly;
    if (job.Settings.Columns == ExamColumns::FullWidth || (showsDescription && HasWidePicture(job, item)))
        return true;
    const auto format = job.Request.ColumnFormats.find(item.Entry.Id);
    if (format != job.Request.ColumnFormats.end() && format->second != ColumnFormat::AsWritten)
        return format->second == ColumnFormat::OneColumn;
    if (HasOneColumnTag(item.Source.Text) || (showsDescription && HasOneColumnTag(item.Source.Description.Text)))
        return true;
    return !job.Settings.QuestionsOnly &&
           DescriptionWithHeader(job, item, {999, 1001}).size() + item.Text.size() > kLongestColumnText;
}

QString GroupHeaderText(const PrintJob& job, const PrintItem& item, NumberRange numbers) {
    const auto wording = [&](const QString& key, const QString& standard) {
        const bool ofCourse = item.Source.Id.Number() < kFirstIdWithoutCourseWording;
        return ofCourse ? job.Course.Settings().String(key, standard) : standard;
    };
    if (numbers.First == numbers.Last)
        return wording(u"GroupHeaderSingle"_qs, u"Base your answer to the following question on"_qs) + u' ';

    const QString joint = numbers.Last - numbers.First == 1 ? wording(u"GroupHeaderAnd"_qs, u"and"_qs)
                                                            : wording(u"GroupHeaderThrough"_qs, u"through"_qs);
    return u"%1 <b>%2</b> %3 <b>%4</b> %5 "_qs.arg(
        wording(u"GroupHeaderMultiple"_qs, u"Base your answers to questions"_qs), QString::number(numbers.First), joint,
        QString::number(numbers.Last), wording(u"GroupHeaderOn"_qs, u"on"_qs));
}

}  // namespace

void ComposeItems(PrintJob& job, PrintItems& items) {
    bool groupIsFullWidth = false;
    for (PrintItem& item : items) {
        if (item.IsPageBreak())
            continue;
        item.Text = Printable(item.Source.Text);
        if (item.GroupSize != 0 && !job.Settings.QuestionsOnly) {
            item.Description = DescriptionMarkup(item.Source.Description, !job.Request.OmitPictures);
            if (item.Source.Type == QuestionType::DbqDocument)
                item.Description = AddDbqDocumentLabel(item.Description);
        }
        if (const auto heading = job.Request.Headings.find(item.Entry.Id); heading != job.Request.Headings.end())
            item.Heading = heading->second;
        ComposeAnswers(job, item);

        item.FullWidth = (item.GroupSize == 0 && groupIsFullWidth) || NeedsFullWidth(job, item);
        if (item.GroupSize != 0)
            groupIsFullWidth = item.FullWidth;
    }
}

bool HasContent(const QuestionDescription& description) {
    return !description.Picture.IsBlank() || !QStringView(description.Text).trimmed().isEmpty();
}

QString DescriptionWithHeader(const PrintJob& job, const PrintItem& item, NumberRange numbers) {
    const QString& description = item.Description;
    const bool servesGroup = item.GroupSize > 1 || item.LeftItsGroup;
    if (description.isEmpty() || !servesGroup || IsUnnumberedItem(item.Source, job.Request.Kind))
        return description;

    const QString header = GroupHeaderText(job, item, numbers);
    const bool opensWithPicture = description.startsWith(u"<image", Qt::CaseInsensitive);
    const qsizetype closingTag = opensWithPicture ? description.indexOf(u"</image") : -1;
    const qsizetype pictureEnd = closingTag < 0 ? 0 : description.indexOf(u'>', closingTag) + 1;
    return description.left(pictureEnd) + header + description.mid(pictureEnd).trimmed();
}
