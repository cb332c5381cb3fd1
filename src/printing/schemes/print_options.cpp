/*
 * Keeps the print settings, the list of schemes and the scheme that the exam remembers in step. An
 * edit first draws its consequences, then loses what the course or the exam does not offer, and
 * only then is compared with the earlier settings to see whether the stored scheme still fits.
 * Loading runs the other way: the list settles on a scheme, its options replace the settings, and
 * the same limits are applied.
 */
#include "printing/schemes/print_options.h"

#include <algorithm>

#include "common/installation.h"
#include "printing/schemes/option_rules.h"
#include "printing/schemes/scheme_store.h"
#include "printing/schemes/scheme_text.h"

namespace {

/// The state that the office prints for when a scheme names none.
constexpr int kOfficeStateTree = 430;

// Looks for a report that this change switched on. One that was on before does not count, so later
// edits leave the chosen tree alone.
bool AsksForNewTreeReport(const PrintSettings& before, const PrintSettings& after) {
    return (after.GenealogyByCategory && !before.GenealogyByCategory) ||
           (after.QuestionSummary && !before.QuestionSummary);
}

}  // namespace

PrintOptions::PrintOptions(const ExamContext& context, PrintSettings& settings)
    : context_(context),
      settings_(settings),
      hasStoredVersions_(!context.Exam.Id().IsBlank() && context.Store().Versions(context.Exam.Id()).size() > 1) {
    for (const StandardRow& root : context.Course.Standards().Rows(StandardRow::ByNodeNumber, kRootNode))
        trees_.push_back({root.Key.Tree, root.Text.trimmed()});

    // These two hold for one visit.
    settings_.LineSpacing = PrintSettings().LineSpacing;
    settings_.MaxAnswerChoices = kMaxAnswers;

    // The settings still hold the teacher's own options in this case, so no scheme is loaded over
    // them.
    if (context.Exam.PrintScheme().IsCurrentOptions()) {
        settings_.ShowQuestionId = false;
        KeepToWhatIsOffered();
        ListSchemes({}, true);
    } else {
        LoadScheme(SchemeToOpenWith());
    }

    // The scheme that shuffled the versions would shuffle this one again, and it would no longer match its key.
    if (hasStoredVersions_)
        LeaveOrderAsIs(settings_);
}

void PrintOptions::Edit(const Change& change) {
    const PrintSettings before = settings_;
    change(settings_);
    FollowOptionChange(before, settings_);
    if (AsksForNewTreeReport(before, settings_)) {
        // Only a course with exactly one state tree answers the question by itself. With none or
        // several, the selected tree stays.
        if (const std::vector<int> states = GetCourseStateTreeIDs(context_.Course.Folder()); states.size() == 1)
            settings_.SelectedStateTree = states.front();
    }
    KeepToWhatIsOffered();
    // Compared after the limits are applied, so an option that was taken back at once does not
    // cost the scheme its place. Options that the scheme text does not hold, such as LineSpacing,
    // do not count either.
    if (FormatPrintScheme(settings_) != FormatPrintScheme(before))
        MarkCurrentScheme();
    emit Changed();
}

void PrintOptions::Adjust(const Change& change) {
    // The limits are not applied again here, and the selected scheme stays even if its text would
    // now differ.
    change(settings_);
    emit Changed();
}

PrintSchemeId PrintOptions::Scheme() const {
    // Needs a list with at least one choice, as at() throws otherwise. LoadScheme adds the unsaved
    // entry to an empty list for this reason.
    return schemes_.Choices.at(schemes_.Selected).Id;
}

void PrintOptions::LoadScheme(PrintSchemeId id) {
    // The list decides what is loaded: if the id is not in it, Scheme() below gives the entry that
    // was selected instead.
    ListSchemes(id, false);
    if (schemes_.Choices.empty()) {
        ListSchemes({}, true);
    } else {
        settings_ = PrintSchemeStore(context_.Course).Load(Scheme(), settings_);
        // In the office, standards are switched on whatever the scheme says, but the tree is
        // replaced only if they were off. If the course has trees but not this one,
        // KeepToWhatIsOffered then picks one that it has.
        if (OfficeEdition() && !std::exchange(settings_.PrintStateStandards, true))
            settings_.SelectedStateTree = kOfficeStateTree;
    }
    KeepToWhatIsOffered();
    emit Changed();
}

void PrintOptions::MarkCurrentScheme() {
    // Saving the exam gives it a scheme of its own behind the list's back.
    if (Scheme().IsBlank() && context_.Exam.PrintScheme().IsCurrentOptions())
        return;
    ListSchemes({}, true);
    emit Changed();
}

bool PrintOptions::CanDeleteScheme() const {
    return !Scheme().IsBlank() && schemes_.Choices.at(schemes_.Selected).Caption != kSharedSchemeCaption;
}

void PrintOptions::DeleteScheme() {
    PrintSchemeStore(context_.Course).Delete(Scheme());
    LoadScheme({});
}

bool PrintOptions::OfficeEdition() const {
    return context_.Home().OfficeEdition();
}

bool PrintOptions::MayForceFullWidth() const {
    return !context_.Course.Settings().Flag(u"PreventFullWidth"_qs, false);
}

bool PrintOptions::HasReferenceTables() const {
    return context_.Course.ReferenceTables().Exists();
}

QString PrintOptions::LanguageName(int language) const {
    const auto name = [this](int number) { return context_.Course.Settings().String(u"LangSwitch%1"_qs.arg(number)); };
    // The first name decides whether there are two languages at all, so without it the second
    // comes back empty too.
    return name(1).isEmpty() ? QString() : name(language);
}

int PrintOptions::ShownTree() const {
    auto shown = std::ranges::find(trees_, settings_.SelectedStateTree, &TreeName::Tree);
    // Tree 0 does not count as a choice, even if it is listed. Without a state tree to fall back
    // on, the first place is returned as long as there is a tree.
    if (shown == trees_.end() || settings_.SelectedStateTree == 0)
        shown = std::ranges::find_if(trees_, [](const TreeName& tree) { return tree.Tree > kClassificationTree; });
    if (shown == trees_.end())
        return trees_.empty() ? -1 : 0;
    return static_cast<int>(shown - trees_.begin());
}

std::optional<PrintSchemeRow> PrintOptions::SchemeOfExam() const {
    // The stored row goes first because ListSchemes overwrites the scheme that the exam in memory
    // remembers.
    const std::optional<ExamRow> stored = context_.Store().Find(context_.Exam.Id());
    // An exam that was only saved to a file has no row, but may have a scheme of its own all the same.
    return context_.Course.PrintSchemes().Find(stored ? stored->PrintScheme : context_.Exam.PrintScheme().Id);
}

PrintSchemeId PrintOptions::SchemeToOpenWith() const {
    // An exam that is retrieved brings the name of its scheme along.
    const ExamPrintScheme& remembered = context_.Exam.PrintScheme();
    const std::optional<PrintSchemeRow> ofExam = SchemeOfExam();
    const bool retrieved = ofExam && ofExam->Name == remembered.Name;
    // Only a match under another name leads to the row's id. Otherwise the remembered id is used,
    // and ListPrintSchemes passes over it if it is not listed.
    if (retrieved && ofExam->Name == ExamPrintScheme::kDefaultName)
        return remembered.Id;
    return retrieved ? ofExam->Id : remembered.Id;
}

void PrintOptions::ListSchemes(PrintSchemeId wanted, bool unsaved) {
    const PrintSchemeId ofExam = SchemeOfExam().value_or(PrintSchemeRow()).Id;
    schemes_ = ListPrintSchemes(context_.Course, {context_.User.Id, ofExam, wanted, unsaved});
    const std::optional<PrintSchemeRow> row =
        unsaved || schemes_.Choices.empty() ? std::nullopt : context_.Course.PrintSchemes().Find(Scheme());
    // The name comes from the row, not from the caption, which may carry the default mark.
    // SchemeToOpenWith later compares it with the row's name.
    context_.Exam.SetPrintScheme(row ? ExamPrintScheme{row->Id, row->Name}
                                     : ExamPrintScheme{{}, ExamPrintScheme::kCurrentOptionsName.toString()});
}

/// No option may act while its control is hidden or disabled.
void PrintOptions::KeepToWhatIsOffered() {
    if (settings_.Columns == ExamColumns::FullWidth && !MayForceFullWidth())
        settings_.Columns = ExamColumns::AsIs;
    if (LanguageName(1).isEmpty())
        settings_.Language = LanguageSwitch::AsIs;
    if (settings_.Order == QuestionOrder::ByCategories && !OfficeEdition())
        settings_.Order = QuestionOrder::AsIs;
    if (hasStoredVersions_)
        ReturnToOneVersion(settings_);
    // ShownTree gives -1 for an empty list, which must not be used as an index.
    if (settings_.PrintStateStandards && !trees_.empty())
        settings_.SelectedStateTree = trees_[ShownTree()].Tree;
    ReplaceMissingFonts(settings_);
}
