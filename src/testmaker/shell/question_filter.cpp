/*
 * Decides for one question at a time whether it is offered. TypeIfOffered applies the rules that
 * every test shares and yields the type; Passes adds the type filter, while the test for random
 * drawing turns away only unclassified questions. SetFilterByExam copies question ids out of the
 * chosen exams, so it must run again after ChosenExams changes.
 */
#include "testmaker/shell/question_filter.h"

#include <QLocale>

#include "common/wording.h"

namespace {

/// From here on, a Spanish course holds the other-language twins of its questions.
constexpr QuestionId kFirstTranslation{10000};

}  // namespace

ExamChoice ExamChoice::Of(const ExamRow& exam) {
    return {{exam.Id}, u"%1 (%2)"_qs.arg(exam.Name, FormatDbDate(exam.Date))};
}

ExamChoice ExamChoice::Between(const CourseDatabase& course, QDate from, QDate to) {
    const auto text = [](QDate date) { return QLocale().toString(date, QLocale::ShortFormat); };
    ExamChoice choice{{}, text(from) + u" to "_qs + text(to)};
    for (const ExamRow& exam : ExamStore(course).All()) {
        if (exam.Date >= from && exam.Date <= to)
            choice.Exams.push_back(exam.Id);
    }
    return choice;
}

QuestionFilter::QuestionFilter(const ExamContext& context)
    : context_(context), hasTranslations_(context.Course.Name().contains(u"spanish", Qt::CaseInsensitive)) {}

void QuestionFilter::SetFilterByExam(bool on) {
    // An empty set means no exam filter to TypeIfOffered, so switching off, or on without a
    // choice, needs nothing more than this.
    examQuestions_.clear();
    if (!on || !ChosenExams)
        return;
    for (const ExamId exam : ChosenExams->Exams) {
        if (!context_.Store().Find(exam))
            continue;
        for (const ExamQuestionRow& row : context_.Store().Rows(exam))
            examQuestions_.insert(row.Question);
    }
}

std::optional<QuestionType> QuestionFilter::TypeIfOffered(QuestionId id) const {
    // In a Spanish course 9999 goes on to the next check and 10000 is ruled out.
    if (hasTranslations_ && id >= kFirstTranslation)
        return std::nullopt;
    if (!examQuestions_.empty() && !examQuestions_.contains(id))
        return std::nullopt;
    const QuestionBank& bank = context_.Bank();
    if (context_.ListedExiles.contains(id) || context_.IsExiled(id) || !bank.Contains(id))
        return std::nullopt;

    const std::optional<QuestionType> stored = bank.TypeOf(id);
    // The question itself is fetched only when the bank has no stored type for it. Contains() has
    // already held for the id here.
    const QuestionType type = stored ? *stored : bank.Get(id).Type;
    if (type == QuestionType::GeneratedMath && !ShowGenerated)
        return std::nullopt;
    return type;
}

bool QuestionFilter::Passes(QuestionId id) const {
    const std::optional<QuestionType> type = TypeIfOffered(id);
    switch (Types) {
        // A question that was ruled out has no type and so equals neither of these.
        case TypeFilter::MultipleChoice: return type == QuestionType::MultipleChoice;
        case TypeFilter::FreeResponse: return type == QuestionType::ShortAnswer;
        case TypeFilter::All: break;
    }
    return type.has_value();
}

QuestionTest QuestionFilter::Test() const {
    // Captures the filter, not a copy, so a test already handed out follows later changes of the
    // settings.
    return [this](QuestionId id) { return Passes(id); };
}

QuestionTest QuestionFilter::TestForRandomDrawing() const {
    return [this](QuestionId id) {
        const std::optional<QuestionType> type = TypeIfOffered(id);
        return type && type != QuestionType::NotClassified;
    };
}
