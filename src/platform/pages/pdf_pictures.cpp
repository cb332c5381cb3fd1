#include "platform/pages/pdf_pictures.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>

#include "platform/pages/pdf_file.h"

namespace {

constexpr qsizetype kLongestSizeEntries = 32;
const QByteArray kPictureEntries = "/Type /XObject\n/Subtype /Image\n/Width ";
const QByteArray kPictureStart = " 0 obj\n<<\n" + kPictureEntries;

/// Stand-ins are one pixel high, and are told apart by their widths.
int StandInWidth(size_t index) {
    return static_cast<int>(index) + 1;
}

QImage StandIn(size_t index) {
    QImage image(StandInWidth(index), 1, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

/// The colour samples, and the opacity of each pixel unless all are opaque.
std::pair<QByteArray, QByteArray> Samples(const QImage& picture, bool grey) {
    const bool seeThrough = picture.hasAlphaChannel();
    const QImage pixels = picture.convertToFormat(seeThrough ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QByteArray samples(qsizetype(pixels.width()) * pixels.height() * (grey ? 1 : 3), Qt::Uninitialized);
    QByteArray opacity;
    if (seeThrough)
        opacity.resize(qsizetype(pixels.width()) * pixels.height());
    char* next = samples.data();
    char* nextOpacity = opacity.data();
    bool opaque = true;
    for (int y = 0; y < pixels.height(); ++y) {
        for (const QRgb pixel : std::span(reinterpret_cast<const QRgb*>(pixels.constScanLine(y)), pixels.width())) {
            *next++ = static_cast<char>(qRed(pixel));
            if (seeThrough) {
                *nextOpacity++ = static_cast<char>(qAlpha(pixel));
                opaque = opaque && qAlpha(pixel) == 255;
            }
            if (grey)
                continue;
            *next++ = static_cast<char>(qGreen(pixel));
            *next++ = static_cast<char>(qBlue(pixel));
        }
    }
    return {samples, opaque ? QByteArray() : opacity};
}

QByteArray Packed(const QByteArray& samples) {
    return Compressed(samples, Packing::Small);
}

PackedPicture Pack(const QImage& picture) {
    const bool grey = picture.allGray();
    const auto [samples, opacity] = Samples(picture, grey);
    const QByteArray size = QByteArray::number(picture.width()) + "\n/Height " + QByteArray::number(picture.height());
    PackedPicture packed{.Entries = kPictureEntries + size + "\n/ColorSpace " + (grey ? "/DeviceGray" : "/DeviceRGB") +
                                    "\n/BitsPerComponent 8\n/Filter /FlateDecode\n",
                         .Stream = Packed(samples)};
    if (!opacity.isEmpty()) {
        packed.MaskEntries =
            kPictureEntries + size + "\n/ColorSpace /DeviceGray\n/BitsPerComponent 8\n/Filter /FlateDecode\n";
        packed.Mask = Packed(opacity);
    }
    return packed;
}

qsizetype LineBytes(const QImage& picture) {
    return (qsizetype(picture.width()) * picture.depth() + 7) / 8;
}

/// Byte for byte, which is much quicker than comparing colours pixel by pixel.
bool SamePixels(const QImage& one, const QImage& other) {
    if (one.size() != other.size() || one.format() != other.format() || one.colorTable() != other.colorTable())
        return false;
    for (int y = 0; y < one.height(); ++y) {
        if (std::memcmp(one.constScanLine(y), other.constScanLine(y), size_t(LineBytes(one))) != 0)
            return false;
    }
    return true;
}

/// Packs, kept for the life of the process: the versions of a test, and the tests of one day, show the same pictures
/// again and again. Each printing loads them afresh, so a picture is known by its pixels; the same one again, at once.
struct KeptPacks {
    struct Kept {
        QImage Picture;
        PackedPicture Packed;
    };

    std::mutex Mutex;
    std::unordered_map<qint64, PackedPicture> ByKey;
    std::unordered_multimap<size_t, Kept> ByPixels;
    qsizetype BytesKept = 0;
};

KeptPacks& Kept() {
    // Never destroyed, as a helper may still be packing when the program ends.
    static auto& kept = *new KeptPacks;
    return kept;
}

/// The pack of this very picture, or of a copy of it, if one was made before.
std::optional<PackedPicture> KnownPack(const QImage& picture) {
    KeptPacks& kept = Kept();
    const std::lock_guard lock(kept.Mutex);
    if (const auto found = kept.ByKey.find(picture.cacheKey()); found != kept.ByKey.end())
        return found->second;
    return std::nullopt;
}

PackedPicture SharedPack(const QImage& picture) {
    constexpr qsizetype kMostBytesKept = 96 << 20;
    constexpr size_t kMostPicturesKnown = 10'000;
    KeptPacks& kept = Kept();
    if (std::optional<PackedPicture> known = KnownPack(picture))
        return *std::move(known);
    size_t hash = qHashMulti(0, picture.width(), picture.height(), int(picture.format()));
    for (int y = 0; y < picture.height(); ++y)
        hash = qHashBits(picture.constScanLine(y), size_t(LineBytes(picture)), hash);
    {
        const std::lock_guard lock(kept.Mutex);
        for (auto [same, end] = kept.ByPixels.equal_range(hash); same != end; ++same) {
            if (!SamePixels(same->second.Picture, picture))
                continue;
            if (kept.ByKey.size() >= kMostPicturesKnown)
                kept.ByKey.clear();
            return kept.ByKey[picture.cacheKey()] = same->second.Packed;
        }
    }
    PackedPicture packed = Pack(picture);
    const std::lock_guard lock(kept.Mutex);
    const qsizetype bytes = packed.Stream.size() + packed.Mask.size() + picture.sizeInBytes();
    if (kept.BytesKept + bytes > kMostBytesKept) {
        kept.ByKey.clear();
        kept.ByPixels.clear();
        kept.BytesKept = 0;
    }
    kept.BytesKept += bytes;
    kept.ByKey[picture.cacheKey()] = packed;
    kept.ByPixels.insert({hash, {picture, packed}});
    return packed;
}

/// All of an opaque picture's object but its number.
QByteArray PictureObject(const PackedPicture& packed) {
    return " 0 obj\n<<\n" + packed.Entries + "/Length " + QByteArray::number(packed.Stream.size()) + "\n>>\nstream\n" +
           packed.Stream + "\nendstream\nendobj\n";
}

/// The object numbers of the pictures that are one pixel high, by width.
QMultiHash<int, QByteArray> NumbersOfFlatPictures(const QByteArray& pdf) {
    QMultiHash<int, QByteArray> numbers;
    for (qsizetype at = pdf.indexOf(kPictureStart); at >= 0; at = pdf.indexOf(kPictureStart, at + 1)) {
        const QList<QByteArray> size = pdf.mid(at + kPictureStart.size(), kLongestSizeEntries).split('\n');
        const qsizetype lineStart = pdf.lastIndexOf('\n', at) + 1;
        if (size.value(1) == "/Height 1")
            numbers.insert(size.front().toInt(), pdf.sliced(lineStart, at - lineStart));
    }
    return numbers;
}

/// The entries of the file's trailer, and a link to its table of objects; empty when it has no plain trailer.
QByteArray TrailerOfUpdate(const QByteArray& pdf) {
    const qsizetype trailer = pdf.lastIndexOf("\ntrailer\n");
    const qsizetype end = pdf.lastIndexOf(">>");
    const QList<QByteArray> closing = pdf.mid(end).simplified().split(' ');
    if (trailer < 0 || end < trailer || closing.value(1) != "startxref")
        return {};
    return pdf.sliced(trailer + 1, end - trailer - 1) + "/Prev " + closing.value(2) + "\n>>\n";
}

}  // namespace

PdfPictures::PdfPictures(PageDocument& document) {
    std::vector<QImage> pictures;
    QHash<qint64, QImage> standIns;
    for (Page& page : document.Pages) {
        for (PageMark& mark : page.Marks) {
            auto* shown = std::get_if<PictureMark>(&mark);
            if (!shown || shown->Picture.hasAlphaChannel() || shown->Picture.depth() <= 1)
                continue;
            QImage& standIn = standIns[shown->Picture.cacheKey()];
            if (standIn.isNull()) {
                standIn = StandIn(pictures.size());
                pictures.push_back(shown->Picture);
            }
            shown->Picture = standIn;
        }
    }
    packed_ = PackPictures(std::move(pictures));
}

std::optional<QByteArray> PdfPictures::PutInto(QByteArray pdf) {
    const std::vector<PackedPicture> objects = packed_.get();
    if (objects.empty())
        return pdf;
    const QByteArray trailer = TrailerOfUpdate(pdf);
    if (trailer.isEmpty())
        return std::nullopt;

    const QMultiHash<int, QByteArray> numbers = NumbersOfFlatPictures(pdf);
    QByteArray update;
    QByteArray table = "xref\n0 1\n0000000000 65535 f \n";
    for (size_t index = 0; index < objects.size(); ++index) {
        const QList<QByteArray> candidates = numbers.values(StandInWidth(index));
        if (candidates.size() != 1)
            return std::nullopt;
        const QByteArray& number = candidates.front();
        table += number + " 1\n" + QByteArray::number(pdf.size() + update.size()).rightJustified(10, '0');
        table += " 00000 n \n";
        update += number + PictureObject(objects[index]);
    }
    pdf += update;
    return pdf + table + trailer + "startxref\n" + QByteArray::number(pdf.size()) + "\n%%EOF\n";
}

std::future<std::vector<PackedPicture>> PackPictures(std::vector<QImage> pictures) {
    // Pictures packed before, as those of the next versions of a test, need no other thread.
    std::vector<PackedPicture> known;
    for (const QImage& picture : pictures) {
        std::optional<PackedPicture> pack = KnownPack(picture);
        if (!pack)
            break;
        known.push_back(*std::move(pack));
    }
    if (known.size() == pictures.size()) {
        std::promise<std::vector<PackedPicture>> ready;
        ready.set_value(std::move(known));
        return ready.get_future();
    }
    // Each picture is packed on a thread of its own, as many at once as the processor has cores.
    return std::async(std::launch::async, [pictures = std::move(pictures)] {
        std::vector<PackedPicture> packs(pictures.size());
        const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
        std::atomic<std::size_t> next = 0;
        const auto pack = [&] {
            for (std::size_t index; (index = next++) < pictures.size();)
                packs[index] = SharedPack(pictures[index]);
        };
        std::vector<std::future<void>> helpers;
        for (std::size_t helper = 1; helper < std::min(threads, pictures.size()); ++helper)
            helpers.push_back(std::async(std::launch::async, pack));
        pack();
        for (std::future<void>& helper : helpers)
            helper.get();
        return packs;
    });
}
