// Node-kind tidying after node deletions: Normalize and SplitAtEnds on strings of node kinds.
#include "drawing/drawingdata.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using lw::DrawingData;
using lw::ObjectClass;
using lw::ObjectFate;
using lw::PointClass;

// An object of the drawing whose node i has the kind kinds[i] and x = i, so that the nodes can be
// followed through the tidying.
ObjectClass* MakeObject(DrawingData& drawing, std::string_view kinds)
{
    ObjectClass* o = drawing.NewObject('P');
    double x = 0;
    for (const char k : kinds) o->AddNode(x++, 0, k);
    return o;
}

// The nodes as "<kind><x>" words, e.g. "L2 L3 L0 O1".
std::string Describe(const ObjectClass& object)
{
    std::string text;
    for (const PointClass* n = object.Head(); n != nullptr; n = n->Next()) {
        if (!text.empty()) text += ' ';
        text += static_cast<char>(n->Kind());
        text += std::to_string(static_cast<int>(n->X()));
    }
    return text;
}

std::vector<std::string> DescribeDrawing(const DrawingData& drawing)
{
    std::vector<std::string> objects;
    for (const ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) objects.push_back(Describe(*o));
    return objects;
}

enum class Run { Normalize, NormalizeFinish, SplitAtEnds };

struct Case {
    const char* kinds;
    Run run;
    ObjectFate fate;
    // The objects of the drawing afterwards, between a marker object before and one after the
    // tidied object, which is deleted when spent.
    std::vector<std::string> drawing;
};

TEST(ObjectTidying, KindStrings)
{
    const Case cases[] = {
        {"LXL", Run::Normalize, ObjectFate::Kept, {"L0 L1 L2"}},
        {"LXCL", Run::Normalize, ObjectFate::Kept, {"L0 X1 C2 L3"}},
        {"LCCL", Run::Normalize, ObjectFate::Kept, {"L0 C1 L3"}},
        {"C", Run::Normalize, ObjectFate::Spent, {}},
        {"CC", Run::Normalize, ObjectFate::Spent, {}},
        {"", Run::Normalize, ObjectFate::Spent, {}},
        {"X", Run::Normalize, ObjectFate::Kept, {"L0"}},
        {"LLO", Run::Normalize, ObjectFate::Kept, {"L0 L1 O2"}},
        {"LOLLO", Run::Normalize, ObjectFate::Spent, {"L0 O1", "L2 L3 O4"}},
        {"LOXL", Run::Normalize, ObjectFate::Kept, {"L2 L3 L0 O1"}},  // turned, then the lone X mended
        {"LLC", Run::NormalizeFinish, ObjectFate::Kept, {"L0 O1"}},
        {"L", Run::NormalizeFinish, ObjectFate::Spent, {}},
        {"XCL", Run::NormalizeFinish, ObjectFate::Kept, {"X0 C1 O2"}},
        {"LLO", Run::NormalizeFinish, ObjectFate::Kept, {"L0 L1 O2"}},
        {"LX", Run::NormalizeFinish, ObjectFate::Kept, {"L0 O1"}},
        {"LLCC", Run::NormalizeFinish, ObjectFate::Kept, {"L0 O1"}},
        {"LOLL", Run::SplitAtEnds, ObjectFate::Kept, {"L2 L3 L0 O1"}},
        {"OO", Run::SplitAtEnds, ObjectFate::Spent, {}},
        {"OOO", Run::SplitAtEnds, ObjectFate::Spent, {}},
        {"OOOL", Run::SplitAtEnds, ObjectFate::Spent, {"L3 O0", "O2"}},
        {"LOLO", Run::SplitAtEnds, ObjectFate::Spent, {"L0 O1", "L2 O3"}},
        {"OLLO", Run::SplitAtEnds, ObjectFate::Kept, {"L1 L2 O3"}},  // the head O merges into the tail O
        {"XCL", Run::SplitAtEnds, ObjectFate::Kept, {"X0 C1 L2"}},
        {"O", Run::SplitAtEnds, ObjectFate::Kept, {"O0"}},
        {"LOXCLOL", Run::SplitAtEnds, ObjectFate::Spent, {"L6 L0 O1", "X2 C3 L4 O5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kinds) + " run " + std::to_string(static_cast<int>(c.run)));
        DrawingData drawing;
        lw::ScopedCurrentDrawing current(drawing);
        drawing.NewObject('m')->SetName("before");
        ObjectClass* object = MakeObject(drawing, c.kinds);
        object->SetColor(lw::ColorFromName("GREEN"));
        drawing.NewObject('m')->SetName("after");
        ObjectFate fate = ObjectFate::Kept;
        switch (c.run) {
            case Run::Normalize:
                fate = object->Normalize(false);
                break;
            case Run::NormalizeFinish:
                fate = object->Normalize(true);
                break;
            case Run::SplitAtEnds:
                fate = object->SplitAtEnds();
                break;
        }
        EXPECT_EQ(fate, c.fate);
        if (fate == ObjectFate::Spent) {
            EXPECT_LE(object->NodeCount(), 1);
            EXPECT_TRUE(drawing.DeleteObject(object));
        }
        std::vector<std::string> expected{""};
        expected.insert(expected.end(), c.drawing.begin(), c.drawing.end());
        expected.push_back("");
        EXPECT_EQ(DescribeDrawing(drawing), expected);
        // Pieces keep the object's attributes.
        for (const ObjectClass* o = drawing.Head()->Next(); o != drawing.Tail(); o = o->Next())
            EXPECT_EQ(lw::ColorName(o->Color(), "?"), "GREEN");
    }
}

TEST(ObjectTidying, PiecesOfAnObjectOutsideTheCurrentDrawingGoToItsTail)
{
    DrawingData drawing;
    lw::ScopedCurrentDrawing current(drawing);
    drawing.NewObject('P');
    ObjectClass loose('P', {});
    for (const char k : std::string("LOLO")) loose.AddNode(0, 0, k);
    EXPECT_EQ(loose.SplitAtEnds(), ObjectFate::Spent);
    EXPECT_EQ(loose.NodeCount(), 0);
    EXPECT_EQ(DescribeDrawing(drawing), (std::vector<std::string>{"", "L0 O0", "L0 O0"}));
}

TEST(ObjectTidying, PiecesStayInTheDrawingOfTheObject)
{
    DrawingData current;
    lw::ScopedCurrentDrawing scope(current);
    DrawingData own;
    ObjectClass* object = MakeObject(own, "LOLO");
    ObjectClass* after = own.NewObject('P');
    EXPECT_FALSE(own.NormalizeObject(object, false));  // split and deleted
    EXPECT_EQ(DescribeDrawing(own), (std::vector<std::string>{"L0 O1", "L2 O3", ""}));
    EXPECT_EQ(own.Tail(), after);
    EXPECT_EQ(current.Head(), nullptr);
    ObjectClass* kept = MakeObject(own, "LXL");
    EXPECT_TRUE(own.NormalizeObject(kept, false));
    EXPECT_EQ(Describe(*kept), "L0 L1 L2");
    ObjectClass loose('P', {});
    EXPECT_FALSE(own.NormalizeObject(&loose, false));  // not in the drawing: untouched
}

// Checks the list links of an object: tail, owner of each node.
void ExpectSoundList(const ObjectClass& object)
{
    const PointClass* last = nullptr;
    for (const PointClass* n = object.Head(); n != nullptr; n = n->Next()) {
        ASSERT_TRUE(object.HoldsNode(n));
        last = n;
    }
    ASSERT_EQ(object.Tail(), last);
}

// Random kind strings: whatever the input, the results satisfy the tidy rules and no node is lost
// except by the rules that drop nodes.
TEST(ObjectTidying, RandomKindStringsKeepTheRules)
{
    std::mt19937 random(7);
    const char kinds[] = {'L', 'X', 'C', 'O', '?'};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 9)(random);
        for (int i = 0; i < length; ++i) text += kinds[std::uniform_int_distribution<int>(0, 4)(random)];
        const int run = std::uniform_int_distribution<int>(0, 2)(random);
        SCOPED_TRACE(text + " run " + std::to_string(run));
        DrawingData drawing;
        lw::ScopedCurrentDrawing current(drawing);
        ObjectClass* object = MakeObject(drawing, text);
        ObjectFate fate = run == 2 ? object->SplitAtEnds() : object->Normalize(run == 1);
        if (fate == ObjectFate::Spent) {
            ASSERT_LE(object->NodeCount(), 1);
            drawing.DeleteObject(object);
        }
        int nodes = 0;
        for (const ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) {
            ExpectSoundList(*o);
            nodes += o->NodeCount();
            ASSERT_TRUE(o->NodeCount() >= 1 || text.empty());
            for (const PointClass* n = o->Head(); n != nullptr; n = n->Next()) {
                // An open end only at the tail, in tidied objects and in split pieces alike.
                if (n != o->Tail()) {
                    ASSERT_NE(n->Kind(), 'O');
                }
                if (run == 2 || o != object) continue;  // pieces of a split are not tidied further
                const PointClass* m = o->NextNode(n);
                if (n->Kind() == 'X') {
                    ASSERT_EQ(m->Kind(), 'C');
                }
                if (n->Kind() == 'C') {
                    ASSERT_NE(m->Kind(), 'C');
                }
            }
            // A finished run ends at an open end (a node of no known kind stays as it is); only
            // an object that was a lone open end already is kept with a single node.
            if (run == 1 && o == object) {
                ASSERT_TRUE(o->Tail()->Kind() == 'O' || o->Tail()->Kind() == '?');
                ASSERT_TRUE(o->NodeCount() >= 2 || text == "O");
            }
        }
        ASSERT_LE(nodes, static_cast<int>(text.size()));
    }
}

}  // namespace
