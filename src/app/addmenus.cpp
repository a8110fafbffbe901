// The "Add..." menus of measurements and points: one item per widget definition with an icon, each
// making a new item of its kind and opening its editor.
#include "app/mainwindow.h"

#include "model/definitions.h"
#include "ui/defbuttons.h"
#include "ui/definitionicons.h"
#include "ui/newitems.h"
#include "ui/qttext.h"
#include "ui/stylewindowbase.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace lw {

namespace {

// Fills the two menus and keeps DefButtonList() as the link from a menu action back to its
// definition. Building adds an entry per action, a click searches the entries by action pointer,
// and a rebuild deletes the actions and empties the list before filling both again. An action
// without an entry yields null, and the click handlers then add nothing.
DefinitionClass* DefinitionOfItem(const QAction* item)
{
    const std::vector<DefComponentType>& entries = DefButtonList();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [item](const DefComponentType& entry) { return entry.MenuItem == item; });
    return found != entries.end() ? found->Definition : nullptr;
}

}  // namespace

void TForm1::BuildAddMenus()
{
    if (auto* measures = findChild<QMenu*>("AddMeasureMenu"))
        AddDefinitionMenuItems(MeasureWidgetList, measures, &TForm1::AddMeasureMenuItemClick);
    if (auto* points = findChild<QMenu*>("AddPointMenu"))
        AddDefinitionMenuItems(PointWidgetList, points, &TForm1::AddPointMenuItemClick);
}

void TForm1::AddDefinitionMenuItems(DefinitionList& list, QMenu* parent, AddHandler handler)
{
    std::vector<DefComponentType>& entries = DefButtonList();
    for (DefinitionClass* definition : list) {
        // A definition without an icon gets neither a menu item nor an entry, so positions in the
        // entry list do not match positions in the definition list.
        if (!definition || definition->Icon.empty()) continue;
        auto* item = new QAction(QIcon(DefinitionGlyph(*definition, 0)), ToQt(definition->Title), parent);
        item->setStatusTip(ToQt(definition->IconHint));
        item->setToolTip(ToQt(definition->IconHint));
        parent->addAction(item);  // in list order
        // Deleting the action also drops this connection, so the captured pointer is not used
        // after a rebuild.
        connect(item, &QAction::triggered, this,
                [this, item, handler] { RunMenuCommand(*item, [&] { (this->*handler)(item); }); });
        // Measures M1, M2 followed by points P1, P2 leave the entries as P2, P1, M2, M1, the
        // reverse of the menus.
        entries.insert(entries.begin(), DefComponentType{definition, item, false});  // new entries go first
    }
    UpdateCommandStates();
}

void TForm1::RebuildAddMenus()
{
    for (const char* name : {"AddMeasureMenu", "AddPointMenu"}) {
        auto* menu = findChild<QMenu*>(name);
        if (!menu) continue;
        // actions() returns a list by value, so removing from the menu does not disturb the loop.
        for (QAction* item : menu->actions()) {
            menu->removeAction(item);
            delete item;
        }
    }
    // The entries still point at the deleted actions and must go before new ones are added.
    DefButtonList().clear();
    BuildAddMenus();
    UpdateCommandStates();
    for (StyleWindowBase* window : StyleWindows()) window->FillTypeLists();
}

void TForm1::AddMeasureMenuItemClick(QAction* item)
{
    if (DefinitionClass* definition = DefinitionOfItem(item)) AddMeasureOfDefinition(definition);
    UpdateCommandStates();
}

void TForm1::AddPointMenuItemClick(QAction* item)
{
    if (DefinitionClass* definition = DefinitionOfItem(item)) AddPointOfDefinition(definition);
    UpdateCommandStates();
    if (StyleWindowBase* window = ActiveStyleWindow()) window->RefreshPointList();
}

}  // namespace lw
