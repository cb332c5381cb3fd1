#include "platform/pages/pdf_fonts.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pages/pdf_file.h"

namespace {

/// How far, in twips, a glyph may stand from where the painter puts it before the text says so: a twelfth of a pixel
/// at 1200 dots to the inch.
constexpr double kLargestDrift = 0.1;
/// Half of the fonts' own line thickness, which is how far the painter's made-up bold draws a glyph again.
constexpr double kMadeUpBoldShift = 0.5;

/// A glyph number as the two bytes of a string, the readers' own form of it.
void AppendGlyph(QByteArray& out, quint16 glyph) {
    for (const auto byte : {static_cast<char>(glyph >> 8), static_cast<char>(glyph)}) {
        if (byte == '(' || byte == ')' || byte == '\\')
            out += '\\';
        // A reader takes a bare carriage return in a string for a line feed.
        out += byte == '\r' ? QByteArrayView("\\r") : QByteArrayView(&byte, 1);
    }
}

/// What a reader needs to take the text out: each used glyph's characters.
QByteArray CharacterMap(const std::vector<bool>& used, const std::vector<QString>& characters) {
    QByteArray entries;
    int count = 0;
    QByteArray map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    const auto flush = [&] {
        if (count > 0)
            map += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (size_t glyph = 0; glyph < used.size(); ++glyph) {
        if (!used[glyph] || characters[glyph].isEmpty())
            continue;
        entries += '<';
        AppendHex(entries, static_cast<quint16>(glyph));
        entries += "> <";
        for (const QChar character : characters[glyph])
            AppendHex(entries, character.unicode());
        entries += ">\n";
        if (++count == 100)
            flush();
    }
    flush();
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

QByteArray Widths(const std::vector<bool>& used, const PdfFontProgram& program) {
    QByteArray widths = "[";
    for (int glyph = 0; glyph < int(used.size());) {
        if (!used[glyph]) {
            ++glyph;
            continue;
        }
        widths += QByteArray::number(glyph) + " [";
        for (; glyph < int(used.size()) && used[glyph]; ++glyph) {
            AppendNumber(widths, program.Advance(glyph));
            widths += ' ';
        }
        widths += "]\n";
    }
    return widths + ']';
}

}  // namespace

PdfFonts& PdfFonts::Shared() {
    // Never destroyed, as the faces that it refers to are not.
    static auto& fonts = *new PdfFonts;
    return fonts;
}

EncodedText& PdfFonts::Text(const FontFace& face, const QString& text, quint64 document) {
    // A bound on what is kept for a face, far above the words of any test.
    constexpr qsizetype kMostTexts = 50'000;
    QHash<QString, EncodedText>& texts = texts_[&face];
    auto found = texts.find(text);
    if (found == texts.end()) {
        if (texts.size() >= kMostTexts)
            texts.clear();
        found = texts.insert(text, Encode(face, text));
    }
    found->LastUsedIn = document;
    return *found;
}

void PdfFonts::ForgetTextsUnusedSince(quint64 first) {
    // Below this, what is kept is too little to matter, and a test printed again soon after another finds its texts.
    constexpr qsizetype kFewTexts = 2'000;
    qsizetype used = 0;
    qsizetype unused = 0;
    for (const auto& [face, texts] : texts_) {
        for (const EncodedText& text : texts)
            ++(text.LastUsedIn >= first ? used : unused);
    }
    if (unused <= used || unused < kFewTexts)
        return;
    for (auto& [face, texts] : texts_) {
        texts.removeIf([first](const QHash<QString, EncodedText>::iterator& text) { return text->LastUsedIn < first; });
        // A table as large as it was would keep what is left as far apart as before.
        texts.squeeze();
    }
}

qsizetype PdfFonts::KeptTexts() const {
    qsizetype count = 0;
    for (const auto& [face, texts] : texts_)
        count += texts.size();
    return count;
}

/// The font file of a subset, packed, and its tag; kept for the next documents, which mostly use the same glyphs.
const PdfFonts::PackedSubset& PdfFonts::Subset(int font) {
    constexpr qsizetype kMostSubsets = 64;
    const std::vector<bool>& used = fonts_[font].Used;
    QByteArray key = fonts_[font].UsedKey;
    // A whole font is the same for any glyphs.
    if (fonts_[font].Program->Compact())
        key.truncate(4);
    if (const auto found = subsets_.constFind(key); found != subsets_.cend())
        return *found;
    if (subsets_.size() >= kMostSubsets)
        subsets_.clear();
    PackedSubset subset;
    // Readers tell the subsets of one font apart by a tag of six capitals.
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1);
    for (int letter = 0; letter < 6; ++letter)
        subset.Tag += static_cast<char>('A' + static_cast<quint8>(digest[letter]) % 26);
    const QByteArray file = fonts_[font].Program->Subset(used);
    subset.Length = file.size();
    subset.Packed = Compressed(file);
    return *subsets_.insert(key, subset);
}

/// The widths and the packed map to the characters of the glyphs used, kept as the subsets are.
const PdfFonts::GlyphTables& PdfFonts::TablesOf(int font) {
    constexpr qsizetype kMostTables = 64;
    const EmbeddedFont& embedded = fonts_[font];
    const std::vector<bool>& used = embedded.Used;
    // What a glyph stands for can still be learnt, and the map must tell it.
    QByteArray key = embedded.UsedKey;
    key.append(reinterpret_cast<const char*>(&embedded.CharactersLearnt), sizeof(embedded.CharactersLearnt));
    if (const auto found = tables_.constFind(key); found != tables_.cend())
        return *found;
    if (tables_.size() >= kMostTables)
        tables_.clear();
    return *tables_.insert(key, {.Widths = Widths(used, *embedded.Program),
                                 .Characters = Compressed(CharacterMap(used, embedded.Characters))});
}

PdfFonts::RunFont PdfFonts::FontOf(const QRawFont& raw) {
    if (const auto found = runFonts_.constFind(raw); found != runFonts_.cend())
        return *found;
    const QString identity =
        raw.familyName() + u'\n' + raw.styleName() + u'\n' + QString::fromLatin1(raw.fontTable("head").toHex());
    int index = fontsByIdentity_.value(identity, -2);
    if (index == -2) {
        std::unique_ptr<PdfFontProgram> program = PdfFontProgram::Read(raw);
        index = program ? static_cast<int>(fonts_.size()) : -1;
        if (program) {
            EmbeddedFont& font = fonts_.emplace_back();
            font.Resource = "/F" + QByteArray::number(index);
            font.Characters.resize(program->GlyphCount());
            font.Program = std::move(program);
        }
        fontsByIdentity_.insert(identity, index);
    }
    RunFont runFont{.Font = index};
    if (index >= 0) {
        // The painter makes up what the font lacks, as FreeType's engine decides.
        const PdfFontProgram& program = *fonts_[index].Program;
        runFont.MadeBold = raw.weight() >= QFont::Bold && !program.Bold() && !program.FixedPitch();
        runFont.MadeItalic = raw.style() != QFont::StyleNormal && !program.Italic();
        runFont.BoldShift = kMadeUpBoldShift * raw.lineThickness();
    }
    runFonts_.insert(raw, runFont);
    return runFont;
}

quint16 PdfFonts::GlyphOf(EmbeddedFont& font, const QRawFont& raw, char32_t character) {
    if (const auto found = font.Glyphs.constFind(character); found != font.Glyphs.cend())
        return *found;
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&character, 1));
    const quint16 glyph = glyphs.isEmpty() ? 0 : static_cast<quint16>(glyphs.front());
    font.Glyphs.insert(character, glyph);
    return glyph;
}

/// Learns what the glyphs of a run stand for, from the characters of the text that the font maps to them.
void PdfFonts::LearnCharacters(EmbeddedFont& font, const QRawFont& raw, const QString& drawn,
                               const std::vector<quint16>& glyphs) {
    for (qsizetype index = 0; index < drawn.size();) {
        const qsizetype start = index;
        char32_t character = drawn[index++].unicode();
        if (QChar::isHighSurrogate(character) && index < drawn.size() && drawn[index].isLowSurrogate())
            character = QChar::surrogateToUcs4(drawn[start], drawn[index++]);
        const quint16 glyph = GlyphOf(font, raw, character);
        if (glyph == 0 || glyph >= font.Characters.size() || std::ranges::find(glyphs, glyph) == glyphs.end())
            continue;
        QString& known = font.Characters[glyph];
        // A blank and a tab share a glyph; the blank reads better.
        if (known.isEmpty() || (known.front() < u' ' && character >= u' ')) {
            known = drawn.sliced(start, index - start);
            ++font.CharactersLearnt;
        }
    }
}

EncodedText PdfFonts::Encode(const FontFace& face, const QString& text) {
    EncodedText encoded;
    const QString drawn = face.PaintText(text);
    // Shaped afresh: the runs made of the glyphs are kept here, and keeping the glyphs as well would double what a
    // large test leaves behind.
    for (const QGlyphRun& run : face.ShapedGlyphs(text)) {
        const QRawFont raw = run.rawFont();
        const RunFont runFont = FontOf(raw);
        if (runFont.Font < 0)
            return {.Writable = false};
        EmbeddedFont& font = fonts_[runFont.Font];
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const double size = raw.pixelSize();
        for (qsizetype first = 0; first < glyphs.size();) {
            EncodedRun& piece = encoded.Runs.emplace_back();
            piece.Font = runFont.Font;
            piece.Selection = font.Resource + ' ';
            AppendNumber(piece.Selection, size);
            piece.Selection += " Tf\n";
            piece.Start = positions[first];
            piece.MadeBold = runFont.MadeBold;
            piece.MadeItalic = runFont.MadeItalic;
            piece.BoldShift = runFont.BoldShift;
            piece.Shown = "[(";
            double pen = positions[first].x();
            qsizetype index = first;
            for (; index < glyphs.size() && std::abs(positions[index].y() - piece.Start.y()) < 0.01; ++index) {
                const double drift = pen - positions[index].x();
                if (std::abs(drift) > kLargestDrift) {
                    QByteArray adjustment;
                    AppendNumber(adjustment, drift * 1000 / size);
                    piece.Shown += ")" + adjustment + "(";
                    pen -= adjustment.toDouble() * size / 1000;
                }
                const auto glyph = static_cast<quint16>(glyphs[index]);
                AppendGlyph(piece.Shown, glyph);
                piece.Glyphs.push_back(glyph);
                pen += font.Program->Advance(glyph) * size / 1000;
            }
            piece.Shown += ")] TJ\n";
            first = index;
        }
        std::vector<quint16> all(glyphs.begin(), glyphs.end());
        LearnCharacters(font, raw, drawn, all);
    }
    return encoded;
}

void PdfFonts::Use(EncodedRun& run, quint64 document) {
    if (run.MarkedIn == document)
        return;
    run.MarkedIn = document;
    EmbeddedFont& font = fonts_[run.Font];
    if (font.UsedIn != document) {
        font.UsedIn = document;
        font.Used.assign(font.Characters.size(), false);
        font.UsedKey = QByteArray(qsizetype(font.Used.size() + 7) / 8 + 4, '\0');
        std::memcpy(font.UsedKey.data(), &run.Font, 4);
    }
    for (const quint16 glyph : run.Glyphs)
        MarkUsed(font, glyph);
}

void PdfFonts::MarkUsed(EmbeddedFont& font, quint16 glyph) {
    if (glyph >= font.Used.size() || font.Used[glyph])
        return;
    font.Used[glyph] = true;
    char& bits = font.UsedKey.data()[4 + glyph / 8];
    bits = static_cast<char>(bits | (1 << (glyph % 8)));
}

void PdfFonts::Write(PdfFile& file, int index, const std::array<int, 5>& numbers) {
    EmbeddedFont& font = fonts_[index];
    MarkUsed(font, 0);
    const PdfFontProgram& program = *font.Program;
    const PackedSubset& subset = Subset(index);
    const GlyphTables& tables = TablesOf(index);
    // A tag marks a subset.
    const QByteArray name = '/' + (program.Compact() ? QByteArray() : subset.Tag + '+') + program.PostScriptName();
    const auto [type0, cidFont, descriptor, fontFile, characters] = numbers;

    file.Object(type0, "<</Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts [" +
                           Reference(cidFont) + "] /ToUnicode " + Reference(characters) + ">>");
    file.Object(cidFont,
                "<</Type /Font /Subtype " + QByteArray(program.Compact() ? "/CIDFontType0" : "/CIDFontType2") +
                    " /BaseFont " + name +
                    " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor " +
                    Reference(descriptor) + (program.Compact() ? "" : " /CIDToGIDMap /Identity") + " /W " +
                    tables.Widths + ">>");
    QByteArray description = "<</Type /FontDescriptor /FontName " + name + " /Flags 4 /FontBBox [";
    for (const double edge : program.Box()) {
        AppendNumber(description, edge);
        description += ' ';
    }
    description += "] /ItalicAngle ";
    AppendNumber(description, program.ItalicAngle());
    description += " /Ascent ";
    AppendNumber(description, program.Ascent());
    description += " /Descent ";
    AppendNumber(description, program.Descent());
    description += " /CapHeight ";
    AppendNumber(description, program.Ascent());
    file.Object(descriptor, description + " /StemV 80 " + (program.Compact() ? "/FontFile3 " : "/FontFile2 ") +
                                Reference(fontFile) + ">>");
    file.Stream(fontFile,
                (program.Compact() ? QByteArray("/Subtype /OpenType ") : QByteArray()) +
                    "/Filter /FlateDecode /Length1 " + QByteArray::number(subset.Length) + ' ',
                subset.Packed);
    file.Stream(characters, "/Filter /FlateDecode ", tables.Characters);
}
