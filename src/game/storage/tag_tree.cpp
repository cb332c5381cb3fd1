/*
 * Turns tagged text into a tree and answers lookups on it. The parser keeps a stack of open
 * elements with the root at the bottom, and collects the text since the last tag until a closing
 * tag moves the finished element into its parent. The lookups see direct children only and hand
 * out pointers into the tree, which must outlive them unchanged.
 */
#include "game/storage/tag_tree.h"

#include "common/tag_xml.h"
#include "platform/system/numbers.h"

const TagNode* TagNode::Child(QStringView tag) const {
    for (const TagNode& child : Children) {
        if (child.Tag == tag)
            return &child;
    }
    return nullptr;
}

// An empty child gives its empty text here, whereas the number and flag lookups then take the
// fallback.
QString TagNode::Value(QStringView tag, const QString& fallback) const {
    const TagNode* child = Child(tag);
    return child ? child->Text : fallback;
}

int TagNode::Integer(QStringView tag, int fallback) const {
    const TagNode* child = Child(tag);
    return child && !child->Text.trimmed().isEmpty() ? LeadingInteger(child->Text) : fallback;
}

double TagNode::Number(QStringView tag, double fallback) const {
    const TagNode* child = Child(tag);
    return child && !child->Text.trimmed().isEmpty() ? LeadingNumber(child->Text) : fallback;
}

bool TagNode::Flag(QStringView tag, bool fallback) const {
    const TagNode* child = Child(tag);
    if (!child || child->Text.trimmed().isEmpty())
        return fallback;
    const QString text = child->Text.trimmed();
    // Any nonzero leading number counts as true, so "-1" does too.
    return text.compare(u"True", Qt::CaseInsensitive) == 0 || LeadingNumber(text) != 0;
}

std::vector<const TagNode*> TagNode::All(QStringView tag) const {
    std::vector<const TagNode*> all;
    for (const TagNode& child : Children) {
        if (child.Tag == tag)
            all.push_back(&child);
    }
    return all;
}

std::optional<TagNode> ParseTagTree(const QString& text) {
    std::vector<TagNode> open(1);
    QString pending;
    const auto closeInnermost = [&] {
        TagNode done = std::move(open.back());
        open.pop_back();
        // Only a leaf takes the text, so indentation around child elements is dropped.
        if (done.Children.empty())
            done.Text = UnescapeTagText(pending);
        open.back().Children.push_back(std::move(done));
        pending.clear();
    };
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype lt = text.indexOf(u'<', at);
        const qsizetype gt = lt < 0 ? -1 : text.indexOf(u'>', lt);
        // Without a complete tag ahead, the rest is text, even a lone "<".
        if (gt < 0) {
            pending += QStringView(text).sliced(at);
            break;
        }
        pending += QStringView(text).sliced(at, lt - at);
        QStringView name = QStringView(text).sliced(lt + 1, gt - lt - 1).trimmed();
        at = gt + 1;
        if (name.startsWith(u'/')) {
            name = name.sliced(1).trimmed();
            // Searches innermost first and stops short of the root, whose empty tag "</>" would
            // otherwise match.
            auto match = std::find_if(open.rbegin(), std::prev(open.rend()),
                                      [&](const TagNode& node) { return node.Tag == name; });
            if (match == std::prev(open.rend()))
                continue;
            // The match's own index: with root, a, b open, "</a>" gives 1, so b and then a are
            // closed.
            const size_t depth = open.rend() - match - 1;
            while (open.size() > depth)
                closeInnermost();
        } else if (name.endsWith(u'/')) {
            open.back().Children.push_back({.Tag = name.chopped(1).trimmed().toString()});
            pending.clear();
        } else {
            // The root stands at the bottom of the open elements, and counts for none.
            if (std::ssize(open) > kDeepestTagNesting)
                return std::nullopt;
            open.push_back({.Tag = name.toString()});
            pending.clear();
        }
    }
    while (open.size() > 1) {
        // Set before the element is moved into its parent.
        open.back().Closed = false;
        closeInnermost();
    }
    return std::move(open.front());
}
