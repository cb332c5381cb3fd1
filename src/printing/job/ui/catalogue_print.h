#pragma once

#include <optional>

#include "printing/job/ui/print_run.h"
#include "printing/reports/catalogue.h"
#include "printing/run/catalogue_folders.h"

// The caller puts the catalogue's headers and footer, and BoldCorrectAnswers, into the settings of the context. The
// rest is changed by CatalogueSettings, on a copy.

/// Where a catalogue goes that is written to a file and not shown.
struct CatalogueFile {
    QString Root = {};
    CatalogueSection Section = {};
    bool AsPostScript = false;
};

struct CatalogueOptions {
    QString UnitName = {};  ///< In a run of several, what one is called ("Topic"); offers to cancel all of them.
    bool CanPrint = true;
    bool AlwaysAscending = false;  ///< Whichever way the teacher browses the bank.
    std::optional<CatalogueFile> File = {};
};

enum class CatalogueOutcome {
    Done,            ///< It was shown or written.
    NothingPrinted,  ///< It had no questions, or the teacher has been told why not.
    CancelledAll,    ///< By the teacher, or because its file could not be written.
};

/// The usable questions of one subtopic. Tells the teacher when no question at all is filed there.
CatalogueOutcome PrintSubtopicQuestions(QWidget* parent, const PrintContext& context, StandardKey subtopic,
                                        CatalogueGroups groups, const QuestionTest& usable,
                                        const CatalogueOptions& options = {});

/// Any questions, such as the groups of a unit or the teacher's own.
CatalogueOutcome PrintCatalogue(QWidget* parent, const PrintContext& context, const std::vector<QuestionId>& questions,
                                const CatalogueOptions& options = {});

/// Before catalogues are written to files: offers to make PDF output the printer, and asks for the root folder, which
/// is remembered. Nothing when the teacher cancelled.
[[nodiscard]] std::optional<QString> PreparePdfCatalogue(QWidget* parent, const Installation& installation,
                                                         PrintSettings& settings);
