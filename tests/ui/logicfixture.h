// A project for the logic editor's tests: style Base with Start, steps S1 and S2, an ordinary point P
// and a step S3 after it; S2 holds results of both kinds; a child style and a second piece.
#pragma once

#include "model/modelfixture.h"

#include "model/measures.h"
#include "model/points.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/editors/logicrules.h"

#include <string>
#include <vector>

namespace lwtest {

class LogicFixture : public ModelTest {
protected:
    LogicFixture()
    {
        lw::logicShowAllPoints = false;
        s1 = AddPoint(baseStyle(), "S1", lw::kIfKind);
        s2 = AddPoint(baseStyle(), "S2", lw::kIfKind);
        p = AddPoint(baseStyle(), "P");
        s3 = AddPoint(baseStyle(), "S3", lw::kIfKind);
        waist = AddMeasure("Waist");
        hip = AddMeasure("Hip", "2", "MATH");
        half = lw::MakeMeasure("Half", "0", "MATH");
        half->SetMeasureParam("To", "Waist");
        half->SetConstant("ToScale", 2);
        code = lw::MakePoint(lw::kCodeKind);
        code->Name = "Code1";
        s2->True.push_back(half);
        s2->True.push_back(code);
        low = lw::MakeMeasure("Low", "0", "STATIC");
        s2->False.push_back(low);
        child = baseStyle().AddSubStyle("Child");
        backStyle = AddPiece("Back").Root;
        AddPoint(*backStyle, "B1", lw::kIfKind);
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
    }
    ~LogicFixture() override
    {
        lw::CurrentStyleName.clear();
        lw::logicShowAllPoints = false;
    }

    // The names of the style's points in order, joined by blanks.
    static std::string Order(const lw::StyleTree& style)
    {
        std::string order;
        for (const lw::pMacPointType& point : style.Data.Points)
            order += (order.empty() ? "" : " ") + point->Name;
        return order;
    }
    // The names of a result list, joined by blanks.
    static std::string Names(const lw::LWList<lw::LoomwiseRoot>& list)
    {
        std::string names;
        for (const lw::pLoomwiseRoot& item : list) names += (names.empty() ? "" : " ") + item->Name;
        return names;
    }
    static std::string Joined(const std::vector<std::string>& texts)
    {
        std::string joined;
        for (const std::string& text : texts) joined += (joined.empty() ? "" : "|") + text;
        return joined;
    }

    lw::pMacPointType s1, s2, p, s3, code;
    lw::pMeasureType waist, hip, half, low;
    lw::StyleTree* child = nullptr;
    lw::StyleTree* backStyle = nullptr;
};

}  // namespace lwtest
