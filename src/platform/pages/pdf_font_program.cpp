/*
 * Reads an installed font's tables into checked metrics and glyph offsets, and later builds the
 * font file to embed from those same tables. Read refuses a font whose tables are too short or
 * whose offsets run backwards, and the later slicing of outlines relies on that. Subset gathers
 * the needed glyphs, empties the others and passes the tables to FontFile, which writes the
 * directory, padding and checksums. Compact fonts skip the offsets and the choice of glyphs.
 */
#include "platform/pages/pdf_font_program.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// The tables that a PDF reader needs to draw TrueType glyphs by number; names, character maps and the rest stay out.
const char* const kKeptTables[] = {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};
// A font with compact outlines goes whole, in the form of a file that readers accept.
const char* const kCompactTables[] = {"CFF ", "OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "name", "post"};
constexpr int kHeadLength = 54;
constexpr int kHheaLength = 36;

// Font tables are big-endian. A read past the end gives 0, so an absent table reads as zeros.
quint16 U16(QByteArrayView data, qsizetype at) {
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.data() + at) : 0;
}

qint16 S16(QByteArrayView data, qsizetype at) {
    return static_cast<qint16>(U16(data, at));
}

quint32 U32(QByteArrayView data, qsizetype at) {
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.data() + at) : 0;
}

void Put16(QByteArray& data, quint16 value) {
    const char bytes[] = {static_cast<char>(value >> 8), static_cast<char>(value)};
    data.append(bytes, 2);
}

void Put32(QByteArray& data, quint32 value) {
    Put16(data, static_cast<quint16>(value >> 16));
    Put16(data, static_cast<quint16>(value));
}

// Adds up big-endian 32-bit words, wrapping on overflow. A short last word is filled with zeros,
// so a table has the same sum with or without its padding: the bytes 00 01 02 count as 0x00010200.
quint32 CheckSum(QByteArrayView data) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (qsizetype byte = 0; byte < 4; ++byte)
            word = (word << 8) | (at + byte < data.size() ? static_cast<quint8>(data[at + byte]) : 0);
        sum += word;
    }
    return sum;
}

/// The font's PostScript name, with only the characters that a PDF name may hold as they are.
QByteArray PostScriptNameOf(QByteArrayView names, const QRawFont& font) {
    QByteArray name;
    const int count = U16(names, 2);
    const int strings = U16(names, 4);
    for (int record = 0; record < count && name.isEmpty(); ++record) {
        const qsizetype at = 6 + record * 12;
        const int platform = U16(names, at);
        // Takes the first usable record with name number 6. Platform 3 stores two bytes a
        // character, high byte first, so the loop below picks the odd positions; platform 1 stores
        // one byte.
        if (U16(names, at + 6) != 6 || (platform != 1 && platform != 3))
            continue;
        const qsizetype start = strings + U16(names, at + 10);
        const qsizetype length = U16(names, at + 8);
        if (start + length > names.size())
            continue;
        const QByteArrayView text = names.sliced(start, length);
        for (qsizetype index = platform == 3 ? 1 : 0; index < text.size(); index += platform == 3 ? 2 : 1)
            name += text[index];
    }
    if (name.isEmpty())
        name = (font.familyName() + u'-' + font.styleName()).toLatin1();
    name.removeIf([](char c) { return c <= ' ' || c > '~' || QByteArrayView("()<>[]{}/%#").contains(c); });
    return name.isEmpty() ? QByteArray("Font") : name;
}

}  // namespace

std::unique_ptr<PdfFontProgram> PdfFontProgram::Read(const QRawFont& font) {
    std::unique_ptr<PdfFontProgram> program(new PdfFontProgram);
    // A font that has both kinds of outlines counts as TrueType.
    program->compact_ = !font.fontTable("CFF ").isEmpty() && font.fontTable("glyf").isEmpty();
    for (const char* tag : program->compact_ ? std::span(kCompactTables) : std::span(kKeptTables))
        program->tables_[tag] = font.fontTable(tag);
    const QByteArray& head = program->tables_["head"];
    const QByteArray& hhea = program->tables_["hhea"];
    const QByteArray& hmtx = program->tables_["hmtx"];
    const int glyphs = U16(program->tables_["maxp"], 4);
    const int unitsPerEm = U16(head, 18);
    // These lengths cover the fixed positions read from both tables below, and the units per em
    // become a divisor.
    if (head.size() < kHeadLength || hhea.size() < kHheaLength || glyphs == 0 || unitsPerEm == 0)
        return nullptr;

    if (!program->compact_) {
        const QByteArray& loca = program->tables_["loca"];
        const QByteArray& glyf = program->tables_["glyf"];
        const bool longOffsets = S16(head, 50) == 1;
        // There is one more offset than there are glyphs, so that the last glyph has an end. Short
        // offsets are stored halved: 300 means byte 600.
        if (glyf.isEmpty() || loca.size() < (glyphs + 1) * (longOffsets ? 4 : 2))
            return nullptr;
        for (int glyph = 0; glyph <= glyphs; ++glyph)
            program->locations_.push_back(longOffsets ? U32(loca, glyph * 4) : U16(loca, glyph * 2) * 2u);
        // Rising offsets that end inside 'glyf' keep every slice that Outline takes within the
        // table.
        if (!std::ranges::is_sorted(program->locations_) || program->locations_.back() > quint32(glyf.size()))
            return nullptr;
    }

    const double scale = 1000.0 / unitsPerEm;
    const auto rounded = [](double value) { return std::round(value * 1000) / 1000; };
    const int metrics = std::max<int>(1, U16(hhea, 34));
    if (hmtx.size() < metrics * 4)
        return nullptr;
    // Glyphs past the last full entry share its advance: with 3 entries, glyph 7 reads at byte 8.
    // At 2048 units per em, an advance of 1229 becomes 600.098.
    for (int glyph = 0; glyph < glyphs; ++glyph)
        program->advances_.push_back(rounded(U16(hmtx, std::min(glyph, metrics - 1) * 4) * scale));

    program->box_ = {S16(head, 36) * scale, S16(head, 38) * scale, S16(head, 40) * scale, S16(head, 42) * scale};
    program->ascent_ = rounded(S16(hhea, 4) * scale);
    program->descent_ = rounded(S16(hhea, 6) * scale);
    const QByteArray os2 = font.fontTable("OS/2");
    const QByteArray post = font.fontTable("post");
    // A signed number with 16 fraction bits: 0xFFF40000 is -12 degrees. Without the table it is 0.
    program->italicAngle_ = static_cast<qint32>(U32(post, 4)) / 65536.0;
    program->fixedPitch_ = U32(post, 12) != 0;
    // As FreeType decides, whose verdict tells the painter whether to make up bold or slanted glyphs.
    const int macStyle = U16(head, 44);
    // The selection bits end at byte 64, so a shorter table falls back on the style bits in
    // 'head'.
    const bool hasOs2 = os2.size() >= 64 && U16(os2, 0) != 0xFFFF;
    const int selection = U16(os2, 62);
    program->bold_ = hasOs2 ? (selection & 0x20) != 0 : (macStyle & 1) != 0;
    // Either the italic bit or the oblique bit counts.
    program->italic_ = hasOs2 ? (selection & 0x201) != 0 : (macStyle & 2) != 0;
    program->postScriptName_ = PostScriptNameOf(font.fontTable("name"), font);
    return program;
}

double PdfFontProgram::Advance(int glyph) const {
    return glyph >= 0 && glyph < GlyphCount() ? advances_[glyph] : 0;
}

// Only for TrueType fonts and a glyph in range. A glyph without marks, such as a blank, gives an
// empty view.
QByteArrayView PdfFontProgram::Outline(int glyph) const {
    const QByteArray& glyf = tables_.at("glyf");
    return QByteArrayView(glyf).sliced(locations_[glyph], locations_[glyph + 1] - locations_[glyph]);
}

QByteArray PdfFontProgram::Subset(const std::vector<bool>& used) const {
    if (compact_)
        return FontFile(tables_);
    std::vector<bool> kept(advances_.size());
    // Glyph 0 starts the list of glyphs to visit. `kept` also marks what has been visited, so
    // composites that refer to each other cannot loop forever.
    std::vector<int> waiting{0};
    for (int glyph = 0; glyph < GlyphCount(); ++glyph) {
        if (glyph < int(used.size()) && used[glyph])
            waiting.push_back(glyph);
    }
    // A composite glyph is drawn from others, which must come along.
    while (!waiting.empty()) {
        const int glyph = waiting.back();
        waiting.pop_back();
        if (glyph >= GlyphCount() || kept[glyph])
            continue;
        kept[glyph] = true;
        const QByteArrayView outline = Outline(glyph);
        // A negative contour count marks a composite; simple and empty glyphs borrow nothing.
        if (outline.size() < 10 || S16(outline, 0) >= 0)
            continue;
        // Each component holds flags, a glyph number, two arguments of one or two bytes and an
        // optional scale of 2, 4 or 8 bytes. Flags of 0x23 mean word arguments, no scale and
        // another component to follow, so the next begins 8 bytes on.
        for (qsizetype at = 10;;) {
            const int flags = U16(outline, at);
            waiting.push_back(U16(outline, at + 2));
            at += 4 + ((flags & 0x1) ? 4 : 2);
            at += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            if (!(flags & 0x20) || at >= outline.size())
                break;
        }
    }

    QByteArray glyf;
    QByteArray loca;
    for (int glyph = 0; glyph < GlyphCount(); ++glyph) {
        // An unused glyph gets the same offset as the one after it, and so has no length. If glyph
        // 0 takes 10 bytes, padded to 12, and glyph 1 is unused, the offsets run 0, 12, 12.
        Put32(loca, quint32(glyf.size()));
        if (kept[glyph]) {
            glyf += Outline(glyph);
            glyf.append((4 - glyf.size() % 4) % 4, '\0');
        }
    }
    Put32(loca, quint32(glyf.size()));

    std::map<QByteArray, QByteArray> tables = tables_;
    tables["glyf"] = glyf;
    tables["loca"] = loca;
    // The new offsets are all long ones, so 'head' must say so. The write detaches the copy,
    // leaving the program's own table unchanged for another subset.
    qToBigEndian<qint16>(1, tables["head"].data() + 50);
    return FontFile(std::move(tables));
}

QByteArray PdfFontProgram::FontFile(std::map<QByteArray, QByteArray> tables) {
    // This field must be zero while the sums are taken; its value is filled in at the end.
    qToBigEndian<quint32>(0, tables["head"].data() + 8);
    std::erase_if(tables, [](const auto& table) { return table.second.isEmpty(); });

    const int count = static_cast<int>(tables.size());
    // The largest power of two within the table count feeds the directory's search fields: 9
    // tables give 8, so 128, 3 and 16.
    int power = 1;
    while (power * 2 <= count)
        power *= 2;
    QByteArray file;
    Put32(file, tables.contains("CFF ") ? 0x4F54544F : 0x00010000);
    Put16(file, static_cast<quint16>(count));
    Put16(file, static_cast<quint16>(power * 16));
    Put16(file, static_cast<quint16>(std::log2(power)));
    Put16(file, static_cast<quint16>(count * 16 - power * 16));
    quint32 offset = 12 + count * 16;
    // The map yields the tags in sorted order, and the second loop must follow the same order for
    // the offsets to hold. Lengths are stated without padding, but offsets step by whole words: 54
    // bytes advance it by 56.
    for (const auto& [tag, data] : tables) {
        file += tag;
        Put32(file, CheckSum(data));
        Put32(file, offset);
        Put32(file, quint32(data.size()));
        offset += (data.size() + 3) / 4 * 4;
    }
    qsizetype headAt = 0;
    for (const auto& [tag, data] : tables) {
        if (tag == "head")
            headAt = file.size();
        file += data;
        file.append((4 - data.size() % 4) % 4, '\0');
    }
    // Comes last because the sum covers the whole file, directory included.
    qToBigEndian<quint32>(0xB1B0AFBA - CheckSum(file), file.data() + headAt + 8);
    return file;
}
