/*
 * Turns the tokens of a text into a flat list of measured pieces, and keeps finished lists for
 * reuse. A builder walks the tokens once: style tags change its state, while text, blanks and
 * boxes add pieces that carry that state. Scripts are stacked afterwards by shifting pieces
 * already in the list, so the indexes it remembers must stay in step with the list. The cache
 * stands in front of the builder and moves the counters on just as a fresh build would. Commands
 * are numbered, so that a finished one can drop the texts that it did not use.
 */
#include "printing/layout/markup_pieces.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/fonts/font_maps.h"
#include "platform/system/numbers.h"

namespace {

using Kind = PrintPiece::Kind;

// Twips by which the top of a superscript stands above the top of the line; the upper number of a
// diagonal fraction uses the smaller rise.
constexpr int kSuperscriptRise = 30;
constexpr int kDiagonalRise = 5;

enum class Script { None, Super, Sub };

bool IsArrow(QChar character) {
    return character.unicode() >= 171 && character.unicode() <= 175;
}

/// What a box's frame takes beside its contents.
double BoxSideRoom(PrintCode box) {
    // Counted as the shift of the start piece and again as the width of the end piece, so a double
    // box takes 2 * 118 = 236 twips beside its contents.
    return box == PrintCode::DoubleBox ? 118 : 72;
}

/// A to Z, then AA, AB and so on.
QString DocumentLetters(int number) {
    // There is no letter for zero, so one is taken off before each division: 28 gives B, then (28
    // - 1) / 26 = 1 puts A in front, hence AB. Zero or less gives an empty string.
    QString letters;
    for (; number > 0; number = (number - 1) / 26)
        letters.prepend(QChar(u'A' + (number - 1) % 26));
    return letters;
}

// Serves for one text: fonts, styles and scripts start afresh with each builder, and only the
// counters, held by reference, carry on to the next text.
class PieceBuilder {
public:
    PieceBuilder(const MarkupOptions& options, MarkupCounters& counters, bool allBold)
        : options_(options),
          counters_(counters),
          body_(BodyFace(options)),
          allBold_(allBold),
          family_(options.Fonts[0].Family),
          outerFamily_(family_),
          size_(options.Fonts[0].Size) {}

    // To be called once, as it moves the list out. The script is ended before the box, because the
    // box end would otherwise count among the pieces of an open subscript.
    std::vector<PrintPiece> Build(const std::vector<PrintToken>& tokens) {
        for (const PrintToken& token : tokens) {
            // Tags inside hidden dictation are dropped with its text, so a style set there has no
            // effect after it. Without a closing tag, the rest of the text is left out.
            if (!skippingDictation_ || token.Code == PrintCode::SpeakOff)
                Take(token);
        }
        EndScript();
        EndBox();
        return std::move(pieces_);
    }

private:
    void Take(const PrintToken& token) {
        using enum PrintCode;
        switch (token.Code) {
            case Text: AddText(token.Text); break;
            case BoldOn:
            case BoldOff: bold_ = token.Code == BoldOn; break;
            case ItalicOn:
            case ItalicOff: italic_ = token.Code == ItalicOn; break;
            case UnderlineOn:
            case UnderlineOff: underlined_ = token.Code == UnderlineOn; break;
            case CenterOn:
            case CenterOff: centered_ = token.Code == CenterOn; break;
            case KeepOn:
            case KeepOff: keeping_ = token.Code == KeepOn; break;
            case FractionOn:
            case FractionOff: SetFraction(token.Code == FractionOn); break;
            case SuperscriptOn: BeginScript(Script::Super); break;
            case SubscriptOn: BeginScript(Script::Sub); break;
            case SuperscriptOff:
            case SubscriptOff: EndScript(); break;
            case Font0: SwitchToSlot(0); break;
            case Font1: SwitchToSlot(1); break;
            // These three change the family and leave the size alone; the closing tag brings back
            // the family that the latest of them replaced.
            case Font2: outerFamily_ = std::exchange(family_, kSymbolFontName); break;
            case Font3: outerFamily_ = std::exchange(family_, options_.Fonts[3].Family); break;
            case Font4: outerFamily_ = std::exchange(family_, options_.Fonts[4].Family); break;
            case FontOff: family_ = outerFamily_; break;
            case SpeakOn: BeginDictation(); break;
            case SpeakOff: EndDictation(); break;
            case NumberedBlank: AddNumberedBlank(); break;
            case DocumentLetter: AddDocumentLetter(); break;
            case Square: Add({.Is = Kind::Square, .Width = static_cast<double>(body_.Height())}); break;
            case Box:
            case DoubleBox: BeginBox(token.Code); break;
            case BoxOff: EndBox(); break;
            // Layout codes such as line ends pass through for the flow to act on. Their text is
            // copied, since a token only views the markup and a kept piece outlives it.
            default: Add({.Is = Kind::Instruction, .Code = token.Code, .Text = token.Text.toString()});
        }
    }

    void Add(PrintPiece piece) {
        piece.Centered = centered_;
        pieces_.push_back(std::move(piece));
    }

    // Boxes do not nest: a new one first closes the one that is open.
    void BeginBox(PrintCode box) {
        EndBox();
        box_ = box;
        Add({.Is = Kind::BoxStart, .Code = box, .Shift = BoxSideRoom(box)});
    }

    // Both boxes share one closing tag, so the end piece takes its code from the box that was
    // opened. With none open, nothing is added.
    void EndBox() {
        if (const std::optional<PrintCode> box = std::exchange(box_, std::nullopt))
            Add({.Is = Kind::BoxEnd, .Code = *box, .Width = BoxSideRoom(*box)});
    }

    // Text

    bool Diagonal() const { return inFraction_ && options_.DiagonalFractions; }
    bool Stacked() const { return inFraction_ && !options_.DiagonalFractions; }
    // With a 10 point body, a script prints at about 6.67 points, or at 7.5 in a diagonal
    // fraction.
    double ScriptScale() const { return script_ == Script::None ? 1 : Diagonal() ? 3.0 / 4 : 2.0 / 3; }
    PageFont Font() const { return {family_, size_ * ScriptScale(), bold_ || allBold_, italic_}; }

    /// All fonts share the body font's baseline, whatever their own proportions.
    int Baseline() const {
        // For a body 240 high with an ascent of 180, plain text sits at 180, a superscript at -30
        // + 120 = 90 and a subscript at 120 + 120 = 240. In a diagonal fraction they sit at -5 +
        // 135 = 130 and 80 + 135 = 215.
        int top = 0;
        if (script_ == Script::Super)
            top = Diagonal() ? -kDiagonalRise : -kSuperscriptRise;
        else if (script_ == Script::Sub)
            top = RoundHalfToEven(body_.Height() / (Diagonal() ? 3.0 : 2.0));
        return top + RoundHalfToEven(body_.Ascent() * ScriptScale()) - (raised_ ? options_.SymbolFontOffset : 0);
    }

    void AddRun(Kind kind, QString text, const PageFont& font) {
        const FontFace& face = FontFace::Of(font);
        // Measured before the text is moved into the piece. The piece keeps only a pointer to the
        // face, so the face must outlive it.
        const double width = face.Width(text);
        // Text no larger than the body leaves the depth at 0, which asks for nothing; larger text
        // asks for its baseline plus what hangs below it.
        const bool isLarge = font.Size > body_.Font().Size;
        Add({.Is = kind,
             .Text = std::move(text),
             .Face = &face,
             .Width = width,
             .Baseline = Baseline(),
             .Depth = isLarge ? Baseline() + face.Height() - face.Ascent() : 0,
             .Underlined = underlined_,
             .Kept = keeping_});
    }

    void AddText(QStringView text) {
        const PageFont font = Font();
        // In a sign font these codes are signs of its own.
        const bool arrows = options_.ConvertArrows && !IsSignFont(family_);
        const auto sortOf = [arrows](QChar character) {
            return std::pair(character == u' ', arrows && IsArrow(character));
        };
        // Cuts the text wherever blanks or arrows begin or end: "to  be" gives a word, one piece
        // of two blanks, and a word. The first character matches its own sort, so each pass takes
        // at least one character and the loop ends.
        while (!text.isEmpty()) {
            const auto sort = sortOf(text.front());
            const auto end = std::ranges::find_if(text, [&](QChar character) { return sortOf(character) != sort; });
            const QStringView run(text.begin(), end);
            const auto [isBlank, isArrow] = sort;
            // A row of underlined blanks is a place to write on, which a line end must not swallow.
            const bool breaks = isBlank && !(underlined_ && run.size() > 1);
            // Most runs are a single blank, which all share one string.
            static const QString kBlank = u" "_qs;
            AddRun(breaks ? Kind::Blank : Kind::Word, run == kBlank ? kBlank : run.toString(),
                   isArrow ? PageFont{kSymbolFontName, font.Size, font.Bold, font.Italic} : font);
            text = text.sliced(run.size());
        }
    }

    void SwitchToSlot(int slot) {
        family_ = options_.Fonts[slot].Family;
        // With both families set alike, a closing font tag that follows without an opening one
        // changes nothing.
        outerFamily_ = family_;
        size_ = options_.Fonts[slot].Size;
        raised_ = slot == 1;
    }

    // Added as one run instead of through AddText, which could cut it at its blanks and let a line
    // break beside the number. With NextBlank at 3 it prints 3 and leaves 4.
    void AddNumberedBlank() {
        PageFont font = Font();
        font.Underline = true;
        AddRun(Kind::Word, u"   %1    "_qs.arg(counters_.NextBlank++), font);
    }

    void AddDocumentLetter() {
        // Without letters the blank before the tag goes too, so "Document <dbqdocnum>:" prints as
        // "Document:", and the counter stays put. The blank is kept if it lies before scriptStart_
        // or upperEnd_, as those indexes would then point past the end of the list.
        if (options_.LetterDocuments)
            AddText(DocumentLetters(counters_.NextDocument++));
        else if (pieces_.size() > std::max(scriptStart_, upperEnd_) && pieces_.back().Is == Kind::Blank)
            pieces_.pop_back();
    }

    void BeginDictation() {
        if (options_.ShowDictation)
            AddText(u"<speak>");
        skippingDictation_ = !options_.ShowDictation;
    }

    void EndDictation() {
        // Reached even while skipping, since Build lets this one tag through.
        skippingDictation_ = false;
        if (!options_.ShowDictation)
            return;
        AddText(u"</speak>");
        Add({.Is = Kind::Instruction, .Code = PrintCode::LineEnd});
    }

    // Scripts and fractions

    void SetFraction(bool inFraction) {
        // Ended while inFraction_ still has its old value, which decides between a slash, a bar
        // and a plain stack. Forgetting the superscript keeps one outside the fraction from
        // pairing with a subscript inside it, and the reverse.
        EndScript();
        inFraction_ = inFraction;
        upperStart_.reset();
    }

    void BeginScript(Script script) {
        // Scripts do not nest: in "<sup>a<sub>b" the superscript ends here, and the two stack as
        // if it had been closed.
        EndScript();
        script_ = script;
        scriptStart_ = pieces_.size();
    }

    void EndScript() {
        // Cleared first, so that the slash added below is measured and placed as full-sized text
        // and not as part of the script.
        const Script ended = std::exchange(script_, Script::None);
        if (ended == Script::Super && Diagonal()) {
            AddRun(Kind::Word, u"/"_qs, {body_.Font().Family, body_.Font().Size, true, italic_});
        } else if (ended == Script::Super) {
            upperStart_ = scriptStart_;
            upperEnd_ = pieces_.size();
        } else if (ended == Script::Sub) {
            // Only a subscript that begins just where the superscript ended goes under it; a piece
            // in between, even a blank, leaves them side by side. A diagonal fraction remembers no
            // superscript, so its lower number simply follows the slash.
            if (upperStart_ && upperEnd_ == scriptStart_)
                Stack(*upperStart_, scriptStart_);
            upperStart_.reset();
        }
    }

    /// Puts the pieces from `lowerStart` on under those before them: centred around a bar in a fraction, else flush
    /// left. The pair cannot be broken.
    void Stack(std::size_t upperStart, std::size_t lowerStart) {
        // These views point into pieces_ and may dangle once Add makes the list grow, so all that
        // the last piece needs is worked out before it is added.
        const std::span both = std::span(pieces_).subspan(upperStart);
        const std::span upper = both.first(lowerStart - upperStart);
        const std::span lower = both.subspan(upper.size());
        // If either half is empty, or a line end or other instruction stands among them, the
        // pieces stay one after the other.
        if (upper.empty() || lower.empty() || std::ranges::count(both, Kind::Instruction, &PrintPiece::Is) > 0)
            return;

        // In a fraction with an upper part 100 wide and a lower part 60 wide, the insets are 0 and
        // 20. The lower part shifts by 20 - 0 - 100 = -80, from 100 back to 20, and ends at 80.
        // The bar then shifts by -20 - 60 = -80 to 0 and ends at 100.
        const double upperWidth = TotalAdvance(upper);
        const double lowerWidth = TotalAdvance(lower);
        const double width = std::max(upperWidth, lowerWidth);
        const double upperInset = Stacked() ? (width - upperWidth) / 2 : 0;
        const double lowerInset = Stacked() ? (width - lowerWidth) / 2 : 0;
        upper.front().Shift += upperInset;
        lower.front().Shift += lowerInset - upperInset - upperWidth;
        for (PrintPiece& piece : both) {
            if (piece.Is == Kind::Blank)
                piece.Is = Kind::Word;
        }

        // The last piece spans the stack, and so leaves the position at its right end.
        const int middle = RoundHalfToEven(body_.Height() / 2.0);
        // Outside a fraction this is a word without text, there only to move the position. For a
        // body 240 high, a bar asks for 120 + 160 = 280, which is where a lower script of two
        // thirds the height ends.
        Add({.Is = Stacked() ? Kind::FractionBar : Kind::Word,
             .Face = &body_,
             .Shift = -lowerInset - lowerWidth,
             .Width = width,
             .Baseline = middle,
             .Depth = Stacked() ? middle + body_.Height() * 2 / 3 : 0});
    }

    const MarkupOptions& options_;
    MarkupCounters& counters_;
    const FontFace& body_;
    const bool allBold_;
    std::vector<PrintPiece> pieces_;

    // Must stay declared before outerFamily_, which the constructor copies from it: members are
    // initialised in the order of their declaration.
    QString family_;
    QString outerFamily_;
    double size_;
    bool raised_ = false;
    bool bold_ = false;
    bool italic_ = false;
    bool underlined_ = false;
    bool centered_ = false;
    bool keeping_ = false;
    bool skippingDictation_ = false;
    std::optional<PrintCode> box_;

    bool inFraction_ = false;
    Script script_ = Script::None;
    // Index of the first piece of the latest script; it keeps its value after that script has
    // ended.
    std::size_t scriptStart_ = 0;
    std::optional<std::size_t> upperStart_;  ///< Of the last superscript, while a subscript could go under it.
    std::size_t upperEnd_ = 0;
};

}  // namespace

std::vector<PrintPiece> BuildPrintPieces(const std::vector<PrintToken>& tokens, const MarkupOptions& options,
                                         MarkupCounters& counters, bool allBold) {
    return PieceBuilder(options, counters, allBold).Build(tokens);
}

// The handle owns nothing: its deleter tidies the cache and leaves it in place. Texts used by a
// command that began later carry a higher number, and so count as used as well.
std::shared_ptr<PrintPieceCache> PrintPieceCache::ForCommand() {
    // Never destroyed, as its pieces refer to faces that are not.
    static auto& shared = *new PrintPieceCache;
    const quint64 command = ++shared.commands_;
    return {&shared, [command](PrintPieceCache* cache) { cache->ForgetTextsUnusedSince(command); }};
}

PrintPieceCache::Pieces PrintPieceCache::Build(QStringView markup, const MarkupOptions& options,
                                               MarkupCounters& counters, bool allBold) {
    // Bounds far above what the tests of a command print, against settings changed many times over in one session.
    constexpr std::size_t kMostTexts = 50'000;
    constexpr std::size_t kMostOptions = 64;
    auto known = std::ranges::find(options_, options);
    if (known == options_.end() && options_.size() >= kMostOptions) {
        // Built texts name their options by index, so the two lists are emptied together, and new
        // options are added only at the end.
        options_.clear();
        built_.clear();
        known = options_.end();
    }
    // Taken before push_back, which may invalidate the iterator. For new options it equals the old
    // size, the index that they are about to get.
    const int optionsIndex = int(known - options_.begin());
    if (known == options_.end())
        options_.push_back(options);

    auto found = built_.find(markup);
    if (found == built_.end()) {
        // Lists that callers still hold survive this, as they share in the ownership.
        if (built_.size() >= kMostTexts)
            built_.clear();
        found = built_.try_emplace(markup.toString()).first;
    }
    std::vector<Built>& texts = found->second;
    // A text with one <num>, built with NextBlank at 3, is kept with 3 before and 4 after. Asked
    // for again at 3, it is served and the counter goes to 4; at 5 it is built anew.
    for (Built& text : texts) {
        if (text.Options == optionsIndex && text.AllBold == allBold &&
            (!text.UsesCounters || text.Before == counters)) {
            if (text.UsesCounters)
                counters = text.After;
            text.LastUsedIn = commands_;
            return text.Result;
        }
    }
    // Every counter that a text reads, it also moves on; so a text that left them as they were never read them.
    const MarkupCounters before = counters;
    Built text{.Options = optionsIndex,
               .AllBold = allBold,
               .Before = before,
               .Result = std::make_shared<const std::vector<PrintPiece>>(
                   BuildPrintPieces(TokenizeForPrint(markup), options, counters, allBold)),
               .LastUsedIn = commands_};
    text.UsesCounters = !(counters == before);
    text.After = counters;
    texts.push_back(text);
    return text.Result;
}

std::size_t PrintPieceCache::KeptTexts() const {
    std::size_t count = 0;
    for (const auto& [markup, texts] : built_)
        count += texts.size();
    return count;
}

// A text last used in command `first` or later counts as used. With 3,000 unused texts, 500 used
// ones lead to a clearing, while 3,500 leave everything in place.
void PrintPieceCache::ForgetTextsUnusedSince(quint64 first) {
    // Below this, what is kept is too little to matter, and a test printed again soon after another finds its texts.
    constexpr std::size_t kFewTexts = 2'000;
    std::size_t used = 0;
    std::size_t unused = 0;
    for (const auto& [markup, texts] : built_) {
        for (const Built& text : texts)
            ++(text.LastUsedIn >= first ? used : unused);
    }
    if (unused <= used || unused < kFewTexts)
        return;
    // The options stay, since the texts that are left hold indexes into them. A markup goes once
    // its last build has gone.
    for (auto entry = built_.begin(); entry != built_.end();) {
        std::erase_if(entry->second, [first](const Built& text) { return text.LastUsedIn < first; });
        entry = entry->second.empty() ? built_.erase(entry) : std::next(entry);
    }
    // A table as large as it was would keep what is left as far apart as before.
    built_.rehash(0);
}

// Shifts count too, so a stack adds only the distance by which it moves the position.
double TotalAdvance(std::span<const PrintPiece> pieces) {
    double total = 0;
    for (const PrintPiece& piece : pieces)
        total += piece.Advance();
    return total;
}

const FontFace& BodyFace(const MarkupOptions& options) {
    return FontFace::Of({options.Fonts[0].Family, options.Fonts[0].Size});
}
