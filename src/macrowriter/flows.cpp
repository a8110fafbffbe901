// The style choices of the macro: initial Flow values and the popup loop of main(), the dispatch to
// the chosen styles' functions, the popup functions, Forward() and Backward(), the naming of object
// groups, the arrangement of markers and the offset and marker statements of a style.
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/text8.h"
#include "macrowriter/sections.h"
#include "model/objects.h"
#include "model/popups.h"
#include "model/project.h"

#include <algorithm>
#include <vector>

namespace lw {

namespace {

// Objects come in the order EachStyle gives the styles and, within a style, in list order; null
// entries are passed over. A return inside the visitor ends only that object's turn, which the
// callers below use to skip one and carry on.
template <typename Visit>
void EachObject(const LoomwiseDataClass& project, Visit visit)
{
    project.EachStyle([&](StyleTree& style) {
        for (ObjectType* object : style.Data.Objects)
            if (object) visit(*object);
    });
}

// The group names of all objects, "(None)" left out, in collation order without regard to letter
// case; of names equal without regard to case the first met stays.
std::vector<std::string> GroupNames(const LoomwiseDataClass& project)
{
    std::vector<std::string> names;
    // The search for an insertion place uses this same order, so the list is sorted after each
    // insertion and the next search can rely on it.
    const auto less = [](const std::string& a, const std::string& b) {
        return CollateCompare(ToUpper8(a), ToUpper8(b)) < 0;
    };
    EachObject(project, [&](const ObjectType& object) {
        const std::string group = object.GetGroup();
        if (group == "(None)") return;
        // Compared upper-cased before anything is inserted: with "Front" held, a later "FRONT" is
        // dropped and the spelling "Front" stays.
        const std::string upper = ToUpper8(group);
        for (const std::string& name : names)
            if (ToUpper8(name) == upper) return;
        names.insert(std::upper_bound(names.begin(), names.end(), group, less), group);
    });
    return names;
}

// Builds the dialog of popup i for language n, enclosed in that language's section. The picked
// result goes into the Flow entry of the popup's piece, so a popup with PieceIndex 2 sets Flow[2]
// whatever its own number i is.
std::string PopupDialog(const BufferedDrawing& drawing, const PopupData& popup, int i, int n)
{
    const std::string flow = "Flow[" + IntToText(popup.PieceIndex) + "]";
    std::string text = drawing.LanguageSectionOpen(n, 0);
    text += "    start_pict_dialog(\"" + TranslatedText(drawing, popup.Caption, n) + "\");\n";
    // Items are added in the order of popup.Styles. The caption is translated, while the picture
    // is given by its extracted file name, quoted but not translated.
    for (const StyleTree* style : popup.Styles)
        text += "    add_pict_item(\"" + TranslatedText(drawing, StyleDisplayName(*style), n) + "\"" + ",\"" +
                QuotedText(ExtractName(style->GetPictureFile())) + "\");\n";
    // Popup 0 has nothing to go back to, so it gets a Next button alone and its result is taken
    // unconditionally. Later popups store the result only in the branch that moves on; the Back
    // branch leaves Flow as it was.
    if (i == 0) {
        text += "    run_pict(\"" + TranslatedText(drawing, "Next", n) + "\");\n";
        text += "    " + flow + " = get_pict_result();\n    Forward();\n";
    } else {
        text += "\t  if (run_pict(\"" + TranslatedText(drawing, "Back", n) + "\", \"" +
                TranslatedText(drawing, "Next", n) + "\"))\n";
        text += "\t    {\n      " + flow + " = get_pict_result();\n      Forward();\n\t    }\n";
        text += "\t  else\n\t    {\n      Backward();\n\t    }\n";
    }
    return text + drawing.LanguageSectionClose(0);
}

std::string PopupFunction(const BufferedDrawing& drawing, const PopupData& popup, int i)
{
    std::string text = "Popup" + IntToText(i) + "()\n{\n";
    const StyleTree* first = popup.Styles.PeekHead();
    const StyleTree* last = nullptr;
    for (const StyleTree* style : popup.Styles) last = style;
    // With a single style both pointers are the same, so there is nothing to ask: the function
    // sets Flow to 0 and moves straight on, without a dialog in any language.
    if (first == last) {
        text += "    Flow[" + IntToText(popup.PieceIndex) + "] = 0;\n  Forward();\n";
    } else {
        for (int n = BufferedDrawing::FirstLanguage(); n < drawing.LanguageCount(); ++n)
            text += PopupDialog(drawing, popup, i, n);
    }
    return text + "}\n\n";
}

// Writes macro text that selects the group's existing objects, groups them and names the group
// through current_object. That variable starts at 0 and is set only by objects that are not 0, so
// when none exists the naming is skipped.
std::string GroupSection(const BufferedDrawing& drawing, const std::string& group)
{
    const LoomwiseDataClass& project = drawing.project();
    std::vector<int> numbers;  // each once, the last found first
    EachObject(project, [&](const ObjectType& object) {
        if (object.GetGroup() != group) return;
        const int k = project.ObjectIndex(object.Name);
        // Inserting at the front reverses the order: indexes met as 3, 5, 3, 7 give 7, 5, 3. As
        // each written statement overwrites current_object, the object met first, here 3, names
        // the group if it exists.
        if (std::find(numbers.begin(), numbers.end(), k) == numbers.end()) numbers.insert(numbers.begin(), k);
    });
    std::string text = "\n  current_object=0;\n\n  current_selection=newselection(\"OBJECT\");\n";
    for (const int k : numbers) {
        const std::string obj = "Obj[" + IntToText(k) + "]";
        text += "  if (" + obj + " != 0)  { current_object = " + obj +
                "; select(current_selection, current_object); } \n";
    }
    text +=
        "  group(current_selection);\n  deselect(current_selection);\n  if (current_object != 0)\n    {\n";
    const std::string name = project.CanonicalGroupName(group);
    for (int n = BufferedDrawing::FirstLanguage(); n < drawing.LanguageCount(); ++n)
        text += LanguageStatement(drawing, n, "    ",
                                  "name_group(current_object,\"" + TranslatedText(drawing, name, n) + "\");");
    return text + "    }\n";
}

// The loop starts with popup 0 unless a popup that stands in for it already applies: the popups that
// follow popup 0 directly within its piece, each with a condition on the choices of earlier pieces,
// whose flows are fixed before the loop when those pieces offer no choice. The last that holds wins,
// as in the Forward() cases that lead to them.
std::string StartingPopupCode(const LoomwiseDataClass& project)
{
    std::vector<const PopupData*> popups;
    for (const PopupData* popup : project.Popups) popups.push_back(popup);
    std::string text;
    // The size test comes first, so popups[0] is not read when the list is empty. The statements
    // are separate ifs: if popups 1 and 2 both qualify and hold, index ends as 2. The first popup
    // of another piece, or without a condition, ends the run.
    for (size_t j = 1;
         j < popups.size() && popups[j]->PieceIndex == popups[0]->PieceIndex && !popups[j]->Condition.empty();
         ++j)
        text += "  if ( " + popups[j]->Condition +
                ")\n    { index = " + IntToText(static_cast<long long>(j)) + "; }\n";
    return text;
}

}  // namespace

std::string WriteFlowDispatch(BufferedDrawing& drawing)
{
    LoomwiseDataClass& project = drawing.project();
    std::string text;
    // Must come before the code below, which reads style counts and StyleNumber.
    for (PieceType* piece : project.Pieces) piece->RenumberStyles();
    int p = 0;
    for (PieceType* piece : project.Pieces) {
        // A piece with at most one top style gets its Flow before the loop. A StyleCount(false) of
        // 1 gives 0; a count of 0 gives -1, which matches no test written by WriteFlowCalls, since
        // those start at 0.
        if (piece->TopStyleCount() <= 1)
            text += "  Flow[" + IntToText(p) + "] = " + IntToText(piece->StyleCount(false) - 1) + ";\n";
        ++p;
    }
    // Placed after the fixed Flow values, which the conditions may read, and before the loop,
    // whose first pass tests index.
    text += StartingPopupCode(project);
    text += "  while (!done)\n    {\n";
    int i = 0;
    for (PopupData* popup : project.Popups) {
        (void)popup;
        text +=
            "    if (index == " + IntToText(i) + ")\n      {\n      Popup" + IntToText(i) + "();\n      }\n";
        ++i;
    }
    // Without popups the loop would have no call in it that could end it, so its body sets each
    // piece's Flow itself, to 0 where the piece has no leaf style, and sets done after one pass.
    if (i == 0) {
        for (PieceType* piece : project.Pieces) {
            const StyleTree* leaf = piece->StyleAt(0, true);
            text += "    Flow[" + IntToText(piece->Index()) +
                    "] = " + IntToText(leaf ? leaf->Data.StyleNumber : 0) + ";\n";
        }
        text += "    done = 1;\n";
    }
    return text + "    }\n";
}

// Writes one test per style until StyleAt returns null. For piece index 1, n = 2 and suffix
// "Objects", the style's function name followed by "Objects" is called when Flow[1] is 2. The
// suffix must match the names under which the functions are written.
std::string WriteFlowCalls(const BufferedDrawing& /*drawing*/, PieceType& piece, const std::string& suffix)
{
    std::string text;
    const std::string index = IntToText(piece.Index());
    for (int n = 0; const StyleTree* style = piece.StyleAt(n, false); ++n)
        text += "  if (Flow[" + index + "] == " + IntToText(n) + ")\n    {\n    " + style->MacroName() +
                suffix + "();\n    }\n  ";
    return text;
}

std::string WriteGroups(BufferedDrawing& drawing)
{
    std::string text;
    for (const std::string& group : GroupNames(drawing.project())) text += GroupSection(drawing, group);
    return text;
}

// Numbers the functions by position in project.Popups, as WriteFlowDispatch numbers its calls, so
// the list must not change between the two. WriteMain builds the popups before this runs.
void WritePopups(BufferedDrawing& drawing)
{
    int i = 0;
    for (const PopupData* popup : drawing.project().Popups)
        drawing.Append(PopupFunction(drawing, *popup, i++));
}

void WriteForward(BufferedDrawing& drawing)
{
    std::string text = "Forward()\n  {\n";
    // The cases are separate ifs without else. Counting down means that a case which raises index
    // cannot make a later test in the same call match as well.
    for (int k = ListCount(drawing.project().Popups) - 1; k >= 0; --k)
        text += "  if (index == " + IntToText(k) + ")\n    {\n" + ForwardPopupCase(drawing, k) + "    }\n";
    drawing.Append(text + "  }\n\n");
}

void WriteBackward(BufferedDrawing& drawing)
{
    std::string text = "Backward()\n  {\n";
    const int count = ListCount(drawing.project().Popups);
    const std::vector<std::string> cases = BackwardPopupCases(drawing);  // BackwardPopupCase of each
    const auto caseOf = [&cases](int k) {
        return k >= 0 && static_cast<size_t>(k) < cases.size() ? cases[static_cast<size_t>(k)]
                                                               : std::string();
    };
    // Starts at 1 because the dialog of popup 0 has no Back button. Counting up keeps a case that
    // lowers index from matching a second test in the same call.
    for (int k = 1; k < count; ++k) {
        const int standIn = BackwardStandIn(drawing, k);  // as BackwardConditionalCase
        text += "  if (index == " + IntToText(k) + ")\n    {\n" + caseOf(k) +
                (standIn < 0 ? std::string() : caseOf(standIn)) + "    }\n";
    }
    drawing.Append(text + "  }\n\n");
}

// The loop bound is the ObjectCount at the time of the call, written into the macro as a number.
// Entries of Mrk that are 0 are left out of the selection.
std::string WriteArrangement(const BufferedDrawing& drawing)
{
    return "\n  current_selection=newselection(\"OBJECT\");\n  for (temp=0; temp < " +
           IntToText(drawing.ObjectCount) +
           "; temp=temp+1)\n    {\n    if (Mrk[temp] != 0)\n      {\n       select(current_selection, "
           "Mrk[temp]);\n"
           "      }\n    }\n  check_overlap(current_selection);\n  deselect(current_selection);\n\n";
}

std::string StyleOffsetCode(BufferedDrawing& drawing, StyleTree& style)
{
    const LoomwiseDataClass& project = drawing.project();
    std::string text;
    for (ObjectType* object : style.Data.Objects) {
        if (!object || object->Kind != kDrawObject) continue;
        const std::string k = IntToText(project.ObjectIndex(object->Name));
        // A marker's offset value passes through CheckToMetric, a plain object's does not. Either
        // way the selection is grouped and cleared at once, so that the next object's offset
        // starts with nothing selected.
        if (object->HasOffset()) {
            const std::string v = MeasVarExpression(drawing, object->Variable(kOffsetVariable), 1.0);
            text += object->Marker ? "  offset_mark(" + k + ", CheckToMetric(" + v + "));\n"
                                   : "  offset(" + k + "," + v + ");\n";
            // Belongs to both offset forms. An object without an offset gets no grouping: a marker
            // is only stored in its Obj entry, and a plain object writes nothing here.
            text += "  group(current_selection);\n  deselect(current_selection);\n\n";
        } else if (object->Marker) {
            text += "    Obj[" + k + "]=mark(" + k + ");\n";
        }
    }
    return text;
}

}  // namespace lw
