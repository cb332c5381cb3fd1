#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// The boxes into which a student types a free response, cut out of the expected answer's markup. A tagged value
/// ("<answerValue>3.25</answerValue> cm") gives a box for each value with the text between shown beside them; a
/// fraction gives a box for each number, stacked; an untagged answer gives one box for the answer without "$", ","
/// and "%".
struct TypedAnswer {
    struct Piece {
        bool Box = false;
        QString Text{};  ///< What a literal piece shows; the expected value of a box.
    };
    std::vector<Piece> Pieces;
    bool Fraction = false;
    /// "Enter your answer in reduced form.", how many places to round to, or nothing.
    QString Instruction{};

    /// The expected values, one for each box, in order.
    [[nodiscard]] QStringList Expected() const;
    [[nodiscard]] int BoxCount() const { return static_cast<int>(Expected().size()); }
};

[[nodiscard]] TypedAnswer CutTypedAnswer(const QString& expected);
