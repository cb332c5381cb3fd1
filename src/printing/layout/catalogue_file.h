#pragma once

#include "platform/pages/page_output.h"

/// Writes one unit or subtopic of a catalogue. `path` ends in ".ps"; a PDF gets the extension ".pdf" in its place.
OutputResult WriteCatalogueFile(const PageDocument& document, const QString& path, bool asPostScript);
