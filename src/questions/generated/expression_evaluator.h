#pragma once

#include <QHash>

#include <algorithm>
#include <memory>
#include <optional>

#include "questions/generated/parse_tree.h"
#include "questions/generated/recent_texts.h"
#include "questions/generated/template_variable.h"

class RandomSource;
struct ParsedExpression;
struct FunctionCall;

/// The expression language of problem templates: its parser, its evaluator with the built-in functions, and the table
/// of the variables of the template being generated, which are evaluated when first needed.
///
/// "^" binds no tighter than "*", "/" and "%", and all operators group from the left, so 2*3^2 is 36 and -3^2 is 9.
/// Values are put into expressions as number text. Every failure throws an ExpressionError whose description lists
/// the first failure and then one numbered line for each routine that it passed, quoting each text once; nesting
/// deeper than 100 fails with "Out of stack space", which also ends a variable that refers to itself; a chain of
/// operators of one level, such as a long sum, is one level however long it is. An expression
/// longer than 8,192 characters, one whose working text grows past a million, and one that takes more than 200,000
/// steps fail and say so.
class ExpressionEvaluator {
public:
    explicit ExpressionEvaluator(RandomSource& random) : random_(random) {}
    ExpressionEvaluator(const ExpressionEvaluator&) = delete;
    ExpressionEvaluator& operator=(const ExpressionEvaluator&) = delete;

    double EvaluateNumber(const QString& text, int depth = 0);
    /// Text mode: only the function calls and variable references are replaced; arithmetic stays as written.
    QString EvaluateText(const QString& text, int depth = 0);

    std::unique_ptr<ParseNode> Parse(const QString& text, int depth = 0);
    double EvaluateTree(const ParseNode& node, int depth = 0);

    /// Whether the evaluator takes its shortcuts, such as parsing an expression once and keeping its tree, as it does
    /// unless a test compares them with the long way. Both give the same values, draws and errors.
    void SetShortcuts(bool take) { shortcuts_ = take; }

    // The variable table.
    void ClearVariables();
    void AddVariable(const TemplateVariable& variable) { variables_.push_back(variable); }
    void SetVariables(TemplateVariables variables) { variables_ = std::move(variables); }
    const TemplateVariables& Variables() const { return variables_; }
    /// Makes the slots from `from` on hold these variables, none evaluated. Where they hold them already, or held
    /// them before the table was last cleared, only what was worked out goes, so that nothing is copied.
    void ResetVariables(const TemplateVariables& variables, size_t from = 0);
    /// Drops the slots after the first `count`, so that what was added since goes and the rest stays as it is.
    void KeepFirstVariables(size_t count) { variables_.resize(std::min(count, variables_.size())); }
    /// Whether every slot has its value, so that evaluating more can change none of them.
    bool AllVariablesEvaluated() const;
    /// The first slot of that name in any letter case, or -1.
    int FindVariable(QStringView name) const;
    /// Gives the variable its value unless it has one.
    void EvaluateVariable(int slot, int depth = 0);
    /// The OPERATOR variables first, then all but the NUMERIC ones, then the rest, each slot in order.
    void EvaluateAllVariables();
    /// Replaces every [name], and [name.key] of a MULTIWORD variable, exactly and in letter case. With `evaluate`,
    /// each variable that the text names is first given its value.
    QString ReplaceVariablesWithValue(QString text, bool evaluate, int depth = 0);

    /// A whole number from a to b with every value alike, as a double.
    double RandomInteger(double a, double b);

    /// An integer expression of the operators, listed last first applied, over whole numbers from lo to hi, whose value
    /// is whole, written with the parentheses a reader needs. Fails after 1001 attempts.
    QString GenerateIntegerOrderOfOperations(const std::vector<int>& operators, int lo, int hi);
    /// Regroups one operation of the tree in place, keeping operands and operators in their order; false when the
    /// tree has no two operations to regroup.
    bool SwapRandomOperation(ParseNode& tree);

    /// Passes the error on with one more numbered line, or starts a chain when there is none.
    [[noreturn]] void RaiseNestedError(const class ExpressionError* pending, const QString& label,
                                       const QString& detail);
    /// The error that RaiseNestedError would throw, for a caller that handles it without throwing.
    class ExpressionError NestedError(const class ExpressionError* pending, const QString& label,
                                      const QString& detail);

private:
    /// How deep routines may nest: the 101st level fails with "Out of stack space".
    static constexpr int kDepthLimit = 100;
    /// The bounds of one expression asked for: its own length, how long a text of its working may grow, which also
    /// bounds its memory, and how many routines it may pass through. Each fails naming the bound.
    static constexpr qsizetype kLongestExpression = 8192;
    static constexpr qsizetype kLongestWorkingText = qsizetype(1) << 20;
    static constexpr int kMostSteps = 200'000;

    /// Throws when the text passes a bound of length: an expression's own, or with `grown` that of a working text.
    void CheckLength(const QString& text, bool grown = false) const;

    double Evaluate(const QString& text, int depth);
    QString EvaluateTextInside(QString text, int depth);
    void EnterLevel(int& depth, const QString& label);
    /// One more step of the expression asked for, without going a level deeper.
    void CountStep(const QString& label);
    /// The rest of Parse once its text is unwrapped, under its trap. With `callsDone`, the function calls of the text
    /// are already under way: that many are done, and the rest follow from the last one.
    std::unique_ptr<ParseNode> ParseAfterUnwrapping(QString text, bool unwrapped, int depth,
                                                    std::optional<int> callsDone = std::nullopt);
    void EvaluateAllFunctions(QString& text, int depth);
    void EvaluateFunctionsFrom(QString& text, qsizetype at, int calls, int depth);
    /// The kept tree of the text, parsed now if it is new; null where only parsing afresh gives the right result, or
    /// where parsing would come within `room` levels of the depth limit.
    std::shared_ptr<const ParsedExpression> ParsedFor(const QString& text, int room);
    /// The function and the argument texts of a call such as "max(1,2)", split once.
    std::shared_ptr<const FunctionCall> CallOf(const QString& call);
    double EvaluateParsed(const ParsedExpression& parsed, int depth);
    /// Where a kept tree meets a value that is not a plain number: the value of the rest of the parse and its tree,
    /// when the text with the variables put in holds no references or calls; kept, as it is always the same.
    std::optional<double> ValueOfPlainText(const QString& text, bool unwrapped, int parseDepth, int depth);
    static bool IsPlainTextShort(const QString& text, int depth);
    /// The value of a reference that the parse left in the tree: a constant, or a variable worked out if need be.
    double ReferenceValue(QStringView name, int depth);
    /// Puts the value of each evaluated variable in place of its references, exactly and in letter case.
    void SubstituteEvaluatedVariables(QString& text) const;
    std::optional<double> ValueOfBareReference(const QString& text, int depth);
    QString EvaluateFunction(const QString& call, int depth);
    QString CallFunction(const QString& call, int depth);
    QString OrderOfOpsDistracter(const QString& call, const QStringList& arguments, int depth);
    QString BareReferenceValue(const QString& argument, int depth);
    void EvaluateVariableKind(int slot, int depth);
    std::unique_ptr<ParseNode> BuildRandomTree(const std::vector<int>& operators, int lo, int hi, size_t position);
    bool RotateAtDepth(ParseNode& node, int depth);
    int RandomWhole(int low, int high);
    bool RandomBoolean() { return RandomWhole(0, 1) == 0; }

    RandomSource& random_;
    TemplateVariables variables_;
    TemplateVariables cleared_;  ///< What ClearVariables took away, for ResetVariables to use again.
    int errorLine_ = 0;
    int steps_ = 0;
    QHash<QString, std::shared_ptr<const ParseNode>> pureTrees_;
    /// A text is parsed to be kept when it comes a second time; until then it is parsed afresh, as one that
    /// cannot be kept always is.
    struct Sightings {
        int Count = 0;
        std::shared_ptr<const ParsedExpression> Parsed;
    };
    QHash<QString, Sightings> parsed_;
    RecentTexts<std::shared_ptr<const ParsedExpression>> recentParsed_;
    QHash<QString, double> plainValues_;
    RecentTexts<double> recentPlainValues_;
    QHash<QString, std::shared_ptr<const FunctionCall>> calls_;
    RecentTexts<std::shared_ptr<const FunctionCall>> recentCalls_;
    bool shortcuts_ = true;
};

/// The parenthesised argument texts of a call such as "max(1,@min(2,3))": commas split them except inside nested calls.
QStringList SplitArguments(const QString& call);

/// The tree as text, one blank on each side of each operator, with parentheses round an addition or subtraction under a
/// tighter operator, and round an operation or negative number raised to a power.
QString TreeToText(const ParseNode& node);

/// The 26 function names in their own spelling; "repeat" is listed but does nothing.
const QStringList& FunctionNames();
