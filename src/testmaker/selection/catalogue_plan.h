#pragma once

#include <variant>

#include "platform/pages/page_canvas.h"
#include "printing/reports/catalogue.h"
#include "printing/run/catalogue_folders.h"

/// One printout of a catalogue. It may have no questions, and is then left out.
struct CataloguePart {
    /// A subtopic, or the questions themselves.
    std::variant<StandardKey, std::vector<QuestionId>> Content;
    RunningText Header1 = {};
    RunningText Header2 = {};
    CatalogueSection Section = {};
};

/// Says which questions of the bank go into a catalogue, and under which headers.
struct CataloguePlanner {
    const OpenCourse& Course;
    QuestionTest Usable{};
    /// A subtopic is headed by its own label alone, and not by its path.
    bool ShortHeaders = false;

    /// Nothing when there is no such node.
    [[nodiscard]] std::optional<CataloguePart> Subtopic(StandardKey node) const;
    /// The usable group questions of the unit that the node lies in.
    [[nodiscard]] CataloguePart UnitGroups(StandardKey node) const;
    [[nodiscard]] CataloguePart UserMade() const;
    /// Every subtopic from the first below `start` to the end of the tree. `first` numbers the one at the start;
    /// without it the numbering begins with the first unit that has questions. Group questions that are left out of
    /// the subtopics get a part in front of their unit.
    [[nodiscard]] std::vector<CataloguePart> Suite(StandardKey start, CatalogueGroups groups,
                                                   std::optional<CatalogueSection> first = {}) const;
};
