// Project files damaged as a disk or a careless edit leaves them: a lost start tag, a cut between two
// top-level elements or inside the first piece, a translation word lost or doubled. Each is refused
// with its element and line, or read whole with every translation at its own word.
#include "model/project.h"
#include "projectfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {
namespace {

class ProjectDamageTest : public ProjectFilesTest {
protected:
    // The rich project in memory, then the file read: refused with the message, the project left new.
    void ExpectDamaged(const std::string& file, const std::string& message)
    {
        BuildRichProject();
        const lw::ProjectReadOutcome outcome = ReadFromBytes(file);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, message);
        EXPECT_TRUE(IsFreshProject());
    }
};

// The lines of a file, each with its own line end.
std::vector<std::string> LinesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\n', at);
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(at, next - at));
        at = next;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line;
    return bytes;
}

// The 1-based number of the n-th line (from 1) that holds the text.
int LineWith(const std::vector<std::string>& lines, const std::string& text, int occurrence = 1)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos && --occurrence == 0) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "no line holds " << text;
    return 0;
}

// The 1-based number of the n-th line that is the top-level tag, unindented.
int TopLevelLine(const std::vector<std::string>& lines, const std::string& tag, int occurrence = 1)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == tag + "\r\n" && --occurrence == 0) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "no line is " << tag;
    return 0;
}

std::string WithoutLine(std::vector<std::string> lines, int line)
{
    lines.erase(lines.begin() + (line - 1));
    return Joined(lines);
}

std::string WithLineTwice(std::vector<std::string> lines, int line)
{
    lines.insert(lines.begin() + (line - 1), lines[static_cast<size_t>(line - 1)]);
    return Joined(lines);
}

// The lines before the given one.
std::string CutBefore(const std::vector<std::string>& lines, int line)
{
    return Joined(std::vector<std::string>(lines.begin(), lines.begin() + (line - 1)));
}

std::string Fixture(const std::string& relative)
{
    return ReadBytes(DataPath(relative));
}

// A top-level start tag lost, a file cut inside its first piece: damaged, with the element and the line.
TEST_F(ProjectDamageTest, ALostTopLevelStartTagOrACutInTheFirstPieceIsDamaged)
{
    const std::vector<std::string> twoPieces = LinesOf(Fixture("app/viewform/twopieces.lw4"));
    const std::vector<std::string> rich = LinesOf(Fixture("projectfiles/rich.lw4"));
    const std::string path = (dir.path() / "read.lw4").string();
    const std::string damaged = "The project " + path + " is damaged: ";
    const int bust = LineWith(rich, "<Name>Bust</Name>", 1) - 1;
    ASSERT_EQ(rich[static_cast<size_t>(bust - 1)], "<Variable>\r\n");
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"the first piece's MainView start tag lost", WithoutLine(twoPieces, 1),
         damaged + "the end tag of the element MainView closes no open element (line " +
             std::to_string(LineWith(twoPieces, "</MainView>") - 1) + ")."},
        {"the second piece's MainView start tag lost",
         WithoutLine(twoPieces, LineWith(twoPieces, "<MainView>", 2)),
         damaged + "the end tag of the element MainView closes no open element (line " +
             std::to_string(LineWith(twoPieces, "</MainView>", 2) - 1) + ")."},
        {"the Variable start tag of Bust lost", WithoutLine(rich, bust),
         damaged + "the end tag of the element Variable closes no open element (line " +
             std::to_string(TopLevelLine(rich, "</Variable>") - 1) + ")."},
        {"the MeasureTable start tag lost", WithoutLine(rich, LineWith(rich, "<MeasureTable>")),
         damaged + "the end tag of the element MeasureTable closes no open element (line " +
             std::to_string(LineWith(rich, "</MeasureTable>") - 1) + ")."},
        {"cut inside the first piece after its line 100", CutBefore(twoPieces, 101),
         damaged + "the file breaks off; the element MainView is never closed (line 1)."},
        {"cut inside the first piece after its line 2", CutBefore(twoPieces, 3),
         damaged + "the file breaks off; the element MainView is never closed (line 1)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDamaged(c.file, c.message);
    }
}

// The rich file cut before each top-level element from its "LWVersion" on: damaged after the element
// before the cut while the table or a translation is missing; whole once all seven translations are
// there (a cut before the optional code blocks cannot be told from a file without them).
TEST_F(ProjectDamageTest, AFileCutBetweenTopLevelElementsAfterItsVersionIsDamaged)
{
    const std::vector<std::string> rich = LinesOf(Fixture("projectfiles/rich.lw4"));
    const std::string path = (dir.path() / "read.lw4").string();
    const int version = LineWith(rich, "<LWVersion>");
    const int lastTranslation = LineWith(rich, "<Translation>", 7);
    int previous = version;  // the top-level element before the cut
    int cuts = 0;
    for (int line = version + 1; line <= static_cast<int>(rich.size()) + 1; ++line) {
        const bool atEnd = line > static_cast<int>(rich.size());
        if (!atEnd &&
            (rich[static_cast<size_t>(line - 1)][0] != '<' || rich[static_cast<size_t>(line - 1)][1] == '/'))
            continue;
        const std::string& last = rich[static_cast<size_t>(previous - 1)];
        const std::string element = last.substr(1, last.find('>') - 1);
        SCOPED_TRACE("cut before line " + std::to_string(line) + ", after " + element);
        BuildRichProject();
        const lw::ProjectReadOutcome outcome = ReadFromBytes(CutBefore(rich, line));
        if (previous < lastTranslation) {
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.message, "The project " + path +
                                           " is damaged: the file breaks off after the element " + element +
                                           " (line " + std::to_string(previous) + ").");
            EXPECT_TRUE(IsFreshProject());
        } else {
            EXPECT_TRUE(outcome.ok) << outcome.message.Text();
            EXPECT_EQ(project().Translate("German", "Front"), "Vorne");
        }
        previous = line;
        ++cuts;
    }
    EXPECT_EQ(cuts,
              15);  // the table, a symbol, two measurements, seven translations, three code blocks, the end
}

// A table or translation element missing before the code blocks: damaged at the first code block.
TEST_F(ProjectDamageTest, ATableOrTranslationMissingBeforeTheCodeIsDamaged)
{
    const std::vector<std::string> rich = LinesOf(Fixture("projectfiles/rich.lw4"));
    const std::string path = (dir.path() / "read.lw4").string();
    const auto without = [&](const std::string& start, int occurrence, const std::string& end) {
        std::vector<std::string> lines = rich;
        const int first = LineWith(rich, start, occurrence);
        const int last = LineWith(rich, end, occurrence);
        lines.erase(lines.begin() + (first - 1), lines.begin() + last);
        return lines;
    };
    const std::vector<std::string> noTable = without("<MeasureTable>", 1, "</MeasureTable>");
    const std::vector<std::string> noDutch = without("<Translation>", 3, "</Translation>");
    const std::string damaged = "The project " + path + " is damaged: the element ";
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"no MeasureTable", Joined(noTable),
         damaged + "MeasureTable is missing before the element VarCode (line " +
             std::to_string(LineWith(noTable, "<VarCode>")) + ")."},
        {"six Translation elements", Joined(noDutch),
         damaged + "Translation is missing before the element VarCode (line " +
             std::to_string(LineWith(noDutch, "<VarCode>")) + ")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDamaged(c.file, c.message);
    }
}

// A translation element whose word lists do not pair is damaged at its line; one whose lists pair
// translates each word of its own Original list, so that no translation moves to another word.
TEST_F(ProjectDamageTest, TranslationWordsThatDoNotPairAreDamageAndNoTranslationMoves)
{
    const std::vector<std::string> rich = LinesOf(Fixture("projectfiles/rich.lw4"));
    const std::string path = (dir.path() / "read.lw4").string();
    const auto section = [&](int n) { return std::to_string(LineWith(rich, "<Translation>", n)); };
    const std::string differ = "the word lists of the element Translation differ in length (line ";
    const int front = LineWith(rich, "<LangWord>Front</LangWord>");
    const int vorne = LineWith(rich, "<LangWord>Vorne</LangWord>");
    const int dos = LineWith(rich, "<LangWord>Dos</LangWord>");
    struct Case {
        const char* name;
        std::string file;
        std::string reason;  // empty: the file reads whole
    };
    const Case cases[] = {
        {"an Original word doubled", WithLineTwice(rich, front), differ + section(1)},
        {"a German word doubled", WithLineTwice(rich, vorne), differ + section(4)},
        {"a German word lost", WithoutLine(rich, vorne), differ + section(4)},
        {"an Original word of the French element lost", WithoutLine(rich, dos - 4), differ + section(6)},
        {"the German Lang lost", WithoutLine(rich, vorne - 1), differ + section(4)},
        {"the Original Lang of the German element lost", WithoutLine(rich, vorne - 4),
         "the element Translation holds a word before its language (line " + section(4)},
        {"a word doubled in both lists of the German element",
         WithLineTwice(LinesOf(WithLineTwice(rich, vorne)), vorne - 3), ""},
        {"the whole file", Joined(rich), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRichProject();
        const lw::ProjectReadOutcome outcome = ReadFromBytes(c.file);
        if (!c.reason.empty()) {
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.message, "The project " + path + " is damaged: " + c.reason + ").");
            EXPECT_TRUE(IsFreshProject());
            continue;
        }
        ASSERT_TRUE(outcome.ok) << outcome.message.Text();
        EXPECT_EQ(project().Languages.Original(), (std::vector<std::string>{"Front", "Back"}));
        EXPECT_EQ(project().Translate("German", "Front"), "Vorne");
        EXPECT_EQ(project().Translate("German", "Back"), "Back");
        EXPECT_EQ(project().Translate("French", "Back"), "Dos");
        EXPECT_EQ(project().Translate("French", "Front"), "Front");
    }
}

}  // namespace
}  // namespace lwtest
