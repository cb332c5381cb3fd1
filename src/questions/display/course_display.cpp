/*
 * Turns a course's settings and pictures into the options that markup is displayed with. The
 * loaders are closures over a shared store, so copies of a loader share one cache, which lives as
 * long as the last copy. Lookups go to the cache first and reach the database or picture files
 * only on a miss.
 */
#include "questions/display/course_display.h"

#include <QHash>

#include <memory>

#include "common/installation.h"
#include "database/bank_changes.h"
#include "database/database_error.h"
#include "database/generator_images.h"
#include "database/open_course.h"
#include "platform/fonts/font_maps.h"
#include "platform/images/pictures.h"
#include "platform/system/numbers.h"

FontSlots LoadFontSlots(const Installation& installation) {
    const auto setting = [&](const QString& key) { return installation.Setting(u"Printing"_qs, key); };
    // An empty setting leaves the name that FontSlots starts with.
    const auto readName = [&](QString& name, const QString& key) {
        if (const QString value = setting(key); !value.isEmpty())
            name = value;
    };
    // Only a number above 0 replaces the starting size.
    const auto readSize = [&](int& size, const QString& key) {
        if (const int value = LeadingInteger(setting(key)); value > 0)
            size = value;
    };

    FontSlots fonts;
    readName(fonts.Names[FontSlots::kPrimary], u"Primary FontName"_qs);
    readName(fonts.Names[FontSlots::kSecondary], u"Secondary FontName"_qs);
    readSize(fonts.Sizes[FontSlots::kPrimary], u"Primary FontSize"_qs);
    readSize(fonts.Sizes[FontSlots::kSecondary], u"Secondary FontSize"_qs);
    readSize(fonts.Sizes[FontSlots::kSymbol], u"Symbol FontSize"_qs);
    return fonts;
}

DisplayOptions DisplayOptionsOf(const OpenCourse& course) {
    // Each call builds loaders with empty caches, so pictures stay decoded only while the returned
    // options, or copies of them, are kept.
    return {.Fonts = LoadFontSlots(course.Home()),
            .Pictures = RememberedPictureLoaderOf(CoursePictures(course), course.Changes()),
            .GeneratorImages = GeneratorImagesOf(course.Home())};
}

DisplayOptions ScreenDisplayOptionsOf(const OpenCourse& course) {
    DisplayOptions options = DisplayOptionsOf(course);
    // Only the primary name changes; the secondary font and all sizes stay as configured.
    options.Fonts.Names[FontSlots::kPrimary] = kScreenFontName;
    return options;
}

NamedPictureLoader GeneratorImagesOf(const Installation& installation) {
    struct Store {
        GeneratorImageTable Table;
        QHash<QString, QImage> Read;  ///< By name in upper case, as the table compares them.
    };
    auto store = std::make_shared<Store>(
        Store{GeneratorImageTable(installation.DatabasesFolder(), DatabaseSettings(installation).ReadOnly()), {}});
    return [store](const QString& name) {
        const QString key = name.toUpper();
        if (const auto known = store->Read.constFind(key); known != store->Read.cend())
            return *known;
        QImage picture;
        try {
            if (const std::optional<GeneratorImageRow> row = store->Table.FindByName(name)) {
                if (const std::optional<QByteArray> data = store->Table.Data(row->Id))
                    picture = PictureFromBytes(*data);
            }
        } catch (const DatabaseError&) {
            // A failed read leaves a null picture, which is remembered below like a good one, so
            // this loader never asks for that name again.
            picture = {};
        }
        store->Read.insert(key, picture);
        return picture;
    };
}

PictureLoader PictureLoaderOf(CoursePictures pictures) {
    // Nothing is remembered here: each call loads the picture anew.
    return [pictures = std::move(pictures)](int number) { return pictures.Load(PictureId(number)); };
}

PictureLoader RememberedPictureLoaderOf(CoursePictures pictures, const BankChanges& changes) {
    constexpr qsizetype kMostKept = 48;
    struct Store {
        CoursePictures Pictures;
        QHash<int, QImage> Decoded;
        // Declared last and so destroyed first: the connection is cut before Decoded goes, which
        // the slot reaches by a bare pointer.
        QObject Context;  ///< Ends the connection with the store.
    };
    // Built empty and filled afterwards, because a QObject member can be neither copied nor moved.
    auto store = std::make_shared<Store>();
    store->Pictures = std::move(pictures);
    // An edited question may bring a new file under an old picture number.
    QObject::connect(&changes, &BankChanges::QuestionChanged, &store->Context,
                     [decoded = &store->Decoded] { decoded->clear(); });
    return [store](int number) {
        if (const auto known = store->Decoded.constFind(number); known != store->Decoded.cend())
            return *known;
        // A full cache is emptied whole: with 48 pictures kept, a 49th number clears them and is
        // then stored alone. Pictures already handed out stay valid, as QImage shares its data by
        // reference count.
        if (store->Decoded.size() >= kMostKept)
            store->Decoded.clear();
        return *store->Decoded.insert(number, store->Pictures.Load(PictureId(number)));
    };
}
