// The main window's menus, tool bar and key actions, and the commands of the menus that are not file
// commands: units, arranging, purging a point, zoom, refresh, help and the documents.
#include "app/mainwindow.h"

#include "app/aboutform.h"
#include "app/managewidget.h"
#include "app/recentfiles.h"
#include "app/targetstylelogic.h"
#include "app/toolicons.h"
#include "app/translateform.h"
#include "app/viewform.h"
#include "app/viewoptionsform.h"
#include "foundation/folders.h"
#include "foundation/textfiles.h"
#include "macrowriter/macrowriter.h"
#include "model/display.h"
#include "model/iterators.h"
#include "model/points.h"
#include "model/project.h"
#include "model/symbols.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/seams.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindowbase.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>

namespace lw {

namespace {

// The buttons are fixed at this width and height; with the 20 by 20 icons set in BuildToolBar this
// leaves 3 pixels on every side.
constexpr int kButtonSize = 26;

// The name becomes the object name of both the menu and its menu action, and it is the key by
// which an ItemSpec or the final visibility pass finds the menu.
struct MenuSpec {
    const char* name;
    const char* caption;
};

// ORDER: the menu bar's order.
const MenuSpec kMenus[] = {
    {"File1", "&File"},         {"Measure1", "&Measure"},    {"Point1", "&Point"}, {"Object1", "&Object"},
    {"Settings1", "&Settings"}, {"Customize1", "Customize"}, {"Zoom1", "&Zoom"},   {"Help1", "&Help"},
};

// One menu item: its action's name, caption and shortcut, whether it is shown now (the others are
// made for the commands still to come, invisible and without a working shortcut), whether it carries a
// check mark, and whether a separator stands before it.
struct ItemSpec {
    // Must be the name of a row in kMenus: BuildMenus looks it up with at(), which throws for an
    // unknown name.
    const char* menu;
    // Becomes the action's object name. ConnectCommands derives the command from it, and
    // BuildMenus finds some actions again by it, so a renamed row needs the same change in both
    // places.
    const char* name;
    const char* caption;
    // An empty text means no shortcut. IsMenuShortcut later compares pressed keys with the
    // shortcut made from this text.
    const char* shortcut;
    bool shown;
    bool checkable = false;
    bool separatorBefore = false;
};

constexpr bool kShown = true;

// ORDER: each menu's order.
const ItemSpec kItems[] = {
    {"File1", "NewDrawingMenu", "&New", "Ctrl+N", kShown},
    {"File1", "OpenFileMenu", "&Open...", "Ctrl+O", kShown},
    {"File1", "SaveMenu", "&Save", "Ctrl+S", kShown},
    {"File1", "SaveAsMenu", "Save &As...", "", kShown},
    {"File1", "ExportMenu", "Export Project", "", kShown, false, true},
    {"File1", "ImportMenu", "Import Project", "", kShown},
    {"File1", "CalculatorMenu", "Calculator", "", kShown, false, true},
    {"File1", "Report", "Report", "", kShown},
    {"File1", "Purge1", "Purge Unused", "", kShown},
    {"File1", "MacroMenu", "Create &Macro", "Ctrl+M", kShown, false, true},  // after HistoryBar
    {"File1", "TestMacroMenu", "&Test Macro in Cutwright", "Ctrl+T", kShown},
    {"File1", "CutwrightMenu", "&Edit Macro in Cutwright", "Ctrl+E", kShown},
    {"File1", "Exit", "E&xit", "", kShown, false, true},
    {"Measure1", "EditMeasure", "&Edit...", "", kShown},
    {"Measure1", "ChangeMeasure", "&Change...", "", kShown},
    {"Measure1", "DeleteMeasure", "&Delete...", "", kShown},
    {"Measure1", "MeasurementTable1", "Measurement Table...", "F4", kShown, false, true},
    {"Point1", "NewCodePoint", "Code...", "", kShown},
    {"Point1", "NewIfPoint", "Logic...", "", kShown},
    {"Point1", "EditPoint", "&Edit...", "", kShown, false, true},
    {"Point1", "InsertPointAction", "&Insert...", "", kShown},
    {"Point1", "DeletePoint", "&Delete...", "", kShown},
    {"Point1", "PurgePoint", "&Purge unused", "", kShown},
    {"Point1", "DisplayPointMenu", "Display...", "", kShown, false, true},
    {"Object1", "NewObject", "&New Object...", "F10", kShown},
    {"Object1", "NewTextObject", "New &Text...", "", kShown},
    {"Object1", "NewDim", "New Dimension...", "", kShown},
    {"Object1", "EditObject", "&Edit Object...", "", kShown, false, true},
    {"Settings1", "DisplayPointName", "Display Point Names", "", kShown, true},
    {"Settings1", "Inches", "Inches", "", kShown, true, true},
    {"Settings1", "Metric", "&Metric (cm)", "", kShown, true},
    {"Settings1", "ViewOptions", "Exclusion &Rules...", "F11", kShown, false, true},
    {"Settings1", "Translation", "Language &Translation...", "", kShown},
    {"Settings1", "AutoArrange", "Auto Arrange", "", kShown, true, true},
    {"Settings1", "MultipleArrangeObjectsInGroups", "Multiple Arrange", "", kShown, true},
    {"Customize1", "ManageGadget", "Manage Widget", "", kShown},
    {"Customize1", "NewVarCode", "New Declaration...", "", kShown, false, true},
    {"Customize1", "EditVarCode", "Edit Declaration...", "", kShown},
    {"Customize1", "DeleteVarCode", "Delete Declaration...", "", kShown},
    {"Customize1", "NewFuncCode", "New Function...", "", kShown, false, true},
    {"Customize1", "EditFuncCode", "Edit Function...", "", kShown},
    {"Customize1", "DeleteFuncCode", "Delete Function...", "", kShown},
    {"Customize1", "NewInitCode", "New Initialization...", "", kShown, false, true},
    {"Customize1", "EditInitCode", "Edit Initilization...", "", kShown},
    {"Customize1", "DeleteInitCode", "Delete Initialization...", "", kShown},
    {"Zoom1", "ZoomAllMenu", "&All", "Ctrl+A", kShown},
    {"Zoom1", "ZoomOutMenu", "&Out", "F2", kShown},
    {"Zoom1", "ZoomInMenu", "&In", "F3", kShown},
    {"Help1", "Help", "&Help...", "F1", kShown},
    {"Help1", "TutorialsMenu", "Tutorials...", "", kShown},
    {"Help1", "ManualMenu", "Manual...", "", kShown},
    {"Help1", "OpenTutorial1", "Open Examples...", "", kShown},
    {"Help1", "RefreshMenu", "Refresh", "", kShown, false, true},
    {"Help1", "About1", "&About...", "", kShown, false, true},
};

// The "Add..." submenus of measurements and points, made before the item of that name.
struct SubmenuSpec {
    const char* menu;
    const char* name;
    // The submenu goes in ahead of this item and also ahead of the item's separator. For
    // "EditPoint" the order is therefore Logic..., Add..., separator, Edit....
    const char* before;
};
const SubmenuSpec kSubmenus[] = {
    {"Measure1", "AddMeasureMenu", "EditMeasure"},
    {"Point1", "AddPointMenu", "EditPoint"},
};

// The commands that add to the current style: the points of every kind of the "Add..." submenu, code
// points, logic steps with their results, inserted points. Named by their action or by the submenu that
// holds them, so that an item added to that submenu is one of them too.
const char* const kAddsToCurrentStyle[] = {"AddPointMenu", "NewCodePoint", "NewIfPoint", "InsertPointAction"};

// True when the action itself or the menu that owns it is listed. An item placed in "AddPointMenu"
// matches through its parent whatever its own name is, while "NewCodePoint" matches by its own
// name.
bool AddsToCurrentStyle(const QAction& action)
{
    // The parent is a QMenu for actions the menu created itself. A tool bar action belongs to the
    // tool bar, so the cast gives null and the action's name alone decides.
    const auto* menu = qobject_cast<const QMenu*>(action.parent());
    for (const char* name : kAddsToCurrentStyle)
        if (action.objectName() == name || (menu && menu->objectName() == name)) return true;
    return false;
}

struct ButtonSpec {
    // Serves three purposes: it selects the icon, names both the action and its button widget, and
    // without its "Button" ending names the command, so "SaveButton" runs "Save".
    const char* name;
    const char* hint;  // "short|long": the tool tip, then the status bar's text
    bool separatorBefore = false;
};

// ORDER: the tool bar's order.
const ButtonSpec kButtons[] = {
    {"NewDrawingButton", "New File [Ctrl+N]|Begin a new project file"},
    {"OpenFileButton", "Open [Ctrl+O]|Open an existing project file"},
    {"SaveButton", "Save [Ctrl+S]|Save this project"},
    {"MacroButton", "Create Macro [Ctrl+M]|Turn this project file into a macro", true},
    {"TestMacroButton", "Test Macro [Ctrl+T]|Launch Cutwright for testing"},
    {"CutwrightButton", "Edit Macro [Ctrl+E]|Launch Cutwright for editing"},
    {"CalculatorButton", "Calculator|Shows the calculator", true},
    {"ZoomAllButton", "Zoom All [Ctrl+A]|View all objects in this window", true},
    {"ZoomInButton", "Zoom In [F3]|Zoom in (enlarge)"},
    {"ZoomOutButton", "Zoom Out [F2]|Zoom out (reduce)"},
    {"RefreshButton", "Refresh | Recalculate everything in case the drawing is wrong."},
};

// Takes the part before the bar: "Save [Ctrl+S]|Save this project" gives "Save [Ctrl+S]". Without
// a bar find returns npos and the whole hint is used.
QString ShortHint(const std::string& hint)
{
    return ToQt(hint.substr(0, hint.find('|')));
}

}  // namespace

std::string DocumentationRootFolder()
{
    return ProgramRelativePath("Loomwise 4_5", "");
}

// The same folder name is used by OpenTutorial1Click beneath the personal folder, so a change of
// kDocumentationFolder moves the examples as well as the manuals.
std::string DocumentationFolder()
{
    return JoinPath(DocumentationRootFolder(), kDocumentationFolder);
}

std::string DocumentationFile(const std::string& name)
{
    return JoinPath(DocumentationFolder(), name);
}

// --- Building ---

void TForm1::BuildMenus()
{
    // Builds the menus from the tables above. This has to run before ConnectCommands, which finds
    // the actions by the object names given here and uses m_multipleArrange, set near the end of
    // this method.
    menuBar()->setObjectName("MainMenu1");
    std::map<std::string, QMenu*> menus;
    for (const MenuSpec& spec : kMenus) {
        QMenu* menu = menuBar()->addMenu(tr(spec.caption));
        menu->setObjectName(spec.name);
        menu->menuAction()->setObjectName(spec.name);
        menus[spec.name] = menu;
    }
    // Records for each menu whether it has something to show; a menu without a shown item or
    // submenu is hidden as a whole after the loop.
    std::map<std::string, bool> anyShown;
    for (const ItemSpec& spec : kItems) {
        QMenu* menu = menus.at(spec.menu);
        for (const SubmenuSpec& sub : kSubmenus) {
            // One side is made a std::string so that the characters are compared; two const char
            // pointers would be compared by address.
            if (std::string(sub.before) != spec.name) continue;
            QMenu* add = menu->addMenu(tr("Add..."));
            add->setObjectName(sub.name);
            add->menuAction()->setObjectName(sub.name);
            // The submenu is still empty here, but it counts as shown content, so its menu stays
            // visible even if all the fixed items were hidden.
            anyShown[spec.menu] = true;  // filled from the widget definitions (BuildAddMenus)
        }
        // This item's separator needs an object name so that it can be found later. The branch
        // takes the place of the ordinary one, so the row's separatorBefore does not add a second
        // line.
        if (std::string(spec.name) == "MacroMenu") {
            QAction* bar = menu->addSeparator();
            bar->setObjectName("HistoryBar");
        } else if (spec.separatorBefore) {
            menu->addSeparator();
        }
        QAction* action = menu->addAction(tr(spec.caption));
        action->setObjectName(spec.name);
        action->setCheckable(spec.checkable);
        // The first character is the terminating zero when the text is empty, and then no shortcut
        // is set.
        if (*spec.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
        action->setVisible(spec.shown);
        // Accumulates over the rows: once one item of a menu is shown, later hidden items cannot
        // clear the mark.
        anyShown[spec.menu] = anyShown[spec.menu] || spec.shown;
    }
    // Has to wait until all rows are handled, because a menu's last item may be the one that makes
    // it visible. Indexing with a name that has no entry yields false, which hides a menu without
    // items.
    for (const auto& [name, menu] : menus) menu->menuAction()->setVisible(anyShown[name]);
    // An action group is exclusive by default, so checking Inches clears Metric and the other way
    // round.
    auto* units = new QActionGroup(this);
    // findChild searches all levels below the window, which is why it reaches actions owned by the
    // menus. It returns null if no action has the name, and the members are used later without a
    // check, so these texts must match the rows of kItems.
    m_inches = findChild<QAction*>("Inches");
    m_metric = findChild<QAction*>("Metric");
    units->addAction(m_inches);
    units->addAction(m_metric);
    m_autoArrange = findChild<QAction*>("AutoArrange");
    m_multipleArrange = findChild<QAction*>("MultipleArrangeObjectsInGroups");
    // The menu "HotKeys" is never shown: its one item lives on the window.
    auto* zoomAllKey = new QAction(tr("Zoom All"), this);
    // The ending "Key" is removed by ConnectCommands, so this action runs the same "ZoomAll"
    // command as the menu item and the tool button.
    zoomAllKey->setObjectName("ZoomAllKey");
    zoomAllKey->setShortcut(QKeySequence(Qt::Key_End));
    // A shortcut works only while its action belongs to a widget; adding it to the window makes
    // the End key work without a menu entry.
    addAction(zoomAllKey);
}

void TForm1::BuildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName("ToolBarPanel");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    addToolBar(Qt::TopToolBarArea, bar);
    for (const ButtonSpec& spec : kButtons) {
        if (spec.separatorBefore) bar->addSeparator();
        const std::string hint = spec.hint;
        // The bar owns the action and the window owns the bar, so the search through the window's
        // children in ConnectCommands finds it.
        auto* action = new QAction(ToolIcon(spec.name), ShortHint(hint), bar);
        action->setObjectName(spec.name);
        action->setToolTip(ShortHint(hint));
        action->setStatusTip(ToQt(LongHint(hint)));
        bar->addAction(action);
        // The button exists only once the action has been added to the bar, so this lookup must
        // follow addAction.
        QWidget* button = bar->widgetForAction(action);
        // The button has the same name as its action. ConnectCommands searches for QAction objects
        // only, so the shared name does not connect the command twice.
        button->setObjectName(spec.name);
        button->setFixedSize(kButtonSize, kButtonSize);
    }
}

// Connects the named actions to their commands. The actions are collected once, at the time of the
// call, so both the menus and the tool bar must already be built; an action made later has to be
// connected by whoever makes it.
void TForm1::ConnectCommands()
{
    // The keys are names after commandOf has removed an ending, or full names where the shorter
    // one is not listed. The entries without a capture read theDisplay when the command runs, not
    // when the table is built.
    const std::map<std::string, std::function<void()>> commands = {
        {"NewDrawing", [this] { NewDrawingClick(); }},
        {"OpenFile", [this] { OpenClick(); }},
        {"Save", [this] { SaveButtonClick(); }},
        {"SaveAsMenu", [this] { SaveAsClick(); }},
        {"ExportMenu", [this] { ExportMenuClick(); }},
        {"ImportMenu", [this] { ImportMenuClick(); }},
        {"Calculator", [this] { CalculatorExecute(); }},
        {"Report", [] { theDisplay->ShowReportPreview(); }},
        {"Purge1", [this] { PurgeUnused(); }},
        {"Macro", [this] { MacroButtonClick(); }},
        {"TestMacro", [this] { TestMacroExecute(); }},
        {"Cutwright", [this] { CutwrightButtonClick(); }},
        {"Exit", [this] { close(); }},
        {"PurgePoint", [this] { PurgeButtonClick(); }},
        {"MeasurementTable1", [this] { MeasurementTable1Click(); }},
        {"Inches", [this] { InchesMenuClick(); }},
        {"Metric", [this] { MetricMenuClick(); }},
        {"AutoArrange", [this] { AutoArrangeExecute(); }},
        {"ViewOptions", [] { ShowExclusionRules(); }},
        {"ManageGadget", [this] { ManageGadgetClick(*this); }},
        {"About1", [] { ShowAboutBox(); }},
        {"Translation", [this] { TranslationButtonClick(*this); }},
        {"ZoomAll", [this] { ZoomActiveToFit(); }},
        {"ZoomIn", [this] { ZoomInButtonClick(); }},
        {"ZoomOut", [this] { ZoomOutButtonClick(); }},
        {"Refresh", [this] { RefreshMenuClick(); }},
        {"Help", [this] { HelpContents1Click(); }},
        {"TutorialsMenu", [this] { OpenTutorialsDocument(); }},
        {"ManualMenu", [this] { OpenManualDocument(); }},
        {"OpenTutorial1", [this] { OpenTutorial1Click(); }},
        {"NewCodePoint", [] { theDisplay->NewCodePoint(0); }},
        {"EditMeasure", [] { theDisplay->EditMeasureFromList(); }},
        {"ChangeMeasure", [] { theDisplay->ChangeMeasureFromList(); }},
        {"DeleteMeasure", [] { theDisplay->DeleteMeasureFromList(); }},
        {"EditPoint", [] { theDisplay->EditPointFromList(); }},
        {"InsertPointAction", [] { theDisplay->InsertPointFromList(); }},
        {"DeletePoint", [] { theDisplay->DeletePointFromList(); }},
        {"DisplayPoint", [] { theDisplay->ChooseDisplayedPoints(); }},  // the item "DisplayPointMenu"
        {"EditObject", [] { theDisplay->EditObjectFromList(); }},
        {"NewObject", [] { theDisplay->NewObject(); }},
        {"NewIfPoint", [] { theDisplay->EditLogicPoint(0); }},
        {"NewTextObject", [] { theDisplay->NewTextObject(); }},
        {"NewDim", [] { theDisplay->NewDimension(); }},
        {"NewVarCode", [this] { NewVarCodeButtonClick(); }},
        {"NewFuncCode", [this] { NewFunctionCodeMenuClick(); }},
        {"NewInitCode", [this] { NewInitCodeButtonClick(); }},
        {"EditVarCode", [this] { EditVarCodeButtonClick(); }},
        {"EditFuncCode", [this] { EditFuncCodeButtonClick(); }},
        {"EditInitCode", [this] { EditInitCodeButtonClick(); }},
        {"DeleteVarCode", [this] { DeleteVarCodeButtonClick(); }},
        {"DeleteFuncCode", [this] { DeleteFuncCodeButtonClick(); }},
        {"DeleteInitCode", [this] { DeleteInitCodeButtonClick(); }},
    };
    // A menu item and its tool button share a command: "NewDrawingMenu" and "NewDrawingButton" both
    // run "NewDrawing"; "ZoomAllKey" runs "ZoomAll".
    auto commandOf = [&](const QString& name) -> const std::function<void()>* {
        // The shortened name is tried first and the full name last. "SaveMenu" becomes "Save" and
        // is found at once; "SaveAsMenu" becomes "SaveAs", which is not a key, so the search ends
        // with the full "SaveAsMenu". Adding a key "SaveAs" would therefore redirect that item.
        for (const QString& suffix :
             {QStringLiteral("Menu"), QStringLiteral("Button"), QStringLiteral("Key")}) {
            if (!name.endsWith(suffix)) continue;
            const auto found = commands.find(name.chopped(suffix.size()).toStdString());
            if (found != commands.end()) return &found->second;
        }
        const auto found = commands.find(name.toStdString());
        return found != commands.end() ? &found->second : nullptr;
    };
    for (QAction* action : findChildren<QAction*>()) {
        const std::function<void()>* command = commandOf(action->objectName());
        // Separators, the menus' own actions and items without an entry are left unconnected here;
        // MultipleArrangeObjectsInGroups is one of them, since its handler needs the new check
        // state.
        if (!command) continue;
        // The command is captured by value because the table is local to this method, and a
        // pointer into it would dangle by the time the user clicks.
        connect(action, &QAction::triggered, this,
                [this, action, command = *command] { RunMenuCommand(*action, command); });
    }
    // Uses triggered and not toggled: the handler may set the check mark back itself, and
    // setChecked does not emit triggered, so it is not called again by its own change.
    connect(m_multipleArrange, &QAction::triggered, this,
            [this](bool checked) { Guarded([&] { MultipleArrangeObjectsInGroupsClick(checked); }); });
}

// The question about the target style comes before the command and inside the same Guarded call,
// so a refusal leaves everything as it was, and a failure in the question is handled like one in
// the command.
void TForm1::RunMenuCommand(const QAction& action, const std::function<void()>& command)
{
    Guarded([&] {
        if (AddsToCurrentStyle(action) && !ConfirmTargetStyle()) return;
        command();
    });
}

// True means the command may go on. TargetStyleQuestion gets the project's current style and the
// style of the front window, each null when there is none. An empty question needs no answer; when
// there is a question but no display to ask it, the result is false and nothing is added.
bool TForm1::ConfirmTargetStyle()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    const StyleWindowBase* front = ActiveStyleWindow();
    const Message question = TargetStyleQuestion(project ? project->CurrentStyle() : nullptr,
                                                 front ? front->StyleNode() : nullptr);
    return question.Empty() || (theDisplay && theDisplay->AskYesNo(question, kTargetStyleCaption));
}

// --- Shortcuts ---

bool TForm1::IsMenuShortcut(const QKeyEvent& key) const
{
    // Only combinations with Ctrl are taken from the focused widget. Plain keys such as End or F2
    // give false here, so a text field may still claim them for itself.
    if (!(key.modifiers() & Qt::ControlModifier)) return false;
    // The combination holds the key with all its modifiers, and the match is exact: Ctrl+Shift+S
    // does not count as the Ctrl+S of the Save item.
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : findChildren<QAction*>()) {
        // Hidden or disabled actions must not take the key away from the focused widget, since
        // they would not run anything with it.
        if (!action->isVisible() || !action->isEnabled()) continue;
        if (action->shortcut() == pressed) return true;
    }
    return false;
}

// Lets the Ctrl shortcuts of the menus win over the widget with the focus. The window test limits
// this to widgets of the main window itself, so a dialog keeps its own handling of such keys. The
// type tests come first because they make the two static casts valid.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A widget that accepts the override keeps the key to itself; ignored, the key goes to the menus.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && IsMenuShortcut(*static_cast<QKeyEvent*>(event))) {
        // Both lines are needed: returning true keeps the event from the widget, which could
        // accept it, and the ignored state tells Qt that the key was not claimed and may run a
        // shortcut.
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Measurements ---

void TForm1::MeasurementTable1Click()
{
    theDisplay->EditMeasureTables("");
}

void TForm1::FillDependentMeasures()
{
    // Does nothing while the view form does not exist.
    if (ViewForm) ViewForm->FillDependentMeasures();
}

// --- Settings ---

void TForm1::InchesMenuClick()
{
    // Both marks are set explicitly, so they also agree with the project's flag when the method is
    // called other than by a click. Metric is the single flag for the units; false stands for
    // inches.
    m_inches->setChecked(true);
    m_metric->setChecked(false);
    GetProject()->Metric = false;
}

void TForm1::MetricMenuClick()
{
    m_metric->setChecked(true);
    m_inches->setChecked(false);
    GetProject()->Metric = true;
}

void TForm1::AutoArrangeExecute()
{
    LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return;
    // The new value comes from the project's flag, not from the check mark that the click has
    // already changed. The mark is then set from the flag read back, so the two cannot drift
    // apart.
    project->SetAutoArrange(!project->GetAutoArrange());  // tells the display, which sets the check mark
    m_autoArrange->setChecked(project->GetAutoArrange());
    MarkModified();  // the flag is saved with the project and changes its macro
}

void TForm1::MultipleArrangeObjectsInGroupsClick(bool checkedNow)
{
    // The click has already turned the check mark over: it was checked when it is clear now.
    const bool wasChecked = !checkedNow;
    bool check = false;
    // Only switching on needs a confirmation. From a clear mark a click gives checkedNow true, so
    // the question is asked, and "No" clears the mark again. From a set mark check stays false and
    // the option goes off without a question.
    if (!wasChecked) {
        check = theDisplay->AskYesNo(
            "This allows grouping multiple arrange objects.  You must verify only one is visible at a time, "
            "otherwise Cutwright may lockup.  Do you want to do this?",
            "Warning");
    }
    m_multipleArrange->setChecked(check);
    GetProject()->MultipleArrangeObjectsInGroups = m_multipleArrange->isChecked();
}

// --- Points, calculator ---

void TForm1::PurgeButtonClick()
{
    WaitCursor wait;
    LoomwiseDataClass* project = GetProject();
    // One point per use, the first of the walk that no point, object or measurement refers to ("Purge
    // Unused" of the File menu removes them all).
    EachPoint walk;
    while (const pMacPointType point = walk.Next()) {
        // A copy, because the name is still needed while the point that holds it is being deleted.
        const std::string name = point->Name;
        Message holder;
        // The start point, logic points and code points are passed over even when nothing refers
        // to them.
        if (name == kStartKind || point->IsIf() || point->GetType() == kCodeKind) continue;
        // holder is filled for callers that want to name the user of the point; here only the yes
        // or no counts.
        if (project->IsPointReferenced(name, holder)) continue;
        project->DeletePointEverywhere(name);
        RefreshAll();
        UpdateCommandStates();
        // Leaving at once also means the walk is not continued after a deletion. Removing a point
        // can free another that only it referred to; the next use of the command finds that one.
        // When every candidate is referenced, the loop ends with nothing changed.
        return;
    }
}

void TForm1::CalculatorExecute()
{
    if (!theDisplay->StartCalculator())
        theDisplay->ShowMessage("No calculator program was found", "Calculator");
}

// --- Zoom and refresh ---

void TForm1::ZoomActiveToFit()
{
    // The cast gives null when no style window is active or the active one is of another kind, and
    // the command then does nothing; the two zoom steps below rely on the same rule.
    if (auto* form = qobject_cast<TStyleForm*>(ActiveStyleWindow())) form->ZoomToFit(true);
}

void TForm1::ZoomInButtonClick()
{
    if (auto* form = qobject_cast<TStyleForm*>(ActiveStyleWindow())) form->ZoomIn();
}

void TForm1::ZoomOutButtonClick()
{
    if (auto* form = qobject_cast<TStyleForm*>(ActiveStyleWindow())) form->ZoomOut();
}

void TForm1::RefreshMenuClick()
{
    // The windows are invalidated last, so that they are drawn again after the symbols are cleared
    // and the dependencies analysed. The analysis is skipped when theMacroWriter is null or not a
    // MacroWriter.
    ClearSymbols();
    if (auto* writer = dynamic_cast<MacroWriter*>(theMacroWriter))
        writer->ProjectDrawing().AnalyseDependencies();
    InvalidateStyleWindows();
}

// --- Help and documents ---

void TForm1::HelpContents1Click()
{
    // The message appears only when the shell reports that it could not open the file; the file
    // name is the text and the explanation is the caption.
    if (!DesktopShell().OpenPath("Loomwise4_5.chm"))
        theDisplay->ShowMessage("Loomwise4_5.chm", "Loomwise Help not found");
}

void TForm1::OpenDocument(const std::string& path)
{
    if (!FileExists(path)) theDisplay->ShowMessage("File Not Found: \n" + QuotePath(path), "Warning");
    DesktopShell().OpenPath(path);  // the shell reports its own failures
}

void TForm1::OpenTutorialsDocument()
{
    OpenDocument(DocumentationFile("Loomwise4_5_Tutorials.pdf"));
}

void TForm1::OpenManualDocument()
{
    OpenDocument(DocumentationFile("Loomwise4_5_Manual.pdf"));
}

void TForm1::OpenTutorial1Click()
{
    // The folder is made first: a file dialog given a folder that does not exist opens the last one used.
    const std::string examples = PersonalSubFolderPath(kDocumentationFolder);
    EnsureDirectory(examples);
    // The dialog starts in the examples folder and lists .lw4 files.
    AskAndOpenProject(OpenFileRequest("TutorialDialog", "Loomwise File (*.lw4)", examples, "lw4"));
}

}  // namespace lw
