#pragma once

#include "platform/pages/page_output.h"

/// The place of one part of a catalogue in the tree of catalogue files.
struct CatalogueSection {
    int Unit = 0;
    int Subtopic = 0;  ///< 0 for a part that goes by its name, such as "Group Questions".
    QString Name = {};

    /// "PDF: Unit 3, Subtopic 7", for the progress window.
    [[nodiscard]] QString Caption() const;
};

/// Writes "Unit 03/Subtopics/07.pdf", or ".ps", below the root, and makes the folders that are missing.
OutputResult WriteCatalogueSection(const PageDocument& document, const QString& root, const CatalogueSection& section,
                                   bool asPostScript);
