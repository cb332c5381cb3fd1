#include "backup/transfer/existing_records.h"

#include <QCryptographicHash>

#include "backup/transfer/picture_copy.h"

namespace {

/// Sums up all that a student sees of a question, and its key. Pictures count by their bytes, not their numbers.
class Fingerprint {
public:
    explicit Fingerprint(const PictureStore& pictures) : pictures_(pictures) {}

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
    void Add(const QByteArray& bytes) {
        hash_.addData(QByteArray::number(bytes.size()) + ':');
        hash_.addData(bytes);
    }

    void AddMarkup(const QString& markup) {
        Add(RenumberInlinePictures(markup, [this](int picture) {
                AddPicture(picture);
                return 0;
            }).toUtf8());
    }

    void AddPicture(int picture) {
        const PictureFileSet files = pictures_.Read(picture);
        Add(QByteArray::number(files.isEmpty() ? picture : -files.size()));
        for (const QByteArray& bytes : files)
            Add(bytes);
    }

    const PictureStore& pictures_;
    QCryptographicHash hash_{QCryptographicHash::Sha1};
};

}  // namespace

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
    const UserId owner(owners.NewOwner(wanted.Owner.Number()));
    for (const PrintSchemeRow& row : job.Destination.Tables.PrintSchemes().Rows(PrintSchemeRow::ByOwner, owner)) {
        if (row.Name == wanted.Name && (isShared || row.Xml == wanted.Xml))
            return row.Id.Number();
    }
    return isShared ? std::optional(kDefaultPrintSchemeId.Number()) : std::nullopt;
}

bool HoldsSameRow(const TransferJob& job, TableCode table, int id) {
    const TransferTable& described = TransferTableOf(table);
    const dbf::Table* source = FindStoredTable(job.Source.Tables, described.Name);
    const dbf::Table* destination = FindStoredTable(job.Destination.Tables, described.Name);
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
