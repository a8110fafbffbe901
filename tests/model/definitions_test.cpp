// Widget definitions: copies and their order, component look-up, control layout and icon decoding.
#include "model/definitions.h"

#include "modelfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lwtest {
namespace {

using lw::Component;
using lw::ControlKind;
using lw::DefinitionClass;

// Fields not named here keep their defaults, so a test sets Height, Text or InitValue on the
// returned copy before it calls PlanControls, which may then overwrite Width and Height on that
// same object.
Component MakeComponent(const std::string& type, double x = 0, double y = 0, double width = 0)
{
    Component component;
    component.Type = type;
    component.X = x;
    component.Y = y;
    component.Width = width;
    return component;
}

// Flattens names and choices into one string so that a single comparison checks both orders. Every
// choice is followed by a comma, the last one too, so an entry A with choices a1 and a2 gives
// "A:a1,a2,".
std::string ChoiceNames(const DefinitionClass& definition)
{
    std::string names;
    for (const lw::StringListElement* element : definition.StringListHash) {
        names += (names.empty() ? "" : " ") + element->Name + ":";
        for (const std::string* choice : element->Choices) names += *choice + ",";
    }
    return names;
}

TEST(DefinitionsTest, NewListHasTheDefaultVersion)
{
    lw::DefinitionList list;
    EXPECT_EQ(list.Version, "0.0.0.0");
    EXPECT_EQ(list.FileDescription, "");
}

// The key lists and the components come through a copy in their own order, while StringListHash
// comes out reversed. Code that copies a copy therefore gets the named lists back in the first
// order.
TEST(DefinitionsTest, CopyDefinitionKeepsOrderButReversesNamedLists)
{
    std::unique_ptr<DefinitionClass> source(
        MakeDefinition("Dart", {"P1", "P2", "P3"}, {"M1", "M2"}, {"C1", "C2"}, {"S1", "S2"}));
    source->Title = "Dart";
    source->IconWidth = 48;
    source->UserDefinition = true;
    auto* a = new lw::StringListElement("A", "a1");
    // A second choice shows that the reversal stops at the outer list: the choices inside an entry
    // must stay a1, a2.
    a->Choices.AddAtTail(new std::string("a2"));
    source->StringListHash.AddAtTail(a);
    source->StringListHash.AddAtTail(new lw::StringListElement("B", "b1"));
    for (const char* name : {"First", "Second", "Third"}) {
        auto* component = new Component;
        component->Name = name;
        // Each component carries a string equal to its own name, so a copy that lost or mixed up
        // the nested lists would show in the joined text below.
        component->StringList.AddAtTail(new std::string(name));
        source->Components.AddAtTail(component);
    }
    std::unique_ptr<DefinitionClass> copy(lw::CopyDefinition(*source));
    EXPECT_EQ(copy->Title, "Dart");
    EXPECT_EQ(copy->IconWidth, 48);
    EXPECT_TRUE(copy->UserDefinition);
    EXPECT_EQ(Keys(copy->Points), "P1 P2 P3");
    EXPECT_EQ(Keys(copy->Measure), "M1 M2");
    EXPECT_EQ(Keys(copy->Constants), "C1 C2");
    EXPECT_EQ(Keys(copy->Strings), "S1 S2");
    // The source holds A, then B.
    EXPECT_EQ(ChoiceNames(*copy), "B:b1, A:a1,a2,");
    std::string names;
    for (const Component* component : copy->Components)
        names += component->Name + *component->StringList.PeekHead();
    EXPECT_EQ(names, "FirstFirstSecondSecondThirdThird");
    // Different head pointers prove that the components were cloned; sharing them would let a
    // change in one definition show in the other.
    EXPECT_NE(copy->Components.PeekHead(), source->Components.PeekHead());
}

TEST(DefinitionsTest, CopyComponentLeavesTheControlsBehind)
{
    Component source = MakeComponent("PointList", 1, 2, 100);
    source.ReportPos = 3;
    source.AllowDuplicatePoint = true;
    // Planning first gives the source controls to leave behind; without it the check for an empty
    // list would prove nothing.
    source.PlanControls();
    std::unique_ptr<Component> copy(lw::CopyComponent(source));
    EXPECT_TRUE(copy->Controls.empty());
    EXPECT_EQ(copy->ReportPos, 3);
    EXPECT_TRUE(copy->AllowDuplicatePoint);
    EXPECT_EQ(copy->Width, 100);
}

TEST(DefinitionsTest, ComponentAtReportPosFindsTheFirstMatch)
{
    DefinitionClass definition;
    // The position -1 occurs twice, and the match must be the earlier of the two, which is the
    // second node of the list.
    for (int pos : {2, -1, -1}) {
        auto* component = new Component;
        component->ReportPos = pos;
        definition.Components.AddAtTail(component);
    }
    Component* first = definition.ComponentAtReportPos(-1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, definition.Components.head()->next->item);
    EXPECT_EQ(definition.ComponentAtReportPos(2), definition.Components.PeekHead());
    // A position that no component has gives null, so callers must test the result.
    EXPECT_EQ(definition.ComponentAtReportPos(7), nullptr);
}

// The look-up compares Type exactly, case included: "cord" does not find "Cord" and yields null.
TEST(DefinitionsTest, FindByNameComparesTheKind)
{
    lw::DefinitionList list;
    list.AddAtTail(MakeDefinition("Dart", {}, {}, {}, {}));
    list.AddAtTail(MakeDefinition("Cord", {}, {}, {}, {}));
    ASSERT_NE(lw::FindByName(list, "Cord"), nullptr);
    EXPECT_EQ(lw::FindByName(list, "Cord")->Type, "Cord");
    EXPECT_EQ(lw::FindByName(list, "cord"), nullptr);
}

TEST(ComponentLayoutTest, LabelIsAtLeastTenWide)
{
    Component label = MakeComponent("Label", 5, 6, 4);
    label.Height = 30;
    label.Text = "Caption";
    label.PlanControls();
    ASSERT_EQ(label.Controls.size(), 1u);
    // The minimum is written back to the component as well as to its control, so the width of 4 is
    // gone after planning.
    EXPECT_EQ(label.Width, 10);
    EXPECT_EQ(label.Controls[0].width, 10);
    EXPECT_EQ(label.Controls[0].height, 30);
    EXPECT_TRUE(label.Controls[0].bold);
    EXPECT_EQ(label.Controls[0].caption, "Caption");
}

TEST(ComponentLayoutTest, ConstantShowsItsValueAndStoresItsHeight)
{
    Component constant = MakeComponent("Constant", 10, 40, 80);
    constant.InitValue = 2.5;
    // An absurd height shows that planning ignores the stored value and replaces it with one
    // computed from the metrics.
    constant.Height = 999;
    lw::ControlMetrics metrics;
    constant.PlanControls(metrics);
    ASSERT_EQ(constant.Controls.size(), 2u);
    // The edit box comes first in the list although it stands lower: its top is 40 + 20 = 60,
    // while the caption keeps the component's own top of 40.
    EXPECT_EQ(constant.Controls[0].kind, ControlKind::EditBox);
    EXPECT_EQ(constant.Controls[0].text, "2.5");
    EXPECT_EQ(constant.Controls[0].top, 60);
    EXPECT_EQ(constant.Controls[1].top, 40);
    EXPECT_EQ(constant.Height, metrics.editBoxHeight + metrics.labelHeight + 20);
}

TEST(ComponentLayoutTest, CheckBoxIsTickedByItsInitialValue)
{
    for (double value : {0.0, 1.0}) {
        Component box = MakeComponent("CheckBox");
        box.InitValue = value;
        box.PlanControls();
        ASSERT_EQ(box.Controls.size(), 1u);
        EXPECT_EQ(box.Controls[0].checked, value != 0);
    }
}

TEST(ComponentLayoutTest, ChoiceComponentsHaveABoxThenACaption)
{
    for (const char* kind : {"PointList", "MeasureList", "String"}) {
        SCOPED_TRACE(kind);
        Component choice = MakeComponent(kind, 3.9, 7.2, 120);
        choice.Height = -5;
        // Four different metrics make a mix-up visible: the height must be 25 + 13 + 20 = 58, and
        // taking 21 in place of 25 would give 54.
        choice.PlanControls({13, 17, 25, 21});
        ASSERT_NE(choice.ControlAt(0), nullptr);
        EXPECT_EQ(choice.ControlAt(0)->kind, ControlKind::ComboBox);
        EXPECT_EQ(choice.ControlAt(0)->left, 3);  // truncated toward zero
        // The top 7.2 is cut to 7, and the box stands 20 below it.
        EXPECT_EQ(choice.ControlAt(0)->top, 27);
        EXPECT_EQ(choice.ControlAt(1)->kind, ControlKind::Label);
        // ControlAt answers null on both sides of the valid range, here 0 to 1.
        EXPECT_EQ(choice.ControlAt(2), nullptr);
        EXPECT_EQ(choice.ControlAt(-1), nullptr);
        EXPECT_EQ(choice.Height, 25 + 13 + 20);
    }
}

TEST(ComponentLayoutTest, VarBoxPlacesItsSevenControls)
{
    Component box = MakeComponent("VarBox", 10, 30, 0);
    box.Text2 = "Offset";
    lw::ControlMetrics metrics;
    box.PlanControls(metrics);
    ASSERT_EQ(box.Controls.size(), 7u);
    // The last two controls move down with the label height. With a label height of 13, h is 3 and
    // their tops are 50 and 66; the other five tops depend only on Y.
    const int h = metrics.labelHeight - 10;
    struct Expected {
        int left;
        int top;
        int width;
    };
    const Expected expected[] = {{10, 38, 160}, {10, 54, 190},      {9, 70, 190},     {60, 90, 80},
                                 {210, 70, 10}, {190, 47 + h, 160}, {230, 63 + h, 80}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(box.Controls[i].left, expected[i].left);
        EXPECT_EQ(box.Controls[i].top, expected[i].top);
        EXPECT_EQ(box.Controls[i].width, expected[i].width);
    }
    EXPECT_EQ(box.Controls[2].caption, std::string(35, '_'));
    EXPECT_EQ(box.Controls[4].caption, "+");
    EXPECT_EQ(box.Controls[5].caption, "Offset");
    // The width passed in was 0; planning sets it to 400.
    EXPECT_EQ(box.Width, 400);
    EXPECT_EQ(box.Height, metrics.comboBoxHeight + 60);
}

TEST(ComponentLayoutTest, FormSizesTheContainerAndUnknownKindsMakeNothing)
{
    Component form = MakeComponent("Form", 0, 0, 300);
    form.Height = 200;
    // FormExtraHeight is shared by all forms, so it is put back to 0 right after planning, before
    // any check. It adds to the container's height only: 200 + 40 = 240, with the width left at
    // 300.
    lw::FormExtraHeight = 40;
    form.PlanControls();
    lw::FormExtraHeight = 0;
    EXPECT_TRUE(form.Controls.empty());
    EXPECT_EQ(form.ContainerHeight, 240);
    EXPECT_EQ(form.ContainerWidth, 300);
    Component other = MakeComponent("Slider");
    other.PlanControls();
    EXPECT_TRUE(other.Controls.empty());
}

// Sets all four icon fields and returns the same object, so calls can be chained and one
// definition reused. The glyph count has to be set anew each time, because decoding may change it.
DefinitionClass& IconDefinition(DefinitionClass& definition, int width, int height, int glyphs,
                                const std::string& icon)
{
    definition.IconWidth = width;
    definition.IconHeight = height;
    definition.NumberOfIconGlpyhs = glyphs;
    definition.Icon = icon;
    return definition;
}

TEST(IconTest, EmptyIconGivesNoPicture)
{
    DefinitionClass definition;
    EXPECT_EQ(IconDefinition(definition, 2, 1, 0, "").IconBitmap(), nullptr);
    EXPECT_EQ(definition.DisabledIconBitmap(), nullptr);
    // The count stays 0 here; it becomes 1 only when there is an icon to decode.
    EXPECT_EQ(definition.NumberOfIconGlpyhs, 0);
}

TEST(IconTest, PixelsAreRedGreenBlueColumnByColumn)
{
    DefinitionClass definition;
    // 2 x 2: column 0 is red over blue, column 1 green over white (lower-case digits accepted).
    auto bitmap = IconDefinition(definition, 2, 2, 0, "FF00000000FF00ff00ffffff").IconBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(definition.NumberOfIconGlpyhs, 1);
    EXPECT_EQ(bitmap->width, 2);
    // The text puts red first, but the pixel value keeps red in its lowest byte and blue in its
    // third, so "FF0000" reads back as 0x0000FF.
    EXPECT_EQ(bitmap->At(0, 0), 0x0000FFu);
    EXPECT_EQ(bitmap->At(0, 1), 0xFF0000u);
    EXPECT_EQ(bitmap->At(1, 0), 0x00FF00u);
    EXPECT_EQ(bitmap->At(1, 1), 0xFFFFFFu);
}

TEST(IconTest, TwoByOneStrip)
{
    DefinitionClass definition;
    auto bitmap = IconDefinition(definition, 2, 1, 1, "FF000000FF00").IconBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->At(0, 0), 0x0000FFu);
    EXPECT_EQ(bitmap->At(1, 0), 0x00FF00u);
}

TEST(IconTest, ShortTextDecodesWhatItHolds)
{
    DefinitionClass definition;
    // Three pixels needed, one and a half given.
    auto bitmap = IconDefinition(definition, 3, 1, 1, "0000FF0102").IconBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->At(0, 0), 0xFF0000u);
    // The four digits "0102" do not make a whole pixel of six, so they are dropped and the pixel
    // stays 0 instead of being half filled.
    EXPECT_EQ(bitmap->At(1, 0), 0u);
    EXPECT_EQ(bitmap->At(2, 0), 0u);
    auto disabled = IconDefinition(definition, 4, 1, 2, "0000FF").DisabledIconBitmap();
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->width, 2);
    // Each glyph is 4 / 2 = 2 wide, so the second starts at column 2, beyond the single pixel
    // given, and is left at 0.
    EXPECT_EQ(disabled->At(0, 0), 0u);
}

TEST(IconTest, UnusableSizesGiveNoPicture)
{
    DefinitionClass definition;
    EXPECT_EQ(IconDefinition(definition, 0, 4, 1, "FFFFFF").IconBitmap(), nullptr);
    EXPECT_EQ(IconDefinition(definition, -3, 4, 1, "FFFFFF").IconBitmap(), nullptr);
    // The product of these sizes, 10,000,000,000 pixels, does not fit in 32 bits; the result must
    // be null, not a bitmap of a wrapped size.
    EXPECT_EQ(IconDefinition(definition, 100000, 100000, 1, "FFFFFF").IconBitmap(), nullptr);
    EXPECT_EQ(IconDefinition(definition, 4, 1, -2, "FFFFFF").DisabledIconBitmap(), nullptr);
}

// Gives one pixel per column, so it suits icons of height 1. The glyph number is a single digit,
// which limits the strip to nine glyphs.
std::string Strip(int glyphs, int width)
{
    // Glyph g is filled with the colour (g + 1) in its red byte.
    std::string icon;
    for (int x = 0; x < glyphs * width; ++x) {
        const int g = x / width + 1;
        // The leading std::string makes each + append text; adding a char to a bare literal would
        // move a pointer instead.
        icon += std::string("0") + static_cast<char>('0' + g) + "0000";
    }
    return icon;
}

TEST(IconTest, DisabledPictureIsTheSecondGlyph)
{
    DefinitionClass definition;
    // Each glyph is 48 / 3 = 16 wide, so the second covers columns 16 to 31, whose text "020000"
    // reads back as 2.
    auto disabled = IconDefinition(definition, 48, 1, 3, Strip(3, 16)).DisabledIconBitmap();
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->width, 16);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(disabled->At(x, 0), 2u) << x;
}

// With no second glyph to take, the result is a zero-filled picture of the full width, not null.
// The count of 0 is first raised to 1, which gives the width 16 / 1 = 16.
TEST(IconTest, DisabledPictureOfOneGlyphIsBlank)
{
    DefinitionClass definition;
    auto disabled = IconDefinition(definition, 16, 1, 0, Strip(1, 16)).DisabledIconBitmap();
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(definition.NumberOfIconGlpyhs, 1);
    EXPECT_EQ(disabled->width, 16);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(disabled->At(x, 0), 0u) << x;
}

}  // namespace
}  // namespace lwtest
