// The complete macro of small projects against reviewed golden files, and the properties every
// generated macro has: it parses, the popup list is empty again, the fixed sections stand in order.
#include "macrolang/parse.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

class GenerateTest : public MacroTest {
protected:
    std::string Generate(int mode, bool metric)
    {
        lw::MacroWriter writer;
        const std::string text = writer.GenerateMacro(mode, metric, mode == 1);
        bool syntaxError = true;
        const std::unique_ptr<lw::Symbol> root = lw::ParseMacroText(text, syntaxError);
        EXPECT_FALSE(syntaxError) << "the generated macro does not parse";
        EXPECT_EQ(lw::ListCount(project().Popups), 0);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        return text;
    }
};

TEST_F(GenerateTest, FreshProject)
{
    ExpectGolden(Generate(0, true), "fresh.mac");
}

TEST_F(GenerateTest, OnePieceEditMacro)
{
    BuildOnePiece();
    ExpectGolden(Generate(2, false), "onepiece.mac");
}

TEST_F(GenerateTest, OnePieceProjectDrawing)
{
    BuildOnePiece();
    ExpectGolden(Generate(0, true), "onepiece_project.mac");
}

TEST_F(GenerateTest, OnePieceMetricSevenLanguages)
{
    BuildOnePiece();
    project().Languages.SetWord("Original", "Front", "");
    project().Languages.SetWord("German", "Front", "Vorne");
    ExpectGolden(Generate(1, true), "onepiece_metric7.mac");
}

TEST_F(GenerateTest, TwoPiecesWithPopups)
{
    BuildTwoPieces();
    ExpectGolden(Generate(2, false), "twopieces.mac");
}

TEST_F(GenerateTest, GeneratingTwiceGivesTheSameText)
{
    BuildTwoPieces();
    const std::string first = Generate(2, false);
    EXPECT_EQ(Generate(2, false), first);
}

}  // namespace
}  // namespace lwtest
