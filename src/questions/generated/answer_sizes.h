#pragma once

class QTextDocument;

/// Evens out an answer whose characters are mostly smaller than its largest: when `force` is set, or when at least
/// 40 in a hundred positions (the end counting as one) are smaller than the largest, every character grows by 5
/// points, unless `testOnly`. Returns whether the rule applies.
bool EnlargeSmallText(QTextDocument& document, bool force, bool testOnly);
