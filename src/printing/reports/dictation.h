#pragma once

class PrintJob;

/// What the teacher reads aloud, each passage with its question. No page when there is none.
void PrintDictation(PrintJob& job);
