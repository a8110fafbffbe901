// lw_snapshots: starts the program as its entry point does and saves pictures of the main window, of
// the facade's dialogs and of style windows on a fixture project as PNG files, for a look at what a user
// sees.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/translateform.h"
#include "app/viewform.h"
#include "app/welcomeform.h"
#include "foundation/folders.h"
#include "foundation/textfiles.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/defbuttons.h"
#include "ui/dialogs/pointform.h"
#include "ui/dialogs/renameform.h"
#include "ui/editors/gadgetlogic.h"
#include "ui/editors/ifadvancedchoiceform.h"
#include "ui/editors/ifconditionform.h"
#include "ui/seams.h"
#include "ui/stylewindow/itempages.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <functional>

namespace {

QString g_folder;

void Save(QWidget* widget, const QString& name)
{
    const QString path = QDir(g_folder).filePath(name + ".png");
    const bool saved = widget && widget->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
}

void SaveScreen(const QString& name)
{
    const QString path = QDir(g_folder).filePath(name + ".png");
    QScreen* screen = QGuiApplication::primaryScreen();
    const bool saved = screen && screen->grabWindow(0).save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
}

// Before the modal call: once its dialog is up, prepare it, take its picture and the screen's, close it.
void WhenModal(const QString& name, const std::function<void(QWidget*)>& prepare = {})
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, name, prepare] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        if (prepare) prepare(dialog);
        QTimer::singleShot(300, dialog, [dialog, name] {
            Save(dialog, name);
            SaveScreen(name + "-screen");
            dialog->close();
        });
    });
    timer->start();
}

void TypeInto(QWidget* dialog, const char* objectName, const QString& keys)
{
    QWidget* edit = dialog->findChild<QWidget*>(objectName);
    if (!edit) return;
    edit->setFocus();
    for (const QChar key : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(edit, &press);
    }
}

// The vertex dialog filled as the style window fills it for the vertex.
void FillPointForm(lw::TPointForm& form, const lw::ConnectionType& vertex)
{
    const lw::ConnectionHandler* handler = vertex.Handler();
    if (!handler) return;
    std::vector<std::string> kinds;
    for (int i = 0; !handler->KindName(vertex, i).empty(); ++i) kinds.push_back(handler->KindName(vertex, i));
    form.SetKinds(kinds);
    form.SetKindsEnabled(handler->CanChangeKind(vertex));
    form.SetKindIndex(handler->KindIndex(vertex));
    form.SetDeleteEnabled(handler->CanDelete(vertex));
    form.SetInsertEnabled(handler->CanInsert(vertex));
    form.SetNotch(handler->NotchKind(vertex));
    form.SetNotchEnabled(handler->CanNotch(vertex));
    form.SetNotchDir(handler->NotchDir(vertex));
}

// A picture of a measurement as a designer draws one: a figure with the tape across it.
void WriteMeasurePicture(const std::string& path)
{
    QImage image(240, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(QPoint(120, 50), 26, 30);
    painter.drawLine(120, 80, 120, 210);
    painter.drawLine(120, 110, 60, 170);
    painter.drawLine(120, 110, 180, 170);
    painter.drawLine(120, 210, 80, 300);
    painter.drawLine(120, 210, 160, 300);
    painter.setPen(QPen(QColor(200, 30, 30), 4, Qt::DashLine));
    painter.drawLine(120, 84, 120, 300);
    painter.end();
    image.save(lw::PathToQt(path), "JPG");
}

// The exclusion rules of the back of the two-piece fixture (one rule stored, the front's row ticked),
// the Manage Widget dialog with a package imported, and the About box.
void ShowSettingsDialogs(lw::TForm1& form)
{
    if (!form.OpenProject(LW_PIECES_FIXTURE)) {
        std::fprintf(stderr, "could not open %s\n", LW_PIECES_FIXTURE);
        return;
    }
    lw::CurrentPieceIndex = 1;
    lw::CurrentStyleName = "Back";
    if (lw::StyleTree* back = lw::GetProject()->CurrentStyle()) {
        auto* rule = new lw::ExclusionItem;
        rule->AddAtTail(new lw::PieceStyleType("Front", "Long"));
        rule->AddAtTail(new lw::PieceStyleType("Front", "Short"));
        back->Data.PopupSkip.AddAtTail(rule);
    }
    form.UpdateCommandStates();
    WhenModal("exclusion-rules", [](QWidget* dialog) {
        if (auto* pieces = dialog->findChild<QListWidget*>("PieceList"); pieces && pieces->count() > 0)
            pieces->item(0)->setCheckState(Qt::Checked);
    });
    if (QAction* rules = form.findChild<QAction*>("ViewOptions")) rules->trigger();
    lw::DefinitionList read;
    try {
        lw::ReadPackageFile(LW_PACKAGE_FIXTURE, read);
        lw::ImportDefinitions(read, {}, {});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    WhenModal("manage-widget");
    if (QAction* manage = form.findChild<QAction*>("ManageGadget")) manage->trigger();
    WhenModal("about");
    if (QAction* about = form.findChild<QAction*>("About1")) about->trigger();
}

// The report dialog over the front's style with its objects listed, and the translation window with a
// translation typed.
void ShowReportAndTranslation(lw::TForm1& form)
{
    if (lw::PieceType* front = lw::GetProject()->FindPiece("Front")) {
        lw::CurrentPieceIndex = front->Index();
        lw::CurrentStyleName = front->Root->Data.Caption;
    }
    WhenModal("report", [](QWidget* dialog) {
        for (QRadioButton* type : dialog->findChildren<QRadioButton*>())
            if (type->text() == QLatin1String("Objects")) type->click();
    });
    lw::theDisplay->ShowReportPreview();
    WhenModal("translation", [](QWidget* dialog) {
        if (auto* grid = dialog->findChild<QTableWidget*>("LangGrid"))
            grid->setItem(0, 4, new QTableWidgetItem(QStringLiteral("Weiter")));
    });
    lw::TranslationButtonClick(form);
}

// The prompted measurements window on the fixture project with a picture and a saved, locked table.
void ShowMeasureTables(lw::TForm1& form)
{
    lw::LoomwiseDataClass& project = *lw::GetProject();
    lw::pMeasureType length = project.FindMeasure("Length");
    if (!length) {
        std::fprintf(stderr, "the fixture has no measurement Length\n");
        form.close();
        return;
    }
    length->StoreStringParam("Picture", "length");
    length->Memo = "From the neck point to the hem";
    lw::EnsureDirectory(lw::PersonalSubFolderPath(lw::kMeasurePicturesFolder));
    WriteMeasurePicture(length->PicturePath());
    lw::WriteTextFile(length->TextPath(), "Standing straight, tape along the back\n");
    auto* table = new lw::MeasurementTableType;
    table->Name = "Women";
    table->Title = "Standard sizes";
    table->Saved = true;
    table->AddItem("Length");
    project.Tables.AddAtTail(table);
    WhenModal("measure-tables");
    lw::theDisplay->EditMeasureTables("Length");
    ShowReportAndTranslation(form);
    ShowSettingsDialogs(form);
    form.close();
}

// The small dialogs on the fixture project: a dimension position, a vertex of the front's outline and
// its offsets, the outline's offset, a text's size and angle, and the outline's new name.
void ShowSmallDialogs(lw::TForm1& form)
{
    lw::PieceType* front = lw::GetProject()->FindPiece("Front");
    lw::ObjectType* outline = front ? front->Root->FindObject("FrontOutline") : nullptr;
    if (!outline || outline->ConnectionCount() < 3) {
        std::fprintf(stderr, "the fixture has no outline FrontOutline\n");
        form.close();
        return;
    }
    lw::LWDisplay& display = *lw::theDisplay;
    WhenModal("dim-position", [](QWidget* dialog) {
        if (auto* end = dialog->findChild<QRadioButton*>("EndPoint")) end->setChecked(true);
    });
    display.ChooseDimPosition();
    lw::ConnectionType* vertex = outline->ConnectionAt(2);
    {
        lw::TPointForm vertexForm;
        FillPointForm(vertexForm, *vertex);
        WhenModal("vertex");
        vertexForm.exec();
    }
    vertex->XOffset.Measure = "Width";
    vertex->XOffset.Divisor = 2;
    vertex->XOffset.Offset = 0.5;
    WhenModal("vertex-offset");
    display.EditPointOffset(vertex);
    lw::MeasVarType& offset = outline->Variable(lw::kOffsetVariable);
    offset.Measure = "Length";
    offset.Divisor = 8;
    offset.Offset = 0.25;
    outline->Marker = true;
    WhenModal("outline-offset");
    display.EditPolyOffset(outline);
    lw::ObjectType text;
    text.Kind = lw::kTextObject;
    text.Text = "FRONT";
    lw::MeasVarType& height = text.Variable(lw::kHeightVariable);
    height.Measure = "Length";
    height.Divisor = 40;
    height.Offset = 0.5;
    text.Variable(lw::kAngleVariable).Offset = 90;
    WhenModal("text-information");
    display.EditTextAdvanced(&text);
    {
        const lw::NameCheck check = [](const std::string& name) {
            return lw::GetProject()->IsValidObjectName(name, std::nullopt);
        };
        lw::TRenameForm rename(nullptr, check, outline->Name);
        WhenModal("rename", [](QWidget* dialog) { TypeInto(dialog, "Edit", " Panel"); });
        rename.exec();
    }
    ShowMeasureTables(form);
}

// The main window over the fixture project opened as a user opens it, after a copy named with an "&"
// (so that the File menu lists the copy as a recent file), and the File menu itself.
void ShowProjectWindow(lw::TForm1& form)
{
    const std::string copy =
        lw::JoinPath(lw::PersonalSubFolderPath(lw::kDesignersFolder), "Coat & Skirt.lw4");
    try {
        lw::CopyFileChecked(LW_STYLE_FIXTURE, copy, true);  // refuses a fixture that is no regular file
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    form.OpenProject(copy);
    form.OpenProject(LW_STYLE_FIXTURE);
    QTimer::singleShot(300, &form, [&form] {
        Save(&form, "main-window-project");
        QMenu* file = form.findChild<QMenu*>("File1");
        if (!file) {
            form.close();
            return;
        }
        file->popup(form.mapToGlobal(QPoint(8, 24)));
        QTimer::singleShot(300, &form, [&form, file] {
            Save(file, "main-window-file-menu");
            SaveScreen("main-window-file-menu-screen");
            file->close();
            QTimer::singleShot(100, &form, [&form] { ShowSmallDialogs(form); });
        });
    });
}

// Brings the window of the piece's root style forward, wherever it stands among the children (the Style
// Manager is one of them).
void ActivateStyleWindow(lw::TForm1& form, const char* piece)
{
    lw::PieceType* found = lw::GetProject()->FindPiece(piece);
    if (!found) return;
    for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
        if (sub->widget() == form.FindStyleWindow(found->Root)) form.MdiArea()->setActiveSubWindow(sub);
}

// Triggers the "Add..." menu's item of that caption; its editor is pictured and cancelled.
void ShowAddEditor(lw::TForm1& form, const char* menuName, const char* caption, const QString& name)
{
    QMenu* menu = form.findChild<QMenu*>(menuName);
    if (!menu) return;
    for (QAction* item : menu->actions()) {
        if (item->text() != QLatin1String(caption)) continue;
        WhenModal(name, [](QWidget* dialog) { TypeInto(dialog, "NameEdit", "Waist"); });
        item->trigger();
        return;
    }
    std::fprintf(stderr, "no item %s in %s\n", caption, menuName);
}

// A code editor opened by a main window command, with code typed into its box.
void ShowCodeEditor(lw::TForm1& form, const char* actionName, const QString& name)
{
    QAction* action = form.findChild<QAction*>(actionName);
    if (!action || !action->isEnabled()) {
        std::fprintf(stderr, "no enabled action %s\n", actionName);
        return;
    }
    WhenModal(name, [](QWidget* dialog) {
        if (auto* memo = dialog->findChild<QPlainTextEdit*>("CodeMemo"))
            memo->setPlainText("@Point[New].X = @Point[A].X + 1;\n@Point[New].Y = @Point[A].Y;");
    });
    action->trigger();
}

// Shows the page of the style window's right panel.
void ShowPage(QWidget* window, const char* tab, const char* control, const char* page)
{
    if (auto* main = window->findChild<QTabWidget*>("MainTab"))
        main->setCurrentWidget(window->findChild<QWidget*>(tab));
    if (auto* sub = window->findChild<QTabWidget*>(control))
        sub->setCurrentWidget(window->findChild<QWidget*>(page));
}

// A pop-up menu of the style window, pictured with the screen and closed.
void SaveMenu(QMenu* menu, const QString& name)
{
    if (!menu) return;
    Save(menu, name);
    SaveScreen(name + "-screen");
    menu->close();
}

// The item pages of the front's window: the kind lists (one kind of each greyed as a disabled "Add..."
// entry shows it), the measurements, the points with a hidden one, the objects, the object list's
// pop-up menu and a point label's "Hide Point" menu; then next.
void ShowItemPages(lw::TForm1& form, const std::function<void()>& next)
{
    auto* window = qobject_cast<lw::TStyleForm*>(form.ActiveStyleWindow());
    if (!window) {
        next();
        return;
    }
    lw::CurrentPieceIndex = 0;
    lw::CurrentStyleName = window->StyleNode()->Data.Caption;
    form.UpdateCommandStates();
    for (const char* kind : {"RotateDist", "ARC_DIST"})
        if (lw::DefComponentType* entry = lw::FindByDefinitionName(kind)) entry->Enabled = false;
    window->FillTypeLists();
    if (lw::pMacPointType hem = window->StyleNode()->FindPoint("Hem")) hem->Vis = false;
    window->Invalidate();
    struct Page {
        const char* tab;
        const char* control;
        const char* page;
        const char* name;
    };
    static const Page pages[] = {
        {"MeasureTab", "MeasureControl", "AddMeasureTab", "style-window-measure-add"},
        {"MeasureTab", "MeasureControl", "EditMeasureTab", "style-window-measure-edit"},
        {"PointTab", "PointControl", "AddPointTab", "style-window-point-add"},
        {"PointTab", "PointControl", "EditPointTab", "style-window-point-edit"},
        {"ObjectTab", "AddObjectPage", "ObjDisplayTab", "style-window-object-edit"},
    };
    int delay = 300;
    for (const Page& page : pages) {
        QTimer::singleShot(delay, window,
                           [window, page] { ShowPage(window, page.tab, page.control, page.page); });
        QTimer::singleShot(delay + 200, window, [&form, page] { Save(&form, page.name); });
        delay += 400;
    }
    QTimer::singleShot(delay, window, [window] {
        auto* objects = window->findChild<QListWidget*>("ObjectListBox");
        QMenu* menu = window->Items().ObjectMenu();
        if (!objects || objects->count() == 0 || !menu) return;
        objects->setCurrentRow(0);
        menu->popup(objects->viewport()->mapToGlobal(objects->visualItemRect(objects->item(0)).center()));
    });
    QTimer::singleShot(delay + 300, window, [window] {
        SaveMenu(window->Items().ObjectMenu(), "style-window-object-menu");
        for (QLabel* label : window->findChildren<QLabel*>("PointLabel"))
            if (label->text() == "Neck") Q_EMIT label->customContextMenuRequested(QPoint(4, 4));
    });
    QTimer::singleShot(delay + 600, window, [window, next] {
        SaveMenu(window->Items().LabelMenu(), "style-window-label-menu");
        next();
    });
}

// A new logic step on a range condition in the step editor, opened through the facade; then an
// advanced condition in its editor, a measurement chosen in the picker.
void ShowLogicStepEditors()
{
    lw::pMacPointType step = lw::MakePoint(lw::kIfKind);
    step->Name.clear();
    step->SetMeasureParam("HighMeas", "Width");
    step->SetConstant("HighDiv", 2);
    step->SetConstant("HighEnd", 1);
    step->SetConstant("LeftConstNotEmpty", 1);
    step->SetStringParam("HighLogic", "<");
    step->SetMeasureParam("Meas", "Length");
    step->SetStringParam("LowLogic", "<=");
    step->SetMeasureParam("LowMeas", "Width");
    step->SetConstant("LowDiv", 1);
    step->SetConstant("LowEnd", 12);
    step->SetConstant("RightConstNotEmpty", 1);
    WhenModal("editor-logic-step");
    lw::theDisplay->EditLogicStep(step);
    lw::TIfAdvancedForm advanced(nullptr,
                                 "@Measure[Length].Value > 2 * @Measure[Width].Value &&\r\n"
                                 "@Point[Start].X < 1\r\n");
    WhenModal("editor-advanced-condition", [](QWidget* dialog) {
        auto* form = static_cast<lw::TIfAdvancedForm*>(dialog);
        dialog->findChild<QComboBox*>("TypeCombo")->setCurrentIndex(1);
        form->TypeComboChange();
        dialog->findChild<QComboBox*>("ListCombo")->setCurrentIndex(1);
        form->ListComboChange();
    });
    advanced.exec();
}

// The code fixture: its code point in the code point editor, opened as the point editing flows open
// it, and its function block in the block editor.
void ShowCodeFixture(lw::TForm1& form)
{
    if (!form.OpenProject(LW_CODE_FIXTURE)) {
        std::fprintf(stderr, "could not open %s\n", LW_CODE_FIXTURE);
        return;
    }
    lw::LoomwiseDataClass* project = lw::GetProject();
    // The front's style is the current one, as when its window is active.
    lw::PieceType* front = project ? project->FindPiece("Front") : nullptr;
    if (front) {
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = front->Root->Data.Caption;
    }
    lw::StyleTree* style = project ? project->CurrentStyle() : nullptr;
    if (lw::pMacPointType point = style ? style->FindPoint("Pocket") : nullptr) {
        WhenModal("editor-code-point-fixture");
        lw::theDisplay->EditPoint(point, 0, 0);
    }
    if (project && !project->FuncCode.empty()) {
        WhenModal("editor-function-block");
        lw::theDisplay->EditStraightCode(project->FuncCode.front(), &project->FuncCode, "");
    }
}

// The logic fixture: its steps in the logic editor without and with every point (the loop's step
// selected, its jump shown), the cascade options of a result and the advanced-result choice window.
void ShowLogicFixture(lw::TForm1& form)
{
    if (!form.OpenProject(LW_LOGIC_FIXTURE)) {
        std::fprintf(stderr, "could not open %s\n", LW_LOGIC_FIXTURE);
        return;
    }
    lw::CurrentPieceIndex = 0;
    lw::CurrentStyleName = "Front";
    WhenModal("editor-logic", [](QWidget* dialog) {
        if (auto* steps = dialog->findChild<QListWidget*>("IfPointList")) steps->setCurrentRow(0);
    });
    lw::theDisplay->EditLogicPoint(0);
    WhenModal("editor-logic-all-points", [](QWidget* dialog) {
        if (auto* all = dialog->findChild<QCheckBox*>("ShowPoints")) all->click();
        if (auto* steps = dialog->findChild<QListWidget*>("IfPointList"))
            steps->setCurrentRow(steps->count() - 1);
    });
    lw::theDisplay->EditLogicPoint(0);
    lw::StyleTree* style = lw::GetProject()->CurrentStyle();
    const lw::pMacPointType step = style ? style->FindPoint("WaistCheck") : nullptr;
    if (step && !step->True.empty()) {
        WhenModal("editor-cascade");
        lw::theDisplay->EditCascade(step->True.front());
    }
    lw::TIfAdvancedChoiceForm choice(&form);
    WhenModal("editor-advanced-result");
    choice.exec();
}

// Clicks the point label of that caption in the style window, as the designer picks a point.
void ClickPointLabel(lw::TStyleForm& window, const char* caption)
{
    for (QLabel* label : window.findChildren<QLabel*>("PointLabel"))
        if (label->text() == QLatin1String(caption)) window.TextClick(label);
}

// The front's window building a new text through New Text (its point's offset dialog, then the Text page
// with the text previewed at the start), then a new dimension after its three picks; both cancelled.
void ShowTextAndDimension(lw::TForm1& form, lw::TStyleForm& window)
{
    lw::theDisplay->NewTextObject();
    if (auto* name = window.findChild<QLineEdit*>("TextName")) name->setText("SizeLabel");
    if (auto* words = window.findChild<QLineEdit*>("TextWords")) words->setText("Size 10");
    if (auto* height = window.findChild<QLineEdit*>("TextHeightOff")) height->setText("2");
    WhenModal("style-window-text-point-offset");
    ClickPointLabel(window, "Start");
    QCoreApplication::processEvents();
    Save(&form, "style-window-new-text");
    window.CancelButtonClick();
    lw::theDisplay->NewDimension();
    if (auto* name = window.findChild<QLineEdit*>("DimName")) name->setText("Span");
    for (const char* point : {"Neck", "Hem", "Shoulder"}) ClickPointLabel(window, point);
    QCoreApplication::processEvents();
    Save(&form, "style-window-new-dimension");
    window.CancelButtonClick();
}

// The front's window building a new outline through New Object (prompt, vertex list, preview), then
// editing the front's outline with a notch on its second vertex; both cancelled.
void ShowObjectBuilding(lw::TForm1& form)
{
    auto* window = qobject_cast<lw::TStyleForm*>(form.ActiveStyleWindow());
    if (!window) return;
    lw::theDisplay->NewObject();
    for (const char* point : {"Start", "Neck", "Shoulder"}) ClickPointLabel(*window, point);
    if (auto* name = window->findChild<QLineEdit*>("PolyName")) name->setText("Yoke");
    QCoreApplication::processEvents();
    Save(&form, "style-window-new-outline");
    window->CancelButtonClick();
    if (window->EditObjectByName("FrontOutline")) {
        if (lw::ConnectionType* vertex = window->Build().BuiltObject->ConnectionAt(1))
            window->Build().ApplyVertexChoice(
                *vertex, {lw::kVertexOk, vertex->Handler()->KindIndex(*vertex), 1, false});
        window->RefreshObjectPoints();
        QCoreApplication::processEvents();
        Save(&form, "style-window-edit-outline");
        window->CancelButtonClick();
    }
    ShowTextAndDimension(form, *window);
}

// The Style Manager with its right panel open, and the rename dialog that a right-click on the selected
// style brings up over it (cancelled).
void ShowStyleManagerRename()
{
    auto* toggle = lw::ViewForm->findChild<QPushButton*>("ConditionalButton");
    toggle->click();
    QApplication::processEvents();
    Save(lw::ViewForm, "style-manager-right-panel");
    WhenModal("rename-style", [](QWidget* dialog) {
        if (auto* edit = dialog->findChild<QLineEdit*>("Edit")) edit->setText("Rear");
    });
    lw::ViewForm->StyleDisplayTreeContextPopup();
    toggle->click();
}

// The fixture project of two pieces, each piece's style in its own window: the back's over the front's,
// with the front's points and objects in blue, then zoomed in twice; then the front's.
void ShowStyleWindows(lw::TForm1& form)
{
    if (!form.OpenProject(LW_STYLE_FIXTURE)) {
        std::fprintf(stderr, "could not open %s\n", LW_STYLE_FIXTURE);
        form.close();
        return;
    }
    // The back's style is shown as a user shows it: chosen in the Style Manager, then Show.
    if (lw::ViewForm) {
        auto* pieces = lw::ViewForm->findChild<QListWidget*>("PieceList");
        auto* tree = lw::ViewForm->findChild<QTreeWidget*>("StyleDisplayTree");
        const QList<QListWidgetItem*> back = pieces->findItems("Back", Qt::MatchExactly);
        if (!back.isEmpty()) {
            pieces->setCurrentItem(back.front());
            lw::ViewForm->PieceListClick();
        }
        if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
        Save(lw::ViewForm, "style-manager");
        ShowStyleManagerRename();
        lw::ViewForm->findChild<QPushButton*>("ShowButton")->click();
    }
    // Then the front's window (Show keeps only the windows of the Style Manager's piece), and the back's
    // brought forward over it.
    QTimer::singleShot(200, &form, [&form] {
        if (lw::PieceType* front = lw::GetProject()->FindPiece("Front")) lw::OpenStyleWindow(front->Root);
        ActivateStyleWindow(form, "Back");
    });
    QTimer::singleShot(600, &form, [&form] {
        Save(&form, "style-window");
        if (auto* back = qobject_cast<lw::TStyleForm*>(form.ActiveStyleWindow())) {
            back->ZoomIn();
            back->ZoomIn();
        }
        QTimer::singleShot(300, &form, [&form] {
            Save(&form, "style-window-zoomed");
            ActivateStyleWindow(form, "Front");
            QTimer::singleShot(300, &form, [&form] {
                Save(&form, "style-window-front");
                ShowObjectBuilding(form);
                ShowItemPages(form, [&form] {
                    ShowAddEditor(form, "AddPointMenu", "Coordinate", "editor-new-coordinate");
                    ShowAddEditor(form, "AddMeasureMenu", "Distance", "editor-new-distance");
                    ShowCodeEditor(form, "NewCodePoint", "editor-code-point");
                    ShowCodeEditor(form, "NewVarCode", "editor-new-declaration");
                    ShowLogicStepEditors();
                    ShowCodeFixture(form);
                    ShowLogicFixture(form);
                    ShowProjectWindow(form);
                });
            });
        });
    });
}

void ShowDialogs(lw::TForm1& form)
{
    Save(&form, "main-window");
    SaveScreen("main-window-screen");
    lw::LWDisplay& display = *lw::theDisplay;
    display.CheckListCreate("Display Point");
    for (const char* entry : {"Front", "Back", "Belt"}) display.CheckListAdd(entry, true);
    WhenModal("check-list", [](QWidget* dialog) { TypeInto(dialog, "SelectedEdit", "be"); });
    display.CheckListShow();
    display.CheckListFree();
    display.ListCreate("Edit Measure");
    for (const char* entry : {"(None)", "Waist", "Hip", "Bust"}) display.ListAdd(entry);
    display.ListSetIndex(2);
    WhenModal("pick-list");
    display.ListShow();
    display.ListFree();
    WhenModal("message-list");
    display.ShowMessageList("Error on code: y = x +\nmain() {\n  y = x +\n}", 2, "");
    WhenModal("change-children");
    display.AskChangeChildren();
    WhenModal("save-question");
    display.AskYesNoCancel("Do you want to save your work?", "Save");
    WhenModal("text-window");
    display.ShowText("Imported 3 commands.\nMOVE P1 1.5 2\nCOPY O1", "Import Report", false);
    form.ShowStatusMessage("Macro Created");
    QTimer::singleShot(200, &form, [&form] {
        Save(&form, "main-window-status");
        ShowStyleWindows(form);
    });
}

// Until the main window's first showing is over: a dialog that comes up by itself (a message of
// start-up) is pictured and closed, so that the pictures show it and the run goes on.
void WatchStartup(bool& started)
{
    auto* timer = new QTimer;
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [timer, &started] {
        static int count = 0;
        if (started) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (lw::WelcomeForm && lw::WelcomeForm->isVisible()) {
            // The start dialog: pictured while loading (when a tick finds it so) and when ready, then New.
            if (!lw::WelcomeForm->LoadingEnded()) {
                Save(lw::WelcomeForm, "start-dialog-loading");
                return;
            }
            Save(lw::WelcomeForm, "start-dialog");
            lw::WelcomeForm->findChild<QToolButton*>("NewButton")->click();
            return;
        }
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            const QString name = QStringLiteral("startup-message-%1").arg(++count);
            Save(dialog, name);
            SaveScreen(name + "-screen");
            dialog->close();
        }
    });
    timer->start();
}

}  // namespace

int main(int argc, char** argv)
{
    lw::LoomwiseApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: lw_snapshots OUTPUT-FOLDER [PROJECT]\n", stderr);
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    const std::string project = argc > 2 ? argv[2] : "";
    static bool started = false;
    WatchStartup(started);
    return lw::RunLoomwise(app, project, [](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, &form, [&form] {
            started = true;
            QTimer::singleShot(300, &form, [&form] { ShowDialogs(form); });
        });
    });
}
