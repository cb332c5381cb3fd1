#pragma once

#include <QStringList>

/// Turns question markup into a fragment of rich text: paired tags into groups, single tags into control words, and
/// fractions into a raised numerator, a slash and a lowered denominator. Tags it does not know, backslashes and
/// braces pass through as they are.
class MarkupToRtfConverter {
public:
    /// A paired tag such as "b" and its control word without the backslash, such as "b-1".
    void AddRegionMapping(const QString& tag, const QString& code);
    /// A single tag such as "par" and its control word.
    void AddSingleMapping(const QString& tag, const QString& code);

    QString ConvertToRtf(const QString& markup);
    /// From the last conversion: for each kept region, "†" and its group, then "†" and its text.
    const QStringList& SpecialReturn() const { return special_; }

private:
    void ConvertFractions();
    void ConvertRegions(const QString& tag, const QString& code);

    QStringList regionTags_, regionCodes_, singleTags_, singleCodes_;
    QString text_;
    QStringList special_;
};

/// "\plain " and the markup through one converter with the question markup's table; `special` gets its SpecialReturn.
QString ConvertMarkupToRtf(const QString& markup, QStringList* special = nullptr);
