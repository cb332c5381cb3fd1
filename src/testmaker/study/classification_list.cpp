/*
 * Keeps a list of questions for bulk classification and offers it to Qt views as a three-column
 * table. Questions enter through Append, which reads their level and skill from the course. The
 * setters write to the course only, so the list shows the old values until Refresh reads them
 * again. rows_ holds the display order and listed_ the same ids for quick duplicate checks, so
 * both must change together.
 */
#include "testmaker/study/classification_list.h"

#include "database/open_course.h"
#include "trees/node_questions.h"
#include "trees/tree_nodes.h"

namespace {

// Gathers the updates in one batch that is committed at the end. Ids without a stored row are
// skipped, and a row is written only if `change` really altered it.
template <class Row>
void UpdateRows(const Table<Row>& table, const std::set<QuestionId>& ids, const std::function<void(Row&)>& change) {
    TableBatch batch = table.BeginBatch();
    for (const QuestionId id : ids) {
        const std::optional<Row> stored = table.Find(id);
        if (!stored)
            continue;
        Row row = *stored;
        change(row);
        if (row != *stored)
            table.Update(row);
    }
    batch.Commit();
}

}  // namespace

ClassificationList::ClassificationList(const OpenCourse& course, QObject* parent)
    : QAbstractTableModel(parent),
      course_(course),
      hasSecondAttribute_(!course.Settings().TaxonomyName(1, 1).isEmpty()) {
    // Names are read from number 1 up to the first empty one, so a gap in the numbering would hide
    // the skills after it.
    for (QString name; !(name = course.Settings().TaxonomyName(static_cast<int>(skills_.size()) + 1, 0)).isEmpty();)
        skills_ << name;
}

ClassificationList::Addition ClassificationList::Add(QuestionId id) {
    if (!course_.Bank().Contains(id))
        return Addition::NotInBank;
    if (listed_.contains(id))
        return Addition::AlreadyListed;
    Append({id});
    return Addition::Added;
}

void ClassificationList::AddQuestionsOf(int node) {
    std::vector<QuestionId> ids = CollectNodeQuestionIDs(course_, {kClassificationTree, node}, {});
    // Without this a question that is already listed would get a second row.
    std::erase_if(ids, [this](QuestionId id) { return listed_.contains(id); });
    Append(ids);
}

void ClassificationList::Clear() {
    beginResetModel();
    rows_.clear();
    listed_.clear();
    endResetModel();
}

void ClassificationList::SetLevel(const std::set<QuestionId>& ids, int level) const {
    UpdateRows<QuestionHeadRow>(course_.QuestionHeads(), ids, [&](QuestionHeadRow& row) { row.Difficulty = level; });
}

// Replaces the skill and leaves the tens alone. With a second attribute, 23 set to skill 5 becomes
// 23 + 5 - 3 = 25; without one it becomes 23 + 5 - 23 = 5. On a course with a second attribute the
// skill must stay within 0 to 9, or it would spill into the tens.
void ClassificationList::SetThinkingSkill(const std::set<QuestionId>& ids, int skill) const {
    UpdateRows<QuestionTypeRow>(course_.QuestionTypes(), ids,
                                [&](QuestionTypeRow& row) { row.Taxonomy += skill - SkillOf(row.Taxonomy); });
}

// The callbacks run while rows_ is being walked, so they must not add to or clear this list.
// `mayDrop` is asked only about rows at 100 percent. For three rows the progress is 33, 66 and
// 100; an empty list reports none and so never divides by zero.
void ClassificationList::Refresh(const std::function<bool(QuestionId)>& mayDrop,
                                 const std::function<void(int)>& progress) {
    std::vector<Entry> kept;
    int done = 0;
    for (const Entry& old : rows_) {
        if (const Entry entry = Read(old.Id); entry.Percent() < 100 || !mayDrop(entry.Id))
            kept.push_back(entry);
        progress(100 * ++done / rowCount());
    }
    beginResetModel();
    rows_ = std::move(kept);
    // Rebuilt from the kept rows, so that a dropped question can be added again later.
    listed_.clear();
    for (const Entry& entry : rows_)
        listed_.insert(entry.Id);
    endResetModel();
}

int ClassificationList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ClassificationList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant ClassificationList::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Entry& entry = rows_.at(index.row());
    if (role == kPercentRole)
        return entry.Percent();
    if (role != Qt::DisplayRole)
        return {};
    // Zero means not yet classified and is shown as a blank. A skill of 0 or one without a name is
    // blank too, since value() returns an empty string for an index out of range.
    const QString level = entry.Level > 0 ? QString::number(entry.Level) : QString();
    return QStringList{QString::number(entry.Id.Number()), level, skills_.value(entry.Skill - 1)}.at(index.column());
}

QVariant ClassificationList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return QStringList{u"QID"_qs, u"Diff"_qs, u"TS"_qs}.value(section);
}

// A missing row counts as 0, the same as unclassified.
ClassificationList::Entry ClassificationList::Read(QuestionId id) const {
    const std::optional<QuestionHeadRow> head = course_.QuestionHeads().Find(id);
    const std::optional<QuestionTypeRow> type = course_.QuestionTypes().Find(id);
    return {id, head ? head->Difficulty : 0, type ? SkillOf(type->Taxonomy) : 0};
}

// A course with a second attribute keeps that in the tens.
int ClassificationList::SkillOf(int taxonomy) const {
    return hasSecondAttribute_ ? taxonomy % 10 : taxonomy;
}

// The empty case must leave early, as Qt needs a last row that is not before the first. Adding 3
// questions to 5 announces rows 5 to 7, and the announcement has to come before rows_ grows.
void ClassificationList::Append(const std::vector<QuestionId>& ids) {
    if (ids.empty())
        return;
    std::vector<Entry> entries;
    for (const QuestionId id : ids)
        entries.push_back(Read(id));
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(ids.size()) - 1);
    rows_.insert(rows_.end(), entries.begin(), entries.end());
    listed_.insert(ids.begin(), ids.end());
    endInsertRows();
}

// Walks the ids from the highest down and stops at the first inside the default range; higher ids
// outside it are passed over. The result is 0 if none fits.
QString GetLastQuestionID(const OpenCourse& course) {
    int last = 0;
    for (const QuestionHeadRow& row : course.QuestionHeads().RowsBackward(QuestionHeadRow::ById)) {
        if (kDefaultIdRange.Contains(row.Id.Number())) {
            last = row.Id.Number();
            break;
        }
    }
    return u"Last Question ID for this Database is: %1."_qs.arg(last);
}
