#pragma once

#include "exams/exam_context.h"
#include "platform/system/processes.h"

// Handing a saved exam to the programs that give it to students or grade it.

enum class ExamProgram { Game, NetworkTest, Gradebook };

struct InstalledGradebook {
    QString Name;
    QString Folder;
};

/// Whether the gradebook is one of those that the settings list, and not the one in the program folder.
bool UsesListedGradebooks(const Installation& installation);
/// The listed folders that hold a gradebook.
std::vector<InstalledGradebook> FindGradebooks(const Installation& installation);

/// The program need not exist. An outside program is expected in `folder`. Each is handed the password as one line on
/// standard input and never on its command line, which every local user can read; an outside program that reads no
/// password there starts without one.
ProgramCall CallToAdminister(const ExamContext& context, ExamId exam, ExamProgram program, const QString& folder);
