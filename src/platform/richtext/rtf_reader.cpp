/*
 * Turns RTF into RichText in one pass over its tokens. A group start saves the current state on a
 * stack and a group end restores it, so formatting and destination last no longer than their
 * group. Words change the state or stand for a character; bytes become body text, font names or
 * picture data according to the destination. The font table has to come before the text that uses
 * it, since names and code pages are looked up as text is appended.
 */
#include "platform/richtext/rtf_reader.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

#include "platform/fonts/font_maps.h"
#include "platform/images/dib_reader.h"
#include "platform/images/pictures.h"
#include "platform/richtext/rtf_tokens.h"
#include "platform/system/text_encoding.h"

namespace {

// Twips. Bounds indents both ways and, turned into pixels, the shown size of a picture.
constexpr int kLargestIndent = 31680;
constexpr int kLargestSize = 1638;
/// Word processors move the codes of a sign font into this page of the private use area.
constexpr uchar kSignFontPage = 0xF0;

/// Groups whose text is no part of the body.
const QSet<QByteArray> kSkippedGroups = {
    "colortbl", "stylesheet", "info",    "header",  "headerl", "headerr",    "headerf", "footer", "footerl",  "footerr",
    "footerf",  "footnote",   "fldinst", "objdata", "xe",      "nonshppict", "tc",      "pn",     "listtable"};

const QHash<QByteArray, char16_t> kCharacters = {
    {"par", u'\n'},    {"row", u'\n'},      {"sect", u'\n'},    {"line", u'\u2028'}, {"page", u'\f'},
    {"tab", u'\t'},    {"cell", u'\t'},     {"~", u'\u00A0'},   {"_", u'-'},         {"emdash", u'—'},
    {"endash", u'–'},  {"bullet", u'•'},    {"lquote", u'‘'},   {"rquote", u'’'},    {"emspace", u' '},
    {"enspace", u' '}, {"ldblquote", u'“'}, {"rdblquote", u'”'}};

const QSet<QByteArray> kUnderlines = {"ul", "ulw", "uld", "uldb", "ulth", "uldash", "uldashd", "uldashdd", "ulwave"};

/// The code pages of the font character sets other than the western one. Greek matters most: word processors write
/// the letters of a formula as bytes of such a font.
const QHash<int, const char*> kCodePages = {
    {161, "windows-1253"}, {162, "windows-1254"}, {186, "windows-1257"}, {204, "windows-1251"}, {238, "windows-1250"}};

enum class Destination { Body, FontTable, Picture, Skipped };

/// What a group takes over from the one around it, and gives up at its end.
struct GroupState {
    Destination Target = Destination::Body;
    TextStyle Style;
    std::optional<int> Font;
    bool Hidden = false;
    int FallbackLength = 1;  ///< Of the text behind a \u word that stands in for it.
};

struct PendingPicture {
    QByteArray Hex;
    QByteArray Binary;
    bool IsDib = false;
    QSize Twips{0, 0};
    QSize Percent{100, 100};
};

class RtfReader {
public:
    // Needs a document whose first token opens a group, as the loop ends once no group is open.
    // Text behind the outermost group is therefore ignored, and EndGroup always finds a state to
    // restore. If the tokens run out early, the text read so far is returned.
    RichText Read(RtfTokens tokens) {
        while (const std::optional<RtfToken> token = tokens.Next()) {
            Handle(*token);
            if (outer_.empty())
                break;
        }
        return std::move(text_);
    }

private:
    void Handle(const RtfToken& token) {
        if (token.What == RtfToken::Kind::GroupStart || token.What == RtfToken::Kind::GroupEnd) {
            // A fallback never reaches past the group it began in.
            fallbackLeft_ = 0;
            return token.What == RtfToken::Kind::GroupStart ? outer_.push_back(state_) : EndGroup();
        }
        // Comes after the group handling, so groups nested in a skipped one still keep the stack
        // balanced.
        if (state_.Target == Destination::Skipped)
            return;
        if (fallbackLeft_ > 0)
            --fallbackLeft_;
        else if (token.What == RtfToken::Kind::Word)
            HandleWord(token.Text, token.Number);
        else if (state_.Target == Destination::Picture)
            (token.What == RtfToken::Kind::Binary ? picture_.Binary : picture_.Hex) += token.Text;
        else if (token.What == RtfToken::Kind::Byte)
            HandleText(token.Text);
    }

    void EndGroup() {
        const bool wasPicture = state_.Target == Destination::Picture;
        state_ = outer_.back();
        outer_.pop_back();
        // A group nested in a picture closes back into the picture, so only the outer end appends
        // it, by then in the style of the surrounding text.
        if (wasPicture && state_.Target == Destination::Body)
            AppendPicture();
    }

    // Control bytes other than a tab are dropped, since line breaks in the RTF source are not
    // text. The cast keeps bytes from 0x80 up, which a signed char would make negative.
    void HandleText(const QByteArray& bytes) {
        if (state_.Target == Destination::FontTable)
            fonts_[state_.Font.value_or(0)] += FromWindows1252(bytes);
        else if (bytes == "\t" || (!bytes.isEmpty() && static_cast<uchar>(bytes[0]) >= ' '))
            Append(Decoded(bytes), CurrentStyle());
    }

    QString Decoded(const QByteArray& bytes) const {
        // A character set outside the table gives null and so Windows-1252, as does a code page
        // the decoder lacks. With character set 161, byte 0xE1 becomes α.
        if (const char* codePage = kCodePages.value(characterSets_.value(state_.Font.value_or(defaultFont_)))) {
            if (QStringDecoder decoder(codePage); decoder.isValid())
                return decoder(bytes);
        }
        return FromWindows1252(bytes);
    }

    void HandleWord(const QByteArray& word, std::optional<int> number) {
        const bool optional = std::exchange(starred_, word == "*");
        // Tested first, so that an optional group inside a picture is skipped rather than read as
        // picture data.
        if ((optional && word != "shppict") || kSkippedGroups.contains(word)) {
            state_.Target = Destination::Skipped;
        } else if (word == "fonttbl") {
            state_.Target = Destination::FontTable;
        } else if (word == "pict") {
            state_.Target = Destination::Picture;
            picture_ = {};
        } else if (state_.Target == Destination::Picture) {
            DescribePicture(word, number.value_or(0));
        } else if (word == "u") {
            // Numbers may be written as signed 16-bit values: -3999 wraps to 0xF061.
            AppendUnicode(static_cast<char16_t>(number.value_or(0)));
            fallbackLeft_ = state_.FallbackLength;
        } else if (kCharacters.contains(word)) {
            AppendUnicode(kCharacters[word]);
        } else {
            // Each setter ignores words it does not know. A missing number means on for a switch,
            // as in \b against \b0, and 0 for the rest.
            SetFont(word, number.value_or(0));
            SetCharacterStyle(word, number.value_or(1));
            SetParagraphStyle(word, std::clamp(number.value_or(0), -kLargestIndent, kLargestIndent));
        }
    }

    // Within the font table, the last \f picks the entry that \fcharset and the name belong to; in
    // the body it selects the font. \fs counts half points, so \fs25 gives 12.
    void SetFont(const QByteArray& word, int number) {
        if (word == "f")
            state_.Font = number;
        else if (word == "deff")
            defaultFont_ = number;
        else if (word == "fcharset")
            characterSets_[state_.Font.value_or(0)] = number;
        else if (word == "fs")
            state_.Style.Size = std::clamp(number / 2, 0, kLargestSize);
        else if (word == "uc")
            state_.FallbackLength = number;
    }

    void SetCharacterStyle(const QByteArray& word, int number) {
        TextStyle& style = state_.Style;
        const bool on = number != 0;
        if (word == "plain") {
            // The layout belongs to the paragraph, so it outlives \plain; \pard is what resets it.
            style = {.Paragraph = style.Paragraph};
            state_.Font.reset();
            state_.Hidden = false;
        } else if (word == "b") {
            style.Bold = on;
        } else if (word == "i") {
            style.Italic = on;
        } else if (word == "ulnone" || kUnderlines.contains(word)) {
            style.Underline = on && word != "ulnone";
        } else if (word == "super" || word == "up") {
            style.Position = on ? Baseline::Raised : Baseline::Normal;
        } else if (word == "sub" || word == "dn") {
            style.Position = on ? Baseline::Lowered : Baseline::Normal;
        } else if (word == "nosupersub") {
            style.Position = Baseline::Normal;
        } else if (word == "v" || word == "deleted") {
            state_.Hidden = on;
        }
    }

    void SetParagraphStyle(const QByteArray& word, int twips) {
        ParagraphStyle& paragraph = state_.Style.Paragraph;
        if (word == "pard")
            paragraph = {};
        else if (word == "li")
            paragraph.LeftIndent = twips;
        else if (word == "ri")
            paragraph.RightIndent = twips;
        else if (word == "fi")
            paragraph.FirstLineIndent = twips;
        else if (word == "qc" || word == "ql" || word == "qr" || word == "qj")
            paragraph.Centred = word == "qc";
    }

    void DescribePicture(const QByteArray& word, int number) {
        if (word == "dibitmap")
            picture_.IsDib = true;
        else if (word == "picwgoal")
            picture_.Twips.setWidth(number);
        else if (word == "pichgoal")
            picture_.Twips.setHeight(number);
        else if (word == "picscalex")
            picture_.Percent.setWidth(number);
        else if (word == "picscaley")
            picture_.Percent.setHeight(number);
    }

    TextStyle CurrentStyle() const {
        TextStyle style = state_.Style;
        const QString entry = fonts_.value(state_.Font.value_or(defaultFont_));
        // An entry reads like "Arial;". Without a semicolon the index is -1, for which left()
        // gives the whole entry.
        style.Font = entry.left(entry.indexOf(u';')).trimmed();
        return style;
    }

    void Append(QStringView text, const TextStyle& style) {
        if (state_.Target == Destination::Body && !state_.Hidden)
            text_.Append(text, style);
    }

    void AppendUnicode(QChar character) {
        TextStyle style = CurrentStyle();
        if (IsSignFont(style.Font)) {
            // A character on the sign page loses its upper byte, so 0xF061 becomes 0x61; another
            // is looked up among the font's stored codes. One with no code stays itself but gives
            // up the font, which could not show it.
            const std::optional<QChar> code =
                character.row() == kSignFontPage ? QChar(character.cell()) : StoredCharacter(style.Font, character);
            character = code.value_or(character);
            if (!code)
                style.Font.clear();
        }
        Append({&character, 1}, style);
    }

    void AppendPicture() {
        const QByteArray bytes = picture_.Binary + QByteArray::fromHex(picture_.Hex);
        const QImage pixels = picture_.IsDib ? ReadDib(bytes) : PictureFromBytes(bytes);
        if (pixels.isNull())
            return;
        const QSizeF size =
            picture_.Twips.isEmpty() ? QSizeF(pixels.size()) : QSizeF(picture_.Twips) / kTwipsPerScreenPixel;
        // 1500 twips make 100 pixels, which a scale of 50 percent brings to 50.
        const QSizeF scale = picture_.Percent.isEmpty() ? QSizeF(1, 1) : QSizeF(picture_.Percent) / 100;
        const QSizeF shown(size.width() * scale.width(), size.height() * scale.height());
        // Each side is held to 31680 / 15 = 2112 pixels on its own, so an oversized picture can
        // change its proportions.
        text_.AppendPicture(pixels, shown.boundedTo(QSizeF(kLargestIndent, kLargestIndent) / kTwipsPerScreenPixel),
                            CurrentStyle());
    }

    RichText text_;
    GroupState state_;
    std::vector<GroupState> outer_;
    QHash<int, QString> fonts_;
    QHash<int, int> characterSets_;
    int defaultFont_ = 0;
    // Emptied by each \pict that is read, so one picture's data cannot run into the next.
    PendingPicture picture_;
    int fallbackLeft_ = 0;
    bool starred_ = false;
};

}  // namespace

RichText ReadRtf(const QByteArray& rtf) {
    const QByteArray document = rtf.trimmed();
    // Input that does not open with an RTF group gives an empty text, not an error; the check also
    // meets what Read needs of its first token.
    return document.startsWith("{\\rtf") ? RtfReader().Read(RtfTokens(document)) : RichText();
}
