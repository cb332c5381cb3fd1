/*
 * Rewrites tagged text as RTF by replacing tags in a working copy until no complete pair is left.
 * Fractions come first, then the paired tags in the order of their registration, then the single
 * tags. The working copy and the list of kept passages are members of the converter, so both
 * belong to its latest conversion. ConvertMarkupToRtf shares one converter among all calls and
 * fetches that list right after converting.
 */
#include "questions/generated/markup_rtf.h"

namespace {

// Start to End covers the tags as well, InnerStart to InnerEnd only what they enclose; a Start of
// -1 means none. For "<b>x</b>" the four are 0, 3, 4 and 8.
struct Region {
    qsizetype Start = -1;
    qsizetype InnerStart = 0;
    qsizetype InnerEnd = 0;
    qsizetype End = 0;
};

/// The first opening tag with the first closing one; none when either is missing, or when the closing one comes first.
Region FindRegion(const QString& text, const QString& tag) {
    const QString open = u'<' + tag + u'>';
    const QString close = u"</"_qs + tag + u'>';
    const qsizetype start = text.indexOf(open);
    const qsizetype closing = text.indexOf(close);
    // A missing closing tag gives -1, which is below any valid start, so one comparison covers
    // both the missing and the misplaced tag.
    if (start < 0 || closing < start + open.size())
        return {};
    return {start, start + open.size(), closing, closing + close.size()};
}

// Strips blanks only; tabs and line breaks at the ends stay, unlike with QString::trimmed.
QString TrimmedOfBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

}  // namespace

void MarkupToRtfConverter::AddRegionMapping(const QString& tag, const QString& code) {
    // Tags and codes are parallel lists matched by index, so both must grow together.
    regionTags_ << tag;
    regionCodes_ << code;
}

void MarkupToRtfConverter::AddSingleMapping(const QString& tag, const QString& code) {
    singleTags_ << tag;
    singleCodes_ << code;
}

QString MarkupToRtfConverter::ConvertToRtf(const QString& markup) {
    text_ = markup;
    special_.clear();
    // Has to run before the regions, because it finds the denominator by its "<sub>" tag, which
    // the region pass replaces.
    ConvertFractions();
    for (qsizetype n = 0; n < regionTags_.size(); ++n)
        ConvertRegions(regionTags_[n], regionCodes_[n]);
    // The blank after the code ends the RTF control word, so that following letters are not read
    // as part of it.
    for (qsizetype n = 0; n < singleTags_.size(); ++n)
        text_.replace(u'<' + singleTags_[n] + u'>', u'\\' + singleCodes_[n] + u' ');
    return text_;
}

void MarkupToRtfConverter::ConvertFractions() {
    // Each turn removes one pair of tags, which ends the loop. The search restarts because the
    // replacement shifts all later positions.
    for (Region region = FindRegion(text_, u"frac"_qs); region.Start >= 0; region = FindRegion(text_, u"frac"_qs)) {
        QString inner = text_.mid(region.InnerStart, region.InnerEnd - region.InnerStart);
        // Without a denominator only the frac tags go.
        if (const qsizetype denominator = inner.indexOf(u"<sub>"_qs); denominator >= 0)
            inner.insert(denominator, u'/');
        text_.replace(region.Start, region.End - region.Start, inner);
    }
}

void MarkupToRtfConverter::ConvertRegions(const QString& tag, const QString& code) {
    for (Region region = FindRegion(text_, tag); region.Start >= 0; region = FindRegion(text_, tag)) {
        const QString inner = text_.mid(region.InnerStart, region.InnerEnd - region.InnerStart);
        // The braces confine the control word to this group, so its effect ends where the closing
        // tag stood.
        QString group;
        if (tag == u"keep")
            group = u"{\\"_qs + code + u' ' + TrimmedOfBlanks(inner) + u'}';
        else if (tag == u"sup")
            group = u"{\\"_qs + code + u" \u00a2"_qs + inner + u"\u00a2}"_qs;
        else if (tag == u"sub")
            group = u"{\\"_qs + code + u" \u00b6"_qs + inner + u"\u00b6}"_qs;
        else
            group = u"{\\"_qs + code + u' ' + inner + u'}';
        text_.replace(region.Start, region.End - region.Start, group);
        // A passage is listed only while no entry is shorter than its group. With the code "line"
        // a group is 8 characters longer than its trimmed content: after a content of 20, listed
        // as entries of 29 and 21, a content of 10 is added, its group being 18, but another of 20
        // is not.
        if (tag == u"keep" && std::ranges::none_of(special_, [&](const QString& kept) {
                return kept.startsWith(u'\u2020') && kept.size() < group.size();
            })) {
            special_ << u'\u2020' + group << u'\u2020' + inner;
        }
    }
}

QString ConvertMarkupToRtf(const QString& markup, QStringList* special) {
    // Built on the first call only. Calls share its working text, so two must not run at the same
    // time.
    static MarkupToRtfConverter converter = [] {
        MarkupToRtfConverter made;
        // The order counts: "keep" comes after the styles, so its listed passages hold converted
        // styles, while the answer tags, registered later, still stand in them.
        const std::pair<const char16_t*, const char16_t*> regions[] = {{u"sub", u"dn15"},    {u"sup", u"up15"},
                                                                       {u"b", u"b-1"},       {u"i", u"i-1"},
                                                                       {u"u", u"ATXul1024"}, {u"keep", u"line"}};
        for (const auto& [tag, code] : regions)
            made.AddRegionMapping(QString::fromUtf16(tag), QString::fromUtf16(code));
        for (int n = 1; n <= 5; ++n)
            made.AddRegionMapping(u"answer%1"_qs.arg(n), u"ATXht%1"_qs.arg(n));
        made.AddSingleMapping(u"par"_qs, u"par"_qs);
        made.AddSingleMapping(u"plain"_qs, u"plain"_qs);
        return made;
    }();
    const QString converted = u"\\plain "_qs + converter.ConvertToRtf(markup);
    if (special)
        *special = converter.SpecialReturn();
    return converted;
}
