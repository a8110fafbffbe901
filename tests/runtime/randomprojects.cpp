// Small random projects for the wearer tests, written as the text of a project file.
#include "randomprojects.h"

#include "foundation/sanitizers.h"
#include "model/project.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace lwtest {

namespace {

// Numbers from the seed, the same on every platform (no library distribution).
class Dice {
public:
    explicit Dice(uint32_t seed) : m_engine(seed) {}
    int Below(size_t n) { return n <= 1 ? 0 : static_cast<int>(m_engine() % n); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<size_t>(Below(items.size()))];
    }

private:
    std::mt19937 m_engine;
};

using Names = std::vector<std::string>;
using Rule = std::vector<std::pair<std::string, std::string>>;  // (piece, style) pairs

// A point of a kind, a code point, a logic step with the results it places, or a step's measurement
// result.
struct Item {
    std::string kind;  // "Cord", "Cent", "Move", "Code", "If", "MATH"
    std::string name;
    Names reads;  // Cord: From; Cent: From, To; Move: From, FromEnd, To
    int x = 0;    // a Cord's offsets; a MATH result's ToScale and Offset
    int y = 0;
    std::string xMeasure = "(None)";  // a MATH result's "To"
    std::string yMeasure = "(None)";
    std::string code;           // a code point's code, a step's condition
    std::vector<Item> results;  // a step's results
};

struct Outline {
    std::string name;
    Names vertices;
};

struct Style {
    std::string caption;
    std::vector<Item> items;  // its own, after the inherited ones
    std::vector<Outline> outlines;
    std::vector<Rule> rules;
    Names asks;  // measurements the style asks
    std::vector<Style> children;
    int movesInherited = 0;  // moves its first inherited Cord by this much, no longer inheriting it
};

struct Measure {
    std::string name;
    std::string kind;  // "DIST" or "STATIC"
    std::string from;
    std::string to;
};

// --- The text of the file ---

std::string Line(const std::string& indent, const std::string& tag, const std::string& value)
{
    return indent + "<" + tag + ">" + value + "</" + tag + ">\n";
}

std::string ItemText(const Item& item, bool inherited, const std::string& in);

std::string PointText(const Item& item, bool inherited, const std::string& in)
{
    static const std::vector<Names> kKeys = {{"From"}, {"From", "To"}, {"From", "FromEnd", "To"}};
    const size_t keys = item.kind == "Cord" ? 0 : item.kind == "Cent" ? 1 : 2;
    std::string text = in + "<Point>\n" + Line(in + "  ", "PointName", item.name) + in + "  <Points>\n";
    for (size_t k = 0; k < item.reads.size() && k < kKeys[keys].size(); ++k)
        text += Line(in + "    ", kKeys[keys][k], item.reads[k]);
    text += in + "  </Points>\n";
    if (item.kind == "Cord") {
        text += in + "  <Measures>\n" + Line(in + "    ", "X_Meas", item.xMeasure) +
                Line(in + "    ", "Y_Meas", item.yMeasure) + in + "  </Measures>\n";
        text += in + "  <Constants>\n" + Line(in + "    ", "X_Off", std::to_string(item.x)) +
                Line(in + "    ", "X_Div", "1") + Line(in + "    ", "Y_Off", std::to_string(item.y)) +
                Line(in + "    ", "Y_Div", "1") + in + "  </Constants>\n";
    }
    return text + Line(in + "  ", "Type", item.kind) + Line(in + "  ", "Vis", "1") +
           Line(in + "  ", "UseParent", inherited ? "1" : "0") + in + "</Point>\n";
}

// A MATH result: its name is To / ToScale + Offset.
std::string MathText(const Item& item, const std::string& in)
{
    return in + "<Variable>\n" + Line(in + "  ", "Name", item.name) + Line(in + "  ", "Type", "MATH") + in +
           "  <Measures>\n" + Line(in + "    ", "To", item.xMeasure) + Line(in + "    ", "From", "(None)") +
           in + "  </Measures>\n" + in + "  <Constants>\n" +
           Line(in + "    ", "ToScale", std::to_string(item.x)) + Line(in + "    ", "FromScale", "1") +
           Line(in + "    ", "Offset", std::to_string(item.y)) + in + "  </Constants>\n" + in +
           "</Variable>\n";
}

std::string ItemText(const Item& item, bool inherited, const std::string& in)
{
    if (item.kind == "MATH") return MathText(item, in);
    const std::string flag =
        Line(in + "  ", "Vis", "1") + Line(in + "  ", "UseParent", inherited ? "1" : "0");
    if (item.kind == "Code")
        return in + "<Code>\n" + Line(in + "  ", "PointName", item.name) +
               Line(in + "  ", "CodeData", item.code) + Line(in + "  ", "Type", "Code") + flag + in +
               "</Code>\n";
    if (item.kind != "If") return PointText(item, inherited, in);
    std::string text =
        in + "<If>\n" + Line(in + "  ", "PointName", item.name) + Line(in + "  ", "Logic", item.code);
    text += in + "  <True>\n";
    for (const Item& result : item.results) text += ItemText(result, false, in + "    ");
    return text + in + "  </True>\n" + in + "  <False>\n" + in + "  </False>\n" +
           Line(in + "  ", "Type", "If") + flag + in + "</If>\n";
}

std::string OutlineText(const Outline& outline, bool inherited, const std::string& in)
{
    std::string text =
        in + "<Draw>\n" + Line(in + "  ", "Name", outline.name) + Line(in + "  ", "Method", "Draw");
    for (const std::string& vertex : outline.vertices)
        text += in + "  <DrawPoint>\n" + Line(in + "    ", "Point", vertex) + Line(in + "    ", "Type", "0") +
                in + "  </DrawPoint>\n";
    if (inherited) text += Line(in + "  ", "UseParent", "1");
    return text + in + "</Draw>\n";
}

// The style and its subtree; a child repeats what its parent has, as a style made below it does.
std::string StyleText(const Style& style, const std::vector<Item>& parentItems,
                      const std::vector<Outline>& parentOutlines, const std::string& in)
{
    std::string text = in + "<View>\n" + Line(in + "  ", "Caption", style.caption);
    if (!style.asks.empty()) {
        text += in + "  <DependantMeasures>\n";
        for (const std::string& ask : style.asks) text += Line(in + "    ", "Conditional", ask);
        text += in + "  </DependantMeasures>\n";
    }
    if (!style.rules.empty()) {
        text += in + "  <PopupSkip>\n";
        for (const Rule& rule : style.rules) {
            text += in + "    <PopupSkipItem>\n";
            for (const auto& [piece, named] : rule)
                text += Line(in + "      ", "PopupSkipPiece", piece) +
                        Line(in + "      ", "PopupSkipStyle", named);
            text += in + "    </PopupSkipItem>\n";
        }
        text += in + "  </PopupSkip>\n";
    }
    text += in + "  <Point>\n" + Line(in + "    ", "PointName", "Start") +
            Line(in + "    ", "Type", "Start") + in + "  </Point>\n";
    std::vector<Item> items = parentItems;
    const auto moved =
        std::find_if(items.begin(), items.end(), [](const Item& item) { return item.kind == "Cord"; });
    if (style.movesInherited != 0 && moved != items.end()) moved->x += style.movesInherited;
    for (const Item& item : items)
        text += ItemText(item, style.movesInherited == 0 || &item != &*moved, in + "  ");
    for (const Item& item : style.items) text += ItemText(item, false, in + "  ");
    for (const Outline& outline : parentOutlines) text += OutlineText(outline, true, in + "  ");
    for (const Outline& outline : style.outlines) text += OutlineText(outline, false, in + "  ");
    items.insert(items.end(), style.items.begin(), style.items.end());
    std::vector<Outline> outlines = parentOutlines;
    outlines.insert(outlines.end(), style.outlines.begin(), style.outlines.end());
    for (const Style& child : style.children) text += StyleText(child, items, outlines, in + "  ");
    return text + in + "</View>\n";
}

std::string MeasureText(const Measure& measure)
{
    std::string text = "<Variable>\n" + Line("  ", "Name", measure.name) + Line("  ", "Type", measure.kind);
    text += "  <Points>\n";
    if (measure.kind == "DIST") text += Line("    ", "From", measure.from) + Line("    ", "To", measure.to);
    text += "  </Points>\n  <Measures>\n  </Measures>\n";
    return text + "  <Constants>\n" + Line("    ", "OrigValue", measure.kind == "DIST" ? "0" : "2") +
           "  </Constants>\n  <Strings>\n  </Strings>\n</Variable>\n";
}

// --- The project ---

class Generator {
public:
    Generator(uint32_t seed, const RandomShapes& shapes) : m_dice(seed), m_shapes(shapes) {}

    RandomProject Make()
    {
        static const Names kPieces = {"Front", "Back", "Collar"};
        const int pieces = 1 + m_dice.Below(3);
        std::vector<Style> roots;
        for (int p = 0; p < pieces; ++p) roots.push_back(MakePiece(kPieces[static_cast<size_t>(p)]));
        RandomProject project;
        for (const Style& root : roots)
            project.text += "<MainView>\n" + StyleText(root, {}, {}, "  ") + "</MainView>\n";
        if (m_table)
            project.text +=
                "<MeasureTable>\n  <Name>Sizes</Name>\n  <Title></Title>\n  <Item>Ease</Item>\n  "
                "<Saved>1</Saved>\n</MeasureTable>\n";
        for (const Measure& measure : m_measures) project.text += MeasureText(measure);
        project.summary = std::to_string(pieces) + " pieces, " + std::to_string(m_styles) + " styles, " +
                          std::to_string(m_steps) + " steps, " + std::to_string(m_measures.size()) +
                          " measurements, " + std::to_string(m_rules) + " rules" +
                          (m_bareRoot ? ", every child of a root withheld by a rule" : "");
        return project;
    }

private:
    // What a piece's styles place, known once the piece is made.
    struct Placed {
        std::string piece;
        Names names;     // every name some style of the piece places
        Names captions;  // its styles below the root
        Names parents;   // those with choices below them
    };

    Style MakePiece(const std::string& piece)
    {
        m_piece = piece;
        m_pieceStyles = 0;
        m_mates.clear();
        m_written.clear();
        m_shared = piece + "Mark";
        Style root;
        root.caption = piece;
        Names mine;
        AddItems(root, mine, 1 + m_dice.Below(2), false);
        // Sometimes one rule leaves out every child of the root, each of which places the piece's shared
        // name: a wearer whom the rule holds for gets the root, without that name.
        m_withholdAll = !m_placed.empty() && m_dice.Chance(35);
        const int children = m_withholdAll ? 2 + m_dice.Below(2) : m_dice.Below(4);
        for (int c = 0; c < children && m_pieceStyles < kMostStyles; ++c)
            root.children.push_back(MakeStyle(piece.substr(0, 1) + std::to_string(c + 1), mine, 1));
        if (!m_placed.empty() && root.children.size() >= 2) AddRules(root);
        Placed placed{piece, m_mates, {}, {}};
        CollectCaptions(root, true, placed);
        m_placed.push_back(std::move(placed));
        return root;
    }

    Style MakeStyle(const std::string& caption, Names mine, int depth)
    {
        const Names written = m_written;  // a sibling reads none of this style's
        ++m_styles;
        ++m_pieceStyles;
        Style style;
        style.caption = caption;
        if (depth == 1 && m_withholdAll) PlaceShared(style, mine);
        AddItems(style, mine, m_dice.Below(4), true);
        if (m_dice.Chance(25)) AddOutline(style, mine);
        if (m_shapes.askedTableMeasures && m_table && m_dice.Chance(30)) style.asks.push_back("Ease");
        if (m_shapes.childrenRedefine && depth > 1 && m_dice.Chance(40))
            style.movesInherited = 1 + m_dice.Below(3);
        if (depth < 3 && m_dice.Chance(45)) {
            // A chain of one child, or a choice of two or three.
            const int children = m_dice.Chance(40) ? 1 : 2 + m_dice.Below(2);
            for (int c = 0; c < children && m_pieceStyles < kMostStyles; ++c)
                style.children.push_back(MakeStyle(caption + std::to_string(c + 1), mine, depth + 1));
            if (m_shapes.moreRules && !m_placed.empty() && style.children.size() >= 2) AddRules(style);
        }
        m_written = written;
        return style;
    }

    // Every style below the root, and those whose choices have styles below them.
    static void CollectCaptions(const Style& style, bool root, Placed& placed)
    {
        if (!root) placed.captions.push_back(style.caption);
        if (!root && !style.children.empty()) placed.parents.push_back(style.caption);
        for (const Style& child : style.children) CollectCaptions(child, false, placed);
    }

    // The piece's shared name placed by a point or by a step's result.
    void PlaceShared(Style& style, Names& mine)
    {
        if (m_dice.Chance(50)) {
            style.items.push_back(MakePoint(mine, m_shared));
        } else {
            style.items.push_back(MakeStep(mine, 0, m_shared));
        }
        Place(m_shared, mine);
    }

    // A rule over one or two earlier pieces.
    Rule MakeRule()
    {
        Rule rule;
        const Placed& first = m_dice.Pick(m_placed);
        if (!first.captions.empty()) rule.emplace_back(first.piece, m_dice.Pick(first.captions));
        if (m_placed.size() >= 2 && m_dice.Chance(35)) {
            const Placed& second = m_placed[m_placed.size() - 1 - (first.piece == m_placed.back().piece)];
            if (!second.captions.empty()) rule.emplace_back(second.piece, m_dice.Pick(second.captions));
        }
        return rule;
    }

    // Rules naming styles of earlier pieces for the children of the root (or of a style below it, with
    // more rules asked for): one for every child of the root, or each its own for some.
    void AddRules(Style& parent)
    {
        const bool root = parent.caption == m_piece;
        const Rule every = root && m_withholdAll ? MakeRule() : Rule{};
        m_bareRoot = m_bareRoot || !every.empty();
        for (Style& child : parent.children) {
            if (every.empty() && !m_dice.Chance(m_shapes.moreRules ? 60 : 35)) continue;
            Rule rule = every.empty() ? MakeRule() : every;
            if (rule.empty()) continue;
            child.rules.push_back(std::move(rule));
            ++m_rules;
        }
    }

    // A name to read: mostly one the style has, else one of an earlier piece or of a piece-mate.
    std::string ReadName(const Names& mine)
    {
        const int at = m_dice.Below(100);
        if (at < 8 && !m_placed.empty()) {
            const Placed& earlier = m_dice.Pick(m_placed);
            const std::string shared = earlier.piece + "Mark";
            if (std::find(earlier.names.begin(), earlier.names.end(), shared) != earlier.names.end())
                return shared;
        }
        if (at < 20 && !m_placed.empty()) {
            const Placed& earlier = m_dice.Pick(m_placed);
            if (!earlier.names.empty()) return m_dice.Pick(earlier.names);
        }
        if (at < 27 && !m_mates.empty()) return m_dice.Pick(m_mates);
        return mine.empty() ? std::string("Start") : m_dice.Pick(mine);
    }

    std::string Fresh() { return m_piece.substr(0, 1) + "p" + std::to_string(++m_names); }

    void Place(const std::string& name, Names& mine)
    {
        mine.push_back(name);
        if (std::find(m_mates.begin(), m_mates.end(), name) == m_mates.end()) m_mates.push_back(name);
    }

    Item MakePoint(const Names& mine, const std::string& name)
    {
        Item item;
        item.name = name;
        const int kind = m_dice.Below(4);
        item.kind = kind == 0 ? "Cent" : kind == 1 ? "Move" : kind == 2 ? "Code" : "Cord";
        if (item.kind == "Code") {
            const std::string read = ReadName(mine);
            item.code = "@Point[" + name + "].X = @Point[" + read + "].X + " +
                        std::to_string(1 + m_dice.Below(5)) + ";\n@Point[" + name + "].Y = @Point[" + read +
                        "].Y - " + std::to_string(1 + m_dice.Below(5)) + ";";
            AddStyleTest(item);
            return item;
        }
        const int reads = item.kind == "Cord" ? 1 : item.kind == "Cent" ? 2 : 3;
        for (int r = 0; r < reads; ++r) item.reads.push_back(ReadName(mine));
        item.x = m_dice.Below(11) - 5;
        item.y = -1 - m_dice.Below(20);
        if (item.kind == "Cord") ReadMeasure(item, mine);
        return item;
    }

    // A code point that tests a wearer's choice of an earlier piece.
    void AddStyleTest(Item& item)
    {
        if (m_placed.empty() || !m_dice.Chance(30)) return;
        const Placed& earlier = m_dice.Pick(m_placed);
        Names tested;
        for (const std::string& caption : earlier.captions)
            if (m_shapes.styleTestsOfParents ||
                std::find(earlier.parents.begin(), earlier.parents.end(), caption) == earlier.parents.end())
                tested.push_back(caption);
        if (tested.empty()) return;
        const std::string piece = "@Piece[" + earlier.piece + "].Value";
        const std::string style = "@Style[" + m_dice.Pick(tested) + "]";
        std::string test = piece + " == " + style;
        if (m_shapes.styleValuesOtherwise && m_dice.Chance(50))
            test = m_dice.Chance(50) ? piece + " - " + style + " == 0"
                                     : piece + " >= " + style + " && " + piece + " <= " + style;
        item.code +=
            "\nif (" + test + ")\n{\n@Point[" + item.name + "].Y = @Point[" + item.name + "].Y - 7;\n}";
    }

    // A Cord offset by a measurement: a new DIST measurement over names the style has (or an earlier
    // piece's), one made before, or the table's.
    void ReadMeasure(Item& item, const Names& mine)
    {
        const int at = m_dice.Below(100);
        if (at < 15) {
            Measure measure{"Dist" + std::to_string(m_measures.size() + 1), "DIST", MeasuredName(mine),
                            MeasuredName(mine)};
            if (measure.from == measure.to) return;
            item.yMeasure = measure.name;
            m_measures.push_back(std::move(measure));
        } else if (at < 25 && !m_measures.empty()) {
            item.yMeasure = m_dice.Pick(m_measures).name;
        } else if (at < 32) {
            if (!m_table) m_measures.push_back({"Ease", "STATIC", "", ""});
            m_table = true;
            item.xMeasure = "Ease";
        } else if (at < 50 && !m_written.empty()) {
            item.yMeasure = m_dice.Pick(m_written);
        }
    }

    // A name a measurement is taken to: one only results place only when such shapes are asked for.
    std::string MeasuredName(const Names& mine)
    {
        for (int tries = 0; tries < 8; ++tries) {
            const std::string name = ReadName(mine);
            if (m_shapes.measuresOverPlacedNames || !m_byResult.count(name)) return name;
        }
        return "Start";
    }

    // A step whose results place fresh names, the piece's shared name or the name given, a step among
    // them.
    Item MakeStep(Names& mine, int depth, const std::string& only = "")
    {
        ++m_steps;
        Item step;
        step.kind = "If";
        step.name = m_piece.substr(0, 1) + "Step" + std::to_string(m_steps);
        step.code = "@Point[" + ReadName(mine) + "].X > -1000";
        if (!only.empty()) {
            step.results.push_back(MakePoint(mine, only));
            m_byResult.insert(only);
            return step;
        }
        const int results = 1 + m_dice.Below(2);
        for (int r = 0; r < results; ++r) {
            if (m_shapes.resultsWriteMeasures && m_dice.Chance(30)) {
                step.results.push_back(MakeMath());
                continue;
            }
            if (depth < 2 && m_dice.Chance(15)) {
                step.results.push_back(MakeStep(mine, depth + 1));
                continue;
            }
            const std::string name = m_dice.Chance(35) ? m_shared : Fresh();
            if (std::find(mine.begin(), mine.end(), name) != mine.end()) continue;
            step.results.push_back(MakePoint(mine, name));
            m_byResult.insert(name);
            Place(name, mine);
        }
        return step;
    }

    // A MATH result writing a fresh measurement name, read from then on by the style and those below it.
    Item MakeMath()
    {
        Item math;
        math.kind = "MATH";
        math.name = m_piece.substr(0, 1) + "Ease" + std::to_string(++m_names);
        if (!m_measures.empty() && m_dice.Chance(60)) math.xMeasure = m_dice.Pick(m_measures).name;
        math.x = 1 + m_dice.Below(4);
        math.y = 1 + m_dice.Below(6);
        m_written.push_back(math.name);
        return math;
    }

    void AddItems(Style& style, Names& mine, int count, bool shared)
    {
        for (int n = 0; n < count; ++n) {
            if (m_dice.Chance(30)) {
                style.items.push_back(MakeStep(mine, 0));
                continue;
            }
            std::string name = shared && m_dice.Chance(25) ? m_shared : Fresh();
            if (std::find(mine.begin(), mine.end(), name) != mine.end()) name = Fresh();
            style.items.push_back(MakePoint(mine, name));
            Place(name, mine);
        }
    }

    void AddOutline(Style& style, const Names& mine)
    {
        Outline outline{style.caption + "Line", {}};
        const int vertices = 2 + m_dice.Below(2);
        for (int v = 0; v < vertices; ++v) outline.vertices.push_back(ReadName(mine));
        style.outlines.push_back(std::move(outline));
    }

    static constexpr int kMostStyles = 5;  // below a piece's root: at most four choices and the root

    Dice m_dice;
    RandomShapes m_shapes;
    int m_pieceStyles = 0;
    std::string m_piece;
    std::string m_shared;          // a name several styles of the piece may place
    Names m_mates;                 // what the piece's styles made so far place
    std::vector<Placed> m_placed;  // the earlier pieces
    std::set<std::string> m_byResult;
    Names m_written;  // measurement names the results of the style being made and its parents write
    std::vector<Measure> m_measures;
    bool m_table = false;
    bool m_bareRoot = false;
    bool m_withholdAll = false;  // the piece being made: one rule leaves out every child of its root
    int m_names = 0;
    int m_styles = 0;
    int m_steps = 0;
    int m_rules = 0;
};

}  // namespace

RandomProject MakeRandomProject(uint32_t seed, const RandomShapes& shapes)
{
    return Generator(seed, shapes).Make();
}

std::vector<uint32_t> RandomSeeds(uint32_t first, uint32_t count)
{
    if (const char* asked = std::getenv("LW_RANDOM_SEED"))
        return {static_cast<uint32_t>(std::strtoul(asked, nullptr, 10))};
    if (const char* many = std::getenv("LW_RANDOM_COUNT"))
        count = static_cast<uint32_t>(std::strtoul(many, nullptr, 10));
    if (LW_ADDRESS_SANITIZER || LW_THREAD_SANITIZER) count = std::max<uint32_t>(count / 5, 1);
    std::vector<uint32_t> seeds;
    for (uint32_t n = 0; n < count; ++n) seeds.push_back(first + n);
    return seeds;
}

std::string RandomProjectPath(const std::string& folder, uint32_t seed)
{
    const char* keep = std::getenv("LW_RANDOM_KEEP");
    return std::string(keep ? keep : folder) + "/random" + std::to_string(seed) + ".lw4";
}

namespace {

bool IsBelow(const lw::StyleTree* style, const lw::StyleTree* above)
{
    for (; style; style = lw::StyleTree::FindParent(style))
        if (style == above) return true;
    return false;
}

// Whether a and b hold the same choices in the pieces up to `last` but `but`.
bool SameBut(const std::vector<int>& a, const std::vector<int>& b, size_t but, size_t last)
{
    for (size_t n = 0; n <= last && n < a.size() && n < b.size(); ++n)
        if (n != but && a[n] != b[n]) return false;
    return a.size() == b.size();
}

}  // namespace

std::vector<UnchosenWindow> WindowsNoWearerChooses(const std::vector<std::vector<int>>& choices)
{
    const std::vector<lw::PieceType*> pieces(lw::GetProject()->Pieces.begin(),
                                             lw::GetProject()->Pieces.end());
    std::vector<UnchosenWindow> windows;
    for (size_t wearer = 0; wearer < choices.size(); ++wearer)
        for (size_t p = 0; p + 1 < pieces.size(); ++p)
            for (int n = 1; lw::StyleTree* above = pieces[p]->StyleAt(n, false); ++n) {
                const bool chosen = std::any_of(choices.begin(), choices.end(),
                                                [&](const std::vector<int>& other) { return other[p] == n; });
                if (!chosen && IsBelow(pieces[p]->StyleAt(choices[wearer][p], false), above))
                    windows.push_back({wearer, p, n, above});
            }
    return windows;
}

std::vector<size_t> WearersBelow(const std::vector<std::vector<int>>& choices, const UnchosenWindow& window,
                                 size_t drawn)
{
    const std::vector<lw::PieceType*> pieces(lw::GetProject()->Pieces.begin(),
                                             lw::GetProject()->Pieces.end());
    const lw::PieceType& piece = *pieces[window.piece];
    std::vector<size_t> below;
    for (size_t other = 0; other < choices.size(); ++other)
        if (SameBut(choices[other], choices[window.wearer], window.piece, drawn) &&
            IsBelow(piece.StyleAt(choices[other][window.piece], false), window.above))
            below.push_back(other);
    return below;
}

}  // namespace lwtest
