#include "questions/display/course_display.h"

#include "common/installation.h"
#include "database/open_course.h"
#include "platform/system/numbers.h"

FontSlots LoadFontSlots(const Installation& installation) {
    const auto setting = [&](const QString& key) { return installation.Setting(u"Printing"_qs, key); };
    const auto readName = [&](QString& name, const QString& key) {
        if (const QString value = setting(key); !value.isEmpty())
            name = value;
    };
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
    return {.Fonts = LoadFontSlots(course.Home()), .Pictures = PictureLoaderOf(CoursePictures(course))};
}

PictureLoader PictureLoaderOf(CoursePictures pictures) {
    return [pictures = std::move(pictures)](int number) { return pictures.Load(PictureId(number)); };
}
