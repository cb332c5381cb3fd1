#pragma once

#include <QString>

#include <utility>
#include <vector>

// The text side of the expression language: numbers as text, whole-number conversions and the routines that prepare an
// expression for splitting. Positions are 1-based, 0 meaning none, as template authors count them.

/// At most 15 significant digits, "." as the point, exponents as 1E-05 and 1E+20. Never by locale.
QString NumberText(double value);

/// An optional sign, digits with an optional point, an optional exponent with "E" or "e". No blanks.
bool IsNumberText(QStringView text);
/// Throws the type-mismatch fault for text that IsNumberText refuses.
double NumberFromText(QStringView text);

/// The nearest whole number, halves to even; the overflow fault outside 16 or 32 bits.
int ToInt16(double value);
int ToInt32(double value);
/// The floor, as a double.
double Floor(double value);

/// `value` rounded half to even at `decimals` places and written with exactly that many: (0.125, 2) is "0.12".
QString FormatFixedDecimals(double value, int decimals);

/// step × Int(value / step + 0.5); the division-by-zero fault for a step of 0.
double RoundToMultiple(double value, double step);

/// CR, LF, TAB, vertical tab and blank.
bool IsWhitespaceChar(QChar c);

/// Operator codes: 1 "+", 2 "-", 3 "*", 4 "/", 5 "^", 6 "%".
enum OperatorCodes { kPlus = 1, kMinus = 2, kTimes = 3, kDivide = 4, kPower = 5, kRemainder = 6 };

/// 0 to 6; also takes the en dash, "×" and "÷", which an expression itself does not.
int OperatorCode(QStringView text);
/// "unknown" for any other code.
QString OperatorText(int code);
/// a op b; the division-by-zero, overflow and invalid-argument faults as the old run time raised them, and 0 for an
/// unknown code.
double ApplyOperator(double a, double b, int code);

/// Deletes white space outside square brackets, so that variable names may hold blanks.
QString RemoveSpaces(const QString& text);
/// Throws "Parentheses incorrectly formatted" when they do not pair.
void CheckParentheses(QStringView text);
/// Whether the whole text is one parenthesised group; the empty text counts as one.
bool IsEnclosedInParens(QStringView text);
/// The last position of `op` outside parentheses, or 0. Square brackets are not skipped.
int FindOperatorOutsideParens(QStringView text, QStringView op);
/// The first "[" opens the text and the first "]" ends it.
bool IsVariableRef(QStringView text);
/// Marks with "~" the minus at the start, every minus after an operator and the minus of "E-".
QString MarkUnaryMinus(QString text);
/// 1 for "+" and "-", 0 for the rest.
int OperatorLevel(int code);
/// Where the parser splits a text of a marked unary minus at the operators of one level, 1 the loosest ("+" and "-")
/// and 0 the rest, which splits a text only when the loosest has no operator outside parentheses; as positions and
/// codes from the left: it splits at the rightmost, then what stands left of it at its rightmost, and so on until the
/// part on the left is a number or a reference on its own, or holds no operator of that level. So a long sum is one
/// chain, split in one pass. Empty when the level has no operator outside parentheses.
std::vector<std::pair<int, int>> OperatorChainOfLevel(QStringView text, int level);
