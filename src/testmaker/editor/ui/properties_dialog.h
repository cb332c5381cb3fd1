#pragma once

class QWidget;
class Workspace;
struct QuestionDraft;

enum class PropertiesMode {
    /// Only the draft changes, and the teacher must give it a type and a classification.
    Editing,
    /// The draft is a stored question that is only shown. Its type is fixed; all else is stored at once.
    Browsing,
};

/// Lets the teacher set a question's type, attributes and classification, and take it out of its group.
void ShowQuestionProperties(QWidget* parent, Workspace& work, QuestionDraft& draft, PropertiesMode mode);

/// Opens the classification window on the draft; in Browsing mode its choice is stored too.
void ClassifyDraft(QWidget* parent, Workspace& work, QuestionDraft& draft, PropertiesMode mode);
