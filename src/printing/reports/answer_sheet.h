#pragma once

class PrintJob;

/// The sheet on which a student answers: a blank, lines or a grid for every numbered question, and then the diagrams
/// that are to be drawn on.
void PrintAnswerSheet(PrintJob& job);
