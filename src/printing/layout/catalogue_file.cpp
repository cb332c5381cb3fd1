/*
 * Hands a laid-out document to the PostScript or PDF writer; for PDF, other endings than .ps stay.
 */
#include "printing/layout/catalogue_file.h"

OutputResult WriteCatalogueFile(const PageDocument& document, const QString& path, bool asPostScript) {
    if (asPostScript)
        return WritePostScript(document, path);
    return WritePdf(document, path.endsWith(u".ps", Qt::CaseInsensitive) ? path.chopped(3) + u".pdf"_qs : path);
}
