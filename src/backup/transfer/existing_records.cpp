/*
 * Finds out what the destination holds already, in two ways. Questions, reference tables and print
 * schemes are matched by content, so a twin may have another id; questions go through a hash of
 * their text and pictures. The other checks compare the two sides under the same id, field by
 * field, and SameRecords carries that on to the rows that hang from a record. In those checks a
 * doubt, such as tables with different fields, counts as a difference.
 */
#include "backup/transfer/existing_records.h"

#include <QCryptographicHash>

#include "backup/transfer/picture_copy.h"
#include "database/rows/classroom_rows.h"

namespace {

/// Sums up all that a student sees of a question, and its key. Pictures count by their bytes, not their numbers.
class Fingerprint {
public:
    explicit Fingerprint(const PictureStore& pictures) : pictures_(pictures) {}

    // The parts go in by a fixed order, so the same answers in another order give another result.
    // The hash is reset first, which lets one object serve many questions. A question without a
    // correct answer counts as -1, apart from every real index.
    QByteArray Of(const Question& question) {
        hash_.reset();
        AddMarkup(question.Text);
        AddMarkup(question.Description.Text);
        AddPicture(question.Description.Picture.Number());
        for (const QuestionAnswer& answer : question.Answers) {
            AddMarkup(answer.Text);
            AddPicture(answer.Picture.Number());
        }
        Add(QByteArray::number(question.CorrectIndex.value_or(-1)));
        return hash_.result();
    }

private:
    // The length goes before the bytes to keep neighbouring parts apart: "ab" and "c" are hashed
    // as "2:ab1:c", "a" and "bc" as "1:a2:bc". Without it both would be "abc".
    void Add(const QByteArray& bytes) {
        hash_.addData(QByteArray::number(bytes.size()) + ':');
        hash_.addData(bytes);
    }

    // Every inline picture gets the number 0 in the hashed markup, so two questions whose pictures
    // differ only in number still agree. The bytes of the pictures are hashed while the
    // renumbering runs, hence before the markup itself.
    void AddMarkup(const QString& markup) {
        Add(RenumberInlinePictures(markup, [this](int picture) {
                AddPicture(picture);
                return 0;
            }).toUtf8());
    }

    void AddPicture(int picture) {
        const PictureFileSet files = pictures_.Read(picture);
        // A picture with files counts by how many it has, made negative, and then by their bytes.
        // One without files can be told only by its number. The sign keeps the two apart: three
        // files give -3, a picture 3 without files gives 3.
        Add(QByteArray::number(files.isEmpty() ? picture : -files.size()));
        for (const QByteArray& bytes : files)
            Add(bytes);
    }

    const PictureStore& pictures_;
    QCryptographicHash hash_{QCryptographicHash::Sha1};
};

using StoredRows = std::vector<std::vector<std::string>>;

/// Every row of the table whose `tag` key is `key`, each as the text of all its fields but `ignored`, in sorted order.
/// None when the folder lacks the table; nothing when the table lacks the tag, and so cannot tell.
std::optional<StoredRows> RowsWithKey(const DatabaseFolder& folder, const QString& table, const char* tag,
                                      const std::string& key, const char* ignored) {
    StoredRows rows;
    const dbf::Table* stored = FindStoredTable(folder, table);
    if (!stored)
        return rows;
    if (!stored->HasTag(tag))
        return std::nullopt;
    const std::optional<int> skipped = ignored ? stored->FindField(ignored) : std::nullopt;
    for (const dbf::Cursor& row : stored->Matching(tag, key)) {
        std::vector<std::string>& fields = rows.emplace_back();
        for (int field = 0; field < int(stored->Fields().size()); ++field) {
            // Without a field to ignore, or when the table lacks it, `skipped` is empty and equals
            // no index, so every field is taken.
            if (field != skipped)
                fields.push_back(row.Text(field));
        }
    }
    // The two sides may store the same rows in a different order, and the caller compares the
    // lists as they are.
    std::ranges::sort(rows);
    return rows;
}

/// Whether both sides hold the same rows under that key, leaving aside the field `ignored`. Tables of other fields hold
/// the same only where neither has such a row.
bool HoldSameRows(const TransferJob& job, const QString& table, const char* tag, const std::string& key,
                  const char* ignored = nullptr) {
    const dbf::Table* source = FindStoredTable(job.Source.Tables, table);
    const dbf::Table* destination = FindStoredTable(job.Destination.Tables, table);
    const std::optional<StoredRows> theirs = RowsWithKey(job.Source.Tables, table, tag, key, ignored);
    const std::optional<StoredRows> ours = RowsWithKey(job.Destination.Tables, table, tag, key, ignored);
    if (!theirs || !ours)
        return false;
    // Comes before the comparison of the fields, so a table that is absent on one side and has no
    // such rows on the other still counts as the same.
    if (theirs->empty() && ours->empty())
        return true;
    return source && destination && source->Fields() == destination->Fields() && *theirs == *ours;
}

/// The running activity of each session, by the session's id.
std::map<QString, std::vector<int>> SessionActivities(const DatabaseFolder& folder) {
    std::map<QString, std::vector<int>> activities;
    const TransferTable& templates = TransferTableOf(TableCode::Templates);
    if (const dbf::Table* stored = FindStoredTable(folder, templates.Name)) {
        for (const dbf::Cursor& row : stored->Rows()) {
            const QString name = TextIn(row, templates.NameField).trimmed();
            // Only names that begin with a per cent sign are taken up; the other saved activities
            // are left out of the map.
            if (name.startsWith(u'%'))
                activities[name].push_back(IdIn(row, templates.Key));
        }
    }
    // Sorted so that the lists of two folders can be compared directly.
    for (auto& [name, ids] : activities)
        std::ranges::sort(ids);
    return activities;
}

}  // namespace

// Hashes every question of the destination once, then looks up each selected question by its own
// hash. Each side needs its own Fingerprint, because a picture number means something only in its
// own store. Questions without a twin are absent from the result.
IdMap MatchExistingQuestions(const TransferJob& job) {
    QHash<QByteArray, std::vector<int>> present;
    Fingerprint inDestination(job.Destination.Pictures);
    const CourseDatabase& destination = job.Destination.Tables;
    for (const QuestionHeadRow& head : destination.QuestionHeads().Rows())
        present[inDestination.Of(destination.Bank().Get(head.Id))].push_back(head.Id.Number());

    IdMap matches;
    Fingerprint inSource(job.Source.Pictures);
    for (const int id : job.Selection.Ids(TableCode::Questions)) {
        const auto twins = present.constFind(inSource.Of(job.Source.Tables.Bank().Get(QuestionId(id))));
        // With twins 12, 40 and 77, question 40 is matched to 40 and question 5 to 77.
        if (twins != present.cend())
            matches[id] = std::ranges::find(*twins, id) != twins->end() ? id : twins->back();
    }
    return matches;
}

bool HoldsSameQuestion(const TransferJob& job, int id) {
    const std::optional<Question> ours = job.Destination.Tables.Bank().Find(QuestionId(id));
    const std::optional<Question> theirs = job.Source.Tables.Bank().Find(QuestionId(id));
    return ours && theirs &&
           Fingerprint(job.Destination.Pictures).Of(*ours) == Fingerprint(job.Source.Pictures).Of(*theirs);
}

// The source must hold the table, or `value()` throws. Titles are compared first, so the
// destination's pictures are read only for rows of the same title.
std::optional<int> MatchReferenceTable(const TransferJob& job, int id) {
    const ReferenceTableRow wanted = job.Source.Tables.ReferenceTables().Find(ReferenceTableId(id)).value();
    const PictureFileSet picture = job.Source.Pictures.Read(wanted.Picture.Number());
    for (const ReferenceTableRow& row : job.Destination.Tables.ReferenceTables().Rows()) {
        if (row.Title == wanted.Title && job.Destination.Pictures.Read(row.Picture.Number()) == picture)
            return row.Id.Number();
    }
    return std::nullopt;
}

std::optional<int> MatchPrintScheme(const TransferJob& job, const OwnerMap& owners, int id) {
    const PrintSchemeRow wanted = job.Source.Tables.PrintSchemes().Find(PrintSchemeId(id)).value();
    if (wanted.Name == u"_$PRIVATE")
        return std::nullopt;
    const bool isShared = wanted.Owner == kSharedOwnerId;
    // The destination's schemes are searched under the number that the owner has there, not the
    // source's.
    const UserId owner(owners.NewOwner(wanted.Owner.Number()));
    for (const PrintSchemeRow& row : job.Destination.Tables.PrintSchemes().Rows(PrintSchemeRow::ByOwner, owner)) {
        // A shared scheme matches by name alone, whatever its options, and falls back to the
        // default scheme below, so it always gets an answer. Any other needs the same options as
        // well and may match nothing.
        if (row.Name == wanted.Name && (isShared || row.Xml == wanted.Xml))
            return row.Id.Number();
    }
    return isShared ? std::optional(kDefaultPrintSchemeId.Number()) : std::nullopt;
}

bool HoldsSameRow(const TransferJob& job, TableCode table, int id) {
    const TransferTable& described = TransferTableOf(table);
    const dbf::Table* source = FindStoredTable(job.Source.Tables, described.Name);
    const dbf::Table* destination = FindStoredTable(job.Destination.Tables, described.Name);
    // Equal field lists are a condition for the loop below, which uses one index for both rows.
    if (!source || !destination || source->Fields() != destination->Fields())
        return false;
    const std::optional<dbf::Cursor> theirs = FindStoredRow(job.Source.Tables, table, id);
    const std::optional<dbf::Cursor> ours = FindStoredRow(job.Destination.Tables, table, id);
    if (!theirs || !ours)
        return false;
    for (size_t field = 0; field < source->Fields().size(); ++field) {
        if (theirs->Text(int(field)) != ours->Text(int(field)))
            return false;
    }
    return true;
}

// Starts with the record's own row and its attributes; the cases below may therefore take it that
// the two rows agree in every field. Tables without a case have no further rows to compare.
bool SameRecords::Hold(TableCode table, int id) {
    if (!HoldsSameRow(job_, table, id) || !HoldSameAttributes(table, id))
        return false;
    switch (table) {
        case TableCode::Exams: {
            // A restore gives an exam's rows new ids whenever it writes them, so their ids tell nothing.
            const int scheme = PrivateSchemeOf(id);
            // The exam rows are alike and so name the same scheme number, which is why the scheme
            // can be compared under one id on both sides.
            return HoldSameRows(job_, TransferTableOf(TableCode::ExamQuestions).Name, "exam_id", StoredKey(id),
                                "exam_q_id") &&
                   (scheme == 0 || HoldsSameRow(job_, TableCode::PrintSchemes, scheme));
        }
        case TableCode::Classes:
            return HoldSameRows(job_, TransferTableOf(TableCode::Students).Name, "class_id", StoredKey(id));
        case TableCode::Sessions: {
            if (!HoldSameRows(job_, TransferTableOf(TableCode::SessionQuestions).Name, "session_id", StoredKey(id)))
                return false;
            // The source's ids are enough here: the check above left out no field, so the
            // destination has the same ones.
            for (const int asked : ChildIds(job_.Source.Tables, TableCode::SessionQuestions, "session_id", id)) {
                if (!HoldSameRows(job_, u"sesresults"_qs, "sesques_id", StoredKey(asked)))
                    return false;
            }
            return HoldSameSessionActivity(id);
        }
        default: return true;
    }
}

// Looks in the source only. The exam's scheme is told by its reserved name, and any other scheme
// gives 0.
int SameRecords::PrivateSchemeOf(int exam) const {
    const int scheme = ReferenceOf(job_.Source.Tables, TableCode::Exams, exam, "print_id");
    return StoredName(job_.Source.Tables, TableCode::PrintSchemes, scheme) == u"_$PRIVATE" ? scheme : 0;
}

/// Attributes are kept by the lower-case name of the table and the plain number of the row.
bool SameRecords::HoldSameAttributes(TableCode table, int id) const {
    constexpr qsizetype kTableNameWidth = 20;
    constexpr qsizetype kRowIdWidth = 40;
    // Both parts have a fixed width, padded with blanks and cut when too long: a five-letter table
    // name is followed by 15 blanks, and the row number 12 by 38.
    const std::string key = (TransferTableOf(table).Name.toLower().leftJustified(kTableNameWidth, u' ', true) +
                             QString::number(id).leftJustified(kRowIdWidth, u' ', true))
                                .toStdString();
    for (const QString& name : {u"charattributes"_qs, u"enumattributes"_qs, u"memoattributes"_qs}) {
        if (!HoldSameRows(job_, name, "ROW", key))
            return false;
    }
    return true;
}

bool SameRecords::HoldSameSessionActivity(int session) {
    // Both folders' lists are read at the first session and then kept, so activities written later
    // are not seen by this object.
    if (!sessionActivities_)
        sessionActivities_.emplace(SessionActivities(job_.Source.Tables), SessionActivities(job_.Destination.Tables));
    const auto& [theirs, ours] = *sessionActivities_;
    const QString name = SessionTemplateName(SessionId(session));
    const auto inSource = theirs.find(name);
    const auto inDestination = ours.find(name);
    const std::vector<int> none;
    const std::vector<int>& ids = inSource == theirs.end() ? none : inSource->second;
    // The ids must agree before the contents are compared by id. A session with no activity on
    // either side passes, as there is then nothing to compare.
    if (ids != (inDestination == ours.end() ? none : inDestination->second))
        return false;
    return std::ranges::all_of(ids, [&](int id) { return HoldsSameRow(job_, TableCode::Templates, id); });
}
