#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One of the parts that `+` joins in a tag's expression: a field, alone or inside a function.
struct KeyTerm {
    std::string Field;
    /// The width that STR gives a number; 0 for any other term.
    int NumberWidth = 0;
};

/// "exam_id+STR(version,2,0)" is {"exam_id", 0} and {"version", 2}.
std::vector<KeyTerm> KeyTerms(std::string_view expression);

/// Field and tag names match without regard to case.
bool IsSameName(std::string_view first, std::string_view second);
