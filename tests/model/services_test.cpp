// The guards that install the macro writer and run-time services, and the empty splice records that
// items and style nodes start with.
#include "model/runtimeservices.h"
#include "model/writerservices.h"

#include "foundation/numbers.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// The two fakes stand in for the macro writer and the run-time services, and each leaves a trace
// that shows a call made through the global pointer has reached it. The writer counts table builds
// and echoes the mode, while the runtime keeps the style it was handed. The last test needs
// neither and looks at freshly made model items instead.
class FakeWriter : public lw::MacroWriterServices {
public:
    std::string GenerateMacro(int mode, bool, bool) override { return "mode " + lw::IntToText(mode); }
    std::unique_ptr<lw::LWParseMacro> NewLWParseMacro(lw::StyleTree*) override { return nullptr; }
    void BuildReferenceTables() override { ++built; }
    void FreeReferenceTables() override { --built; }
    int built = 0;
};

class FakeRuntime : public lw::RuntimeServices {
public:
    std::shared_ptr<lw::MacroSystemInterface> NewBorlandSystemInterface() override { return nullptr; }
    std::shared_ptr<lw::MacroRunCommandInterface> NewBorlandRunCommand() override { return nullptr; }
    void ReadObjectVisibility(lw::StyleTree* style) override { read = style; }
    lw::StyleTree* read = nullptr;
};

TEST(ServicesTest, GuardsInstallAndRestore)
{
    // The earlier pointers are saved rather than taken to be null, since restoring means putting
    // back whatever was installed before.
    lw::MacroWriterServices* writerBefore = lw::theMacroWriter;
    lw::RuntimeServices* runtimeBefore = lw::theRuntime;
    {
        FakeWriter writer;
        FakeRuntime runtime;
        // The guards are declared after the fakes and so are destroyed before them: the globals
        // are put back while the fakes still exist and never point to a dead object.
        lw::ScopedMacroWriter writerGuard(&writer);
        lw::ScopedRuntime runtimeGuard(&runtime);
        lw::theMacroWriter->BuildReferenceTables();
        EXPECT_EQ(writer.built, 1);
        EXPECT_EQ(lw::theMacroWriter->GenerateMacro(0, false, false), "mode 0");
        lw::StyleTree style;
        lw::theRuntime->ReadObjectVisibility(&style);
        EXPECT_EQ(runtime.read, &style);
    }
    EXPECT_EQ(lw::theMacroWriter, writerBefore);
    EXPECT_EQ(lw::theRuntime, runtimeBefore);
}

// Unlike the guard test, this one needs a project, because baseStyle() supplies the style node to
// look at.
class SpliceRecordTest : public ModelTest {};

TEST_F(SpliceRecordTest, ItemsAndStylesStartWithAnEmptyRecord)
{
    const lw::SymbolModifier empty;
    lw::pMacPointType point = lw::MakePoint("Dart");
    lw::pMeasureType measure = lw::MakeMeasure("M", "1", "STATIC");
    // Pointers to the records are enough, as the point, the measure and the style all outlive the
    // loop.
    for (const lw::SymbolModifier* record : {&point->Modifier, &measure->Modifier, &baseStyle().Modifier}) {
        EXPECT_EQ(record->list, nullptr);
        EXPECT_EQ(record->tail, nullptr);
        EXPECT_EQ(record->item, nullptr);
        EXPECT_EQ(record->object, nullptr);
        EXPECT_EQ(record->names, nullptr);
        EXPECT_EQ(record->style, nullptr);
    }
    EXPECT_EQ(empty.root, nullptr);
}

}  // namespace
}  // namespace lwtest
