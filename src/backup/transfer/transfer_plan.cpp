#include "backup/transfer/transfer_plan.h"

#include <algorithm>

#include "backup/transfer/activity_ids.h"
#include "backup/transfer/existing_records.h"
#include "backup/transfer/id_rules.h"
#include "backup/transfer/node_copy.h"
#include "database/rows/classroom_rows.h"

namespace {

using enum TableCode;

constexpr int kFirstAnonymousClass = 100000;

/// What becomes of one selected record.
struct Fate {
    enum Kind {
        Leave,     ///< Not copied; references to it stay as they are.
        Existing,  ///< Not copied; references are turned to the destination's row `Id`.
        Write,     ///< Written as row `Id`, over any that is there.
        Renumber,  ///< Gets the id that the remap mode gives it, if any.
        Add,       ///< Gets an unused id, whatever the mode.
    };

    Kind Is = Leave;
    int Id = 0;
};

/// A set of ids that mostly come in ascending order: those go at the end of a sorted list, which costs no allocation
/// of its own for each, and the few others into a tree beside it.
class IdSet {
public:
    void Insert(int id) {
        if (ascending_.empty() || ascending_.back() < id)
            ascending_.push_back(id);
        else if (!std::ranges::binary_search(ascending_, id))
            others_.insert(id);
    }
    bool Contains(int id) const { return std::ranges::binary_search(ascending_, id) || others_.contains(id); }
    /// 0 for none.
    int Highest() const {
        return std::max(ascending_.empty() ? 0 : ascending_.back(), others_.empty() ? 0 : *others_.rbegin());
    }
    /// In no particular order.
    template <class Visit>
    void ForEach(Visit visit) const {
        std::ranges::for_each(ascending_, visit);
        std::ranges::for_each(others_, visit);
    }

private:
    std::vector<int> ascending_;
    std::set<int> others_;
};

Failure NoRoom(TableCode table, int id) {
    return Failure(
        u"There is no room for this content: the new ID# %1 in the table %2 is already in use or too large.  "
        "Nothing was imported."_qs.arg(FormatRecordKey(id), TransferTableOf(table).Name));
}

class Planner {
public:
    explicit Planner(const TransferJob& job)
        : job_(job), source_(job.Source.Tables), plan_{{}, OwnerMap(job), {}, {}, {}, {}}, same_(job) {}

    TransferPlan Run();

private:
    void PlanTable(TableCode table, Fate (Planner::*fateOf)(int));
    int NewIdByMode(TableCode table, int id, const IdRule& rule, int& next, const IdSet& written);
    int GeneratedQuestionId(TableCode table, int id, const IdSet& written);

    Fate OfQuestion(int id);
    Fate OfDescription(int id);
    Fate OfReferenceTable(int id);
    Fate OfQuestionType(int id);
    Fate OfExam(int id);
    Fate OfExamQuestion(int id);
    Fate OfPrintScheme(int id);
    Fate OfSession(int id) { return Named(Sessions, id, u"a session"_qs); }
    Fate OfSessionQuestion(int id) { return OfChild(SessionQuestions, id, "session_id", Sessions); }
    Fate OfClass(int id);
    Fate OfStudent(int id);
    Fate OfTemplate(int id);

    Fate Usual(int id) const { return job_.KeepsIds() ? Fate{Fate::Write, id} : Fate{Fate::Renumber}; }
    Fate Named(TableCode table, int id, const QString& kind);
    bool NamesTheSameAfterwards(TableCode table, int id);
    bool AsksTheSameQuestions(TableCode children, const char* parentField, int id);
    bool ActivityStaysAlike(int templateId);
    Fate OfChild(TableCode table, int id, const char* field, TableCode parentTable);
    bool RefusesOverwrite(TableCode table, int id, const QString& kind);
    int QuickTestSetStart();
    void NoteWhatQuestionsUse();
    void FindHeirsOfExams();
    void FindSchemesLeftBehind();

    std::set<int>& Taken(TableCode table);
    bool IsCopied(TableCode table, int id) { return copied_[table].Contains(id); }
    int NewId(TableCode table, int id) { return MappedId(plan_.Tables[table].NewIds, id); }

    const TransferJob& job_;
    const CourseDatabase& source_;
    TransferPlan plan_;
    SameRecords same_;
    std::map<TableCode, std::set<int>> taken_;
    std::map<TableCode, IdSet> copied_;
    std::map<TableCode, IdSet> keptIds_;  ///< Copied under their old ids on purpose.
    IdMap matches_;
    std::map<int, Fate> descriptions_;  ///< Those of the selected questions.
    std::set<int> referenceTablesInUse_;
    std::set<int> schemesOfSparedExams_;
    std::set<int> schemesOfSameExams_;  ///< Stored alike on both sides, as their exams are.
    std::optional<int> quickTestSet_;
    bool askBeforeOverwrite_ = true;
};

TransferPlan Planner::Run() {
    if (job_.IsInteractiveImport() &&
        job_.Observer.Confirm(u"Would you like to check if these questions are already present in your database? "
                              "This may take a few moments."_qs))
        matches_ = MatchExistingQuestions(job_);

    // First, so that whether an activity stays alike can tell from its categories too.
    if (job_.TakesNodes())
        plan_.Nodes = MapNodes(job_);
    PlanTable(Questions, &Planner::OfQuestion);
    if (!job_.IsBackup())
        NoteWhatQuestionsUse();
    PlanTable(Descriptions, &Planner::OfDescription);
    PlanTable(ReferenceTables, &Planner::OfReferenceTable);
    PlanTable(QuestionTypes, &Planner::OfQuestionType);
    PlanTable(Exams, &Planner::OfExam);
    PlanTable(ExamQuestions, &Planner::OfExamQuestion);
    PlanTable(PrintSchemes, &Planner::OfPrintScheme);
    PlanTable(Sessions, &Planner::OfSession);
    PlanTable(SessionQuestions, &Planner::OfSessionQuestion);
    PlanTable(Classes, &Planner::OfClass);
    PlanTable(Students, &Planner::OfStudent);
    PlanTable(Templates, &Planner::OfTemplate);
    if (job_.IsBackup() || !job_.KeepsIds())
        FindHeirsOfExams();
    if (!job_.IsBackup())
        FindSchemesLeftBehind();
    return std::move(plan_);
}

/// Every fate is settled before the first id is handed out, so that no new id falls on one that is kept.
void Planner::PlanTable(TableCode table, Fate (Planner::*fateOf)(int)) {
    TablePlan& plan = plan_.Tables[table];
    std::vector<std::pair<int, Fate>> fates;
    fates.reserve(job_.Selection.Ids(table).size());
    IdSet written;
    for (const int id : job_.Selection.Ids(table)) {
        const Fate fate = (this->*fateOf)(id);
        fates.emplace_back(id, fate);
        if (fate.Is == Fate::Write)
            written.Insert(fate.Id);
    }

    const bool renumbers = std::ranges::any_of(fates, [](const auto& f) { return f.second.Is == Fate::Renumber; });
    const IdRule rule = renumbers ? IdRuleOf(job_, table, Taken(table)) : IdRule();
    if (renumbers)
        job_.Observer.Log(u"Initialized table mapping for %1 with first ID: %2"_qs.arg(TransferTableOf(table).Name)
                              .arg(rule.FirstNew));
    int next = std::max(rule.FirstNew, 1);
    for (const auto& [id, fate] : fates) {
        int newId = fate.Id;
        if (fate.Is == Fate::Renumber) {
            newId = NewIdByMode(table, id, rule, next, written);
        } else if (fate.Is == Fate::Add) {
            const std::set<int>& taken = Taken(table);
            newId = std::max(taken.empty() ? 0 : *taken.rbegin(), written.Highest()) + 1;
            plan.MustBeFree.push_back(newId);
        }
        if (newId > kHighestRecordId)
            throw NoRoom(table, newId);
        if (newId == 0)
            continue;
        plan.NewIds.insert_or_assign(
            plan.NewIds.empty() || plan.NewIds.rbegin()->first < id ? plan.NewIds.end() : plan.NewIds.lower_bound(id),
            id, newId);
        if (fate.Is == Fate::Existing)
            continue;
        plan.Copied.push_back(id);
        copied_[table].Insert(id);
        written.Insert(newId);
        if (fate.Is == Fate::Write)
            keptIds_[table].Insert(id);
    }
    CheckIdsAreFree(job_, plan_, table);
}

int Planner::NewIdByMode(TableCode table, int id, const IdRule& rule, int& next, const IdSet& written) {
    if (job_.Settings.Remap == RemapMode::Offset)
        return rule.FirstNew + id;
    if (job_.Settings.Remap == RemapMode::ByCourse)
        return ByCourseId(id, job_.Course);
    if ((table == Questions || table == Descriptions) && job_.Settings.Remap == RemapMode::Normal &&
        kGeneratedIdRange.Contains(id))
        return GeneratedQuestionId(table, id, written);
    if (!rule.Renumbered.Contains(id))
        return 0;
    while (written.Contains(next))
        ++next;
    if (!rule.MayOverwrite)
        plan_.Tables[table].MustBeFree.push_back(next);
    return next++;
}

/// A problem that a game made up, and its description, keep their number, which its sessions and saved activities
/// name, unless the destination has that number already. Where the course holds the very same problem under it, that
/// is left as it is. Any other goes above every such number of both courses, so that no number kept later can fall on
/// it: each installation numbers the problems that its games make up on its own, from the same first number.
int Planner::GeneratedQuestionId(TableCode table, int id, const IdSet& written) {
    const std::set<int>& taken = Taken(table);
    if (!taken.contains(id) && !written.Contains(id)) {
        plan_.Tables[table].MustBeFree.push_back(id);
        return id;
    }
    if (job_.SameCourse && table == Questions && !written.Contains(id) && HoldsSameQuestion(job_, id))
        return 0;
    int highest = id;
    const auto raise = [&](int other) {
        if (kGeneratedIdRange.Contains(other))
            highest = std::max(highest, other);
    };
    std::ranges::for_each(job_.Selection.Ids(table), raise);
    std::ranges::for_each(taken, raise);
    written.ForEach(raise);
    if (highest == kGeneratedIdRange.Last)
        return 0;
    plan_.Tables[table].MustBeFree.push_back(highest + 1);
    return highest + 1;
}

Fate Planner::OfQuestion(int id) {
    if (!job_.KeepsIds()) {
        // Page breaks are known by their ids, in every course.
        if (IsReservedInstructionId(QuestionId(id)))
            return {Fate::Leave};
        if (const std::optional<int> position = QuickTestPosition(source_, QuestionId(id)))
            return {Fate::Existing, QuickTestSetStart() + *position};
    }
    if (const auto match = matches_.find(id); match != matches_.end())
        return {Fate::Existing, match->second};
    return RefusesOverwrite(Questions, id, u" question"_qs) ? Fate{Fate::Leave} : Usual(id);
}

/// A description goes along only with a question that needs it, and a question joins the group of one that was matched.
void Planner::NoteWhatQuestionsUse() {
    StoredRows questions(source_, Questions);
    // Looked up once for all the rows, which come from this one table.
    const dbf::Table* table = FindStoredTable(source_, TransferTableOf(Questions).Name);
    const dbf::FieldRef descriptionField = table ? PositionOrName(*table, "descriptid") : "descriptid";
    const dbf::FieldRef referenceTableField = table ? PositionOrName(*table, "table_id") : "table_id";
    // The backup that a restore reads holds still, so its questions are where the selection found them, and need not
    // be sought again.
    std::optional<dbf::Cursor> inPlace;
    if (table && job_.Operation == OperationKind::Restore && !job_.Settings.IsGameImport)
        inPlace.emplace(table->NewCursor());
    for (const int id : job_.Selection.Ids(Questions)) {
        const std::optional<dbf::RecordNumber> at = inPlace ? job_.Selection.FoundAt(Questions, id) : std::nullopt;
        const dbf::Cursor* found = at && inPlace->Go(*at) ? &*inPlace : questions.Find(id);
        if (!found)
            throw std::bad_optional_access();
        const dbf::Cursor& question = *found;
        const int description = IdIn(question, descriptionField);
        Fate& fate = descriptions_[description];
        if (IsCopied(Questions, id)) {
            referenceTablesInUse_.insert(IdIn(question, referenceTableField));
            if (fate.Is == Fate::Leave)
                fate = Usual(description);
        } else if (matches_.contains(id)) {
            if (const int group = ReferenceOf(job_.Destination.Tables, Questions, matches_[id], "descriptid"))
                fate = {Fate::Existing, group};
        }
    }
}

Fate Planner::OfDescription(int id) {
    const auto found = descriptions_.find(id);
    return found == descriptions_.end() ? Usual(id) : found->second;
}

Fate Planner::OfReferenceTable(int id) {
    if (job_.KeepsIds())
        return Usual(id);
    if (!referenceTablesInUse_.contains(id))
        return {Fate::Leave};
    const std::optional<int> match = MatchReferenceTable(job_, id);
    return match ? Fate{Fate::Existing, *match} : Fate{Fate::Add};
}

Fate Planner::OfQuestionType(int id) {
    return IsCopied(Questions, id) ? Fate{Fate::Write, NewId(Questions, id)} : Fate{Fate::Leave};
}

Fate Planner::OfExam(int id) {
    if (!RefusesOverwrite(Exams, id, u"n exam"_qs))
        return Named(Exams, id, u"an exam"_qs);
    schemesOfSparedExams_.insert(ReferenceOf(job_.Destination.Tables, Exams, id, "print_id"));
    return {Fate::Leave};
}

Fate Planner::OfExamQuestion(int id) {
    const Fate fate = OfChild(ExamQuestions, id, "exam_id", Exams);
    return fate.Is == Fate::Leave || job_.KeepsIds() ? fate : Fate{Fate::Renumber};
}

Fate Planner::OfPrintScheme(int id) {
    if (schemesOfSparedExams_.contains(id))
        return {Fate::Leave};
    // Another copy would leave the exam otherwise than it was, and the next restore would ask about it.
    if (schemesOfSameExams_.contains(id))
        return {Fate::Existing, id};
    const std::optional<int> match = job_.KeepsIds() ? std::nullopt : MatchPrintScheme(job_, plan_.Owners, id);
    return match ? Fate{Fate::Existing, *match} : Usual(id);
}

Fate Planner::OfClass(int id) {
    if (id >= kFirstAnonymousClass)
        return job_.Settings.Interactive ? Fate{Fate::Leave} : Fate{Fate::Write, id};
    return Named(Classes, id, u"a class"_qs);
}

Fate Planner::OfStudent(int id) {
    const int group = ReferenceOf(source_, Students, id, "class_id");
    const bool isClassless = !FindStoredRow(source_, Classes, group);
    if (job_.KeepsIds() && (isClassless || keptIds_[Classes].Contains(group)))
        return {Fate::Write, id};
    return OfChild(Students, id, "class_id", Classes);
}

Fate Planner::OfTemplate(int id) {
    const QString name = StoredName(source_, Templates, id).value();
    if (!name.startsWith(u'%'))
        return Named(Templates, id, u"a template"_qs);
    const int session = ParseRecordKey(name.mid(1));
    if (keptIds_[Sessions].Contains(session))
        return StoredName(job_.Destination.Tables, Templates, id) == name ? Fate{Fate::Write, id} : Usual(id);
    if (IsCopied(Sessions, session))
        return job_.KeepsIds() ? Fate{Fate::Add} : Fate{Fate::Renumber};
    // Under its old name it would attach itself to whichever session has that id in the destination.
    return job_.KeepsIds() || session == 0 ? Usual(id) : Fate{Fate::Leave};
}

/// A record with the same id and the same name on both sides is taken to be the same one. One that is stored alike on
/// both sides with all that hangs from it, as an exam that came with the course, is no conflict: it is written over
/// itself without a question. Where anything below it differs, such as a question of an exam or an answer of a session,
/// writing it over would undo the teacher's change, so the teacher is asked.
Fate Planner::Named(TableCode table, int id, const QString& kind) {
    const QString name = StoredName(source_, table, id).value();
    if (!job_.IsInteractiveImport() || StoredName(job_.Destination.Tables, table, id) != name)
        return Usual(id);
    if (same_.Hold(table, id) && NamesTheSameAfterwards(table, id)) {
        if (const int scheme = table == Exams ? same_.PrivateSchemeOf(id) : 0)
            schemesOfSameExams_.insert(scheme);
        return {Fate::Write, id};
    }
    if (job_.Observer.Confirm(u"This backup package contains %1 with the name \"%2\", however %1 with this same name "
                              "already exists in your database.\n\nWould you like to overwrite it?"_qs.arg(kind, name)))
        return {Fate::Write, id};
    return job_.KeepsIds() ? Fate{Fate::Add} : Fate{Fate::Renumber};
}

/// Whether the record, written over itself, would still name what it names on both sides: a question that the import
/// gives a new id, as it gives the teacher's own questions of the course's own backup, would otherwise change an exam,
/// a session or an activity that looked alike into one that names the copy.
bool Planner::NamesTheSameAfterwards(TableCode table, int id) {
    switch (table) {
        case Exams: return AsksTheSameQuestions(ExamQuestions, "exam_id", id);
        case Sessions: {
            if (!AsksTheSameQuestions(SessionQuestions, "session_id", id))
                return false;
            const QString name = SessionTemplateName(SessionId(id));
            const TransferTable& templates = TransferTableOf(Templates);
            if (const dbf::Table* stored = FindStoredTable(source_, templates.Name)) {
                for (const dbf::Cursor& row : stored->Rows()) {
                    if (TextIn(row, templates.NameField).trimmed() == name &&
                        !ActivityStaysAlike(IdIn(row, templates.Key)))
                        return false;
                }
            }
            return true;
        }
        case Templates: return ActivityStaysAlike(id);
        default: return true;
    }
}

bool Planner::AsksTheSameQuestions(TableCode children, const char* parentField, int id) {
    return std::ranges::all_of(ChildIds(source_, children, parentField, id), [&](int child) {
        const int question = ReferenceOf(source_, children, child, "quest_id");
        return NewId(Questions, question) == question;
    });
}

bool Planner::ActivityStaysAlike(int templateId) {
    const std::optional<dbf::Cursor> row = FindStoredRow(source_, Templates, templateId);
    if (!row)
        return true;
    const QString activity = TextIn(*row, "blob");
    return RemapActivityIds(activity, plan_) == activity;
}

/// A child keeps its id where its parent does, unless that id has since gone to the child of another.
Fate Planner::OfChild(TableCode table, int id, const char* field, TableCode parentTable) {
    const int parent = ReferenceOf(source_, table, id, field);
    if (!IsCopied(parentTable, parent))
        return {Fate::Leave};
    if (keptIds_[parentTable].Contains(parent) &&
        (!Taken(table).contains(id) || ReferenceOf(job_.Destination.Tables, table, id, field) == parent))
        return {Fate::Write, id};
    return job_.KeepsIds() ? Fate{Fate::Add} : Fate{Fate::Renumber};
}

bool Planner::RefusesOverwrite(TableCode table, int id, const QString& kind) {
    if (!job_.KeepsIds() || !job_.Settings.Interactive || !askBeforeOverwrite_ || !Taken(table).contains(id))
        return false;
    const OverwriteAnswer answer = job_.Observer.AskOverwrite(
        u"This package file contains a%1 with ID# %2. A%1 with this same ID already exists in your database. "
        "Would you like to overwrite it?"_qs.arg(kind, FormatRecordKey(id)));
    askBeforeOverwrite_ = answer != OverwriteAnswer::YesToAll;
    return answer == OverwriteAnswer::No;
}

int Planner::QuickTestSetStart() {
    if (!quickTestSet_)
        quickTestSet_ = FindQuickTestSet(job_.Destination.Tables);
    if (quickTestSet_)
        return *quickTestSet_;

    const auto reserve = [this](TableCode table) {
        const int first = NextUnusedId(Taken(table), NewIdRange(job_.Settings));
        for (int id = first; id < first + kQuickTestQuestions; ++id) {
            Taken(table).insert(id);
            plan_.Tables[table].MustBeFree.push_back(id);
        }
        return first;
    };
    plan_.NewQuickTestSet = {reserve(Questions), reserve(Descriptions)};
    quickTestSet_ = plan_.NewQuickTestSet->FirstQuestion;
    return *quickTestSet_;
}

void Planner::FindHeirsOfExams() {
    for (const int entry : plan_.Tables[ExamQuestions].Copied) {
        const dbf::Cursor row = FindStoredRow(source_, ExamQuestions, entry).value();
        const int writtenIn = ReferenceOf(source_, Questions, IdIn(row, "quest_id"), "exam_id");
        if (writtenIn != 0 && !IsCopied(Exams, writtenIn))
            plan_.HeirsOfExams.emplace(writtenIn, NewId(Exams, IdIn(row, "exam_id")));
    }
}

/// An exam written over the destination's takes the print scheme of the backup. The private scheme that the overwritten
/// exam had then belongs to no exam, unless another one shares it, and would only lie unused in the table.
void Planner::FindSchemesLeftBehind() {
    const CourseDatabase& destination = job_.Destination.Tables;
    const TablePlan& exams = plan_.Tables[Exams];
    const TablePlan& schemes = plan_.Tables[PrintSchemes];
    std::set<int> overwritten;
    std::set<int> inUse;
    for (const int id : exams.Copied) {
        if (const int newId = exams.NewIds.at(id); Taken(Exams).contains(newId))
            overwritten.insert(newId);
        inUse.insert(MappedId(schemes.NewIds, ReferenceOf(source_, Exams, id, "print_id")));
    }
    for (const int id : schemes.Copied)
        inUse.insert(schemes.NewIds.at(id));
    std::set<int> candidates;
    for (const int exam : overwritten)
        candidates.insert(ReferenceOf(destination, Exams, exam, "print_id"));
    for (const int scheme : candidates) {
        if (scheme == 0 || inUse.contains(scheme) || StoredName(destination, PrintSchemes, scheme) != u"_$PRIVATE")
            continue;
        const std::vector<int> users = ChildIds(destination, Exams, "print_id", scheme);
        if (std::ranges::all_of(users, [&](int exam) { return overwritten.contains(exam); }))
            plan_.SchemesLeftBehind.push_back(scheme);
    }
}

std::set<int>& Planner::Taken(TableCode table) {
    const auto [place, isNew] = taken_.try_emplace(table);
    if (isNew) {
        const std::vector<int> ids = StoredIds(job_.Destination.Tables, table);
        place->second.insert(ids.begin(), ids.end());
    }
    return place->second;
}

}  // namespace

int MappedId(const IdMap& map, int id) {
    const auto found = map.find(id);
    return found == map.end() ? id : found->second;
}

TransferPlan PlanTransfer(const TransferJob& job) {
    return Planner(job).Run();
}

void CheckIdsAreFree(const TransferJob& job, const TransferPlan& plan, TableCode table) {
    if (plan.Of(table).MustBeFree.empty())
        return;
    const std::vector<int> taken = StoredIds(job.Destination.Tables, table);
    for (const int id : plan.Of(table).MustBeFree) {
        if (std::ranges::binary_search(taken, id))
            throw NoRoom(table, id);
    }
}
