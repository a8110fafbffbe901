// Style evaluation against the real writer, interpreter and run time: the fixture projects of
// tests/data/runtime/evaluation opened as Open opens them, with the widget definitions beside them, and
// stand-ins for the built-ins that objects call and that the tests use to watch the run.
#pragma once

#include "macrolang/builtins.h"
#include "macrolang/interp.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "macrowriter/referencetables.h"
#include "model/lwdfiles.h"
#include "model/modelfixture.h"
#include "runtime/borlandhost.h"
#include "runtime/runtime.h"
#include "runtime/styleevaluation.h"

#include <memory>
#include <string>
#include <vector>

namespace lwtest {

// What the stand-ins saw: note(text) appends its text, name_object its name.
std::vector<std::string>& Notes();

// The language's built-ins behind stand-ins for newobject (an object in the current drawing), addpoint,
// name_object and notch_type, and for note, throw_library (a ConversionError), throw_other (an int),
// throw_memory (memory running out).
void RegisterEvaluationBuiltins(lw::FuncListType& table);

class EvaluationTest : public ModelTest {
protected:
    EvaluationTest();
    ~EvaluationTest() override;

    // Opens the fixture as Open does; the messages of opening are cleared.
    void Open(const std::string& name);
    // The same for a project anywhere under the tests' data folder.
    void OpenData(const std::string& relative);
    // The program's own point and measurement kinds instead of the evaluation fixtures'.
    void UseProgramDefinitions();
    // The style of the caption in the named piece.
    lw::StyleTree& Style(const std::string& piece, const std::string& caption);
    lw::pMacPointType Point(lw::StyleTree& style, const std::string& name);
    lw::ObjectType& Object(lw::StyleTree& style, const std::string& name);
    // RebuildStyleDrawing with this test's graphics service.
    bool Evaluate(lw::StyleTree& style, bool refresh);
    int DrawingCount(const lw::StyleTree& style) const;
    lw::ParseMacro& Macro();
    // The template function as text.
    std::string TemplateText();
    // The texts of the messages shown, "CAPTION: TEXT", and the calls forgotten.
    std::vector<std::string> TakeMessages();

    std::shared_ptr<lw::BorlandGraphicsClass> graphics = std::make_shared<lw::BorlandGraphicsClass>();

private:
    lw::MacroWriter m_writer;
    lw::ProjectInterpreters m_makers;
    lw::LoomwiseRuntime m_runtime;
    lw::ScopedMacroWriter m_writerGuard;
    lw::ScopedInterpreters m_makersGuard;
    lw::ScopedRuntime m_runtimeGuard;
    lw::BuiltinRegistration m_previousBuiltins;
};

}  // namespace lwtest
