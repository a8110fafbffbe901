// Pattern pieces and their style trees: the records, pre-order numbering and macro names, navigation
// and look-ups, pictures and dependent measurements, and the editing and inheritance operations.
#pragma once

#include "foundation/lists.h"
#include "foundation/text8.h"
#include "macrolang/symbolmodifier.h"
#include "model/objects.h"
#include "model/points.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lw {

class DrawingData;
class MeasureType;
class PieceType;

// Texts ordered by the user's collation.
struct CollateOrder {
    bool operator()(const std::string& a, const std::string& b) const { return CollateLess(a, b); }
};

// One (piece, style) pair of an exclusion rule.
struct PieceStyleType {
    PieceStyleType(std::string piece, std::string style)
        : PieceName(std::move(piece)), StyleName(std::move(style))
    {
    }
    std::string PieceName;
    std::string StyleName;
};

// One item of an exclusion rule: the pairs that must all hold. Owns them.
class ExclusionItem : public TIDoubleListImp<PieceStyleType> {
public:
    ExclusionItem() = default;
    ~ExclusionItem() override { FreeAll(true); }
};

// The content of a style. Owns its objects and its exclusion rules.
class StyleData {
public:
    // Fresh content: one point named "Start" of kind "Start".
    StyleData();
    StyleData(const StyleData&) = delete;
    StyleData& operator=(const StyleData&) = delete;
    ~StyleData();

    const uint64_t Serial;  // tells this content from any made before or after it
    std::string PictureFile;
    TIDoubleListImp<ExclusionItem> PopupSkip;  // any item holding excludes the style
    int32_t StyleNumber = 0;                   // pre-order number, after RenumberStyles
    LWList<MacPointType> Points;               // in calculation order; the first is "Start"
    TIDoubleListImp<ObjectType> Objects;       // in drawing order
    std::string Caption;                       // the style's name and key
    std::string DisplayName;
    std::set<std::string, CollateOrder> DependantMeasures;

    // The point whose Name equals name; null when none.
    pMacPointType FindPoint(const std::string& name) const;
    // The point whose display text equals text; null when none.
    pMacPointType FindPointByText(const std::string& text) const;
    void SetDependantMeasure(const std::string& name, bool flag);
    bool HasDependantMeasure(const std::string& name) const { return DependantMeasures.count(name) > 0; }
    // False for the "(None)" entry; otherwise whether the set holds its name.
    bool DependsOnMeasure(const MeasureType& measure) const;
    bool DependsOnMeasureByValue(const std::shared_ptr<MeasureType>& measure) const;
};

// A node of a piece's style tree (first child, next sibling). Owns its children and its drawing; the
// next sibling belongs to the parent.
class StyleTree {
public:
    StyleTree() = default;
    StyleTree(const StyleTree&) = delete;
    StyleTree& operator=(const StyleTree&) = delete;
    ~StyleTree();

    SymbolModifier Modifier;
    std::shared_ptr<DrawingData> Drawing;  // the style's last drawing
    StyleData Data;
    StyleTree* FirstChild = nullptr;
    StyleTree* NextSibling = nullptr;

    // --- The tree ---
    // The child becomes the last child; the node takes it over.
    void AppendChild(StyleTree* child);
    // Unlinks the child and destroys it with its subtree; nothing when it is not a child.
    void DeleteChild(StyleTree* child);
    // The parent node, searched in every piece; null for a root.
    static StyleTree* FindParent(const StyleTree* style);
    // The node whose Caption equals caption: this node, its later siblings with their subtrees,
    // then its children's subtrees; null when none.
    StyleTree* FindByCaption(const std::string& caption);
    bool ContainsStyle(const StyleTree* style) { return style && FindByCaption(style->Data.Caption); }
    // The first piece of the project whose tree holds a style of this node's caption.
    PieceType* FindPiece() const;
    PieceType* PreviousPiece() const;
    // The n-th node in pre-order from this node (its subtree, then its later siblings), or the n-th
    // leaf; null past the end.
    StyleTree* NthStyle(int n, bool leavesOnly);
    // "Flow<p>View<n>": p the piece's index, n the node's pre-order position in it.
    std::string MacroName() const;
    // This node, its subtree, then its later siblings with theirs, in pre-order.
    void CollectSubtree(std::vector<StyleTree*>& styles);
    bool IsLeaf() const { return FirstChild == nullptr; }
    // The style a wearer who chooses this one gets: down the chain of only children to its end, a style
    // without children or with several (this style itself when it has none or several).
    StyleTree* OnlyChildEnd();
    const StyleTree* OnlyChildEnd() const;

    // --- Look-ups ---
    pMacPointType FindPoint(const std::string& name) const { return Data.FindPoint(name); }
    pMacPointType FindPointByText(const std::string& text) const { return Data.FindPointByText(text); }
    // The style's own point of the name, else the first one the earlier pieces' chosen styles offer.
    pMacPointType FindUsablePoint(const std::string& name);
    // The first object whose Name equals name ignoring case; null when none.
    ObjectType* FindObject(const std::string& name) const;
    int PointIndex(const std::string& name) const;
    int ObjectIndex(const std::string& name) const;
    int ObjectNumber(const std::string& name) const;
    // Walking the points: the first that is a gives b, the first that is b gives a.
    pMacPointType LaterPoint(const pMacPointType& a, const pMacPointType& b) const;
    // Before evaluation: every measurement and every point and object of the style is marked pending.
    void MarkPending();
    bool DependsOnMeasure(const MeasureType& measure) const { return Data.DependsOnMeasure(measure); }
    // Renames the style in every piece that does not have the new caption yet.
    void Rename(const std::string& newCaption);

    // --- Pictures ---
    const std::string& GetPictureFile() const { return Data.PictureFile; }
    std::string PictureFilePath() const;
    bool PictureFileExists() const;
    // A path with a folder: the file's name becomes the picture's text and the file is copied to the
    // picture's place; false, changing nothing, for a name the model cannot hold (ChosenFileNameRefusal).
    // A text without a folder is kept as the picture's text.
    bool SetPictureFile(const std::string& path);

    // --- Point lists ---
    void AppendPoint(const pMacPointType& point);
    void InsertPointAfter(const pMacPointType& point, const pMacPointType& reference);
    void RemovePoint(const pMacPointType& point);
    void MovePointAfterInSubtree(const std::string& firstName, const std::string& secondName);

    // --- Inheritance ---
    void AddInheritedPoint(const MacPointType& point, const MacPointType* reference);
    void AddPointToSubtree(const MacPointType& point, const MacPointType* reference, bool includeNode);
    void UpdateInheritedPoint(const MacPointType& point, bool includeNode);
    ObjectType* AddObject(const ObjectType& object, const ObjectType* after);
    void AddObjectToSubtree(const ObjectType& object, const ObjectType* after, bool includeSiblings);
    // A new child with the caption, holding inherited copies of this node's points and objects.
    StyleTree* AddSubStyle(const std::string& caption);

    // --- Queries and renames over the span (this node, its later siblings and their descendants) ---
    pMacPointType FindPointUsingObject(const std::string& objectName);
    bool SubtreeHasObject(const std::string& name);
    void RenamePointInPoints(const std::string& oldName, const std::string& newName);
    void RenamePointInObjects(const std::string& oldName, const std::string& newName);
    void RenamePointInNamedObjects(const std::string& oldName, const std::string& newName,
                                   const std::string& objectName, bool includeSiblings);

    // --- Deleting objects ---
    // Refuses, with a message, an object that a point uses.
    bool DeleteObject(const std::string& name);
    void DeleteObjectInSubtree(const std::string& name);

private:
    // Every node of the span, in pre-order.
    std::vector<StyleTree*> Span();
    // The descendants: the children's spans.
    std::vector<StyleTree*> Descendants();
    void UpdateInheritedFrom(const MacPointType& point, bool includeNode);
};

// Whether two names are equal once both are upper-cased (as object and point names are compared
// where letter case does not count); makes no copies.
bool SameIgnoringCase(const std::string& a, const std::string& b);

// DisplayName when it is not empty, else Caption.
std::string StyleDisplayName(const StyleTree& style);

// Inserts point just after the entry holding reference (by identity); at the end when it holds none.
void InsertPointAfterInList(LWList<MacPointType>& list, const pMacPointType& point,
                            const pMacPointType& reference);

// Renames the measurement in one style's objects, points and dependent measurements (no descendants).
void RenameMeasureInStyle(StyleTree& style, const std::string& oldName, const std::string& newName);

// Exclusion rules compared by their pairs.
bool HasExclusionPair(const StyleTree& style, const PieceStyleType& pair);
bool ExclusionRulesContained(const StyleTree& a, const StyleTree& b);
bool SameExclusionRules(const StyleTree& a, const StyleTree& b);

// A pattern piece: its style tree and the style chosen for it. Owns the tree.
//
// The chosen style is kept on its node: a tree edit made through the model's operations moves the
// number with the node, and falls back to the root when the node goes.
class PieceType {
public:
    explicit PieceType(const std::string& name);
    PieceType(const PieceType&) = delete;
    PieceType& operator=(const PieceType&) = delete;
    ~PieceType();

    StyleTree* Root;
    int32_t SelectedStyleNumber = 0;  // pre-order number of the chosen style (0 the root)
    int32_t ObjectBase = 0;           // added to an object's position to give its number

    const std::string& GetName() const { return Root->Data.Caption; }
    int Index() const;
    std::string FlowName() const;
    // The n-th style in pre-order from 0, or the n-th leaf; null past the end.
    StyleTree* StyleAt(int n, bool leavesOnly) const;
    StyleTree* SelectedStyle() const { return StyleAt(SelectedStyleNumber, false); }
    // What windows of later pieces draw with: the selected style, and for a chosen style other than the
    // root what a wearer who chooses it gets, down its chain of only children.
    StyleTree* DrawnChoice() const;
    // Every style a wearer can end with at the macro's picture dialogs, in pre-order: a chosen style
    // goes down its chain of only children; where that ends in a style with children, their popup
    // follows (the root's always, another's when its display name is its caption).
    std::vector<StyleTree*> WearerStyles() const;
    // Chooses the style by its number; the choice stays on that node through later tree edits.
    void SetSelectedStyle(int32_t number);
    int StyleCount(bool leavesOnly) const;
    int TopStyleCount() const;
    void RenumberStyles();
    // The popups of the tree appended to the project's popup list, then the styles numbered again.
    void RebuildPopups();
    StyleTree* FindStyle(const std::string& caption) const { return Root->FindByCaption(caption); }
    bool HasStyle(const StyleTree* style) const { return Root->ContainsStyle(style); }
    PieceType* PreviousPiece() const;
    void MoveStyleUp(StyleTree* style);
    bool HoldsNode(const StyleTree* style) const;

    pMacPointType FindPointUsingObject(const std::string& name) { return Root->FindPointUsingObject(name); }
    void RenamePointInPoints(const std::string& o, const std::string& n) { Root->RenamePointInPoints(o, n); }
    void RenamePointInObjects(const std::string& o, const std::string& n)
    {
        Root->RenamePointInObjects(o, n);
    }
    void DeleteObject(const std::string& name) { Root->DeleteObjectInSubtree(name); }

    // Around a tree edit: the chosen node is noted before, its number recomputed after.
    void BeforeTreeEdit();
    void AfterTreeEdit();
    // Counts the tree edits made through the model's operations.
    uint32_t TreeRevision() const { return m_treeRevision; }

private:
    StyleTree* m_selectedNode = nullptr;
    int32_t m_anchoredNumber = -1;  // SelectedStyleNumber when m_selectedNode was noted
    uint32_t m_treeRevision = 0;
};

// The piece whose tree holds the very node; null when none.
PieceType* PieceOfNode(const StyleTree* style);

}  // namespace lw
