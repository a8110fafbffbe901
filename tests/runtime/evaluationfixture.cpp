// The style evaluation fixture: stand-in built-ins, the fixture projects opened with their definitions.
#include "evaluationfixture.h"

#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "foundation/errors.h"
#include "projectfiles/projectio.h"
#include "runtime/builtintable.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <new>

namespace lwtest {

// One list serves the whole test process, because the built-in handlers are plain functions with
// no fixture to write to. The fixture's constructor and OpenData both clear it, so a test reads
// only what its own runs added.
std::vector<std::string>& Notes()
{
    static std::vector<std::string> notes;
    return notes;
}

namespace {

// Every argument evaluated, then the work of the call; a variadic handler ends its own call.
void EvaluateArguments(lw::ParseMacro& pm, lw::Symbol* node, const lw::ValueRef& result,
                       const lw::ParamRef& args, lw::Continuation self)
{
    for (size_t i = 0; i < args->argumentNodes.size(); ++i)
        lw::ParamType::EvaluateArgument(pm, args, i, lw::TypeCode::Variant);
    // Raised before the handler is queued again: on re-entry it must find a stage other than 0, or
    // it would evaluate its arguments a second time instead of doing its work.
    ++args->stage;
    pm.PushContinuation(self, node, result, args);
}

// Entered twice for one call: at stage 0 it has the arguments evaluated and queues itself, then it
// makes the object and queues EndCallScope. The kind is 'P' whatever the arguments say.
void NewObject(lw::ParseMacro& pm, lw::Symbol* node, const lw::ValueRef& result, const lw::ParamRef& args)
{
    if (args->stage == 0) return EvaluateArguments(pm, node, result, args, NewObject);
    result->SetObject(lw::CurrentDrawingData().NewObject('P'));
    pm.PushContinuation(lw::EndCallScope, nullptr, nullptr, nullptr);
}

// Takes the same two passes as NewObject, so its arguments are still evaluated, but it adds no
// node and leaves the result untouched.
void AddPoint(lw::ParseMacro& pm, lw::Symbol* node, const lw::ValueRef& result, const lw::ParamRef& args)
{
    if (args->stage == 0) return EvaluateArguments(pm, node, result, args, AddPoint);
    pm.PushContinuation(lw::EndCallScope, nullptr, nullptr, nullptr);
}

void NameObject(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef&, const lw::ParamRef& args)
{
    // Index 1 is the name; index 0 is the object, which is not looked at.
    Notes().push_back(args->argumentValues[1]->AsText());
}

void Nothing(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef&, const lw::ParamRef&) {}

void Note(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef&, const lw::ParamRef& args)
{
    Notes().push_back(args->argumentValues[0]->AsText());
}

void ThrowLibrary(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef&, const lw::ParamRef&)
{
    throw lw::ConversionError("'" + lw::Quote("q") + "' is not a valid floating point value");
}

void ThrowOther(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef&, const lw::ParamRef&)
{
    // An int does not derive from std::exception, so a handler for that type does not catch it.
    throw 42;
}

void ThrowMemory(lw::ParseMacro&, lw::Symbol*, const lw::ValueRef&, const lw::ParamRef&)
{
    throw std::bad_alloc();
}

// Reads one widget definition file into the list.
void LoadDefinitions(const std::string& name, lw::DefinitionList& target)
{
    // ASSERT_TRUE needs a function returning void, which a constructor is not. A failure leaves
    // only this helper, and the constructor goes on with its next step.
    lw::LoadDefinition reader(DataPath("runtime/evaluation/" + name).string(), target);
    reader.Parse();
    ASSERT_TRUE(reader.loaded()) << name;
}

}  // namespace

void RegisterEvaluationBuiltins(lw::FuncListType& table)
{
    using lw::TypeCode::Object;
    using lw::TypeCode::Point;
    using lw::TypeCode::String;
    // Found before the rows of the language's table, which come after them.
    lw::AddBuiltin(table, false, "newobject", NewObject);
    // The two rows with false have handlers that evaluate their own arguments and end their own
    // call; the handlers of the rows with true do neither.
    lw::AddBuiltin(table, false, "addpoint", AddPoint);
    lw::AddBuiltin(table, true, "name_object", NameObject, {{Object, "T"}, {String, "T"}});
    lw::AddBuiltin(table, true, "notch_type", Nothing,
                   {{Point, "T"}, {String, "S"}, {lw::TypeCode::Double, "D"}});
    lw::AddBuiltin(table, true, "note", Note, {{String, "T"}});
    lw::AddBuiltin(table, true, "throw_library", ThrowLibrary);
    lw::AddBuiltin(table, true, "throw_other", ThrowOther);
    lw::AddBuiltin(table, true, "throw_memory", ThrowMemory);
    lw::RegisterBuiltinTable(table);
}

// The guards are declared after the writer, makers and runtime they point to, so they are built
// later and destroyed earlier. The registration that was replaced is kept for the destructor to
// put back.
EvaluationTest::EvaluationTest()
    : m_writerGuard(&m_writer),
      m_makersGuard(&m_makers),
      m_runtimeGuard(&m_runtime),
      m_previousBuiltins(lw::SetBuiltinRegistration(RegisterEvaluationBuiltins))
{
    Notes().clear();
    lw::BuildReferenceTables();
    LoadDefinitions("DefaultMeasure.lwd", lw::MeasureWidgetList);
    LoadDefinitions("DefaultPoint.lwd", lw::PointWidgetList);
    lw::NewProject();
    display.ClearCalls();
}

// This body runs before the members are destroyed, so the project is deleted while the writer,
// interpreter and runtime guards are still in place.
EvaluationTest::~EvaluationTest()
{
    lw::ResumeEvaluation();
    lw::DeleteProject();
    lw::FreeReferenceTables();
    lw::SetBuiltinRegistration(m_previousBuiltins);
}

void EvaluationTest::Open(const std::string& name)
{
    OpenData("runtime/evaluation/" + name);
}

// If the file does not open, the assertion returns before the clearing, so the messages of the
// failed opening stay in the display.
void EvaluationTest::OpenData(const std::string& relative)
{
    std::string path = DataPath(relative).string();
    ASSERT_TRUE(lw::OpenProjectFile(path)) << relative;
    display.ClearCalls();
    Notes().clear();
}

// The constructor has already filled both lists, so they are flushed before the other definitions
// are read. The tests call this before they open a project.
void EvaluationTest::UseProgramDefinitions()
{
    lw::MeasureWidgetList.Flush(true);
    lw::PointWidgetList.Flush(true);
    for (const auto& [name, list] : {std::pair{"DefaultMeasure.lwd", &lw::MeasureWidgetList},
                                     std::pair{"DefaultPoint.lwd", &lw::PointWidgetList}}) {
        lw::LoadDefinition reader(std::string(LW_SOURCE_DIR) + "/data/" + name, *list);
        reader.Parse();
        ASSERT_TRUE(reader.loaded()) << name;
    }
}

// A reference cannot be null, so a failed search records the failure and hands back the base
// style, letting the test run on. A missing piece reports two failures, one for the piece and one
// for the caption.
lw::StyleTree& EvaluationTest::Style(const std::string& piece, const std::string& caption)
{
    lw::PieceType* found = project().FindPiece(piece);
    EXPECT_NE(found, nullptr) << piece;
    lw::StyleTree* style = found ? found->FindStyle(caption) : nullptr;
    EXPECT_NE(style, nullptr) << caption;
    return style ? *style : baseStyle();
}

// For an unknown name the caller gets a new code point that is not in the style, so what the test
// then writes to it does not change the style.
lw::pMacPointType EvaluationTest::Point(lw::StyleTree& style, const std::string& name)
{
    lw::pMacPointType point = style.FindPoint(name);
    EXPECT_NE(point, nullptr) << name;
    return point ? point : lw::MakePoint(lw::kCodeKind);
}

lw::ObjectType& EvaluationTest::Object(lw::StyleTree& style, const std::string& name)
{
    lw::ObjectType* object = style.FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

bool EvaluationTest::Evaluate(lw::StyleTree& style, bool refresh)
{
    return lw::RebuildStyleDrawing(&style, graphics, refresh);
}

// A style without a drawing counts 0, the same as one whose drawing is empty.
int EvaluationTest::DrawingCount(const lw::StyleTree& style) const
{
    int count = 0;
    if (style.Drawing)
        for (const lw::ObjectClass* object = style.Drawing->Head(); object; object = object->Next()) ++count;
    return count;
}

lw::ParseMacro& EvaluationTest::Macro()
{
    auto* interpreter = dynamic_cast<lw::ProjectInterpreter*>(project().Interpreter.get());
    EXPECT_NE(interpreter, nullptr);
    return interpreter->Macro();
}

// An empty text can mean that the function was not found or that it has no body.
std::string EvaluationTest::TemplateText()
{
    const lw::FuncListItem* function = Macro().FindFunction("Flow0View0Points", nullptr);
    return function && function->body ? function->body->ToText() : std::string();
}

std::vector<std::string> EvaluationTest::TakeMessages()
{
    std::vector<std::string> messages;
    // The recorded arguments are the text first and the caption second: a call with "Bad" and
    // "Error" becomes "Error: Bad".
    for (const ScriptedDisplay::Call& call : display.calls())
        if (call.name == "ShowMessage") messages.push_back(call.args.at(1) + ": " + call.args.at(0));
    // Drops the calls of every name, not just the messages, so a second call straight after gives
    // an empty list.
    display.ClearCalls();
    return messages;
}

}  // namespace lwtest
