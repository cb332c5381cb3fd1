/*
 * Reads the display order and the zoom from the settings and brings them into range on the way in,
 * not on the way out. Writes go through one helper that turns the number into text and leaves an
 * equal stored value alone.
 */
#include "testmaker/selection/selection_settings.h"

#include <algorithm>

#include "common/installation.h"

namespace {

const QString kScreen = u"Screen"_qs;
const QString kOrderKey = u"Select Question Count Up"_qs;
const QString kPrinting = u"Printing"_qs;
const QString kZoomKey = u"Zoom"_qs;
const QString kBackup = u"Backup"_qs;

void Store(const Installation& home, const QString& section, const QString& key, int value) {
    if (const QString text = QString::number(value); home.Setting(section, key) != text)
        home.SetSetting(section, key, text);
}

}  // namespace

DisplayOrder StoredDisplayOrder(const Installation& home) {
    const int stored = home.IntSetting(kScreen, kOrderKey, 0);
    // The number is checked before the cast, because the settings may hold anything: 2 becomes
    // ByLevel, while 7 or -1 falls back to OldestFirst.
    return stored == 1 || stored == 2 ? static_cast<DisplayOrder>(stored) : DisplayOrder::OldestFirst;
}

void StoreDisplayOrder(const Installation& home, DisplayOrder order) {
    Store(home, kScreen, kOrderKey, static_cast<int>(order));
}

int LimitedZoom(int percent) {
    return std::clamp(percent, 50, 500);
}

int StoredZoom(const Installation& home) {
    return LimitedZoom(home.IntSetting(kPrinting, kZoomKey, 100));
}

void StoreZoom(const Installation& home, int percent) {
    // Stored as given; 900 is written unchanged and comes back from StoredZoom as 500.
    Store(home, kPrinting, kZoomKey, percent);
}

void StoreLastCourse(const Installation& home, const CourseRecord& course) {
    Store(home, kBackup, u"LastCourse"_qs, course.CourseId);
    Store(home, kBackup, u"LastArea"_qs, course.AreaId);
}
