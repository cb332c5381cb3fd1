#pragma once

class PrintJob;
class QString;

/// The ids of the numbered questions in numerical order, in test order or both, as the settings ask.
void PrintQuestionIdLists(PrintJob& job);

/// Every numbered question with the path to its category.
void PrintGenealogyByQuestion(PrintJob& job);

/// Starts a section whose pages carry its title with the exam's name and date. A legend, if there is one, stands on
/// the first.
void StartListSection(PrintJob& job, const QString& title, const QString& legend);
