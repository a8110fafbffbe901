// Points of a style: the record, its 22 kinds, the references in its code and their renaming, the
// condition of a logic point, the code block of a code point, and the walk over usable earlier points.
#pragma once

#include "foundation/quoted.h"
#include "model/items.h"
#include "model/namenumbers.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lw {

class LWParseMacro;
class PieceType;
class StyleTree;

// ORDER POINT-KINDS: the point kinds; PointKindFromCode maps the numeric codes onto them.
inline const std::string kStartKind = "Start";
inline const std::string kCordKind = "Cord";
inline const std::string kRotateDistKind = "RotateDist";
inline const std::string kDartKind = "Dart";
inline const std::string kResizeKind = "Resize";
inline const std::string kScaleKind = "Scale";
inline const std::string kCentKind = "Cent";
inline const std::string kMoveKind = "Move";
inline const std::string kRightKind = "Right";
inline const std::string kRectKind = "Rect";
inline const std::string kContKind = "Cont";
inline const std::string kInterKind = "Inter";
inline const std::string kLinePntKind = "LinePnt";
inline const std::string kLineCircKind = "LineCirc";
inline const std::string kMirrorKind = "Mirror";
inline const std::string kRotateKind = "Rotate";
inline const std::string kCornerKind = "Corner";
inline const std::string kLineLineInterKind = "LineLineInter";
inline const std::string kArcLineInterKind = "Arc Line Inter";
inline const std::string kArcArcInterKind = "Arc Arc Inter";
inline const std::string kCodeKind = "Code";
inline const std::string kIfKind = "If";

// The longest name a point or a measurement may have; a message quotes every such name whole.
inline constexpr size_t kMaxItemNameLength = 80;
static_assert(kMaxItemNameLength <= kQuotedLength);

// A point of a style.
class MacPointType : public LoomwiseRoot {
public:
    // A point of the kind, named "Start" (not registered), visible, at 0, 0.
    explicit MacPointType(const std::string& kind);
    ~MacPointType() override;

    double X = 0.0;
    double Y = 0.0;
    int32_t DeviceX = 0;  // where the style window last drew the point
    int32_t DeviceY = 0;
    bool UseParent = false;
    bool Vis = true;
    std::string CodeData;        // a code point's code; a logic point's typed condition
    LWList<LoomwiseRoot> True;   // a logic point's items run when its condition holds
    LWList<LoomwiseRoot> False;  // those run when it fails

    std::string DisplayText() const override { return Name; }
    std::unique_ptr<LoomwiseRoot> Clone() const override;
    void CopyFrom(const LoomwiseRoot& other) override;
    std::string ClassName() const override { return "MacPointType"; }
    bool UsesObject(const std::string& name) const override;
    void RenamePoint(const std::string& oldName, const std::string& newName) override;
    bool UsesPoint(const std::string& name) const override;
    void RenameMeasure(const std::string& oldName, const std::string& newName) override;
    bool UsesMeasure(const std::string& name) const override;
    void AddMeasureNamesRead(std::unordered_set<std::string>& names) const override;
    void Rename(const std::string& newName, bool refresh = true) override;
    void SetNameRaw(const std::string& name) override;
    bool IsNameAcceptable(const std::string& name) const override;
    bool IsIf() const { return GetType() == kIfKind; }
    virtual bool IsNotIf() const { return GetType() != kIfKind; }

    std::string GetPointType() const { return Type; }
    void SetPointType(const std::string& kind) { Type = kind; }
    void RenamePointInCode(const std::string& oldName, const std::string& newName);
    void RenameReference(const std::string& prefix, const std::string& oldName, const std::string& newName);
    // One comparison of a logic point's condition as macro code: the first or the second.
    std::string ConditionCode(bool first) const;
    // The whole condition as display text.
    std::string ConditionText() const;
    // Whether the logic point has a condition to test: typed code, "always true" or a measurement.
    bool HasCondition() const;
    // The point's code as a block of the macro, its references translated; CodeData stays as typed.
    std::string CodeBlock(LWParseMacro& translator) const;
    pLoomwiseRoot FindTrueItem(const std::string& text) const;
    pLoomwiseRoot FindFalseItem(const std::string& text) const;
};

using pMacPointType = std::shared_ptr<MacPointType>;

// A new point of the kind under a new shared pointer.
pMacPointType MakePoint(const std::string& kind);
// The kind of a host command's numeric code; "Start" for codes outside 1..15.
std::string PointKindFromCode(int code);
// Text with its leading and trailing blanks and control characters removed.
std::string TrimBlank(const std::string& text);

// The points a style can use from the pieces before its own: each earlier piece's style as a wearer
// who makes its selected choice gets it (or its root style), in list order, without the points whose names
// the style itself has (as the walk begins).
class AllPointIter {
public:
    AllPointIter(StyleTree* style, bool useSelectedStyles);
    bool IsValid() const { return !m_over; }
    pMacPointType Get() const { return m_over ? nullptr : *m_position; }
    void Next();

private:
    void EnterPiece();
    void Advance();
    void SettleOnPoint();
    void SkipShadowed();

    bool m_useSelectedStyles;
    NameNumbers m_ownNames;  // of the style's points, as the walk began
    PieceType* m_piece = nullptr;
    PieceType* m_ownPiece = nullptr;
    const LWList<MacPointType>* m_points = nullptr;
    LWList<MacPointType>::const_iterator m_position;
    bool m_over = false;
};

}  // namespace lw
