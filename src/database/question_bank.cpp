#include "database/question_bank.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "database/attribute_store.h"
#include "database/bank_changes.h"
#include "database/database_folder.h"
#include "database/rows/exam_rows.h"
#include "database/rows/tree_rows.h"

namespace {

/// Only the picture of a description, to spare reading its text.
struct DescriptionPictureRow {
    DescriptionId Id;
    PictureId Picture;
    RowPlace Place;

    static constexpr const char* TableName = DescriptionRow::TableName;
    void Map(FieldMap& fields) {
        fields.Id("descriptid", Id);
        fields.Id("image_id", Picture);
    }
};

/// The numbers of the pictures that answers and descriptions use.
std::unordered_set<int> ReadPictureNumbers(const DatabaseFolder& folder) {
    std::unordered_set<int> numbers;
    for (const QuestionHeadRow& head : folder.TableOf<QuestionHeadRow>().Rows()) {
        for (PictureId picture : head.AnswerPictures)
            numbers.insert(picture.Number());
    }
    for (const DescriptionPictureRow& description : folder.TableOf<DescriptionPictureRow>().Rows())
        numbers.insert(description.Picture.Number());
    numbers.erase(0);
    return numbers;
}

/// The first number from `from` on, and then from the range's start, that neither table holds as an id: their own
/// highest ids are passed over at once, gaps only in a full range. A number that `isPicture` names is passed over too,
/// so that a picture's number is never a question's or a description's, unless nothing else is left.
int FreeInBoth(const Table<QuestionRow>& questions, const Table<DescriptionRow>& descriptions, IdRange range,
               const std::function<bool(int)>& isPicture) {
    const int last = std::min(range.Last, kHighestRecordId);
    const int from = std::max(questions.NextId(range).Number(), descriptions.NextId(range).Number());
    for (const bool sparePictures : {true, false}) {
        const auto isFree = [&](int number) {
            return !(sparePictures && isPicture(number)) && !questions.Contains(QuestionId(number)) &&
                   !descriptions.Contains(DescriptionId(number));
        };
        for (int number = from; number <= last; ++number) {
            if (isFree(number))
                return number;
        }
        for (int number = range.First; number < from; ++number) {
            if (isFree(number))
                return number;
        }
    }
    throw DatabaseError(DatabaseError::Kind::IdRangeFull,
                        u"There is no room for another question: all numbers from %1 to %2 are in use. Delete "
                        "questions that you no longer need, and try again."_qs.arg(range.First)
                            .arg(last));
}

}  // namespace

/// The picture numbers of the course, kept from one write to the next: reading them all for each new question would
/// make adding many questions take the square of their number. They are read again as soon as either table changed
/// other than through this bank's own writes.
struct KnownPictureNumbers {
    struct Revisions {
        TableRevision Questions;
        TableRevision Descriptions;

        friend bool operator==(const Revisions&, const Revisions&) = default;
    };

    static Revisions Look(const DatabaseFolder& folder) {
        return {folder.TableOf<QuestionRow>().Revision(), folder.TableOf<DescriptionRow>().Revision()};
    }

    const std::unordered_set<int>& Current(const DatabaseFolder& folder) {
        const Revisions now = Look(folder);
        if (now != Seen || now.Questions.Opening == 0) {
            Seen = {};
            Numbers = ReadPictureNumbers(folder);
            Seen = now;
        }
        return Numbers;
    }

    /// After a write of this bank that began at `before`, under both tables' locks, so that no other program wrote
    /// in between. Numbers that were not current then are left to be read again.
    void Note(const DatabaseFolder& folder, const Revisions& before, const Question& written) {
        if (before != Seen)
            return;
        for (const QuestionAnswer& answer : written.Answers)
            Numbers.insert(answer.Picture.Number());
        Numbers.insert(written.Description.Picture.Number());
        Numbers.erase(0);
        Seen = Look(folder);
    }

    Revisions Seen;
    std::unordered_set<int> Numbers;
};

namespace {

/// The writes of one question to its three tables. Nothing is written unless all of them can be prepared.
class QuestionWriter {
public:
    /// `pictures` are the numbers that pictures hold, which a new description's number must not be.
    QuestionWriter(const DatabaseFolder& folder, KnownPictureNumbers& pictures)
        : folder_(folder),
          pictures_(pictures),
          questions_(folder.TableOf<QuestionRow>()),
          types_(folder.TableOf<QuestionTypeRow>()),
          descriptions_(folder.TableOf<DescriptionRow>()),
          questionBatch_(questions_.BeginBatch()),
          typeBatch_(types_.BeginBatch()),
          descriptionBatch_(descriptions_.BeginBatch()),
          before_(KnownPictureNumbers::Look(folder)) {}

    void Add(Question& question, std::optional<IdRange> range) {
        if (question.Id.IsBlank())
            question.Id = QuestionId(FreeInBoth(questions_, descriptions_, RangeOr(range),
                                                [&](int number) { return IsPicture(number, question); }));
        else if (questions_.Contains(question.Id))
            throw DatabaseError(DatabaseError::Kind::Duplicate,
                                u"Question %1 already exists."_qs.arg(question.Id.Number()));

        if (const std::optional<DescriptionRow> shared = FindDescription(question))
            question.Description = {shared->Text, shared->Picture, shared->Position};
        else
            AddDescription(question, range);
        WriteType(question);
        question.Place = questions_.Append(question).Place;
        pictures_.Note(folder_, before_, question);
    }

    void Update(Question& question) {
        const DescriptionId former = OwnDescription(question.Id);
        // A question that leaves no group behind writes over its description, rather than spending a number on a new
        // one and leaving the old row to nobody.
        if (question.Group.IsBlank() && !former.IsBlank())
            question.Group = former;
        if (FindDescription(question))
            descriptions_.Update(DescriptionOf(question));
        else
            AddDescription(question, {});
        WriteType(question);
        questions_.Update(question);
        if (!former.IsBlank() && former != question.Group)
            descriptions_.DeleteAll(DescriptionRow::ById, former);
        pictures_.Note(folder_, before_, question);
    }

    /// The question goes last, so that it never points at rows that a crash kept from the disk.
    void Commit() {
        descriptionBatch_.Commit();
        typeBatch_.Commit();
        questionBatch_.Commit();
    }

private:
    static DescriptionRow DescriptionOf(const Question& question) {
        return {question.Group, question.Description.Text, question.Description.Picture, question.Description.Position};
    }

    std::optional<DescriptionRow> FindDescription(const Question& question) const {
        return question.Group.IsBlank() ? std::nullopt : descriptions_.Find(question.Group);
    }

    void AddDescription(Question& question, std::optional<IdRange> range) {
        if (question.Group.IsBlank())
            question.Group = UnusedGroup(range, question);
        descriptions_.Append(DescriptionOf(question));
    }

    IdRange RangeOr(std::optional<IdRange> range) const {
        return range.value_or(folder_.IdRangeOf(QString::fromLatin1(QuestionRow::TableName)));
    }

    /// A question may point at a description that was lost. Taking that id would group the two, so it gets an empty
    /// one. Pictures and descriptions share their numbers, so none is taken that a picture has; and none that a
    /// question has, so that a new question and its own description share theirs.
    DescriptionId UnusedGroup(std::optional<IdRange> range, const Question& question) {
        const auto isPicture = [&](int number) { return IsPicture(number, question); };
        const IdRange whole = range.value_or(folder_.IdRangeOf(QString::fromLatin1(DescriptionRow::TableName)));
        DescriptionId group = NextGroup(whole, isPicture);
        for (;;) {
            if (questions_.Contains(QuestionRow::ByGroup, group)) {
                descriptions_.Append({.Id = group});
                group = NextGroup(whole, isPicture);
            } else if (isPicture(group.Number()) && group.Number() < whole.Last) {
                // A picture's number is passed over without a row of its own, so that the table does not grow.
                group = NextGroup(IdRange{group.Number() + 1, whole.Last}, isPicture);
            } else {
                return group;
            }
        }
    }

    /// Free as a question's number too where one is to be had; a range full of questions still has descriptions.
    DescriptionId NextGroup(IdRange range, const std::function<bool(int)>& isPicture) const {
        try {
            return DescriptionId(FreeInBoth(questions_, descriptions_, range, isPicture));
        } catch (const DatabaseError& error) {
            if (error.Reason() != DatabaseError::Kind::IdRangeFull)
                throw;
            return descriptions_.NextId(range);
        }
    }

    bool IsPicture(int number, const Question& question) {
        return pictures_.Current(folder_).contains(number) || question.Description.Picture.Number() == number ||
               std::ranges::any_of(question.Answers,
                                   [&](const QuestionAnswer& answer) { return answer.Picture.Number() == number; });
    }

    /// The stored question's description, where no other question shares it.
    DescriptionId OwnDescription(QuestionId id) const {
        const std::optional<QuestionHeadRow> stored = folder_.TableOf<QuestionHeadRow>().Find(id);
        if (!stored || stored->Group.IsBlank() || !descriptions_.Contains(stored->Group))
            return {};
        for (const QuestionHeadRow& member :
             folder_.TableOf<QuestionHeadRow>().Rows(QuestionHeadRow::ByGroup, stored->Group)) {
            if (member.Id != id)
                return {};
        }
        return stored->Group;
    }

    void WriteType(const Question& question) {
        const QuestionTypeRow row{question.Id, question.Type, question.CalculatorNeeded, question.Media,
                                  question.Taxonomy};
        if (types_.Contains(question.Id))
            types_.Update(QuestionTypeRow(row));
        else
            types_.Append(row);
    }

    const DatabaseFolder& folder_;
    KnownPictureNumbers& pictures_;
    Table<QuestionRow> questions_;
    Table<QuestionTypeRow> types_;
    Table<DescriptionRow> descriptions_;
    TableBatch questionBatch_;
    TableBatch typeBatch_;
    TableBatch descriptionBatch_;
    const KnownPictureNumbers::Revisions before_;
};

}  // namespace

QuestionBank::QuestionBank(const DatabaseFolder& folder, BankChanges* changes)
    : folder_(&folder), changes_(changes), pictures_(std::make_shared<KnownPictureNumbers>()) {}

std::optional<Question> QuestionBank::Find(QuestionId id) const {
    std::optional<QuestionRow> row = id.IsBlank() ? std::nullopt : folder_->TableOf<QuestionRow>().Find(id);
    if (!row)
        return std::nullopt;

    Question question{std::move(*row)};
    if (const std::optional<QuestionTypeRow> type = folder_->TableOf<QuestionTypeRow>().Find(id)) {
        question.Type = type->Type;
        question.CalculatorNeeded = type->CalculatorNeeded;
        question.Media = type->Media;
        question.Taxonomy = type->Taxonomy;
    } else {
        question.Type = TypeFromAnswers(question);
    }
    if (!question.Group.IsBlank()) {
        if (const std::optional<DescriptionRow> description = folder_->TableOf<DescriptionRow>().Find(question.Group))
            question.Description = {description->Text, description->Picture, description->Position};
    }
    return question;
}

bool QuestionBank::Contains(QuestionId id) const {
    return !id.IsBlank() && folder_->TableOf<QuestionHeadRow>().Contains(id);
}

Question QuestionBank::Get(QuestionId id) const {
    if (std::optional<Question> question = Find(id))
        return std::move(*question);
    throw DatabaseError(DatabaseError::Kind::Failed, u"Question %1 is not in this course."_qs.arg(id.Number()));
}

std::optional<QuestionType> QuestionBank::TypeOf(QuestionId id) const {
    const std::optional<QuestionTypeRow> row = folder_->TableOf<QuestionTypeRow>().Find(id);
    return row ? std::optional(row->Type) : std::nullopt;
}

std::vector<QuestionId> QuestionBank::IdsOfType(QuestionType type) const {
    std::vector<QuestionId> ids;
    for (const bool calculator : {false, true}) {
        for (const QuestionTypeRow& row : folder_->TableOf<QuestionTypeRow>().Rows(
                 QuestionTypeRow::ByStoredType, StoredQuestionType(type, calculator)))
            ids.push_back(row.Id);
    }
    return ids;
}

DescriptionId QuestionBank::GroupOf(QuestionId id) const {
    const std::optional<QuestionHeadRow> head = folder_->TableOf<QuestionHeadRow>().Find(id);
    return head ? head->Group : DescriptionId();
}

std::vector<QuestionId> QuestionBank::GroupMembers(DescriptionId group) const {
    std::vector<QuestionId> members;
    if (group.IsBlank())
        return members;
    for (const QuestionHeadRow& head : folder_->TableOf<QuestionHeadRow>().Rows(QuestionHeadRow::ByGroup, group))
        members.push_back(head.Id);
    return members;
}

bool QuestionBank::IsGrouped(QuestionId id) const {
    return GroupMembers(GroupOf(id)).size() > 1;
}

int QuestionBank::AnswerCapacity() const {
    return folder_->TableOf<QuestionRow>().HasField("answer5pct") ? kMaxAnswers : kMaxAnswers - 1;
}

bool QuestionBank::HasTaxonomy() const {
    return folder_->TableOf<QuestionTypeRow>().HasField("taxonomy");
}

Question QuestionBank::Add(Question question, std::optional<IdRange> range) const {
    QuestionWriter writer(*folder_, *pictures_);
    writer.Add(question, range);
    writer.Commit();
    Announce(question.Id, static_cast<int>(BankChanges::Kind::Added));
    return question;
}

Question QuestionBank::Update(Question question) const {
    QuestionWriter writer(*folder_, *pictures_);
    writer.Update(question);
    writer.Commit();
    Announce(question.Id, static_cast<int>(BankChanges::Kind::Updated));
    return question;
}

void QuestionBank::Purge(QuestionId id) const {
    const DescriptionId group = GroupOf(id);

    // What points at the question goes first: its id may be given out again as soon as its own row is gone.
    folder_->TableOf<ExamQuestionRow>().DeleteAll(ExamQuestionRow::ByQuestion, id);
    folder_->TableOf<ClassificationRow>().DeleteAll(ClassificationRow::ByQuestion, id);
    folder_->TableOf<ExileRow>().DeleteAll(ExileRow::ByQuestion, id);
    folder_->TableOf<PValueRow>().DeleteAll(PValueRow::ByQuestion, id);
    AttributeStore(*folder_).RemoveAll(u"quests"_qs, id.Number());
    folder_->TableOf<QuestionTypeRow>().DeleteAll(QuestionTypeRow::ById, id);
    folder_->TableOf<QuestionRow>().DeleteAll(QuestionRow::ById, id);

    if (!group.IsBlank() && GroupMembers(group).empty())
        folder_->TableOf<DescriptionRow>().DeleteAll(DescriptionRow::ById, group);
    Announce(id, static_cast<int>(BankChanges::Kind::Removed));
}

void QuestionBank::EnsureTypeRow(QuestionId id) const {
    if (TypeOf(id))
        return;
    const Table<QuestionTypeRow> types = folder_->TableOf<QuestionTypeRow>();
    TableBatch batch = types.BeginBatch();
    if (const std::optional<Question> question = Find(id); question && !types.Contains(id))
        types.Append({.Id = id, .Type = question->Type});
    batch.Commit();
    Announce(id, static_cast<int>(BankChanges::Kind::Updated));
}

void QuestionBank::Announce(QuestionId id, int kind) const {
    if (changes_)
        emit changes_->QuestionChanged(id, static_cast<BankChanges::Kind>(kind));
}

PictureId QuestionBank::NextPictureId(IdRange range) const {
    int highest = range.First;
    const auto note = [&](PictureId picture) {
        if (range.Contains(picture.Number()))
            highest = std::max(highest, picture.Number());
    };
    for (const QuestionHeadRow& head : folder_->TableOf<QuestionHeadRow>().Rows()) {
        std::ranges::for_each(head.AnswerPictures, note);
        // A picture is named from the range that questions and descriptions take their numbers from.
        note(PictureId(head.Id.Number()));
    }
    // A description's own number is not a picture's either: the two share their numbers.
    for (const DescriptionPictureRow& description : folder_->TableOf<DescriptionPictureRow>().Rows()) {
        note(description.Picture);
        note(PictureId(description.Id.Number()));
    }

    int next = highest + 1;
    if (const std::optional<int> question = NextFreeQuestionNumber(range); question && *question == next)
        ++next;
    if (next > std::min(range.Last, kHighestRecordId))
        throw DatabaseError(DatabaseError::Kind::IdRangeFull,
                            u"There is no room for another picture: the numbers up to %1 are used up."_qs.arg(highest));
    return PictureId(next);
}

QuestionId QuestionBank::NextQuestionId(std::optional<IdRange> range) const {
    const IdRange whole = range.value_or(folder_->IdRangeOf(QString::fromLatin1(QuestionRow::TableName)));
    const std::unordered_set<int>& pictures = pictures_->Current(*folder_);
    return QuestionId(FreeInBoth(folder_->TableOf<QuestionRow>(), folder_->TableOf<DescriptionRow>(), whole,
                                 [&](int number) { return pictures.contains(number); }));
}

std::optional<int> QuestionBank::NextFreeQuestionNumber(IdRange range) const {
    try {
        return NextQuestionId(range).Number();
    } catch (const DatabaseError& error) {
        if (error.Reason() != DatabaseError::Kind::IdRangeFull)
            throw;
        return std::nullopt;
    }
}
