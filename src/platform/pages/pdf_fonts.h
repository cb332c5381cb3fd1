#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/pages/page_font.h"
#include "platform/pages/pdf_font_program.h"

class PdfFile;

/// A run of one text's glyphs in one font on one baseline, ready for a content stream.
struct EncodedRun {
    int Font = 0;
    QByteArray Selection;  ///< Selects the font at the run's size.
    QPointF Start;         ///< Of the first glyph, from the text's origin.
    QByteArray Shown;      ///< Draws the glyphs from there.
    bool MadeBold = false;
    bool MadeItalic = false;
    double BoldShift = 0;  ///< To the left, for the second impression of made-up bold.
    std::vector<quint16> Glyphs;
    quint64 MarkedIn = 0;  ///< The document whose fonts already count these glyphs as used.
};

struct EncodedText {
    bool Writable = true;  ///< False when a font that it falls back to cannot be embedded.
    std::vector<EncodedRun> Runs;
    quint64 LastUsedIn = 0;  ///< The latest document that drew it.
};

/// What the process has learnt about fonts and texts for writing PDFs: the glyphs of the texts of the latest
/// documents in every face, each font's tables and what its glyphs stand for, and the subsets of the latest documents.
/// Fonts do not change while the process runs, so what it keeps holds. For the window thread only, like `FontFace`.
class PdfFonts {
public:
    [[nodiscard]] static PdfFonts& Shared();

    /// A number for the next document, higher than those of all before it.
    [[nodiscard]] quint64 NextDocument() { return ++documents_; }
    /// The glyphs of a text in a face, placed where painting it puts them, as the document draws them; encoded the
    /// first time only.
    [[nodiscard]] EncodedText& Text(const FontFace& face, const QString& text, quint64 document);
    /// Forgets the texts that no document from `first` on has drawn, where they outnumber those that such documents
    /// have drawn: what a large test left would otherwise spread every later lookup and allocation over its memory.
    void ForgetTextsUnusedSince(quint64 first);
    /// How many texts are kept, in all faces.
    [[nodiscard]] qsizetype KeptTexts() const;
    /// Counts the run's glyphs as used in a document, which is known by a number that no other document has.
    void Use(EncodedRun& run, quint64 document);
    /// The font's name in a page's resources, the same in every document.
    [[nodiscard]] const QByteArray& Resource(int font) const { return fonts_[font].Resource; }
    /// Writes the font with the glyphs that the document being written uses, as five objects: the font, its
    /// descendant, its description, its program and its map to the characters.
    void Write(PdfFile& file, int font, const std::array<int, 5>& numbers);

private:
    struct EmbeddedFont {
        std::unique_ptr<PdfFontProgram> Program;
        QByteArray Resource;
        std::vector<QString> Characters;  ///< What each glyph stands for, for readers that take the text out.
        QHash<char32_t, quint16> Glyphs;  ///< Each character's glyph, as far as asked.
        quint64 CharactersLearnt = 0;     ///< How often `Characters` has changed.
        std::vector<bool> Used;           ///< In the document `UsedIn`.
        /// The font's number and a bit for each glyph in `Used`: what tells its subset from the others.
        QByteArray UsedKey;
        quint64 UsedIn = 0;
    };
    /// How the painter draws a run of glyphs in a font.
    struct RunFont {
        int Font = -1;  ///< None for a font that cannot be embedded.
        bool MadeBold = false;
        bool MadeItalic = false;
        double BoldShift = 0;
    };
    struct PackedSubset {
        QByteArray Tag;
        QByteArray Packed;
        qsizetype Length = 0;  ///< Unpacked.
    };

    struct GlyphTables {
        QByteArray Widths;
        QByteArray Characters;  ///< Packed.
    };

    PdfFonts() = default;
    /// The subset and the tables of the glyphs that the font uses in the document being written.
    [[nodiscard]] const PackedSubset& Subset(int font);
    [[nodiscard]] const GlyphTables& TablesOf(int font);
    static void MarkUsed(EmbeddedFont& font, quint16 glyph);
    [[nodiscard]] RunFont FontOf(const QRawFont& raw);
    [[nodiscard]] static quint16 GlyphOf(EmbeddedFont& font, const QRawFont& raw, char32_t character);
    static void LearnCharacters(EmbeddedFont& font, const QRawFont& raw, const QString& drawn,
                                const std::vector<quint16>& glyphs);
    [[nodiscard]] EncodedText Encode(const FontFace& face, const QString& text);

    std::vector<EmbeddedFont> fonts_;
    QHash<QString, int> fontsByIdentity_;
    QHash<QRawFont, RunFont> runFonts_;
    quint64 documents_ = 0;
    std::unordered_map<const FontFace*, QHash<QString, EncodedText>> texts_;
    QHash<QByteArray, PackedSubset> subsets_;
    QHash<QByteArray, GlyphTables> tables_;
};
