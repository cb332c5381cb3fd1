/*
 * Chooses a palette by median cut. A picture with few enough colours gets exactly those from
 * ExactColours. Otherwise its pixels are counted into a coarse grid of cells, one box takes the
 * occupied cells, and boxes are split until there are as many as the colours asked for or none can
 * be split. Each box then yields the average of its pixels, taken from full 8-bit sums, so the
 * coarse grid decides the grouping but not the shades.
 */
#include "platform/images/colour_palette.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

namespace {

/// Colours are counted by their five upper bits of each channel.
constexpr int kLevels = 32;
// Must agree with kLevels: 256 >> 3 is 32.
constexpr int kShift = 3;

struct Cell {
    std::array<int, 3> Channels{};
    qint64 Count = 0;
    std::array<qint64, 3> Sums{};
};

/// Cells of the colour space that one palette entry stands for.
struct Box {
    // These point into the grid of ChoosePalette, which must keep its size while boxes exist. A
    // box is never empty, as WidestChannel and Average require.
    std::vector<const Cell*> Cells;
    qint64 Count = 0;

    [[nodiscard]] std::pair<int, int> WidestChannel() const {
        int widest = 0;
        int span = -1;
        for (int channel = 0; channel < 3; ++channel) {
            const auto [low, high] =
                std::ranges::minmax(Cells, {}, [&](const Cell* cell) { return cell->Channels[channel]; });
            if (high->Channels[channel] - low->Channels[channel] > span) {
                span = high->Channels[channel] - low->Channels[channel];
                widest = channel;
            }
        }
        return {widest, span};
    }

    [[nodiscard]] QRgb Average() const {
        std::array<qint64, 3> sums{};
        for (const Cell* cell : Cells) {
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += cell->Sums[channel];
        }
        // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives 12 /
        // 4 = 3.
        const auto mean = [&](int channel) { return static_cast<int>((sums[channel] + Count / 2) / Count); };
        return qRgb(mean(0), mean(1), mean(2));
    }
};

QList<QRgb> ExactColours(const QImage& picture, int colours) {
    std::unordered_set<QRgb> seen;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The unused top byte is set so that it cannot make equal colours differ. An empty
            // result means too many colours, since a picture that is not null has at least one.
            if (seen.insert(line[x] | 0xFF000000u).second && static_cast<int>(seen.size()) > colours)
                return {};
        }
    }
    QList<QRgb> palette(seen.begin(), seen.end());
    // The set has no defined order; sorting makes the palette repeatable.
    std::ranges::sort(palette);
    return palette;
}

}  // namespace

QList<QRgb> ChoosePalette(const QImage& picture, int colours) {
    if (picture.isNull() || colours < 1)
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (QList<QRgb> exact = ExactColours(rgb, colours); !exact.isEmpty())
        return exact;

    std::vector<Cell> cells(kLevels * kLevels * kLevels);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const std::array<int, 3> value{qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
            // Red 255, green 128 and blue 0 fall on levels 31, 16 and 0, which is cell (31 * 32 +
            // 16) * 32 + 0 = 32256.
            Cell& cell =
                cells[((value[0] >> kShift) * kLevels + (value[1] >> kShift)) * kLevels + (value[2] >> kShift)];
            ++cell.Count;
            for (int channel = 0; channel < 3; ++channel) {
                cell.Channels[channel] = value[channel] >> kShift;
                cell.Sums[channel] += value[channel];
            }
        }
    }

    std::vector<Box> boxes(1);
    for (const Cell& cell : cells) {
        if (cell.Count > 0) {
            boxes.front().Cells.push_back(&cell);
            boxes.front().Count += cell.Count;
        }
    }
    // The box with the most pixels over the widest span is cut at its median, until there are enough.
    while (static_cast<int>(boxes.size()) < colours) {
        Box* chosen = nullptr;
        int chosenChannel = 0;
        qint64 chosenWeight = 0;
        for (Box& box : boxes) {
            if (box.Cells.size() < 2)
                continue;
            const auto [channel, span] = box.WidestChannel();
            const qint64 weight = box.Count * (span + 1);
            if (weight > chosenWeight) {
                chosen = &box;
                chosenChannel = channel;
                chosenWeight = weight;
            }
        }
        // With no box of two cells left, the palette stays shorter than asked.
        if (!chosen)
            break;
        std::vector<const Cell*>& members = chosen->Cells;
        std::ranges::sort(members, {}, [&](const Cell* cell) { return cell->Channels[chosenChannel]; });
        qint64 below = 0;
        // Both sides keep at least one cell. With counts 5, 1, 1, 1 half is 4, so the first cell
        // alone forms the lower box; with 1, 2, 3, 4 the last one alone forms the upper.
        size_t cut = 1;
        while (cut < members.size() - 1 && (below += members[cut - 1]->Count) < chosen->Count / 2)
            ++cut;
        Box upper{{members.begin() + static_cast<std::ptrdiff_t>(cut), members.end()}, 0};
        members.resize(cut);
        for (const Cell* cell : upper.Cells)
            upper.Count += cell->Count;
        chosen->Count -= upper.Count;
        // This may move the boxes in memory and leave chosen and members dangling, so it comes
        // last.
        boxes.push_back(std::move(upper));
    }

    QList<QRgb> palette;
    for (const Box& box : boxes)
        palette << box.Average();
    return palette;
}
