// The default drawing and selection callbacks: every object visible, no answers, no waiting.
#include "drawing/callbacks.h"

#include "drawing/drawingdata.h"

#include <gtest/gtest.h>

namespace {

using lw::ObjectClass;
using lw::PointClass;

// Checks the fallback callbacks for drawing and selection, each reached through an accessor that
// returns the same object on every call. The drawing side shows objects and sets up the layers of
// a drawing passed to it. The selection side gives neutral answers and picks the first candidate
// offered.
TEST(DrawingCallbacks, ShowEveryObject)
{
    lw::DrawingInterface& callbacks = lw::DrawingCallbacks();
    EXPECT_EQ(&callbacks, &lw::DrawingCallbacks());
    ObjectClass insertion('I');
    ObjectClass highlight('P');
    highlight.MarkAsTemporary();
    EXPECT_TRUE(callbacks.IsObjectVisible(insertion));
    EXPECT_TRUE(callbacks.IsObjectVisible(highlight));
    EXPECT_EQ(callbacks.SymbolText(), "Symbol");
}

TEST(DrawingCallbacks, DefaultLayersAreNumberedAndColoured)
{
    lw::DrawingData drawing;
    // Starts from another layer so that the final check proves the call sets the current layer
    // back to 0.
    drawing.SetCurrentLayer(7);
    lw::DrawingCallbacks().SetDefaultLayers(drawing);
    // Indexed by layer number, so it needs an entry for each layer. After BLUE at 15 the colours
    // start again from GREEN: layer 16 matches layer 1, and layer 23 matches layer 8.
    const char* const colours[] = {"USELAYERCOLOR", "GREEN",     "CYAN",         "RED",       "MAGENTA",
                                   "BROWN",         "LIGHTGRAY", "DARKGRAY",     "LIGHTBLUE", "LIGHTGREEN",
                                   "LIGHTCYAN",     "LIGHTRED",  "LIGHTMAGENTA", "YELLOW",    "WHITE",
                                   "BLUE",          "GREEN",     "CYAN",         "RED",       "MAGENTA",
                                   "BROWN",         "LIGHTGRAY", "DARKGRAY",     "LIGHTBLUE"};
    for (int32_t n = 0; n < lw::DrawingData::LayerCount; ++n) {
        SCOPED_TRACE(n);
        const lw::layerlist& layer = drawing.Layer(n);
        EXPECT_EQ(layer.number, n);
        EXPECT_EQ(layer.name, "Layer" + std::to_string(n));
        EXPECT_EQ(lw::ColorName(layer.color, "?"), colours[n]);
        EXPECT_EQ(layer.on, 1);
        EXPECT_FALSE(layer.locked);
    }
    EXPECT_EQ(drawing.CurrentLayer(), 0);
}

TEST(SelectCallbacks, AnswerNothingAndNeverWait)
{
    lw::SelectIterface& callbacks = lw::SelectCallbacks();
    EXPECT_EQ(&callbacks, &lw::SelectCallbacks());
    EXPECT_EQ(callbacks.AskYesNo("Is this the correct selection?"), -1);
    // Uses the scale as a divisor, as a scale of 0 would break such a division.
    EXPECT_EQ(100 / callbacks.Scale(), 100);
    EXPECT_EQ(callbacks.ActiveSelection(), nullptr);
    // The cast only yields a pointer that is not null; no SelectType exists there, so it must not
    // be dereferenced.
    callbacks.SetActiveSelection(reinterpret_cast<lw::SelectType*>(&callbacks));
    EXPECT_EQ(callbacks.ActiveSelection(), nullptr);  // none is ever active
    const lw::ColorType highlight = callbacks.HighlightColor();
    EXPECT_FALSE(highlight.useLayer);
    EXPECT_EQ(lw::ColorToInt(highlight), 0);
    EXPECT_EQ(lw::ColorName(highlight, "default"), "default");
}

TEST(SelectCallbacks, ChooseTheFirstCandidate)
{
    ObjectClass first('P');
    ObjectClass second('P');
    PointClass* node = second.AddNode(1, 1, 'L');
    // The object created second is listed first, so the choice is shown to follow the list.
    const lw::Select candidates[] = {{&second, node}, {&first, nullptr}};
    ObjectClass* object = nullptr;
    PointClass* chosen = nullptr;
    EXPECT_TRUE(lw::SelectCallbacks().ChooseItem(nullptr, candidates, object, chosen));
    EXPECT_EQ(object, &second);
    EXPECT_EQ(chosen, node);
    // With no candidate there is nothing to choose: the outputs stay.
    EXPECT_FALSE(lw::SelectCallbacks().ChooseItem(nullptr, {}, object, chosen));
    EXPECT_EQ(object, &second);
}

}  // namespace
