#include "printing/run/catalogue_folders.h"

#include <QDir>

#include "platform/system/numbers.h"

QString CatalogueSection::Caption() const {
    return u"PDF: Unit %1, Subtopic %2"_qs.arg(QString::number(Unit), Subtopic != 0 ? QString::number(Subtopic) : Name);
}

OutputResult WriteCatalogueSection(const PageDocument& document, const QString& root, const CatalogueSection& section,
                                   bool asPostScript) {
    const QString folder = root + u"/Unit "_qs + ZeroPadded(section.Unit, 2) + u"/Subtopics"_qs;
    if (!QDir().mkpath(folder))
        return {u"The folder %1 could not be created."_qs.arg(folder)};
    const QString name = section.Subtopic != 0 ? ZeroPadded(section.Subtopic, 2) : section.Name;
    const QString path = folder + u'/' + name;
    return asPostScript ? WritePostScript(document, path + u".ps"_qs) : WritePdf(document, path + u".pdf"_qs);
}
