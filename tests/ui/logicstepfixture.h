// The project the logic step editor's tests open it on: the measurements Waist, Hip and Bust; the
// base style holds "Start", the step "if Waist < Hip" and the code point "Pocket", and is current.
#pragma once

#include "macrowriter/referencetables.h"
#include "model/modelfixture.h"
#include "model/points.h"
#include "model/selection.h"
#include "model/styles.h"

#include <string>

namespace lwtest {

class LogicStepFixture : public ModelTest {
protected:
    LogicStepFixture()
    {
        lw::BuildReferenceTables();
        for (const char* name : {"Waist", "Hip", "Bust"}) AddMeasure(name);
        step = AddPoint(baseStyle(), "if Waist < Hip", lw::kIfKind);
        step->SetMeasureParam("Meas", "Waist");
        step->SetStringParam("LowLogic", "<");
        step->SetMeasureParam("LowMeas", "Hip");
        step->SetConstant("LowDiv", 1);
        pocket = AddPoint(baseStyle(), "Pocket", lw::kCodeKind);
        pocket->CodeData = "@Point[Pocket].X = @Point[if Waist < Hip].X;";
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
    }
    ~LogicStepFixture() override
    {
        lw::CurrentStyleName.clear();
        lw::FreeReferenceTables();
    }

    // A new step as the logic point editor makes one: of kind "If", without a name.
    static lw::pMacPointType NewStep()
    {
        lw::pMacPointType fresh = lw::MakePoint(lw::kIfKind);
        fresh->Name.clear();
        return fresh;
    }

    lw::pMacPointType step;
    lw::pMacPointType pocket;
};

}  // namespace lwtest
