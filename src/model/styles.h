// Pattern pieces and their style trees: the records and the look-ups that points and measurements use.
#pragma once

#include "foundation/lists.h"
#include "foundation/text8.h"
#include "macrolang/symbolmodifier.h"
#include "model/points.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace lw {

class MeasureType;
class PieceType;

// Texts ordered by the user's collation.
struct CollateOrder {
    bool operator()(const std::string& a, const std::string& b) const { return CollateLess(a, b); }
};

// The content of a style.
class StyleData {
public:
    // Fresh content: one point named "Start" of kind "Start".
    StyleData();

    std::string PictureFile;
    int32_t StyleNumber = 0;
    LWList<MacPointType> Points;  // in calculation order; the first is "Start"
    std::string Caption;          // the style's name and key
    std::string DisplayName;
    std::set<std::string, CollateOrder> DependantMeasures;

    // The point whose Name equals name; null when none.
    pMacPointType FindPoint(const std::string& name) const;
    void SetDependantMeasure(const std::string& name, bool flag);
    bool HasDependantMeasure(const std::string& name) const { return DependantMeasures.count(name) > 0; }
    // False for the "(None)" entry; otherwise whether the set holds its name.
    bool DependsOnMeasure(const MeasureType& measure) const;
};

// A node of a piece's style tree (first child, next sibling). Owns its children.
class StyleTree {
public:
    StyleTree() = default;
    StyleTree(const StyleTree&) = delete;
    StyleTree& operator=(const StyleTree&) = delete;
    ~StyleTree();

    SymbolModifier Modifier;
    StyleData Data;
    StyleTree* FirstChild = nullptr;
    StyleTree* NextSibling = nullptr;

    // The child becomes the last child; the node takes it over.
    void AppendChild(StyleTree* child);
    // The node whose Caption equals caption: this node, its later siblings with their subtrees,
    // then its children's subtrees; null when none.
    StyleTree* FindByCaption(const std::string& caption);
    bool ContainsStyle(const StyleTree* style) { return style && FindByCaption(style->Data.Caption); }
    // The first piece of the project whose tree holds a style of this node's caption.
    PieceType* FindPiece() const;
    pMacPointType FindPoint(const std::string& name) const { return Data.FindPoint(name); }
    // This node, its subtree, then its later siblings with theirs, in pre-order.
    void CollectSubtree(std::vector<StyleTree*>& styles);
};

// A pattern piece: its style tree and the number of its selected style. Owns the tree.
class PieceType {
public:
    explicit PieceType(const std::string& name);
    PieceType(const PieceType&) = delete;
    PieceType& operator=(const PieceType&) = delete;
    ~PieceType();

    StyleTree* Root;
    int32_t SelectedStyleNumber = 0;

    const std::string& GetName() const { return Root->Data.Caption; }
    // The n-th style in pre-order from 0, or the n-th leaf; null past the end.
    StyleTree* StyleAt(int n, bool leavesOnly) const;
    StyleTree* SelectedStyle() const { return StyleAt(SelectedStyleNumber, false); }
};

}  // namespace lw
