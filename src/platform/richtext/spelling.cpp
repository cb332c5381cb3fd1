/*
 * Finds misspelled words by blanking out all that is no part of a word and splitting what remains
 * at the blanks. The blanked text keeps its length, so a position in it is also one in the
 * original, where the neighbours of a word decide whether it is checked at all. Words left over go
 * through the quick rules and the user's own list before Hunspell is asked.
 */
#include "platform/richtext/spelling.h"

#include <hunspell.hxx>

#include <QFile>

#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

// The isLetter test also keeps out the multiplication and division signs, which lie between the
// accented letters at 0xD7 and 0xF7.
bool IsSpellingLetter(QChar character, bool englishOnly) {
    const char16_t code = character.unicode();
    return character.isLetter() && (code < 0x80 || (!englishOnly && code >= 0xC0 && code <= 0xFF));
}

// The word must not be empty, since the search starts at its second letter. "USA" and "McDonald"
// pass, "Paris" does not.
bool HasCapitalInside(const QString& word) {
    return std::any_of(word.begin() + 1, word.end(), [](QChar letter) { return letter.isUpper(); });
}

// Needs the unfiltered text, as brackets and digits are blank in the filtered one. In "<br>" and
// "</font" the word is passed over, and so is "abc" in "abc1".
bool IsExempt(const QString& text, WordSpan word) {
    const QChar before = word.Start > 0 ? text[word.Start - 1] : QChar();
    const QChar after = word.End() < text.size() ? text[word.End()] : QChar();
    const bool inTag =
        after == u'>' || (before == u'<' && after == u'-') || QStringView(text).first(word.Start).endsWith(u"</");
    return inTag || before.isDigit() || after.isDigit();
}

}  // namespace

QString FilterSpellText(QString text, bool englishOnly) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (IsSpellingLetter(text[at], englishOnly))
            continue;
        const bool betweenLetters = at > 0 && at + 1 < text.size() && IsSpellingLetter(text[at - 1], englishOnly) &&
                                    IsSpellingLetter(text[at + 1], englishOnly);
        // A curly apostrophe becomes a straight one: "don’t" gives "don't". Quotation marks around
        // a word have a letter on one side only and turn into blanks.
        text[at] = betweenLetters && (text[at] == u'\'' || text[at] == u'’') ? u'\'' : u' ';
    }
    return text;
}

Speller::Speller(const QString& dictionary, QString customFile, bool englishOnly)
    : hunspell_(std::make_unique<Hunspell>(QFile::encodeName(ResolvePath(dictionary + u".aff"_qs)).constData(),
                                           QFile::encodeName(ResolvePath(dictionary + u".dic"_qs)).constData())),
      customFile_(std::move(customFile)),
      englishOnly_(englishOnly) {
    const QString words = FromWindows1252(TryReadFileBytes(customFile_).value_or(QByteArray()));
    // Any white space separates words here, and a missing or unreadable file gives an empty list.
    for (const QString& word : words.simplified().split(u' ', Qt::SkipEmptyParts))
        customWords_.insert(word.toLower());
}

// Stands here because the header only declares Hunspell, and destroying it needs the full type.
Speller::~Speller() = default;

bool Speller::Exists(const QString& dictionary) {
    return PathExists(dictionary + u".aff"_qs) && PathExists(dictionary + u".dic"_qs);
}

bool Speller::IsUtf8() const {
    return hunspell_->get_dict_encoding() == "UTF-8";
}

std::string Speller::Encoded(const QString& word) const {
    // Hunspell expects bytes in the encoding of its dictionary. Filtered words hold nothing above
    // U+00FF, so Latin-1 loses none of their letters.
    return (IsUtf8() ? word.toUtf8() : word.toLatin1()).toStdString();
}

// The length test comes first because HasCapitalInside relies on it. The user's words match in any
// case.
bool Speller::IsCorrect(const QString& word) const {
    return word.size() < 2 || HasCapitalInside(word) || customWords_.contains(word.toLower()) ||
           hunspell_->spell(Encoded(word));
}

QStringList Speller::Suggestions(const QString& word) const {
    QStringList suggestions;
    for (const std::string& found : hunspell_->suggest(Encoded(word)))
        suggestions << (IsUtf8() ? QString::fromStdString(found) : QString::fromLatin1(found.c_str()));
    return suggestions;
}

std::vector<WordSpan> Speller::Misspellings(const QString& text) const {
    std::vector<WordSpan> misspelled;
    int start = 0;
    // Empty parts are kept, as each stands for a blank that counts: "a  bcd" splits into parts
    // starting at 0, 2 and 3.
    for (const QString& word : FilterSpellText(text, englishOnly_).split(u' ')) {
        const WordSpan span{start, static_cast<int>(word.size())};
        if (!word.isEmpty() && !IsExempt(text, span) && !IsCorrect(word))
            misspelled.push_back(span);
        start = span.End() + 1;
    }
    return misspelled;
}

void Speller::AddWord(const QString& word) {
    QString words = PathExists(customFile_) ? ReadTextFile(customFile_) : QString();
    if (!words.isEmpty() && !words.endsWith(u'\n'))
        words += u'\n';
    WriteTextFile(customFile_, words + word + u'\n');
    // Follows the write, so that a word is not accepted when saving it throws.
    customWords_.insert(word.toLower());
}
