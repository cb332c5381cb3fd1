#pragma once

#include <QString>

#include <memory>

/// One node of a parsed expression. An inner node holds an operator code and both branches; a leaf holds the text of a
/// number or of a bracketed reference. Whoever parses owns the tree.
struct ParseNode {
    QString Value;                ///< Leaves only.
    int Operator = 0;             ///< Inner nodes only; see OperatorCode.
    bool HasParentheses = false;  ///< The node's text was one parenthesised group.
    std::unique_ptr<ParseNode> Left;
    std::unique_ptr<ParseNode> Right;

    bool IsLeaf() const { return !Left && !Right; }
    /// 0 for a leaf.
    int Depth() const;
    int LeafCount() const;
    int Size() const;
};

/// Whether the node's left operand is the rest of a chain of operators of the node's level, such as a long sum,
/// which is one level deep however long it is.
bool ContinuesChain(const ParseNode& node);

/// A deep copy.
std::unique_ptr<ParseNode> CopyTree(const ParseNode& node);

inline int ParseNode::Depth() const {
    return IsLeaf() ? 0 : 1 + std::max(Left->Depth(), Right->Depth());
}

inline int ParseNode::LeafCount() const {
    return IsLeaf() ? 1 : Left->LeafCount() + Right->LeafCount();
}

inline int ParseNode::Size() const {
    return IsLeaf() ? 1 : Left->Size() + Right->Size() + 1;
}
