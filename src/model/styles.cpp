// Pieces and style trees: the records, pre-order numbering and macro names, navigation and look-ups,
// renaming a style, pictures, dependent measurements and the comparison of exclusion rules.
#include "model/styles.h"

#include "foundation/folders.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/measures.h"
#include "model/popups.h"
#include "model/project.h"
#include "model/stylereferences.h"

namespace lw {

namespace {

uint64_t NextStyleSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}

// Deletes every item of an owning list and empties it (nodes after a null entry go with the list).
template <typename T>
void DeleteAll(TIDoubleListImp<T>& list)
{
    std::vector<T*> items(list.begin(), list.end());
    list.Flush(false);
    for (T* item : items) delete item;
}

// The first node of the span of node (node, its subtree, its later siblings with theirs) in pre-order
// for which test answers true; null when none.
template <typename Test>
StyleTree* FirstInSpan(StyleTree* node, Test&& test)
{
    for (; node; node = node->NextSibling) {
        if (test(node)) return node;
        if (node->FirstChild)
            if (StyleTree* found = FirstInSpan(node->FirstChild, test)) return found;
    }
    return nullptr;
}

}  // namespace

// --- StyleData ---

StyleData::StyleData() : Serial(NextStyleSerial())
{
    Points.push_back(MakePoint(kStartKind));
}

StyleData::~StyleData()
{
    DeleteAll(Objects);
    DeleteAll(PopupSkip);
}

pMacPointType StyleData::FindPoint(const std::string& name) const
{
    for (const pMacPointType& point : Points)
        if (point && point->Name == name) return point;
    return nullptr;
}

pMacPointType StyleData::FindPointByText(const std::string& text) const
{
    for (const pMacPointType& point : Points)
        if (point && point->DisplayText() == text) return point;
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

bool StyleData::DependsOnMeasureByValue(const std::shared_ptr<MeasureType>& measure) const
{
    return measure && DependsOnMeasure(*measure);
}

// --- StyleTree: the tree ---

StyleTree::~StyleTree()
{
    // A later style made at this address must not pass for the one the interpreter's values belong to.
    if (LoomwiseDataClass* project = ProjectIfAny(); project && project->Interpreter)
        if (project->Interpreter->ValuesOf == this) project->Interpreter->ValuesOf = nullptr;
    Data.Points.Clear();
    Drawing.reset();
    while (StyleTree* child = FirstChild) {
        FirstChild = child->NextSibling;
        delete child;
    }
    if (theDisplay) theDisplay->CloseOrphanStyleWindows();
}

void StyleTree::AppendChild(StyleTree* child)
{
    if (!child) return;
    PieceType* piece = PieceOfNode(this);
    if (piece) piece->BeforeTreeEdit();
    child->NextSibling = nullptr;
    if (!FirstChild) {
        FirstChild = child;
    } else {
        StyleTree* last = FirstChild;
        while (last->NextSibling) last = last->NextSibling;
        last->NextSibling = child;
    }
    if (piece) piece->AfterTreeEdit();
}

void StyleTree::DeleteChild(StyleTree* child)
{
    if (!child) return;
    StyleTree** link = &FirstChild;
    while (*link && *link != child) link = &(*link)->NextSibling;
    if (!*link) return;
    PieceType* piece = PieceOfNode(this);
    if (piece) piece->BeforeTreeEdit();
    *link = child->NextSibling;
    child->NextSibling = nullptr;
    if (piece) piece->AfterTreeEdit();  // before the node goes, so the choice never names freed memory
    delete child;
}

namespace {

// The node of the chain from `node` along its siblings, or of their subtrees, that has the style as a
// child; null when none has.
StyleTree* ParentBelow(StyleTree* node, const StyleTree* style)
{
    for (; node; node = node->NextSibling) {
        for (StyleTree* child = node->FirstChild; child; child = child->NextSibling)
            if (child == style) return node;
        if (StyleTree* found = ParentBelow(node->FirstChild, style)) return found;
    }
    return nullptr;
}

}  // namespace

StyleTree* StyleTree::FindParent(const StyleTree* style)
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project || !style) return nullptr;
    for (PieceType* piece : project->Pieces)
        if (piece)
            if (StyleTree* parent = ParentBelow(piece->Root, style)) return parent;
    return nullptr;
}

// The search is this node, then the search from its next sibling, then the search from its first child.
// Unrolled over the sibling chain: the captions of the chain in order, then the children's subtrees
// from the last sibling back to this node.
StyleTree* StyleTree::FindByCaption(const std::string& caption)
{
    int parents = 0;  // nodes of the chain that have children
    for (StyleTree* node = this; node; node = node->NextSibling) {
        if (node->Data.Caption == caption) return node;
        if (node->FirstChild) ++parents;
    }
    if (parents == 0) return nullptr;
    if (!NextSibling) return FirstChild->FindByCaption(caption);
    StyleTree* few[16];  // most chains are short: no allocation for them
    std::vector<StyleTree*> many;
    StyleTree** withChildren = few;
    if (parents > 16) {
        many.resize(static_cast<size_t>(parents));
        withChildren = many.data();
    }
    int count = 0;
    for (StyleTree* node = this; node; node = node->NextSibling)
        if (node->FirstChild) withChildren[count++] = node;
    while (count > 0)
        if (StyleTree* found = withChildren[--count]->FirstChild->FindByCaption(caption)) return found;
    return nullptr;
}

namespace {

PieceType* WalkForPiece(const LoomwiseDataClass& project, const std::string& caption)
{
    for (PieceType* piece : project.Pieces)
        if (piece && piece->Root->FindByCaption(caption)) return piece;
    return nullptr;
}

}  // namespace

PieceType* StyleTree::FindPiece() const
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return nullptr;
    PieceType* indexed = nullptr;
    if (!project->SteadyPieceOfCaption(Data.Caption, indexed)) return WalkForPiece(*project, Data.Caption);
    if (!project->StyleChecker()) return indexed;
    PieceType* walked = WalkForPiece(*project, Data.Caption);
    if (walked != indexed)
        project->StyleChecker()("the piece of style " + Data.Caption + " differs from its index");
    return walked;
}

PieceType* StyleTree::PreviousPiece() const
{
    const PieceType* piece = FindPiece();
    return piece ? piece->PreviousPiece() : nullptr;
}

StyleTree* StyleTree::NthStyle(int n, bool leavesOnly)
{
    int counter = n;
    return FirstInSpan(this,
                       [&](StyleTree* node) { return (!leavesOnly || node->IsLeaf()) && counter-- == 0; });
}

StyleTree* StyleTree::OnlyChildEnd()
{
    StyleTree* end = this;
    while (end->FirstChild && !end->FirstChild->NextSibling) end = end->FirstChild;
    return end;
}

const StyleTree* StyleTree::OnlyChildEnd() const
{
    return const_cast<StyleTree*>(this)->OnlyChildEnd();
}

std::string StyleTree::MacroName() const
{
    const PieceType* piece = FindPiece();
    if (!piece) return "Flow0View0";
    int position = 0;
    FirstInSpan(piece->Root, [&](const StyleTree* node) {
        if (node == this) return true;
        ++position;
        return false;
    });
    return piece->FlowName() + "View" + IntToText(position);
}

void StyleTree::CollectSubtree(std::vector<StyleTree*>& styles)
{
    for (StyleTree* node = this; node; node = node->NextSibling) {
        styles.push_back(node);
        if (node->FirstChild) node->FirstChild->CollectSubtree(styles);
    }
}

// --- StyleTree: look-ups ---

pMacPointType StyleTree::FindUsablePoint(const std::string& name)
{
    if (pMacPointType own = FindPoint(name)) return own;
    for (AllPointIter it(this, true); it.IsValid(); it.Next())
        if (it.Get() && it.Get()->Name == name) return it.Get();
    return nullptr;
}

ObjectType* StyleTree::FindObject(const std::string& name) const
{
    for (ObjectType* object : Data.Objects)
        if (object && SameIgnoringCase(object->Name, name)) return object;
    return nullptr;
}

int StyleTree::PointIndex(const std::string& name) const
{
    int position = 0;
    for (const pMacPointType& point : Data.Points) {
        if (point && point->Name == name) return position;
        ++position;
    }
    return 0;
}

int StyleTree::ObjectIndex(const std::string& name) const
{
    int position = 0;
    for (const ObjectType* object : Data.Objects) {
        if (object && object->Name == name) return position;
        ++position;
    }
    return 0;
}

int StyleTree::ObjectNumber(const std::string& name) const
{
    const PieceType* piece = FindPiece();
    return ObjectIndex(name) + (piece ? piece->ObjectBase : 0);
}

pMacPointType StyleTree::LaterPoint(const pMacPointType& a, const pMacPointType& b) const
{
    for (const pMacPointType& point : Data.Points) {
        if (point == a) return b;
        if (point == b) return a;
    }
    return nullptr;
}

void StyleTree::MarkPending()
{
    if (const LoomwiseDataClass* project = ProjectIfAny())
        for (const pMeasureType& measure : project->Measurements)
            if (measure) measure->ChangeMark = 1;
    for (const pMacPointType& point : Data.Points)
        if (point) point->ChangeMark = 1;
    for (ObjectType* object : Data.Objects)
        if (object) object->ChangeMark = true;
}

void StyleTree::Rename(const std::string& newCaption)
{
    LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return;
    for (PieceType* piece : project->Pieces) {
        if (!piece || !piece->Root->FindByCaption(Data.Caption) || piece->Root->FindByCaption(newCaption))
            continue;
        if (theDisplay) theDisplay->SetStyleWindowCaption(this, newCaption);
        RenameStyleReferences(*project, *this, newCaption);
        Data.Caption = newCaption;
        if (StyleDisplayName(*this) == newCaption) Data.DisplayName = newCaption;
    }
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && ToUpper8(a[i]) != ToUpper8(b[i])) return false;
    return true;
}

std::string StyleDisplayName(const StyleTree& style)
{
    return style.Data.DisplayName.empty() ? style.Data.Caption : style.Data.DisplayName;
}

// --- Pictures ---

// The picture's file, named by the model's text through PathOfText; a picture chosen by its path is
// known by its file's name as the model's text.
std::string StyleTree::PictureFilePath() const
{
    return PathOfText(PersonalSubFolderPath(kDesignersFolder), Data.PictureFile);
}

bool StyleTree::PictureFileExists() const
{
    return FileExists(PictureFilePath());
}

bool StyleTree::SetPictureFile(const std::string& path)
{
    if (path.empty() || ExtractDirectory(path).empty()) {
        Data.PictureFile = path;
        return true;
    }
    // A name the model cannot hold would name another picture's file: never copied over it.
    if (!ChosenFileNameRefusal(path).Empty()) return false;
    Data.PictureFile = TextOfFileName(ExtractName(path));
    EnsureDirectory(ExtractDirectory(PictureFilePath()));
    CopyFileChecked(path, PictureFilePath(), true);
    return true;
}

// --- Exclusion rules ---

bool HasExclusionPair(const StyleTree& style, const PieceStyleType& pair)
{
    for (const ExclusionItem* item : style.Data.PopupSkip) {
        if (!item) continue;
        for (const PieceStyleType* held : *item)
            if (held && held->PieceName == pair.PieceName && held->StyleName == pair.StyleName) return true;
    }
    return false;
}

bool ExclusionRulesContained(const StyleTree& a, const StyleTree& b)
{
    for (const ExclusionItem* item : a.Data.PopupSkip) {
        if (!item) continue;
        for (const PieceStyleType* pair : *item)
            if (pair && !HasExclusionPair(b, *pair)) return false;
    }
    return true;
}

bool SameExclusionRules(const StyleTree& a, const StyleTree& b)
{
    return ExclusionRulesContained(a, b) && ExclusionRulesContained(b, a);
}

// --- PieceType ---

PieceType::PieceType(const std::string& name) : Root(new StyleTree)
{
    Root->Data.Caption = name;
}

PieceType::~PieceType()
{
    delete Root;
}

int PieceType::Index() const
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return 0;
    int position = 0;
    for (const PieceType* piece : project->Pieces) {
        if (piece == this) return position;
        ++position;
    }
    return 0;
}

std::string PieceType::FlowName() const
{
    return "Flow" + IntToText(Index());
}

StyleTree* PieceType::StyleAt(int n, bool leavesOnly) const
{
    return n < 0 ? nullptr : Root->NthStyle(n, leavesOnly);
}

StyleTree* PieceType::DrawnChoice() const
{
    StyleTree* selected = SelectedStyle();
    return selected && selected != Root ? selected->OnlyChildEnd() : selected;
}

namespace {

// The ends a wearer reaches from a style offered by a popup, or from the root (asked).
void CollectWearerStyles(StyleTree& offered, bool asked, std::vector<StyleTree*>& ends)
{
    StyleTree& end = *offered.OnlyChildEnd();
    // The popup of the end's children follows a choice only when its caption is the end's caption.
    if (end.IsLeaf() || (!asked && StyleDisplayName(end) != end.Data.Caption)) {
        ends.push_back(&end);
        return;
    }
    for (StyleTree* child = end.FirstChild; child; child = child->NextSibling)
        CollectWearerStyles(*child, false, ends);
}

}  // namespace

std::vector<StyleTree*> PieceType::WearerStyles() const
{
    std::vector<StyleTree*> ends;
    CollectWearerStyles(*Root, true, ends);
    return ends;
}

void PieceType::SetSelectedStyle(int32_t number)
{
    SelectedStyleNumber = number;
    m_selectedNode = StyleAt(number, false);
    m_anchoredNumber = number;
}

int PieceType::StyleCount(bool leavesOnly) const
{
    int count = 0;
    FirstInSpan(Root, [&](const StyleTree* node) {
        if (!leavesOnly || node->IsLeaf()) ++count;
        return false;
    });
    return count;
}

int PieceType::TopStyleCount() const
{
    int count = 0;
    for (const StyleTree* child = Root->FirstChild; child; child = child->NextSibling) ++count;
    return count;
}

void PieceType::RenumberStyles()
{
    std::vector<StyleTree*> nodes;
    Root->CollectSubtree(nodes);
    int32_t number = 0;
    for (StyleTree* node : nodes) node->Data.StyleNumber = number++;
}

void PieceType::RebuildPopups()
{
    lw::RebuildPopups(*this);
}

PieceType* PieceType::PreviousPiece() const
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return nullptr;
    PieceType* previous = nullptr;
    for (PieceType* piece : project->Pieces) {
        if (piece == this) return previous;
        previous = piece;
    }
    return nullptr;
}

void PieceType::MoveStyleUp(StyleTree* style)
{
    StyleTree* parent = style ? StyleTree::FindParent(style) : nullptr;
    if (!parent || parent->FirstChild == style) return;
    PieceType* piece = PieceOfNode(parent);
    if (piece) piece->BeforeTreeEdit();
    StyleTree** link = &parent->FirstChild;  // the link that holds the style's previous sibling
    while ((*link)->NextSibling != style) link = &(*link)->NextSibling;
    StyleTree* previous = *link;
    previous->NextSibling = style->NextSibling;
    style->NextSibling = previous;
    *link = style;
    if (piece) piece->AfterTreeEdit();
}

bool PieceType::HoldsNode(const StyleTree* style) const
{
    return style && FirstInSpan(Root, [&](const StyleTree* node) { return node == style; });
}

void PieceType::BeforeTreeEdit()
{
    if (m_anchoredNumber != SelectedStyleNumber || !m_selectedNode) SetSelectedStyle(SelectedStyleNumber);
}

void PieceType::AfterTreeEdit()
{
    ++m_treeRevision;
    m_anchoredNumber = SelectedStyleNumber;
    if (!m_selectedNode) return;  // a number past the last style stays as it was
    int32_t number = 0;
    const StyleTree* found = FirstInSpan(Root, [&](const StyleTree* node) {
        if (node == m_selectedNode) return true;
        ++number;
        return false;
    });
    if (!found) {
        number = 0;  // the chosen style went: the root is chosen
        m_selectedNode = Root;
    }
    SelectedStyleNumber = number;
    m_anchoredNumber = number;
}

PieceType* PieceOfNode(const StyleTree* style)
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project || !style) return nullptr;
    for (PieceType* piece : project->Pieces)
        if (piece && piece->HoldsNode(style)) return piece;
    return nullptr;
}

}  // namespace lw
