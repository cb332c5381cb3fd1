/*
 * Draws a Windows metafile into an image in two passes over its records. The records are checked
 * first; then a scan finds the area drawn on, which sets the size of the image and the painter's
 * transform, and a second pass plays the shapes through the callbacks. The callbacks reach the
 * painter and the decoded bitmaps through the Drawing in `user_data`. They pass on the library's
 * coordinates as they are, since the transform maps them to pixels.
 */
#include "platform/images/wmf_reader.h"

#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <deque>
#include <memory>

#include "platform/fonts/font_maps.h"
#include "platform/images/dib_reader.h"
#include "platform/system/text_encoding.h"

// libwmf interprets the records and calls back for each shape; the callbacks here draw with a QPainter.

namespace {

constexpr qsizetype kPlaceableHeaderSize = 22;
constexpr qsizetype kHeaderSize = 18;
constexpr qsizetype kRecordHeaderSize = 6;
constexpr int kLongestSide = 3000;
constexpr int kGlyphSize = 100;

struct Drawing {
    QPainter Painter;
    // A deque, because adding at its end leaves the earlier images where they are: libwmf holds
    // pointers to them. A vector would move them as it grows.
    std::deque<QImage> Bitmaps;
};

Drawing& DrawingOf(wmfAPI* api) {
    return *static_cast<Drawing*>(api->user_data);
}

QPointF PointOf(wmfD_Coord point) {
    return {point.x, point.y};
}

// Normalized, as a metafile may give the corners in any order.
QRectF RectOf(wmfD_Coord topLeft, wmfD_Coord bottomRight) {
    return QRectF(PointOf(topLeft), PointOf(bottomRight)).normalized();
}

QColor ColourOf(wmfRGB colour) {
    return {colour.r, colour.g, colour.b};
}

QPolygonF PolygonOf(const wmfD_Coord* points, int count) {
    QPolygonF polygon;
    for (int index = 0; index < count; ++index)
        polygon << PointOf(points[index]);
    return polygon;
}

QPen PenOf(const wmfDC& context, const QPainter& painter) {
    // Ordered by the PS_ numbers, from PS_SOLID = 0 to PS_NULL = 5. A style beyond them is drawn
    // solid.
    constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                        Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    const size_t style = context.pen->lopnStyle & PS_STYLE_MASK;
    // The width is worked out in pixels of the image, and the cosmetic pen keeps the transform
    // from scaling it again. At a scale of 0.25 a pen of 20 units is 5 pixels wide; one of 0 units
    // is raised to 2, so that thin lines stay visible.
    const double pixels = std::abs(context.pen->width * painter.transform().m11());
    QPen pen(ColourOf(context.pen->lopnColor), std::isfinite(pixels) ? std::clamp(pixels, 2.0, 300.0) : 2.0,
             style < std::size(kStyles) ? kStyles[style] : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    return pen;
}

QBrush BrushOf(const wmfDC& context) {
    // Ordered by the HS_ numbers, from HS_HORIZONTAL = 0.
    constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                           Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const wmfBrush& brush = *context.brush;
    if (brush.lbStyle == BS_NULL)
        return Qt::NoBrush;
    // The data is an image that ReadBitmap stored, used as a texture.
    if (brush.lbStyle == BS_DIBPATTERN && brush.bmp.data)
        return {*static_cast<const QImage*>(brush.bmp.data)};
    const bool hatched = brush.lbStyle == BS_HATCHED && brush.lbHatch < std::size(kHatches);
    return {ColourOf(brush.lbColor), hatched ? kHatches[brush.lbHatch] : Qt::SolidPattern};
}

// Sets pen and brush anew for each shape, since records between two shapes may select others. The
// pen depends on the painter's transform, which must be in place before.
QPainter& PainterFor(wmfAPI* api, const wmfDC* context) {
    QPainter& painter = DrawingOf(api).Painter;
    painter.setPen(PenOf(*context, painter));
    painter.setBrush(BrushOf(*context));
    return painter;
}

Qt::FillRule FillRuleOf(const wmfDC* context) {
    return context->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

/// `Draw` is QPainter's arc, chord or pie. libwmf gives the ends from the centre, in clockwise order.
template <void (QPainter::*Draw)(const QRectF&, int, int)>
void DrawArc(wmfAPI* api, wmfDrawArc_t* arc) {
    const QRectF bounds = RectOf(arc->TL, arc->BR);
    const auto angleOf = [&](wmfD_Coord end) {
        // Qt measures the angle as if the ellipse were a circle, so each axis is divided by its
        // own size; multiplying by the other one gives the same direction. In bounds of 200 x 100
        // the end (100, 50) becomes (10000, 10000), which is 315 degrees, not 333.
        return QLineF(0, 0, end.x * bounds.height(), end.y * bounds.width()).angle();
    };
    const double start = angleOf(arc->end);
    // Qt sweeps counter-clockwise, so the arc is drawn from its end back to its start. With the
    // end at 0 and the start at 90 degrees, the span is 360 - 270 = 90. Equal ends give 360, the
    // whole ellipse.
    const double span = 360 - std::fmod(start - angleOf(arc->start) + 360, 360);
    if (std::isfinite(span))
        (PainterFor(api, arc->dc).*Draw)(bounds, qRound(start * 16), qRound(span * 16));
}

// All polygons go into one path, so that the fill rule sees them together: with odd-even filling,
// a square inside another is a hole. Drawn one by one, the inner one would be filled.
void DrawPolygons(wmfAPI* api, wmfPolyPoly_t* polygons) {
    QPainterPath path;
    path.setFillRule(FillRuleOf(polygons->dc));
    for (int index = 0; index < polygons->npoly; ++index) {
        path.addPolygon(PolygonOf(polygons->pt[index], polygons->count[index]));
        path.closeSubpath();
    }
    PainterFor(api, polygons->dc).drawPath(path);
}

void ReadBitmap(wmfAPI* api, wmfBMP_Read_t* read) {
    // On each early return `read->bmp` is left as it came.
    if (!read->buffer || read->length <= 0)
        return;
    const QImage bitmap = ReadDib(QByteArray(reinterpret_cast<const char*>(read->buffer), read->length));
    if (bitmap.isNull())
        return;
    read->bmp = {static_cast<U16>(bitmap.width()), static_cast<U16>(bitmap.height()),
                 &DrawingOf(api).Bitmaps.emplace_back(bitmap)};
}

void DrawBitmap(wmfAPI* api, wmfBMP_Draw_t* draw) {
    if (!draw->bmp.data)
        return;
    const QRectF source(draw->crop.x, draw->crop.y, draw->crop.w, draw->crop.h);
    // The crop is in pixels of the bitmap, the target in drawing units: 40 pixels of 2.5 units
    // cover 100. A negative pixel size turns the rectangle inside out, which normalized() undoes.
    const QSizeF size(source.width() * draw->pixel_width, source.height() * draw->pixel_height);
    DrawingOf(api).Painter.drawImage(QRectF(PointOf(draw->pt), size).normalized(),
                                     *static_cast<const QImage*>(draw->bmp.data), source);
}

QString FaceOf(const wmfFont& font) {
    return font.lfFaceName ? QString::fromLatin1(font.lfFaceName) : u"Arial"_qs;
}

// The size is fixed at `kGlyphSize`. TextWidthInEms divides by it and DrawText scales from it, so
// the widths that libwmf reckons with match the outlines drawn.
QFont FontOf(const wmfFont& described) {
    QFont font = DrawingFont(FaceOf(described));
    font.setPixelSize(kGlyphSize);
    font.setBold(described.lfWeight > 550);
    font.setItalic(described.lfItalic != 0);
    font.setUnderline(described.lfUnderline != 0);
    return font;
}

QString TextOf(const wmfFont& font, const char* bytes) {
    return DrawnText(FaceOf(font), FromWindows1252(bytes));
}

float TextWidthInEms(wmfAPI*, wmfFont* font, char* bytes) {
    return static_cast<float>(QFontMetricsF(FontOf(*font)).horizontalAdvance(TextOf(*font, bytes)) / kGlyphSize);
}

void DrawText(wmfAPI* api, wmfDrawText_t* text) {
    const wmfFont& font = *text->dc->font;
    QPainterPath outline;
    outline.addText(0, 0, FontOf(font), TextOf(font, text->str));
    QTransform place;
    // The steps act on the outline in reverse: scaled from 100 to the font's height, then turned,
    // then moved to its point. Escapement counts tenths of a degree counter-clockwise, so 900
    // becomes rotate(-90).
    place.translate(text->pt.x, text->pt.y).rotate(-font.lfEscapement / 10.0);
    place.scale(text->font_height / kGlyphSize, text->font_height / kGlyphSize);
    DrawingOf(api).Painter.fillPath(place.map(outline), ColourOf(text->dc->textcolor));
}

// Runs inside wmf_lite_create, before `user_data` is set, so it must not call DrawingOf.
void InstallCallbacks(wmfAPI* api) {
    auto& calls = *static_cast<wmfFunctionReference*>(api->function_reference);
    calls.draw_arc = DrawArc<&QPainter::drawArc>;
    calls.draw_chord = DrawArc<&QPainter::drawChord>;
    calls.draw_pie = DrawArc<&QPainter::drawPie>;
    calls.draw_ellipse = [](wmfAPI* self, wmfDrawArc_t* arc) {
        PainterFor(self, arc->dc).drawEllipse(RectOf(arc->TL, arc->BR));
    };
    calls.draw_line = [](wmfAPI* self, wmfDrawLine_t* line) {
        PainterFor(self, line->dc).drawLine(PointOf(line->from), PointOf(line->to));
    };
    calls.poly_line = [](wmfAPI* self, wmfPolyLine_t* line) {
        PainterFor(self, line->dc).drawPolyline(PolygonOf(line->pt, line->count));
    };
    calls.draw_polygon = [](wmfAPI* self, wmfPolyLine_t* line) {
        PainterFor(self, line->dc).drawPolygon(PolygonOf(line->pt, line->count), FillRuleOf(line->dc));
    };
    calls.draw_polypolygon = DrawPolygons;
    calls.draw_rectangle = [](wmfAPI* self, wmfDrawRectangle_t* box) {
        // The record gives the whole width and height of the corner ellipse, while Qt wants its
        // radii.
        PainterFor(self, box->dc).drawRoundedRect(RectOf(box->TL, box->BR), box->width / 2, box->height / 2);
    };
    calls.bmp_read = ReadBitmap;
    calls.bmp_draw = DrawBitmap;
    // Only forgets the pointer, since the image belongs to Drawing::Bitmaps.
    calls.bmp_free = [](wmfAPI*, wmfBMP* bitmap) { bitmap->data = nullptr; };
    calls.draw_text = DrawText;
}

qsizetype HeaderOffset(const QByteArray& bytes) {
    return bytes.startsWith("\xD7\xCD\xC6\x9A") ? kPlaceableHeaderSize : 0;
}

/// libwmf trusts the sizes in the file, so they are checked first: every record inside it, an end record last.
bool HasSoundRecords(const QByteArray& bytes) {
    const auto wordsAt = [&](qsizetype at) -> qsizetype { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    // Sizes in the file count words of two bytes, hence the doubling here and below.
    const qsizetype longestRecord = 2 * wordsAt(HeaderOffset(bytes) + 12);
    if (longestRecord > bytes.size())
        return false;
    // A record starts with four bytes of size and two of function number; number 0 marks the end
    // record. A record that reaches past the data ends the loop, and the file is refused.
    for (qsizetype at = HeaderOffset(bytes) + kHeaderSize; at + kRecordHeaderSize <= bytes.size();) {
        if (qFromLittleEndian<quint16>(bytes.constData() + at + 4) == 0)
            return true;
        const qsizetype size = 2 * wordsAt(at);
        // The lower limit also keeps the loop moving: a size of 0 would never advance it.
        if (size < kRecordHeaderSize || size > longestRecord + kRecordHeaderSize)
            return false;
        at += size;
    }
    return false;
}

/// libwmf crops the drawing to `inked`, which must keep its proportions within the size that the file states.
QSize PictureSize(wmfAPI* api, QSizeF inked, int dotsPerInch) {
    unsigned width = 0;
    unsigned height = 0;
    if (wmf_display_size(api, &width, &height, dotsPerInch, dotsPerInch) != wmf_E_None)
        return {};
    // A stated 800 x 600 with an inked area of 200 x 100 gives 800 x 400. A result of 6000 x 3000
    // would then be halved to 3000 x 1500.
    const QSizeF size = inked.scaled(width, height, Qt::KeepAspectRatio);
    if (size.isEmpty())
        return {};
    return (size * std::min(1.0, kLongestSide / std::max(size.width(), size.height()))).toSize();
}

}  // namespace

bool LooksLikeWmf(const QByteArray& bytes) {
    // Short input gives a short `header`, so its size is tested before any byte is read.
    const QByteArray header = bytes.mid(HeaderOffset(bytes), kHeaderSize);
    return header.size() == kHeaderSize && (header[0] == 1 || header[0] == 2) &&
           header.mid(1, 3) == QByteArrayLiteral("\x00\x09\x00");
}

QImage ReadWmf(QByteArray bytes, int dotsPerInch) {
    if (!LooksLikeWmf(bytes) || !HasSoundRecords(bytes))
        return {};

    // Declared before `drawing`, so that it is destroyed after the painter that may be drawing on
    // it. `api` comes later still and goes first, while the objects it points to are alive.
    QImage picture;
    Drawing drawing;
    // Mapping a font does nothing, because FontOf picks the font whenever text is measured or
    // drawn.
    wmfFontData fonts{[](wmfAPI*, wmfFont*) {}, TextWidthInEms, nullptr};
    wmfAPI_Options options{};
    options.function = InstallCallbacks;
    wmfAPI* created = nullptr;
    constexpr unsigned long kFlags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_lite_create(&created, kFlags, &options) != wmf_E_None)
        return {};
    const std::unique_ptr<wmfAPI, decltype(&wmf_lite_destroy)> api(created, wmf_lite_destroy);
    api->user_data = &drawing;
    api->font_data = &fonts;

    wmfD_Rect bounds{};
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()) != wmf_E_None)
        return {};
    if (wmf_scan(api.get(), 0, &bounds) != wmf_E_None)
        return {};
    const QRectF area = RectOf(bounds.TL, bounds.BR);
    if (!area.isValid() || !std::isfinite(area.width() * area.height()))
        return {};
    picture = QImage(PictureSize(api.get(), area.size(), dotsPerInch), QImage::Format_RGB32);
    if (picture.isNull())
        return {};

    picture.fill(Qt::white);
    drawing.Painter.begin(&picture);
    drawing.Painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Points are first moved by the translation, then scaled. With an area 400 wide from x = 100
    // and an image 800 wide, x = 300 lands on pixel 400.
    drawing.Painter.scale(picture.width() / area.width(), picture.height() / area.height());
    drawing.Painter.translate(-area.topLeft());
    // A failure midway discards the half-drawn image.
    const bool played = wmf_play(api.get(), 0, &bounds) == wmf_E_None;
    drawing.Painter.end();
    return played ? picture : QImage();
}
