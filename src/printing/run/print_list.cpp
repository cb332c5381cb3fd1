/*
 * Turns a print request into the list of items to print, in their final order and with their final
 * answers. Questions are read by id into a map, while the entries are shuffled and sorted on their
 * own; then the two are joined into items. From there on the order of the items is fixed, and
 * later passes mark groups, switch the language, order and cut the answers and compose the text.
 * Numbering is a separate call. A request that leaves nothing to print, or a lost passage, ends in
 * PrintRefused; lesser troubles go to the job's monitor as warnings.
 */
#include "printing/run/print_list.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "database/open_course.h"
#include "platform/system/random_source.h"
#include "printing/run/item_markup.h"

namespace {

constexpr int kIdsPerLanguage = 10000;

using QuestionsById = std::unordered_map<QuestionId, Question>;

/// An exam that has no entries in memory is printed from its first stored version.
ExamEntries StoredEntries(const OpenCourse& course, ExamId exam) {
    std::vector<ExamQuestionRow> rows = course.ExamQuestions().Rows(ExamQuestionRow::ByExam, exam).ToVector();
    if (rows.empty())
        throw PrintRefused(u"Unable to locate exam_ID %1 in table ExamQues."_qs.arg(exam.Key()));
    // The lowest version present counts as the first, whatever its number is.
    const int version = std::ranges::min(rows, {}, &ExamQuestionRow::Version).Version;
    std::erase_if(rows, [&](const ExamQuestionRow& row) { return row.Version != version; });
    std::ranges::stable_sort(rows, {}, &ExamQuestionRow::Number);

    ExamEntries entries;
    for (const ExamQuestionRow& row : rows)
        entries.push_back({.Id = row.Question, .AnswerOrder = row.AnswerOrder});
    return entries;
}

/// The entries made anew from the bank, which may have changed since they were chosen.
ExamEntries ReadEntries(PrintJob& job, QuestionsById& questions) {
    const PrintRequest& request = job.Request;
    // Entries in the request win over the stored exam, which is read only if there are none.
    const bool fromTable = request.Entries.empty() && !request.Exam.IsBlank();
    const bool resetOrder = job.Settings.Answers == AnswerOrdering::Reset;
    ExamEntries entries;
    QStringList missing;
    for (const SelectedQuestion& given : fromTable ? StoredEntries(job.Course, request.Exam) : request.Entries) {
        if (given.IsPageBreak()) {
            entries.push_back(MakePageBreak(given.Id));
            // A page break is not looked up in the bank, so a bare question stands in for it.
            // Later steps fetch every entry's question with `at`, which throws for an id that is
            // not in the map.
            questions[given.Id].Id = given.Id;
            questions[given.Id].Type = QuestionType::PageBreak;
        } else if (std::optional<Question> question = job.FindQuestion(given.Id)) {
            // The entry must be made first, because the next line moves the question away.
            entries.push_back(MakeSelectedQuestion(*question, resetOrder ? QString() : given.AnswerOrder));
            questions[given.Id] = *std::move(question);
        } else {
            missing << QString::number(given.Id.Number());
        }
    }

    // `all_of` is true for an empty list too, so this catches a test of which nothing was found as
    // well as one of page breaks alone.
    if (std::ranges::all_of(entries, &SelectedQuestion::IsPageBreak)) {
        if (request.Entries.size() == 1 && !missing.isEmpty())
            throw PrintRefused(u"Unable to locate question ID %1 in table quests."_qs.arg(request.Entries[0].Id.Key()));
        throw PrintRefused(
            u"This program has encountered a problem with shuffling this test.  Please try to print out the different "
            "versions separately."_qs);
    }
    if (!missing.isEmpty()) {
        job.Monitor.Warn(u"Unable to locate question ID %1 in table quests. The rest of the exam is printed."_qs.arg(
            missing.join(u", "_qs)));
    }
    return entries;
}

/// Instructions and page breaks keep their places; the questions between two of them change places among themselves.
void ScrambleWithinSections(ExamEntries& entries, const QuestionsById& questions, PrintKind kind,
                            RandomSource& random) {
    auto sectionStart = entries.begin();
    for (auto entry = entries.begin();; ++entry) {
        const bool ends = entry == entries.end();
        if (!ends && !IsUnnumberedItem(questions.at(entry->Id), kind))
            continue;
        random.Shuffle(std::span(sectionStart, entry));
        if (ends)
            return;
        sectionStart = std::next(entry);
    }
}

/// Each entry without choices changes places with the last one not yet moved. Members of a group stay.
void PutMultipleChoiceFirst(ExamEntries& entries, const PrintRequest& request) {
    // Sizes are counted before anything moves. Entries without a group are counted together, but
    // the test for a blank group below keeps that count out of play.
    std::unordered_map<DescriptionId, int> groupSizes;
    for (const SelectedQuestion& entry : entries)
        ++groupSizes[entry.Group];

    size_t end = entries.size();
    // After a swap the position stays, since the entry that came in has yet to be looked at. With
    // W for entries that go last and M for the others, W1 M1 W2 M2 becomes M2 M1 W2 W1, so neither
    // part keeps its order.
    for (size_t position = 0; position < end;) {
        const SelectedQuestion& entry = entries[position];
        const bool grouped = !entry.Group.IsBlank() && groupSizes[entry.Group] > 1;
        if (!grouped && request.GoesAfterMultipleChoice(entry))
            std::swap(entries[position], entries[--end]);
        else
            ++position;
    }
}

void MarkGroups(PrintItems& items, const QuestionBank& bank) {
    // Members of a group must already stand next to each other. In a group of three the first gets
    // size 3 and the others 0; an item without a group gets 1.
    for (size_t first = 0; first < items.size();) {
        const DescriptionId group = items[first].Entry.Group;
        size_t end = first + 1;
        for (; end < items.size() && !group.IsBlank() && items[end].Entry.Group == group; ++end)
            items[end].GroupSize = 0;
        items[first].GroupSize = static_cast<int>(end - first);
        const bool hasDescription = HasContent(items[first].Source.Description);
        // True for an item that stands alone here and has a description, while the bank counts it
        // as part of a group.
        items[first].LeftItsGroup = end == first + 1 && hasDescription && bank.IsGrouped(items[first].Entry.Id);
        first = end;
    }
}

/// A question would make no sense without the passage that it has lost.
void CheckDescription(const OpenCourse& course, const PrintItem& item) {
    const DescriptionId group = item.Entry.Group;
    if (group.IsBlank() || HasContent(item.Source.Description) || course.Descriptions().Contains(group))
        return;
    throw PrintRefused(u"There was an error finding the Desription ID"_qs +
                       u" of question %1."_qs.arg(item.Entry.Id.Number()));
}

void SwitchLanguage(PrintJob& job, PrintItem& item) {
    const int number = item.Entry.Id.Number();
    const int language = static_cast<int>(job.Settings.Language);
    // The languages of one question lie 10000 apart: for language 2, 123 becomes 10123; for
    // language 1, 10123 becomes 123.
    const QuestionId switched(number % kIdsPerLanguage + (language - 1) * kIdsPerLanguage);
    if (switched == item.Entry.Id || item.IsPageBreak() || number >= kUserMadeIdRange.First)
        return;
    if (std::optional<Question> question = job.FindQuestion(switched)) {
        item.Source = *std::move(question);
        // The order is made again for the new question. Entry.Id keeps the old number, so from
        // here on it can differ from Source.Id.
        item.Entry.AnswerOrder = MakeSelectedQuestion(item.Source, item.Entry.AnswerOrder).AnswerOrder;
        return;
    }
    const QString name = job.Course.Settings().String(u"LangSwitch%1"_qs.arg(language),
                                                      language == 1 ? u"first-language"_qs : u"second-language"_qs);
    // The item keeps its present language and is still printed.
    job.Monitor.Warn(u"There is no %1 version of question %2 in the database."_qs.arg(name, QString::number(number)));
}

/// Drops wrong choices from the end.
void LimitAnswerChoices(QString& order, const Question& question, int limit) {
    // The order holds digits that start at 1, so index 2 is the digit 3. Without a correct index
    // this becomes the digit 0, which matches no choice, and any choice may be dropped.
    const QChar correct(u'1' + question.CorrectIndex.value_or(-1));
    // A limit of 1 is raised to 2, and one of 0 or less is replaced by kMaxAnswers.
    limit = limit > 0 ? std::max(limit, 2) : kMaxAnswers;
    // With order 3142, correct digit 4 and limit 2, the 2 goes, the 4 is passed over and the 1
    // goes, which leaves 34. As the limit is at least 2, the loop ends before it runs off the
    // front, provided that the correct digit occurs only once.
    for (qsizetype position = order.size() - 1; order.size() > limit; --position) {
        if (order[position] != correct)
            order.remove(position, 1);
    }
}

void OrderAnswers(PrintJob& job, PrintItems& items, RandomSource& random) {
    const bool scramble = job.Settings.Answers == AnswerOrdering::Scramble;
    const auto asks = [](const PrintItem& item) { return item.Source.Shuffling == AnswerShuffling::Prompt; };
    const int asking = scramble ? static_cast<int>(std::ranges::count_if(items, asks)) : 0;
    // The question is put at most once, for all such items together, and only for a test. A
    // refusal keeps these items in their default order, while the others are still shuffled.
    const bool permitted = asking == 0 || job.Request.Kind != PrintKind::Test || job.Monitor.MayShuffle(asking);

    for (PrintItem& item : items) {
        QString& order = item.Entry.AnswerOrder;
        const bool shuffle = scramble && item.Source.Shuffling != AnswerShuffling::Never && (permitted || !asks(item));
        // Scrambling starts from the default order, so a stored order is dropped even for items
        // that are never shuffled.
        if (scramble)
            order = item.Source.DefaultAnswerOrder();
        if (shuffle)
            random.Shuffle(order);
        const qsizetype uncut = order.size();
        LimitAnswerChoices(order, item.Source, job.Settings.MaxAnswerChoices);
        // A cut favours the last place for the correct answer, which students would soon learn.
        if (shuffle && order.size() < uncut)
            random.Shuffle(order);
    }
}

}  // namespace

PrintItems MakePrintList(PrintJob& job, RandomSource& random) {
    const PrintSettings& settings = job.Settings;
    QuestionsById questions;
    ExamEntries entries = ReadEntries(job, questions);
    // Scrambling has to come before the multiple choice step, whose result it would undo. Both
    // come before the groups are gathered, since shuffling pays no heed to groups.
    if (settings.Order == QuestionOrder::Scramble)
        ScrambleWithinSections(entries, questions, job.Request.Kind, random);
    if (settings.MultipleChoiceFirst && job.Request.Kind == PrintKind::Test)
        PutMultipleChoiceFirst(entries, job.Request);

    // There is one place for each entry, so the gathering below must not give back more entries
    // than it was handed.
    PrintItems items(entries.size());
    auto next = items.begin();
    for (SelectedQuestion& entry : WithGroupsGathered(entries)) {
        // The question is copied and not moved out of the map, because an id may occur more than
        // once in a test.
        next->Source = questions.at(entry.Id);
        next->Entry = std::move(entry);
        CheckDescription(job.Course, *next++);
    }
    MarkGroups(items, job.Course.Bank());

    // This must precede OrderAnswers, because a switched question brings its own choices, correct
    // answer and shuffling rule.
    if (settings.Language != LanguageSwitch::AsIs) {
        for (PrintItem& item : items)
            SwitchLanguage(job, item);
    }
    OrderAnswers(job, items, random);
    ComposeItems(job, items);
    return items;
}

void NumberItems(PrintItems& items, const PrintSettings& settings, PrintKind kind) {
    int numbered = 0;
    for (PrintItem& item : items) {
        // Old numbers are cleared, so the function can be called again on the same items.
        item.Number.reset();
        if (!IsUnnumberedItem(item.Source, kind))
            item.Number = std::max(settings.FirstQuestionNumber, 1) + numbered++;
        // Labels go by the count of questions and not by the printed number: with
        // FirstQuestionNumber 11, the first question is number 11 but gets the labels for 1. An
        // unnumbered item takes the count so far, or 1 if no question came before it.
        item.Labels = AnswerLabels(settings.LabelStyle, std::max(numbered, 1));
    }
}

bool IsUnnumberedItem(const Question& question, PrintKind kind) {
    // Outside the catalogue the text alone decides, and the id is not looked at. In the catalogue
    // a document goes on to the tests below and is numbered unless its id is reserved.
    if (question.Type == QuestionType::DbqDocument && kind != PrintKind::Catalogue)
        return QStringView(question.Text).trimmed().isEmpty();
    return question.Type == QuestionType::Instruction || question.Type == QuestionType::InstructionTemplate ||
           IsReservedInstructionId(question.Id);
}
