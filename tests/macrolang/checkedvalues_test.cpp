// Object and node values kept while drawings come and go: a value gives its item only while the item
// exists in the current drawing and otherwise reads as holding none, in conditions, comparisons and
// built-ins, without ever following a pointer to a deleted item.
#include "drawing/drawingdata.h"
#include "macrolang/builtins.h"
#include "macrolang/genericvar.h"
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace lw {
namespace {

// A drawing made current with an object, one of its nodes and a plaid point, each held by a value.
struct HeldItems {
    HeldItems()
    {
        SetCurrentDrawing(drawing.get());
        object = drawing->NewObject('P');
        node = object->AddNode(1, 2, 'L');
        object->AddNode(3, 4, 'L');
        plaid = object->AddPlaidPoint(5, 6);
        objectValue->SetObject(object);
        nodeValue->SetPoint(node);
        plaidValue->SetPoint(plaid);
    }
    ~HeldItems() { ClearCurrentDrawing(); }

    // Every read of the value agrees on whether it holds its item.
    static void ExpectReads(const GenericVarType& value, const void* item, bool held)
    {
        const GenericVarType empty(value.Type());
        const void* read = value.Type() == TypeCode::Object ? static_cast<const void*>(value.GetObject())
                                                            : static_cast<const void*>(value.Point());
        EXPECT_EQ(read, held ? item : nullptr);
        EXPECT_EQ(value.IsTrue(), held);
        EXPECT_EQ(value.AsNumber(), held ? 1 : 0);
        EXPECT_EQ(value.Equal(empty), !held);
        EXPECT_EQ(empty.Equal(value), !held);
        EXPECT_EQ(value.Equal(GenericVarType(value)), true);
    }

    void Expect(bool objectHeld, bool nodeHeld, bool plaidHeld) const
    {
        {
            SCOPED_TRACE("object");
            ExpectReads(*objectValue, object, objectHeld);
        }
        {
            SCOPED_TRACE("node");
            ExpectReads(*nodeValue, node, nodeHeld);
        }
        {
            SCOPED_TRACE("plaid point");
            ExpectReads(*plaidValue, plaid, plaidHeld);
        }
    }

    std::unique_ptr<DrawingData> drawing = std::make_unique<DrawingData>();
    DrawingData other;
    ObjectClass* object = nullptr;
    PointClass* node = nullptr;
    PointClass* plaid = nullptr;
    ValueRef objectValue = NewGenericValue(TypeCode::Object);
    ValueRef nodeValue = NewGenericValue(TypeCode::Point);
    ValueRef plaidValue = NewGenericValue(TypeCode::Point);
};

TEST(CheckedValues, ValuesReadTheirItemsOnlyWhileTheyExistInTheCurrentDrawing)
{
    struct Case {
        const char* name;
        std::function<void(HeldItems&)> change;
        bool object, node, plaid;
    } cases[] = {
        {"nothing changed", [](HeldItems&) {}, true, true, true},
        {"another drawing current", [](HeldItems& h) { SetCurrentDrawing(&h.other); }, false, false, false},
        {"the drawing current again",
         [](HeldItems& h) {
             SetCurrentDrawing(&h.other);
             SetCurrentDrawing(h.drawing.get());
         },
         true, true, true},
        {"no drawing current: the default one", [](HeldItems&) { ClearCurrentDrawing(); }, false, false,
         false},
        {"the drawing deleted after another was made current",
         [](HeldItems& h) {
             SetCurrentDrawing(&h.other);
             h.drawing.reset();
         },
         false, false, false},
        {"the current drawing deleted", [](HeldItems& h) { h.drawing.reset(); }, false, false, false},
        {"the object deleted", [](HeldItems& h) { h.drawing->DeleteObject(h.object); }, false, false, false},
        {"the node deleted", [](HeldItems& h) { h.object->DeleteNode(h.node); }, true, false, true},
        {"the object taken out of the drawing",
         [](HeldItems& h) { h.other.LinkObjectBefore(h.drawing->RemoveObject(h.object), nullptr); }, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldItems held;
        c.change(held);
        held.Expect(c.object, c.node, c.plaid);
    }
}

TEST(CheckedValues, AssignmentsAndCopiesKeepTheCheck)
{
    HeldItems held;
    ValueRef copy = NewGenericValue(TypeCode::Variant);
    copy->Assign(*held.nodeValue);
    const GenericVarType constructed(*held.objectValue);
    EXPECT_EQ(copy->Point(), held.node);
    held.drawing->DeleteObject(held.object);
    EXPECT_EQ(copy->Point(), nullptr);
    EXPECT_EQ(constructed.GetObject(), nullptr);
    held.objectValue->Clear();
    held.objectValue->SetObjectPointer(held.drawing->NewObject('T'));  // the type code stays
    EXPECT_EQ(held.objectValue->Type(), TypeCode::Object);
    EXPECT_TRUE(held.objectValue->IsTrue());
}

// A new object made where a deleted one stood is another object: the value does not take it up.
TEST(CheckedValues, AnObjectAtTheAddressOfADeletedOneDoesNotReviveTheValue)
{
    HeldItems held;
    alignas(ObjectClass) unsigned char slot[sizeof(ObjectClass)];
    ObjectClass* first =
        held.drawing->LinkObjectBefore(std::unique_ptr<ObjectClass>(::new (slot) ObjectClass('P')), nullptr);
    held.objectValue->SetObject(first);
    ASSERT_EQ(held.objectValue->GetObject(), first);
    held.drawing->RemoveObject(first).release()->~ObjectClass();

    ObjectClass* second =
        held.drawing->LinkObjectBefore(std::unique_ptr<ObjectClass>(::new (slot) ObjectClass('P')), nullptr);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(held.objectValue->GetObject(), nullptr);
    EXPECT_FALSE(held.objectValue->IsTrue());
    held.drawing->RemoveObject(second).release()->~ObjectClass();
}

// probe_x(point P): the x of the node, or "Function expecting type" when the value holds none, as the
// node built-ins answer.
void ProbeX(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    const PointClass* point = args->argumentValues[0]->Point();
    if (point == nullptr) {
        pm.ReportError(node, "Function expecting type");
        return;
    }
    result->SetNumber(point->X());
}

void RegisterProbe(FuncListType& table)
{
    AddBuiltin(table, true, "probe_x", ProbeX, {{TypeCode::Point, "P"}});
}

// Globals that keep an object and a node from one evaluation to the next, as a generated macro's
// arrays do, while each evaluation draws into a drawing of its own.
class CheckedGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = SetBuiltinRegistration(RegisterProbe);
        m_pm = std::make_unique<ParseMacro>(kSteppedOption, kProgram, std::make_shared<HeadlessGraphics>(),
                                            std::make_shared<HeadlessSystem>(),
                                            std::make_shared<HeadlessRunCommand>());
        m_pm->Run();
        ASSERT_FALSE(m_pm->Stopped()) << m_pm->ErrorText();
        SetCurrentDrawing(m_drawing.get());
        ObjectClass* object = m_drawing->NewObject('P');
        m_pm->GetArrayElement("Obj", 1, nullptr)->SetObject(object);
        m_pm->GetArrayElement("Pt", 1, nullptr)->SetPoint(object->AddNode(7, 8, 'L'));
    }
    void TearDown() override
    {
        ClearCurrentDrawing();
        SetBuiltinRegistration(m_saved);
    }

    // Runs the function; the error text, empty when it ran to its end.
    std::string Call(const char* function)
    {
        m_pm->CallFunction(function);
        while (m_pm->Step()) {
        }
        std::string error = m_pm->Stopped() ? m_pm->ErrorText() : "";
        m_pm->ClearStop();
        return error;
    }
    double Global(const char* name) { return m_pm->GetArrayElement(name, 0, nullptr)->Number(); }

    static constexpr const char* kProgram =
        "object Obj[3]; point Pt[3]; double seen, x;\n"
        "main() { }\n"
        "check() { seen = 0; if (Obj[1]) seen = seen + 1; if (Pt[1]) seen = seen + 2;\n"
        "          if (Obj[1] == Obj[2]) seen = seen + 4; if (!Pt[1]) seen = seen + 8; }\n"
        "getx() { x = probe_x(Pt[1]); }";

    std::unique_ptr<ParseMacro> m_pm;
    std::unique_ptr<DrawingData> m_drawing = std::make_unique<DrawingData>();
    DrawingData m_next;

private:
    BuiltinRegistration m_saved = nullptr;
};

TEST_F(CheckedGlobalsTest, ItemsOfTheCurrentDrawingAreRead)
{
    EXPECT_EQ(Call("check"), "");
    EXPECT_EQ(Global("seen"), 1 + 2);
    EXPECT_EQ(Call("getx"), "");
    EXPECT_EQ(Global("x"), 7);
}

TEST_F(CheckedGlobalsTest, AfterANewDrawingWasMadeCurrentTheyHoldNone)
{
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "the old drawing deleted" : "the old drawing kept");
        SetCurrentDrawing(&m_next);
        if (deleted) m_drawing.reset();
        EXPECT_EQ(Call("check"), "");
        EXPECT_EQ(Global("seen"), 4 + 8);
        EXPECT_EQ(Call("getx"), "Error on code: probe_x(Pt[1])\nFunction expecting type");
    }
}

}  // namespace
}  // namespace lw
