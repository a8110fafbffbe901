// The program's own parser run over a written macro, and over one custom code block: where the text
// stops it, and which code of the project the offending line came from.
#include "macrowriter/macrocheck.h"

#include "foundation/numbers.h"
#include "macrolang/parse.h"
#include "macrowriter/translation.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace lw {

namespace {

// One piece of the project's own code as the macro holds it; a declaration block is a program of its
// own, so it can be parsed alone.
struct CodeSource {
    Message origin;
    std::string code;
    bool program = false;
};

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The custom code blocks, then the code points of every style, as the writer puts them into the macro.
std::vector<CodeSource> ProjectSources(const LoomwiseDataClass& project)
{
    std::vector<CodeSource> sources;
    for (const pMacPointType& block : project.VarCode)
        if (block) sources.push_back({"Declaration " + Quote(block->Name), block->CodeData, true});
    for (const pMacPointType& block : project.InitCode)
        if (block) sources.push_back({"Initialization " + Quote(block->Name), block->CodeData});
    const std::unique_ptr<ParseMacroClass> plain = NewLWParseMacro(nullptr);
    for (const pMacPointType& block : project.FuncCode)
        if (block) sources.push_back({"Function " + Quote(block->Name), block->CodeBlock(*plain)});
    project.EachStyle([&](StyleTree& style) {
        const std::unique_ptr<ParseMacroClass> translator = NewLWParseMacro(&style);
        for (const pMacPointType& point : style.Data.Points)
            if (point && point->GetType() == kCodeKind)
                sources.push_back({"Point " + Quote(point->Name) + " of " + Quote(style.Data.Caption),
                                   translator->TranslateCode(point->CodeData)});
    });
    return sources;
}

// What a macro line came from: the source and its own line.
struct Found {
    Message origin;
    std::string line;
};

// The first source with a line that is the macro's line, else the first with a line (not a mere brace
// or semicolon) that the macro's line holds: the writer may join a block's last line to what follows.
std::optional<Found> OriginOf(const std::vector<CodeSource>& sources, std::string_view line)
{
    if (line.empty()) return std::nullopt;
    for (const bool exact : {true, false})
        for (const CodeSource& source : sources)
            for (std::string_view own : Lines(source.code)) {
                const std::string_view trimmed = Trimmed(own);
                const bool holds = exact ? trimmed == line
                                         : trimmed.size() > 3 && line.find(trimmed) != std::string_view::npos;
                if (holds) return Found{source.origin, std::string(trimmed)};
            }
    return std::nullopt;
}

// One line of a source where the macro's line holds it: the writer runs the declaration blocks together
// on one line, so a line can hold several sources one after the other.
struct Span {
    const CodeSource* source = nullptr;
    std::string_view own;  // the source's line without its blanks at either end
    size_t at = 0;         // where it begins in the macro's line
    size_t end() const { return at + own.size(); }
};

std::vector<Span> SpansOn(const std::vector<CodeSource>& sources, std::string_view line)
{
    std::vector<Span> spans;
    for (const CodeSource& source : sources)
        for (std::string_view own : Lines(source.code)) {
            own = Trimmed(own);
            if (own.empty() || (own.size() <= 3 && own != Trimmed(line))) continue;
            for (size_t at = line.find(own); at != std::string_view::npos; at = line.find(own, at + 1))
                spans.push_back({&source, own, at});
        }
    return spans;
}

// The source whose line holds the column (from 1) of the macro's line at which the parser stopped. When
// the parser stopped at the first token of a source and a declaration block just before it on the line
// does not parse alone, that block lacks its end (a missing semicolon is met at the next token).
std::optional<Found> OriginAt(const std::vector<CodeSource>& sources, std::string_view line, int column)
{
    if (column < 1) return std::nullopt;
    const size_t place = static_cast<size_t>(column - 1);
    const std::vector<Span> spans = SpansOn(sources, line);
    const auto holds = [&](const Span& span) { return span.at <= place && place < span.end(); };
    const auto chosen = std::find_if(spans.begin(), spans.end(), holds);
    if (chosen == spans.end()) return std::nullopt;
    if (chosen->at == place)
        for (const Span& before : spans) {
            const bool adjacent =
                before.end() <= place && Trimmed(line.substr(before.end(), place - before.end())).empty();
            if (adjacent && before.source->program && ParseMacroProgram(before.source->code).syntaxError())
                return Found{before.source->origin, std::string(before.own)};
        }
    return Found{chosen->source->origin, std::string(chosen->own)};
}

// The text as the macro puts the block, and how many lines come before the block's own code there.
struct Placed {
    std::string text;
    int linesBefore = 0;
};

Placed PlaceBlock(CodeBlockKind kind, const MacPointType& block)
{
    switch (kind) {
        case CodeBlockKind::Declaration:
            return {block.CodeData, 0};
        case CodeBlockKind::Function: {
            const std::unique_ptr<ParseMacroClass> translator = NewLWParseMacro(nullptr);
            return {block.CodeBlock(*translator), 1};  // after its "// Being" line
        }
        case CodeBlockKind::Initialization:
            return {"initDefs()\n  {\n  ;\n" + block.CodeData + "\n  }\n", 3};
    }
    return {block.CodeData, 0};
}

}  // namespace

std::optional<SyntaxFault> CheckMacroSyntax(const std::string& macro)
{
    const ParseOutcome outcome = ParseMacroProgram(macro);
    if (!outcome.syntaxError()) return std::nullopt;
    const std::vector<std::string_view> lines = Lines(macro);
    SyntaxFault fault;
    fault.line = std::clamp(outcome.errorLine, 1, static_cast<int>(lines.size()));
    const std::string_view line = lines[static_cast<size_t>(fault.line - 1)];
    fault.text = std::string(Trimmed(line));
    if (const LoomwiseDataClass* project = ProjectIfAny()) {
        const std::vector<CodeSource> sources = ProjectSources(*project);
        const bool sameLine = fault.line == outcome.errorLine;
        std::optional<Found> found = OriginAt(sources, line, sameLine ? outcome.errorColumn : 0);
        if (!found) found = OriginOf(sources, fault.text);
        // A token missing at a line's end is met on the next line.
        if (!found && fault.line > 1)
            found = OriginOf(sources, Trimmed(lines[static_cast<size_t>(fault.line - 2)]));
        if (found) {
            fault.origin = found->origin;
            fault.text = found->line;
        }
    }
    return fault;
}

std::optional<SyntaxFault> CheckCodeBlockSyntax(CodeBlockKind kind, const MacPointType& block)
{
    const Placed placed = PlaceBlock(kind, block);
    const ParseOutcome outcome = ParseMacroProgram(placed.text);
    if (!outcome.syntaxError()) return std::nullopt;
    const std::vector<std::string_view> lines = Lines(block.CodeData);
    SyntaxFault fault;
    fault.line = std::clamp(outcome.errorLine - placed.linesBefore, 1, static_cast<int>(lines.size()));
    fault.text = std::string(Trimmed(lines[static_cast<size_t>(fault.line - 1)]));
    static constexpr Fixed kinds[] = {"Declaration ", "Function ", "Initialization "};
    fault.origin = kinds[static_cast<int>(kind)] + Quote(block.Name);
    return fault;
}

Message SyntaxFaultText(const SyntaxFault& fault, const Message& where)
{
    Message text = "Syntax error in line " + Number(fault.line) + " of " + where;
    if (!fault.origin.Empty() && fault.origin != where) text += ", in the code of " + fault.origin;
    return text + ":\n" + Quote(fault.text);
}

}  // namespace lw
