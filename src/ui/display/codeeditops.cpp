// The facade's operations that open the code point editor and the code block editor.
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/codeforms.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"

#include <memory>

namespace lw {

// Runs the modal code editors and turns their answers into accepted or refused. EditCodePoint
// edits a point that exists, and NewCodePoint makes one and passes it through the same editor,
// keeping it only when accepted. EditStraightCode edits a code list that belongs with a point. The
// forms have no parent widget; a unique_ptr owns each and destroys it when the guarded block ends.
bool LwDisplayImp::EditCodePoint(pMacPointType point, int keepChildren, int editorFlags)
{
    if (!point) return false;
    int result = kModalCancel;
    Guarded([&] {
        auto form =
            std::make_unique<TCodePointForm>(nullptr, editorFlags | (keepChildren == 1 ? 2 : 0), point);
        result = form->exec();
    });
    if (result == kModalChange) return ChangePointMethod(point, keepChildren);
    return result != kModalCancel;
}

void LwDisplayImp::NewCodePoint(int editorFlags)
{
    LoomwiseDataClass* project = ProjectIfAny();
    StyleTree* style = project ? project->CurrentStyle() : nullptr;
    if (!style) return;
    const pMacPointType point = MakePoint(kCodeKind);
    SaveUndo(false, point);
    // Each new code point takes a name of its own: a second "New" would be renamed with the first.
    const std::string name = project->UniquePointName("New");
    // The point is already in the style while its editor is open, so a refusal has to take it out
    // again.
    style->AppendPoint(point);
    point->SetNameRaw(name);
    // This can also be true after a change of method, so the point need not be a code point any
    // more.
    if (EditCodePoint(point, 1, editorFlags)) {
        style->AddPointToSubtree(*point, nullptr, false);
        if (MainWindowServices* main = MainWindow()) main->RefreshAfterPointChange(point);
        RefreshView();
    } else {
        style->RemovePoint(point);
    }
}

bool LwDisplayImp::EditStraightCode(pMacPointType point, CodeList* codeList, const std::string& caption)
{
    if (!point) return false;
    // Recorded before the form opens, ahead of any edit; a cancelled form leaves the record
    // standing.
    SaveUndoInsert(point, codeList);
    bool accepted = false;
    Guarded([&] {
        auto form = std::make_unique<TStraightCodeForm>(nullptr, codeList, point);
        if (!caption.empty()) form->setWindowTitle(ToQtShown(caption));
        accepted = form->exec() == kModalOk;
    });
    if (!accepted) return false;
    RefreshView();
    if (MainWindowServices* main = MainWindow())
        if (main->HasActiveStyleWindow()) main->RefreshAfterPointChange(point);
    return true;
}

}  // namespace lw
