#pragma once

#include <QString>

#include <vector>

/// What a sign is to its neighbours, which decides its face and the room around it.
enum class SignRole {
    Variable,     ///< In italics.
    Number,       ///< Digits, with their point and commas.
    Plain,        ///< Upright: a degree sign, a capital Greek letter.
    Words,        ///< What stood in quotation marks.
    Function,     ///< sin, log
    Limit,        ///< A function with its script beneath it.
    Sum,          ///< Large, with its scripts above and beneath.
    Integral,     ///< Tall, with its scripts beside it.
    Operator,     ///< + and the like
    Relation,     ///< = and the like
    Punctuation,  ///< Comma and semicolon
};

struct EquationToken {
    enum class Type { Sign, Construct, Open, Close, Over, Raise, Lower, NewLine, End };

    Type Is = Type::End;
    /// The characters to draw for a sign, the name of a construct, or the bracket.
    QString Text{};
    SignRole Role = SignRole::Plain;
    bool AfterBlank = false;
};

/// Ends with one End token. Any character that means nothing else is a sign.
[[nodiscard]] std::vector<EquationToken> TokenizeEquation(const QString& source);
