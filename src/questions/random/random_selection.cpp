/*
 * Keeps a wanted count for each ticked category and draws that many questions at random.
 * SetCategories and SetCount prepare the counts, and Draw reads them without changing them, so it
 * can be called again.
 */
#include "questions/random/random_selection.h"

#include <algorithm>

#include "platform/system/random_source.h"

void RandomSelection::SetCategories(const std::vector<StandardKey>& nodes) {
    std::vector<Category> categories;
    for (const StandardKey node : nodes) {
        // A known category is copied whole, with its count and its availability, so its questions
        // are not counted again.
        if (const auto known = std::ranges::find(categories_, node, &Category::Node); known != categories_.end())
            categories.push_back(*known);
        else
            categories.push_back({node, CountNodeQuestions(course_, node, NodeScope::WithDescendants, usable_)});
    }
    categories_ = std::move(categories);
}

void RandomSelection::SetCount(int category, int count) {
    Category& chosen = categories_.at(category);
    chosen.Count = std::clamp(count, 0, chosen.Available);
}

int RandomSelection::Total() const {
    int total = 0;
    for (const Category& category : categories_)
        total += category.Count;
    return total;
}

RandomSelection::Drawing RandomSelection::Draw(std::set<QuestionId> taken, RandomSource& random) const {
    Drawing drawing;
    for (const Category& category : categories_) {
        if (category.Count == 0)
            continue;
        std::vector<QuestionId> pool = GetNodeQuestionIDs(course_, category.Node, NodeScope::WithDescendants, usable_);
        std::erase_if(pool, [&](QuestionId id) { return taken.contains(id); });
        random.Shuffle(pool);

        // `taken` grows with each category, so a question drawn for one is out of the pool of the
        // later ones. Asked for 10 with 7 unused, a category gives all 7 and a shortfall of 3.
        if (const int unused = static_cast<int>(pool.size()); unused < category.Count)
            drawing.Shortfalls.push_back({category.Node, unused, category.Count - unused});
        else
            pool.resize(category.Count);
        taken.insert(pool.begin(), pool.end());
        drawing.Questions.insert(drawing.Questions.end(), pool.begin(), pool.end());
    }
    return drawing;
}
