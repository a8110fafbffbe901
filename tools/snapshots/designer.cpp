// lw_designer_walk: a designer's first pattern, walked through the program's own windows under a display
// (New, the Style Manager, measurements, points, logic, code, outline, text, dimension, exclusion rule,
// translation, a rename, Save, reopening, Create and Test Macro), with a PNG of each main step.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/viewform.h"
#include "app/welcomeform.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "model/display.h"
#include "model/project.h"
#include "ui/qttext.h"
#include "ui/seams.h"
#include "ui/stylewindow/styleform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Fill = std::function<void(QWidget*)>;

QString g_folder;
int g_failures = 0;

void Fail(const QString& text)
{
    ++g_failures;
    std::fprintf(stderr, "walk: %s\n", qPrintable(text));
}

void SaveImage(const QPixmap& image, const QString& name)
{
    const QString path = QDir(g_folder).filePath(name + ".png");
    const bool saved = !image.isNull() && image.save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    if (!saved) ++g_failures;
}

void Save(QWidget* widget, const QString& name)
{
    SaveImage(widget ? widget->grab() : QPixmap(), name);
}

// The whole screen, to see where a dialog stands and what the window manager puts around it.
void SaveScreen(const QString& name)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    SaveImage(screen ? screen->grabWindow(0) : QPixmap(), name + "-screen");
}

template <typename T>
T* Find(QWidget* parent, const char* name)
{
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found) Fail(QStringLiteral("no %1 in %2").arg(name, parent ? parent->objectName() : "nothing"));
    return found;
}

// Types into the line edit as the keyboard does, after emptying it.
void Type(QWidget* parent, const char* name, const QString& text)
{
    if (auto* edit = Find<QLineEdit>(parent, name)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
}

void Press(QWidget* parent, const char* name)
{
    if (auto* button = Find<QAbstractButton>(parent, name)) QTest::mouseClick(button, Qt::LeftButton);
}

// Picks the entry of that text in a combo box, as a choice from its drop-down does.
void Choose(QWidget* parent, const char* name, const QString& text)
{
    auto* box = Find<QComboBox>(parent, name);
    if (!box) return;
    const int index = box->findText(text);
    if (index < 0) {
        Fail(QStringLiteral("no entry %1 in %2").arg(text, name));
        return;
    }
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void ClickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found =
        list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (found.isEmpty()) {
        Fail(QStringLiteral("no row %1").arg(text));
        return;
    }
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

void ClickNode(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found =
        tree ? tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
    if (found.isEmpty()) {
        Fail(QStringLiteral("no node %1").arg(text));
        return;
    }
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
}

// The OK of a dialog: its "OkButton", a message box's default button, or an accept.
void PressOk(QWidget* dialog)
{
    if (auto* ok = dialog->findChild<QPushButton*>("OkButton"); ok && ok->isEnabled()) {
        QTest::mouseClick(ok, Qt::LeftButton);
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(dialog); box && box->defaultButton()) {
        box->defaultButton()->click();
        return;
    }
    if (auto* plain = qobject_cast<QDialog*>(dialog)) plain->accept();
}

// Once a modal dialog of that object name (any, when empty) other than the one up now shows: fills it,
// takes its picture when named, and finishes it (OK unless told).
void Answer(const char* objectName, const QString& picture, const Fill& fill, const Fill& finish = PressOk)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(50);
    auto ticks = std::make_shared<int>(0);
    const QString wanted = QString::fromLatin1(objectName);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (++*ticks > 200) {
            timer->stop();
            timer->deleteLater();
            Fail(QStringLiteral("no dialog %1 came up for %2").arg(wanted, picture));
            return;
        }
        if (!dialog || dialog == before || (!wanted.isEmpty() && dialog->objectName() != wanted)) return;
        timer->stop();
        timer->deleteLater();
        QTimer::singleShot(200, dialog, [=] {
            if (fill) fill(dialog);
            QTimer::singleShot(300, dialog, [=] {
                if (!picture.isEmpty()) {
                    Save(dialog, picture);
                    SaveScreen(picture);
                }
                finish(dialog);
            });
        });
    });
    timer->start();
}

// The command of the main window's action of that object name, as the menu triggers it.
void Trigger(lw::TForm1& form, const char* action)
{
    QAction* found = form.findChild<QAction*>(action);
    if (!found || !found->isEnabled()) {
        Fail(QStringLiteral("no enabled command %1").arg(action));
        return;
    }
    found->trigger();
}

// The "Add..." menu's entry of that caption.
void TriggerAdd(lw::TForm1& form, const char* menu, const char* caption)
{
    if (auto* add = form.findChild<QMenu*>(menu))
        for (QAction* item : add->actions())
            if (item->text() == QLatin1String(caption)) {
                if (!item->isEnabled()) Fail(QStringLiteral("the entry %1 is disabled").arg(caption));
                item->trigger();
                return;
            }
    Fail(QStringLiteral("no entry %1 in %2").arg(caption, menu));
}

// The style window, brought forward as a click on it does when the Style Manager was in front.
lw::TStyleForm* ActiveStyleWindow(lw::TForm1& form)
{
    for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
        if (qobject_cast<lw::TStyleForm*>(sub->widget()) && form.MdiArea()->currentSubWindow() != sub)
            form.MdiArea()->setActiveSubWindow(sub);
    auto* window = qobject_cast<lw::TStyleForm*>(form.ActiveStyleWindow());
    if (!window) Fail("no active style window");
    return window;
}

// Clicks the point label of that caption in the active style window, as the designer picks a point.
void ClickPointLabel(lw::TForm1& form, const char* caption)
{
    lw::TStyleForm* window = ActiveStyleWindow(form);
    if (!window) return;
    for (QLabel* label : window->findChildren<QLabel*>("PointLabel"))
        if (label->text() == QLatin1String(caption) && label->isVisible()) {
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
            return;
        }
    Fail(QStringLiteral("no point label %1").arg(caption));
}

// --- The steps ---

void StyleManagerSteps(lw::TForm1&)
{
    lw::TViewForm* manager = lw::ViewForm;
    if (!manager) {
        Fail("no Style Manager");
        return;
    }
    Type(manager, "MacroName", "Test Skirt");
    // The new project's piece "Base" becomes "Front": a right-click on its row renames it.
    Answer("RenameForm", "03-rename-piece", [](QWidget* dialog) { Type(dialog, "Edit", "Front"); });
    auto* pieces = Find<QListWidget>(manager, "PieceList");
    auto* tree = Find<QTreeWidget>(manager, "StyleDisplayTree");
    manager->StyleDisplayTreeContextPopup(0);
    ClickRow(pieces, "Front");
    ClickNode(tree, "Front");
    Type(manager, "NameEdit", "Long");
    Press(manager, "AddStyleButton");
    // A second piece of two styles; the exclusion rule will hide "Lined" with the long front.
    Type(manager, "NameEdit", "Back");
    Press(manager, "AddPieceButton");
    ClickRow(pieces, "Back");
    for (const char* style : {"Lined", "Unlined"}) {
        ClickNode(tree, "Back");
        Type(manager, "NameEdit", style);
        Press(manager, "AddStyleButton");
    }
    ClickRow(pieces, "Front");
    ClickNode(tree, "Front");
    QApplication::processEvents();
    Save(manager, "02-style-manager");
    Press(manager, "ShowButton");
}

// Add... Prompted Measurement opens the measurement table window on a new measurement: it is named and
// saved, then a new master table that holds it is saved (and so locked).
void MeasureSteps(lw::TForm1& form)
{
    Answer(
        "MeasureTableForm", "05-measurement-table",
        [](QWidget* dialog) {
            Type(dialog, "NameEdit", "Length");
            Type(dialog, "Value", "24");
            Press(dialog, "SaveButton");
            Save(dialog, "04-prompted-measurement");
            Press(dialog, "NewTableButton1");
            if (auto* table = Find<QComboBox>(dialog, "TableCombo"); table && table->lineEdit()) {
                table->lineEdit()->selectAll();
                QTest::keyClicks(table->lineEdit(), "Skirts");
            }
            Type(dialog, "TableTitle", "Skirt sizes");
            if (auto* list = Find<QListWidget>(dialog, "MeasurementList"))
                for (int row = 0; row < list->count(); ++row)
                    if (list->item(row)->text() == QLatin1String("Length"))
                        list->item(row)->setCheckState(Qt::Checked);
            Answer("DisplayTextForm", "05b-table-saved", {});
            Press(dialog, "SaveTableButton");
        },
        [](QWidget* dialog) { Press(dialog, "CloseButton"); });
    TriggerAdd(form, "AddMeasureMenu", "Prompted Measurement");
}

// A Coordinate point from another point, across by the first part and up by the second.
void AddCoordinate(lw::TForm1& form, const QString& picture, const QString& name, const QString& from,
                   const std::function<void(QWidget*)>& offsets)
{
    Answer("CustomMeasureForm", picture, [=](QWidget* dialog) {
        Type(dialog, "NameEdit", name);
        Choose(dialog, "From", from);
        offsets(dialog);
    });
    TriggerAdd(form, "AddPointMenu", "Coordinate");
}

void PointSteps(lw::TForm1& form)
{
    AddCoordinate(form, "06-coordinate-point", "Side", "Start", [](QWidget* dialog) {
        Type(dialog, "X_Off", "7");
        Type(dialog, "Y_Off", "0");
    });
    Answer("CustomMeasureForm", "07-distance-measurement", [](QWidget* dialog) {
        Type(dialog, "NameEdit", "Waist");
        Choose(dialog, "From", "Start");
        Choose(dialog, "To", "Side");
    });
    TriggerAdd(form, "AddMeasureMenu", "Distance");
    AddCoordinate(form, "08-point-from-measurement", "Hem", "Start", [](QWidget* dialog) {
        Choose(dialog, "Y_Meas", "Length");
        Type(dialog, "Y_Div", "-1");
    });
    AddCoordinate(form, "", "HemSide", "Hem", [](QWidget* dialog) {
        Choose(dialog, "X_Meas", "Waist");
        Type(dialog, "X_Div", "1");
        Type(dialog, "X_Off", "1");
    });
    Answer("CodePointForm", "09-code-point", [](QWidget* dialog) {
        Type(dialog, "NameEdit", "Dart");
        if (auto* memo = Find<QPlainTextEdit>(dialog, "CodeMemo"))
            memo->setPlainText("@Point[Dart].X = @Point[Side].X / 2;\n@Point[Dart].Y = @Point[Side].Y - 4;");
    });
    Trigger(form, "NewCodePoint");
}

// The logic editor: a step "Length < 30" and, when it holds, a result that gives Length a formula.
void LogicSteps(lw::TForm1& form)
{
    Answer("IfForm", "11-logic-point", [](QWidget* dialog) {
        Answer("IfPointForm", "10-logic-step", [](QWidget* step) {
            Choose(step, "MeasBox", "Length");
            Choose(step, "Op1Box", "<");
            Type(step, "LowEnd", "30");
        });
        Press(dialog, "AddIfButton");
        if (auto* steps = Find<QListWidget>(dialog, "IfPointList"); steps && steps->count() > 0)
            QTest::mouseClick(steps->viewport(), Qt::LeftButton, {},
                              steps->visualItemRect(steps->item(0)).center());
        // The result: Length picked in the list, then its formula in the item editor.
        Answer(
            "ListDialogForm", "",
            [](QWidget* pick) { ClickRow(Find<QListWidget>(pick, "ListBox"), "Length"); },
            [](QWidget* pick) {
                Answer("CustomMeasureForm", "11a-logic-result",
                       [](QWidget* result) { Type(result, "Offset", "2"); });
                PressOk(pick);
            });
        Press(dialog, "AddResultButton");
    });
    Trigger(form, "NewIfPoint");
}

void CustomCodeSteps(lw::TForm1& form)
{
    Answer("", "12-custom-code", [](QWidget* dialog) {
        Type(dialog, "NameEdit", "SeamAllowance");
        if (auto* memo = Find<QPlainTextEdit>(dialog, "CodeMemo"))
            memo->setPlainText("double SeamAllowance = 0.625;");
    });
    Trigger(form, "NewVarCode");
}

void OutlineSteps(lw::TForm1& form)
{
    ActiveStyleWindow(form);
    Trigger(form, "NewObject");
    for (const char* point : {"Start", "Side", "HemSide", "Hem"}) ClickPointLabel(form, point);
    lw::TStyleForm* window = ActiveStyleWindow(form);
    if (!window) return;
    Type(window, "PolyName", "FrontPanel");
    if (auto* closed = Find<QCheckBox>(window, "Closed"); closed && !closed->isChecked()) closed->click();
    QApplication::processEvents();
    Save(&form, "13-outline");
    Press(window, "OkButton");
}

void TextAndDimensionSteps(lw::TForm1& form)
{
    Trigger(form, "NewTextObject");
    Answer("PointOffsetForm", "", {});
    ClickPointLabel(form, "Dart");
    lw::TStyleForm* window = ActiveStyleWindow(form);
    if (!window) return;
    Type(window, "TextName", "FrontLabel");
    Type(window, "TextWords", "FRONT");
    QApplication::processEvents();
    Save(&form, "14-text");
    Press(window, "OkButton");
    Trigger(form, "NewDim");
    Type(window, "DimName", "SkirtLength");
    for (const char* point : {"Start", "Hem", "Dart"}) ClickPointLabel(form, point);
    QApplication::processEvents();
    Save(&form, "15-dimension");
    Press(window, "OkButton");
}

void ExclusionSteps(lw::TForm1& form)
{
    lw::TViewForm* manager = lw::ViewForm;
    if (!manager) return;
    ClickRow(Find<QListWidget>(manager, "PieceList"), "Back");
    ClickNode(Find<QTreeWidget>(manager, "StyleDisplayTree"), "Lined");
    Answer("ViewOptionsForm", "16-exclusion-rule", [](QWidget* dialog) {
        if (auto* rows = Find<QListWidget>(dialog, "PieceList"))
            for (int row = 0; row < rows->count(); ++row)
                if (rows->item(row)->text().trimmed() == QLatin1String("Long"))
                    rows->item(row)->setCheckState(Qt::Checked);
        Press(dialog, "AddButton");
    });
    Trigger(form, "ViewOptions");
    ClickRow(Find<QListWidget>(manager, "PieceList"), "Front");
    ClickNode(Find<QTreeWidget>(manager, "StyleDisplayTree"), "Front");
}

void TranslationSteps(lw::TForm1& form)
{
    Answer("TranslateForm", "17-translation", [](QWidget* dialog) {
        auto* grid = Find<QTableWidget>(dialog, "LangGrid");
        if (!grid) return;
        int french = -1;
        for (int column = 0; column < grid->columnCount(); ++column)
            if (grid->horizontalHeaderItem(column) && grid->horizontalHeaderItem(column)->text() == "French")
                french = column;
        for (int row = 0; row < grid->rowCount() && french > 0; ++row)
            if (grid->item(row, 0) && grid->item(row, 0)->text() == QLatin1String("Length"))
                grid->setItem(row, french, new QTableWidgetItem(QStringLiteral("Longueur")));
    });
    Trigger(form, "Translation");
}

void RenameSteps(lw::TForm1& form)
{
    lw::TStyleForm* window = ActiveStyleWindow(form);
    if (!window) return;
    auto* points = Find<QListWidget>(window, "DisplayPointListBox");
    if (!points) return;
    for (int row = 0; row < points->count(); ++row)
        if (points->item(row)->text().startsWith(QLatin1String("HemSide"))) points->setCurrentRow(row);
    Answer("RenameForm", "18-rename-point", [](QWidget* dialog) { Type(dialog, "Edit", "SideHem"); });
    Q_EMIT points->customContextMenuRequested(points->visualItemRect(points->currentItem()).center());
    QApplication::processEvents();
    Save(&form, "19-pattern");
}

void SaveSteps(lw::TForm1& form)
{
    // The file name typed into the save dialog, which opens on the personal "Designers" folder.
    Answer(
        "SaveDialog", "20-save", [](QWidget* dialog) { Type(dialog, "fileNameEdit", "Test Skirt"); },
        [](QWidget* dialog) {
            if (auto* name = Find<QLineEdit>(dialog, "fileNameEdit")) QTest::keyClick(name, Qt::Key_Return);
        });
    Trigger(form, "SaveMenu");
}

void ReopenSteps(lw::TForm1& form)
{
    Trigger(form, "NewDrawingMenu");
    QMenu* file = form.findChild<QMenu*>("File1");
    if (!file) return;
    file->popup(form.mapToGlobal(QPoint(8, 24)));
    QTimer::singleShot(300, &form, [&form, file] {
        Save(file, "21-recent-files");
        file->close();
        Trigger(form, "HistoryEntry1");
    });
}

// The macro that the steps made runs in macrorun to its end, as Cutwright would run it.
void CheckMacroRuns(lw::TForm1& form)
{
    if (form.StatusText(1) != "Macro Created") Fail("Create Macro said: " + lw::ToQt(form.StatusText(1)));
    const QString macro = lw::PathToQt(lw::ChangeExtension(lw::GetProject()->FileName, "mac"));
    QProcess run;
    run.start(LW_MACRORUN_PROGRAM, {macro});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        Fail("macrorun did not run " + macro +
             " to its end: " + QString::fromLocal8Bit(run.readAllStandardError()));
    else
        std::fprintf(stderr, "macrorun ran %s to its end\n", qPrintable(macro));
}

void MacroSteps(lw::TForm1& form)
{
    Trigger(form, "MacroMenu");
    QApplication::processEvents();
    CheckMacroRuns(form);
    Save(&form, "22-macro-created");
    Answer("", "23-test-macro", {});
    Trigger(form, "TestMacroMenu");
}

// The steps in order, each after the previous one and its windows have settled.
void RunSteps(lw::TForm1& form, std::vector<std::function<void(lw::TForm1&)>> steps, std::size_t next = 0)
{
    if (next == steps.size()) {
        std::fprintf(stderr, "walk: %d failure(s)\n", g_failures);
        QTimer::singleShot(300, &form, [&form] {
            Answer("", "", {});  // a question at the end is answered as its default says
            form.close();
        });
        return;
    }
    steps[next](form);
    QTimer::singleShot(700, &form,
                       [&form, steps = std::move(steps), next] { RunSteps(form, steps, next + 1); });
}

void Walk(lw::TForm1& form)
{
    form.showNormal();
    form.resize(1100, 760);
    RunSteps(form, {
                       StyleManagerSteps,
                       [](lw::TForm1& main) { Save(&main, "03b-style-window"); },
                       MeasureSteps,
                       PointSteps,
                       [](lw::TForm1& main) { Save(&main, "10a-points"); },
                       LogicSteps,
                       // The longer skirt runs off the window: Zoom > All shows the whole drawing again.
                       [](lw::TForm1& main) { Trigger(main, "ZoomAllMenu"); },
                       CustomCodeSteps,
                       OutlineSteps,
                       TextAndDimensionSteps,
                       ExclusionSteps,
                       TranslationSteps,
                       RenameSteps,
                       SaveSteps,
                       ReopenSteps,
                       [](lw::TForm1& main) { Save(&main, "21b-reopened"); },
                       MacroSteps,
                   });
}

// The start dialog: pictured once loading ended, then New.
void WatchStartup(bool& started)
{
    auto* timer = new QTimer;
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [timer, &started] {
        if (started) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (lw::WelcomeForm && lw::WelcomeForm->isVisible() && lw::WelcomeForm->LoadingEnded()) {
            Save(lw::WelcomeForm, "01-start-dialog");
            if (auto* button = lw::WelcomeForm->findChild<QToolButton*>("NewButton")) button->click();
        }
    });
    timer->start();
}

}  // namespace

int main(int argc, char** argv)
{
    lw::LoomwiseApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: lw_designer_walk OUTPUT-FOLDER\n", stderr);
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    // Nothing waits for ever: a walk that hangs ends with an error.
    QTimer::singleShot(180000, [] {
        std::fputs("walk: did not finish\n", stderr);
        std::_Exit(3);
    });
    static bool started = false;
    WatchStartup(started);
    const int code = lw::RunLoomwise(app, "", [](lw::TForm1& form) {
        QObject::connect(&form, &lw::TForm1::formShown, &form, [&form] {
            started = true;
            QTimer::singleShot(300, &form, [&form] { Walk(form); });
        });
    });
    return code != 0 ? code : (g_failures == 0 ? 0 : 1);
}
