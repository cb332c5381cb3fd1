#pragma once

#include <QObject>

#include <functional>

#include "exams/exam_context.h"
#include "printing/print_settings.h"
#include "printing/schemes/scheme_list.h"
#include "trees/tree_nodes.h"

/// What the Printing Suite shows: the print settings, the scheme that they come from, and what the course and the exam
/// allow. Changes go straight into the settings it was given, and the current exam remembers the scheme.
class PrintOptions : public QObject {
    Q_OBJECT

public:
    using Change = std::function<void(PrintSettings&)>;

    /// Loads the scheme that fits the exam, unless the teacher has changed options since one was last loaded.
    PrintOptions(const ExamContext& context, PrintSettings& settings);

    [[nodiscard]] const ExamContext& Context() const { return context_; }
    [[nodiscard]] const PrintSettings& Settings() const { return settings_; }

    /// A change by the teacher, with its consequences for other options. One that a scheme would store leaves the
    /// stored scheme behind.
    void Edit(const Change& change);
    /// A change by the program, which has no consequences.
    void Adjust(const Change& change);

    [[nodiscard]] const PrintSchemeList& Schemes() const { return schemes_; }
    /// Blank while the settings match no stored scheme.
    [[nodiscard]] PrintSchemeId Scheme() const;
    /// Without that scheme, the exam's own is loaded, the user's default or the shared one.
    void LoadScheme(PrintSchemeId id);
    /// Records that the settings no longer match a stored scheme.
    void MarkCurrentScheme();
    [[nodiscard]] bool CanDeleteScheme() const;
    void DeleteScheme();

    [[nodiscard]] bool OfficeEdition() const;
    [[nodiscard]] bool MayForceFullWidth() const;
    [[nodiscard]] bool HasReferenceTables() const;
    /// `language` is 1 or 2. Empty unless the course is bilingual.
    [[nodiscard]] QString LanguageName(int language) const;
    /// The exam came from the Vault in several versions, of which it is one.
    [[nodiscard]] bool HasStoredVersions() const { return hasStoredVersions_; }

    [[nodiscard]] const std::vector<TreeName>& Trees() const { return trees_; }
    /// The place in Trees of the chosen one or, without one, of the first state tree. -1 when there are none.
    [[nodiscard]] int ShownTree() const;

signals:
    void Changed();

private:
    [[nodiscard]] std::optional<PrintSchemeRow> SchemeOfExam() const;
    [[nodiscard]] PrintSchemeId SchemeToOpenWith() const;
    void ListSchemes(PrintSchemeId wanted, bool unsaved);
    void KeepToWhatIsOffered();

    const ExamContext& context_;
    PrintSettings& settings_;
    const bool hasStoredVersions_;
    std::vector<TreeName> trees_;
    PrintSchemeList schemes_;
};
