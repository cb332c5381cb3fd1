#pragma once

#include <QString>

#include <string_view>
#include <vector>

/// Hides stored text (passwords, questions, node names) from a casual look. It is not cryptography.
///
/// A cheap value: take it from `Installation::Cipher()` and keep a copy or a reference.
class StringCipher {
public:
    explicit StringCipher(const QString& keyWord);

    /// The same text always gives the same result, so it can be sought in an index. The result is marked, holds no
    /// blank, tab, line break or double quote, and fits Windows-1252 whenever the text does. It is as long as the text
    /// when that begins with seven printable ASCII characters, and one character longer otherwise. Empty stays empty.
    [[nodiscard]] QString Encipher(const QString& text) const;

    /// Undoes `Encipher`, ignoring the blanks that a field was padded with. Unmarked text is returned as it is.
    [[nodiscard]] QString Decipher(const QString& stored) const;

    /// Whether Decipher would give a text that holds `character`, found out mostly without deciphering.
    [[nodiscard]] bool Holds(const QString& stored, QChar character) const;
    /// The same for text as a table stores it, in Windows-1252, which is mostly looked at without decoding it.
    [[nodiscard]] bool Holds(std::string_view stored, QChar character) const;

    /// Holds for many texts and one character, with what that takes made once. Refers to the cipher, which must
    /// outlive it.
    class Seeker {
    public:
        /// Whether Decipher would give a text that holds the character; `stored` as a table stores it.
        [[nodiscard]] bool FoundIn(std::string_view stored) const;

    private:
        friend class StringCipher;
        Seeker(const StringCipher& cipher, QChar character);

        const StringCipher* cipher_;
        QChar character_;
        /// What the character becomes at each place; empty where it is not sought without deciphering.
        std::vector<char> wantedAt_;
    };
    [[nodiscard]] Seeker SeekerFor(QChar character) const;

    [[nodiscard]] static bool IsEnciphered(QStringView stored);

private:
    std::vector<int> shifts_;
};
