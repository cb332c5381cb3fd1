#pragma once

#include <QByteArray>

#include <optional>

struct RtfToken {
    enum class Kind {
        GroupStart,
        GroupEnd,
        Word,    ///< A control word or control symbol, named by Text.
        Byte,    ///< One character of text, written plainly or escaped.
        Binary,  ///< The data of a \bin word.
    };

    Kind What;
    QByteArray Text{};
    std::optional<int> Number{};
};

/// Cuts RTF into tokens. Any bytes will do.
class RtfTokens {
public:
    explicit RtfTokens(QByteArray rtf) : rtf_(std::move(rtf)) {}

    /// Nothing at the end.
    std::optional<RtfToken> Next();

private:
    char Peek() const { return at_ < rtf_.size() ? rtf_[at_] : '\0'; }
    QByteArray Take(qsizetype count);
    RtfToken ControlSymbol();
    RtfToken ControlWord();
    std::optional<int> Number();

    const QByteArray rtf_;
    qsizetype at_ = 0;
};
