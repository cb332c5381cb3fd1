#include "platform/pages/pdf_writer.h"

#include <zlib.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <future>
#include <memory>
#include <thread>
#include <unordered_map>

#include "platform/pages/pdf_font_program.h"
#include "platform/pages/pdf_pictures.h"
#include "platform/system/failure.h"

namespace {

/// How far, in twips, a glyph may stand from where the painter puts it before the text says so: a twelfth of a pixel
/// at 1200 dots to the inch.
constexpr double kLargestDrift = 0.1;
/// Half of the fonts' own line thickness, which is how far the painter's made-up bold draws a glyph again.
constexpr double kMadeUpBoldShift = 0.5;
constexpr int kCompressionLevel = 6;

void AppendNumber(QByteArray& out, double value) {
    if (std::abs(value) < 0.0005)
        value = 0;
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 3);
    const char* last = end;
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    out.append(text, last - text);
}

void AppendNumbers(QByteArray& out, std::initializer_list<double> values, const char* operation) {
    for (const double value : values) {
        AppendNumber(out, value);
        out += ' ';
    }
    out += operation;
    out += '\n';
}

void AppendHex(QByteArray& out, quint16 value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char digits[] = {kDigits[value >> 12], kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15],
                           kDigits[value & 15]};
    out.append(digits, 4);
}

/// A glyph number as the two bytes of a string, the readers' own form of it.
void AppendGlyph(QByteArray& out, quint16 glyph) {
    for (const auto byte : {static_cast<char>(glyph >> 8), static_cast<char>(glyph)}) {
        if (byte == '(' || byte == ')' || byte == '\\')
            out += '\\';
        // A reader takes a bare carriage return in a string for a line feed.
        out += byte == '\r' ? QByteArrayView("\\r") : QByteArrayView(&byte, 1);
    }
}

void AppendColor(QByteArray& out, const QColor& color, const char* operation) {
    AppendNumbers(out, {color.redF(), color.greenF(), color.blueF()}, operation);
}

QByteArray Compressed(QByteArrayView data) {
    uLongf size = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  uLong(data.size()), kCompressionLevel) != Z_OK)
        throw Failure(u"The pages could not be compressed."_qs);
    packed.truncate(qsizetype(size));
    return packed;
}

/// A text in the PDF's own form of a string: UTF-16 with its byte order mark, in hex.
QByteArray TextString(const QString& text) {
    QByteArray out = "<FEFF";
    for (const QChar character : text)
        AppendHex(out, character.unicode());
    return out + '>';
}

// Fonts and texts, as the process has learnt them

/// A font that texts are drawn in, and what it will hold in the document being written.
struct EmbeddedFont {
    std::unique_ptr<PdfFontProgram> Program;
    QByteArray Resource;              ///< Its name in a page's resources, the same in every document.
    std::vector<QString> Characters;  ///< What each glyph stands for, for readers that take the text out.
    QHash<char32_t, quint16> Glyphs;  ///< Each character's glyph, as far as asked.
    std::vector<bool> Used;           ///< In the document being written.
    quint64 UsedIn = 0;
};

/// How the painter draws a run of glyphs in a font.
struct RunFont {
    int Font = -1;  ///< None for a font that cannot be embedded.
    bool MadeBold = false;
    bool MadeItalic = false;
    double BoldShift = 0;
};

/// A run of one text's glyphs in one font on one baseline, ready for a content stream.
struct EncodedRun {
    int Font = 0;
    QByteArray Selection;  ///< Selects the font at the run's size.
    QPointF Start;         ///< Of the first glyph, from the text's origin.
    QByteArray Shown;      ///< Draws the glyphs from there.
    bool MadeBold = false;
    bool MadeItalic = false;
    double BoldShift = 0;
    std::vector<quint16> Glyphs;
    quint64 MarkedIn = 0;  ///< The document whose fonts already count these glyphs as used.
};

struct PackedSubset {
    QByteArray Tag;
    QByteArray Packed;
    qsizetype Length = 0;  ///< Unpacked.
};

struct EncodedText {
    bool Writable = true;
    std::vector<EncodedRun> Runs;
};

/// Everything that the process has learnt about fonts and texts for writing PDFs. It only grows, within bounds, as
/// fonts do not change while the process runs.
class FontStore {
public:
    /// The glyphs of a text in a face, encoded the first time only.
    EncodedText& Text(const FontFace& face, const QString& text) {
        // A bound on what is kept for a face, far above the words of any test.
        constexpr qsizetype kMostTexts = 50'000;
        QHash<QString, EncodedText>& texts = texts_[&face];
        if (const auto found = texts.find(text); found != texts.end())
            return *found;
        if (texts.size() >= kMostTexts)
            texts.clear();
        return *texts.insert(text, Encode(face, text));
    }

    EmbeddedFont& Font(int index) { return fonts_[index]; }

    /// The font file of a subset, packed, and its tag; kept for the next documents, which mostly use the same glyphs.
    const PackedSubset& Subset(int font, const std::vector<bool>& used) {
        constexpr qsizetype kMostSubsets = 64;
        QByteArray key(qsizetype(used.size() + 7) / 8 + 4, '\0');
        std::memcpy(key.data(), &font, 4);
        // A whole font is the same for any glyphs.
        for (size_t glyph = 0; glyph < used.size() && !fonts_[font].Program->Compact(); ++glyph) {
            if (used[glyph])
                key[4 + qsizetype(glyph / 8)] = static_cast<char>(key[4 + qsizetype(glyph / 8)] | (1 << (glyph % 8)));
        }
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

private:
    RunFont FontOf(const QRawFont& raw) {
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

    quint16 GlyphOf(EmbeddedFont& font, const QRawFont& raw, char32_t character) {
        if (const auto found = font.Glyphs.constFind(character); found != font.Glyphs.cend())
            return *found;
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&character, 1));
        const quint16 glyph = glyphs.isEmpty() ? 0 : static_cast<quint16>(glyphs.front());
        font.Glyphs.insert(character, glyph);
        return glyph;
    }

    /// Learns what the glyphs of a run stand for, from the characters of the text that the font maps to them.
    void LearnCharacters(EmbeddedFont& font, const QRawFont& raw, const QString& drawn,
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
            if (known.isEmpty() || (known.front() < u' ' && character >= u' '))
                known = drawn.sliced(start, index - start);
        }
    }

    EncodedText Encode(const FontFace& face, const QString& text) {
        EncodedText encoded;
        const QString drawn = face.PaintText(text);
        for (const QGlyphRun& run : face.Glyphs(text)) {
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

    std::vector<EmbeddedFont> fonts_;
    QHash<QString, int> fontsByIdentity_;
    QHash<QRawFont, RunFont> runFonts_;
    std::unordered_map<const FontFace*, QHash<QString, EncodedText>> texts_;
    QHash<QByteArray, PackedSubset> subsets_;
};

FontStore& Store() {
    // Never destroyed, as the faces that it refers to are not.
    static auto& store = *new FontStore;
    return store;
}

// The document

struct PageContent {
    QByteArray Stream;
    std::vector<int> Fonts;
    std::vector<int> Pictures;
};

/// Writes the marks of one page as a content stream, in twips from the top left corner.
class ContentWriter {
public:
    ContentWriter(PageContent& page, quint64 document, const QHash<qint64, int>& pictures, double height)
        : page_(page), out_(page.Stream), document_(document), pictures_(pictures) {
        out_ += "0.05 0 0 -0.05 0 ";
        AppendNumber(out_, height / kTwipsPerPoint);
        out_ += " cm\n0 J 0 j 2 M\n";
    }

    /// False when a text is in a font that cannot be embedded.
    bool operator()(const TextMark& text) {
        EncodedText& encoded = Store().Text(*text.Face, text.Text);
        if (!encoded.Writable)
            return false;
        if (!inText_) {
            out_ += "BT\n";
            inText_ = true;
        }
        UseFill(text.Color);
        for (EncodedRun& run : encoded.Runs) {
            Use(run);
            if (run.Font != font_ || run.Selection != selection_) {
                out_ += run.Selection;
                font_ = run.Font;
                selection_ = run.Selection;
            }
            const QPointF start = text.Baseline + run.Start;
            PlaceText(run, start);
            out_ += run.Shown;
            if (run.MadeBold) {
                // Drawn again a little to the left, as a copy that readers do not take for more text.
                PlaceText(run, start - QPointF(run.BoldShift, 0));
                out_ += "/Span << /ActualText <> >> BDC\n" + run.Shown + "EMC\n";
            }
        }
        if (text.Face->Font().Underline) {
            const int height = text.Face->Height();
            const double y = text.Baseline.y() + height / 9.0;
            StartPath({height / (text.Face->Font().Bold ? 14 : 22), text.Color});
            AppendNumbers(out_, {text.Baseline.x(), y}, "m");
            AppendNumbers(out_, {text.Bounds().right(), y}, "l S");
        }
        return true;
    }

    bool operator()(const LineMark& line) {
        StartPath(line.Pen);
        AppendNumbers(out_, {double(line.Line.x1()), double(line.Line.y1())}, "m");
        AppendNumbers(out_, {double(line.Line.x2()), double(line.Line.y2())}, "l S");
        return true;
    }

    bool operator()(const BoxMark& box) {
        if (!box.Outline && !box.Fill)
            return true;
        EndText();
        if (box.Outline)
            UseStroke(*box.Outline);
        if (box.Fill)
            UseFill(*box.Fill);
        const QRectF area(box.Box);
        if (box.Round) {
            // Four quarters of Bézier curves, as close to an ellipse as they come.
            constexpr double kReach = 0.5522847498;
            const double rx = area.width() / 2;
            const double ry = area.height() / 2;
            const double cx = area.center().x();
            const double cy = area.center().y();
            AppendNumbers(out_, {cx + rx, cy}, "m");
            AppendNumbers(out_, {cx + rx, cy + ry * kReach, cx + rx * kReach, cy + ry, cx, cy + ry}, "c");
            AppendNumbers(out_, {cx - rx * kReach, cy + ry, cx - rx, cy + ry * kReach, cx - rx, cy}, "c");
            AppendNumbers(out_, {cx - rx, cy - ry * kReach, cx - rx * kReach, cy - ry, cx, cy - ry}, "c");
            AppendNumbers(out_, {cx + rx * kReach, cy - ry, cx + rx, cy - ry * kReach, cx + rx, cy}, "c h");
        } else {
            AppendNumbers(out_, {area.x(), area.y(), area.width(), area.height()}, "re");
        }
        out_ += box.Outline && box.Fill ? "B\n" : box.Fill ? "f\n" : "S\n";
        return true;
    }

    bool operator()(const PictureMark& picture) {
        if (picture.Picture.isNull())
            return true;
        EndText();
        const int index = pictures_.value(picture.Picture.cacheKey());
        if (std::ranges::find(page_.Pictures, index) == page_.Pictures.end())
            page_.Pictures.push_back(index);
        const QRectF box(picture.Box);
        out_ += "q\n";
        AppendNumbers(out_, {box.width(), 0, 0, -box.height(), box.x(), box.bottom()}, "cm");
        out_ += "/Im" + QByteArray::number(index) + " Do\nQ\n";
        return true;
    }

    void Finish() { EndText(); }

private:
    void StartPath(const PagePen& pen) {
        EndText();
        UseStroke(pen);
    }

    void EndText() {
        if (inText_)
            out_ += "ET\n";
        inText_ = false;
    }

    void PlaceText(const EncodedRun& run, QPointF start) {
        // The painter's made-up italic slants the glyphs by three tenths.
        out_ += run.MadeItalic ? "1 0 .3 -1 " : "1 0 0 -1 ";
        AppendNumbers(out_, {start.x(), start.y()}, "Tm");
    }

    void Use(EncodedRun& run) {
        if (std::ranges::find(page_.Fonts, run.Font) == page_.Fonts.end())
            page_.Fonts.push_back(run.Font);
        if (run.MarkedIn == document_)
            return;
        run.MarkedIn = document_;
        EmbeddedFont& font = Store().Font(run.Font);
        if (font.UsedIn != document_) {
            font.UsedIn = document_;
            font.Used.assign(font.Characters.size(), false);
        }
        for (const quint16 glyph : run.Glyphs) {
            if (glyph < font.Used.size())
                font.Used[glyph] = true;
        }
    }

    void UseFill(const QColor& color) {
        if (color == fill_)
            return;
        fill_ = color;
        AppendColor(out_, color, "rg");
    }

    void UseStroke(const PagePen& pen) {
        if (pen.Color != stroke_) {
            stroke_ = pen.Color;
            AppendColor(out_, pen.Color, "RG");
        }
        if (pen.Width != width_) {
            width_ = pen.Width;
            AppendNumbers(out_, {double(pen.Width)}, "w");
        }
    }

    PageContent& page_;
    QByteArray& out_;
    quint64 document_;
    const QHash<qint64, int>& pictures_;
    bool inText_ = false;
    int font_ = -1;
    QByteArray selection_;
    QColor fill_ = Qt::black;
    QColor stroke_ = Qt::black;
    int width_ = 1;
};

/// Numbered objects and the table that finds them.
class PdfFile {
public:
    // Readers take whole fonts of compact outlines from version 1.6 on.
    PdfFile() { out_ = "%PDF-1.6\n%\xE2\xE3\xCF\xD3\n"; }

    int Reserve() {
        offsets_.push_back(-1);
        return static_cast<int>(offsets_.size());
    }

    void Object(int number, QByteArrayView body) {
        offsets_[number - 1] = out_.size();
        out_ += QByteArray::number(number) + " 0 obj\n";
        out_ += body;
        out_ += "\nendobj\n";
    }

    /// `entries` are those of the stream's dictionary but its length.
    void Stream(int number, QByteArrayView entries, QByteArrayView data) {
        offsets_[number - 1] = out_.size();
        out_ += QByteArray::number(number) + " 0 obj\n<<";
        out_ += entries;
        out_ += "/Length " + QByteArray::number(data.size()) + ">>\nstream\n";
        out_ += data;
        out_ += "\nendstream\nendobj\n";
    }

    QByteArray Finish(int catalog, int info) {
        const qsizetype table = out_.size();
        out_ += "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (const qsizetype offset : offsets_)
            out_ += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        out_ += "trailer\n<</Size " + QByteArray::number(offsets_.size() + 1) + " /Root " +
                QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" +
                QByteArray::number(table) + "\n%%EOF\n";
        return std::move(out_);
    }

private:
    QByteArray out_;
    std::vector<qsizetype> offsets_;
};

QByteArray Reference(int number) {
    return QByteArray::number(number) + " 0 R";
}

/// What a reader needs to take the text out: each used glyph's characters.
QByteArray CharacterMap(const EmbeddedFont& font) {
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
    for (size_t glyph = 0; glyph < font.Used.size(); ++glyph) {
        if (!font.Used[glyph] || font.Characters[glyph].isEmpty())
            continue;
        entries += '<';
        AppendHex(entries, static_cast<quint16>(glyph));
        entries += "> <";
        for (const QChar character : font.Characters[glyph])
            AppendHex(entries, character.unicode());
        entries += ">\n";
        if (++count == 100)
            flush();
    }
    flush();
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

QByteArray Widths(const EmbeddedFont& font) {
    QByteArray widths = "[";
    for (int glyph = 0; glyph < int(font.Used.size());) {
        if (!font.Used[glyph]) {
            ++glyph;
            continue;
        }
        widths += QByteArray::number(glyph) + " [";
        for (; glyph < int(font.Used.size()) && font.Used[glyph]; ++glyph) {
            AppendNumber(widths, font.Program->Advance(glyph));
            widths += ' ';
        }
        widths += "]\n";
    }
    return widths + ']';
}

void WriteFont(PdfFile& file, int index, const std::array<int, 5>& numbers) {
    FontStore& store = Store();
    EmbeddedFont& font = store.Font(index);
    font.Used[0] = true;
    const PdfFontProgram& program = *font.Program;
    const PackedSubset& subset = store.Subset(index, font.Used);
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
                    Widths(font) + ">>");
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
    file.Stream(characters, "/Filter /FlateDecode ", Compressed(CharacterMap(font)));
}

void CompressAll(std::vector<PageContent>& pages) {
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::atomic<std::size_t> next = 0;
    const auto compress = [&] {
        for (std::size_t index; (index = next++) < pages.size();)
            pages[index].Stream = Compressed(pages[index].Stream);
    };
    std::vector<std::future<void>> helpers;
    for (std::size_t helper = 1; helper < std::min(threads, pages.size()); ++helper)
        helpers.push_back(std::async(std::launch::async, compress));
    compress();
    for (std::future<void>& helper : helpers)
        helper.get();
}

}  // namespace

std::optional<QByteArray> WrittenPdf(const PageDocument& document) {
    if (document.Pages.empty())
        throw Failure(u"There are no pages to write."_qs);
    static quint64 documents = 0;
    const quint64 serial = ++documents;

    QHash<qint64, int> pictureIndexes;
    std::vector<QImage> pictures;
    for (const Page& page : document.Pages) {
        for (const PageMark& mark : page.Marks) {
            const auto* shown = std::get_if<PictureMark>(&mark);
            if (shown && !shown->Picture.isNull() && !pictureIndexes.contains(shown->Picture.cacheKey())) {
                pictureIndexes.insert(shown->Picture.cacheKey(), static_cast<int>(pictures.size()));
                pictures.push_back(shown->Picture);
            }
        }
    }
    std::future<std::vector<PackedPicture>> packing = PackPictures(pictures);

    std::vector<PageContent> contents(document.Pages.size());
    std::vector<int> fonts;
    for (size_t index = 0; index < document.Pages.size(); ++index) {
        const Page& page = document.Pages[index];
        ContentWriter writer(contents[index], serial, pictureIndexes, page.Paper.height());
        for (const PageMark& mark : page.Marks) {
            if (!std::visit(writer, mark)) {
                std::ignore = packing.get();
                return std::nullopt;
            }
        }
        writer.Finish();
        for (const int font : contents[index].Fonts) {
            if (std::ranges::find(fonts, font) == fonts.end())
                fonts.push_back(font);
        }
    }
    CompressAll(contents);

    PdfFile file;
    const int catalog = file.Reserve();
    const int tree = file.Reserve();
    const int info = file.Reserve();
    std::vector<std::array<int, 5>> fontNumbers;
    for (size_t font = 0; font < fonts.size(); ++font) {
        std::array<int, 5>& numbers = fontNumbers.emplace_back();
        for (int& number : numbers)
            number = file.Reserve();
    }
    std::ranges::sort(fonts);
    QHash<int, int> fontObjects;
    for (size_t font = 0; font < fonts.size(); ++font) {
        WriteFont(file, fonts[font], fontNumbers[font]);
        fontObjects.insert(fonts[font], fontNumbers[font][0]);
    }

    const std::vector<PackedPicture> packed = packing.get();
    std::vector<int> pictureObjects;
    for (const PackedPicture& picture : packed) {
        const int number = file.Reserve();
        pictureObjects.push_back(number);
        QByteArray entries = '\n' + picture.Entries;
        if (!picture.Mask.isEmpty()) {
            const int mask = file.Reserve();
            file.Stream(mask, '\n' + picture.MaskEntries, picture.Mask);
            entries += "/SMask " + Reference(mask) + '\n';
        }
        file.Stream(number, entries, picture.Stream);
    }

    QByteArray kids;
    for (size_t index = 0; index < document.Pages.size(); ++index) {
        const Page& page = document.Pages[index];
        PageContent& content = contents[index];
        const int pageObject = file.Reserve();
        const int stream = file.Reserve();
        kids += Reference(pageObject) + ' ';
        QByteArray resources = "<</Font <<";
        std::ranges::sort(content.Fonts);
        for (const int font : content.Fonts)
            resources += Store().Font(font).Resource + ' ' + Reference(fontObjects.value(font)) + ' ';
        resources += ">> /XObject <<";
        for (const int picture : content.Pictures)
            resources += "/Im" + QByteArray::number(picture) + ' ' + Reference(pictureObjects[picture]) + ' ';
        resources += ">>>>";
        QByteArray box = "[0 0 ";
        AppendNumber(box, page.Paper.width() / double(kTwipsPerPoint));
        box += ' ';
        AppendNumber(box, page.Paper.height() / double(kTwipsPerPoint));
        file.Object(pageObject, "<</Type /Page /Parent " + Reference(tree) + " /MediaBox " + box + "] /Resources " +
                                    resources + " /Contents " + Reference(stream) + ">>");
        file.Stream(stream, "/Filter /FlateDecode ", content.Stream);
        content.Stream.clear();
    }
    file.Object(tree, "<</Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(document.PageCount()) + ">>");
    file.Object(catalog, "<</Type /Catalog /Pages " + Reference(tree) + ">>");
    file.Object(info, "<</Title " + TextString(document.Title) + " /Creator " +
                          TextString(QCoreApplication::applicationName()) + ">>");
    return file.Finish(catalog, info);
}
