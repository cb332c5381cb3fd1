#pragma once

#include <QSet>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class Hunspell;

struct WordSpan {
    int Start = 0;
    int Length = 0;

    int End() const { return Start + Length; }
    bool operator==(const WordSpan&) const = default;
};

/// One dictionary with the user's own words. Words in capitals, in mixed case or with digits are never misspelled.
class Speller {
public:
    /// `dictionary` is the path of a Hunspell dictionary without its extensions. `customFile` holds the user's words,
    /// one a line, and need not exist. With `englishOnly` an accented letter ends a word.
    Speller(const QString& dictionary, QString customFile, bool englishOnly);
    ~Speller();

    /// Whether both files of the dictionary are there.
    static bool Exists(const QString& dictionary);

    bool IsCorrect(const QString& word) const;
    QStringList Suggestions(const QString& word) const;

    /// In text order. A word that touches an angle bracket from inside is the name of a tag, and is passed over.
    std::vector<WordSpan> Misspellings(const QString& text) const;

    /// Accepts the word from now on and adds it to the custom file. Throws a Failure when that cannot be written.
    void AddWord(const QString& word);

private:
    bool IsUtf8() const;
    std::string Encoded(const QString& word) const;

    std::unique_ptr<Hunspell> hunspell_;
    QString customFile_;
    QSet<QString> customWords_;
    bool englishOnly_;
};

/// The text with a blank for everything that is no part of a word, so that positions stay the same. An apostrophe
/// between letters stays.
QString FilterSpellText(QString text, bool englishOnly);
