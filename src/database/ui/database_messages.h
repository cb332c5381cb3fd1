#pragma once

class DatabaseError;
class QWidget;

/// Shows the error's message and then its details, if it has any. The caller ends the program when it is fatal.
void ShowDatabaseError(QWidget* parent, const DatabaseError& error);
