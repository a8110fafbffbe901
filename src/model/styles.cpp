// Pieces and style trees: construction, ownership of the tree and the look-ups over it.
#include "model/styles.h"

#include "model/definitions.h"
#include "model/measures.h"
#include "model/project.h"

namespace lw {

StyleData::StyleData()
{
    Points.push_back(MakePoint(kStartKind));
}

pMacPointType StyleData::FindPoint(const std::string& name) const
{
    for (const pMacPointType& point : Points)
        if (point && point->Name == name) return point;
    return nullptr;
}

void StyleData::SetDependantMeasure(const std::string& name, bool flag)
{
    if (flag)
        DependantMeasures.insert(name);
    else
        DependantMeasures.erase(name);
}

bool StyleData::DependsOnMeasure(const MeasureType& measure) const
{
    return !measure.HasType(kNoneName) && HasDependantMeasure(measure.Name);
}

StyleTree::~StyleTree()
{
    Data.Points.Clear();
    while (StyleTree* child = FirstChild) {
        FirstChild = child->NextSibling;
        delete child;
    }
}

void StyleTree::AppendChild(StyleTree* child)
{
    child->NextSibling = nullptr;
    if (!FirstChild) {
        FirstChild = child;
        return;
    }
    StyleTree* last = FirstChild;
    while (last->NextSibling) last = last->NextSibling;
    last->NextSibling = child;
}

StyleTree* StyleTree::FindByCaption(const std::string& caption)
{
    for (StyleTree* node = this; node; node = node->NextSibling)
        if (node->Data.Caption == caption) return node;
    for (StyleTree* node = this; node; node = node->NextSibling)
        if (node->FirstChild)
            if (StyleTree* found = node->FirstChild->FindByCaption(caption)) return found;
    return nullptr;
}

PieceType* StyleTree::FindPiece() const
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return nullptr;
    for (PieceType* piece : project->Pieces)
        if (piece && piece->Root->FindByCaption(Data.Caption)) return piece;
    return nullptr;
}

void StyleTree::CollectSubtree(std::vector<StyleTree*>& styles)
{
    for (StyleTree* node = this; node; node = node->NextSibling) {
        styles.push_back(node);
        if (node->FirstChild) node->FirstChild->CollectSubtree(styles);
    }
}

PieceType::PieceType(const std::string& name) : Root(new StyleTree)
{
    Root->Data.Caption = name;
}

PieceType::~PieceType()
{
    delete Root;
}

StyleTree* PieceType::StyleAt(int n, bool leavesOnly) const
{
    std::vector<StyleTree*> styles;
    Root->CollectSubtree(styles);
    int index = 0;
    for (StyleTree* style : styles) {
        if (leavesOnly && style->FirstChild) continue;
        if (index++ == n) return style;
    }
    return nullptr;
}

}  // namespace lw
