#pragma once

class PrintJob;

/// Every numbered question with the label of its correct choice, its model answer, or the word "Essay".
void PrintAnswerKey(PrintJob& job);
