#pragma once

#include <functional>

#include "exams/selected_question.h"
#include "exams/ui/add_by_id_dialog.h"
#include "testmaker/shell/ui/shell.h"

enum class CallingSuite { Selection = 1, Vault = 2, Reorder = 3, CreateCommand = 4 };
enum class EditorOpening { View = 0, NewQuestion = 1, Edit = 2, NewInGroup = 3 };

struct EditRequest {
    CallingSuite Caller = CallingSuite::Selection;
    EditorOpening Opening = EditorOpening::View;
    /// The questions to walk through, from the first. The Create command gives none: the editor finds the teacher's.
    ExamEntries Questions = {};
    /// The stored exam that the questions are of, when the Vault calls.
    ExamId Exam = {};
    int Version = 0;
    QString ExamName = {};
    /// The page that Back returns to, when the Create command opens the editor over it.
    QString ReturnTo = {};
};

struct EditOutcome {
    /// The request's questions as they stand now: new ones added, deleted ones gone.
    ExamEntries Questions = {};
    bool SavedNewQuestion = false;
};

/// The way into each suite, so that they need not know each other. The command for an entry that is not set is
/// disabled. The `Show` entries are modal and return when their window has closed; what they changed in the current
/// exam is announced by its `Changed` signal.
struct Suites {
    std::function<Suite*(Shell&)> MakeSelection;
    std::function<Suite*(Shell&)> MakeVault;

    std::function<EditOutcome(QWidget* parent, Shell&, const EditRequest&)> ShowEditor;
    std::function<void(QWidget* parent, Shell&)> ShowReorder;
    std::function<void(QWidget* parent, Shell&)> ShowExiles;
    /// The Summary Wall of the current exam.
    std::function<void(QWidget* parent, Shell&)> ShowSummary;
    /// For the current exam, which may be empty. `stateTreeId` is the tree that reports start from, or 0.
    std::function<void(QWidget* parent, Shell&, int stateTreeId)> ShowPrinting;
    /// Adds questions to the current exam at random. True when the teacher went through with it.
    std::function<bool(QWidget* parent, Shell&)> ShowRandom;
    std::function<void(QWidget* parent, Shell&)> ShowGrouping;
    /// Previews the report of a tree with its question counts.
    std::function<void(QWidget* parent, Shell&, int treeId, const QString& title)> ShowTreeReport;
    /// The office's tools for state standards.
    std::function<void(QWidget* parent, Shell&)> ShowPatternMatching;
    std::function<void(QWidget* parent, Shell&)> ShowAutoStateClassify;
    std::function<void(QWidget* parent, Shell&)> ShowCleanDatabase;
    std::function<void(QWidget* parent, Shell&)> ShowOrphans;
    /// Not modal: it stays open beside the Study.
    std::function<void(QWidget* parent, Shell&)> ShowTemplates;
};

/// What the add-by-ID window needs in order to preview and print.
[[nodiscard]] ExamPrinting ExamPrintingOf(Shell& shell);
