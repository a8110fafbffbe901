// The boxes in which a name is typed keep out the characters that names refuse, typed or pasted, and
// every box that feeds the model keeps out what the project file's code page cannot hold; a text that
// the program puts in a box stays as it is. The Macro Title keeps a paste's other characters.
#include "app/mainwindow.h"
#include "app/viewform.h"
#include "foundation/lists.h"
#include "model/definitions.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "programservices.h"
#include "stylewindowhelpers.h"
#include "support/testsupport.h"
#include "ui/editors/codeforms.h"
#include "ui/editors/custommeasureform.h"
#include "ui/editors/measuretableform.h"
#include "ui/qttext.h"
#include "ui/stylewindow/styleform.h"
#include "ui/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The characters that names refuse: NameKeyFilter's, then two that the file cannot hold.
const QString kRefusedByNames = QStringLiteral(";!,+\"<>'/*%^=()[]\t");
// Both lie above 0x80, so the typing loop below sends them through TypeText and not through
// QTest::keyClicks.
const QString kNotInTheFile = QStringLiteral("\u4E2D\u2192");

using lwtest::TypeText;

// Each test gets its own main window with the two-piece project open. Box opens or reuses the
// window that holds a box and finds the box by its object name; Start then brings it to a known
// state before characters are typed or pasted.
class NameBoxesTest : public ::testing::Test {
protected:
    NameBoxesTest()
    {
        lwtest::OpenTwoPieces(form);
        display.ClearCalls();
    }
    ~NameBoxesTest() override
    {
        // The editors made by Keep were given points of the project, so they go while the form and
        // its style windows still exist.
        owned.clear();
        lwtest::CloseStyleWindows(form);
    }

    // A window of the test's own, shown.
    QWidget* Keep(std::unique_ptr<QWidget> window)
    {
        window->show();
        owned.push_back(std::move(window));
        // The vector keeps ownership; the pointer stays good when the vector grows and ends with
        // the fixture's destructor.
        return owned.back().get();
    }
    // Gives the first point of that kind in Front, skipping null entries, and appends a new one to
    // Front if there is none.
    lw::pMacPointType FrontPoint(const std::string& kind)
    {
        lw::StyleTree* front = lwtest::StyleCaptioned("Front");
        for (const lw::pMacPointType& point : front->Data.Points)
            if (point && point->GetType() == kind) return point;
        lw::pMacPointType point = lw::MakePoint(kind);
        point->SetNameRaw("Code1");
        front->Data.Points.push_back(point);
        return point;
    }
    QLineEdit* Box(const char* window, const char* box)
    {
        // As a std::string, so that the comparisons below go by the text and not by the pointer.
        const std::string which = window;
        QWidget* parent = nullptr;
        if (which == "Style Manager") {
            // One Style Manager is shared through ViewForm, so it is created when there is none
            // and reused otherwise.
            if (!lw::ViewForm) lw::CreateStyleManager(form);
            parent = lw::ViewForm;
        } else if (which == "style window") {
            parent = lwtest::OpenStyleCaptioned("Front");
        } else if (which == "Prompted Measurements") {
            parent = Keep(std::make_unique<lw::TMeasureTableForm>(nullptr, ""));
        } else if (which == "code point editor") {
            parent = Keep(std::make_unique<lw::TCodePointForm>(nullptr, 0, FrontPoint(lw::kCodeKind)));
        } else if (which == "point editor") {
            lw::pMacPointType point = FrontPoint("Cord");
            lw::DefinitionClass* definition = lw::FindByName(lw::PointWidgetList, "Cord");
            EXPECT_NE(definition, nullptr);
            parent = Keep(std::make_unique<lw::TCustomMeasureForm>(nullptr, 0, definition, point));
        }
        // An ASSERT cannot be used in a function that returns a value; null goes back instead, and
        // the callers assert on it.
        EXPECT_NE(parent, nullptr) << which;
        if (!parent) return nullptr;
        // The name may be that of a combo box, in which case the text is typed into its inner line
        // edit.
        if (auto* combo = parent->findChild<QComboBox*>(box)) return combo->lineEdit();
        auto* edit = parent->findChild<QLineEdit*>(box);
        EXPECT_NE(edit, nullptr) << which << " " << box;
        return edit;
    }
    static void Start(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        // A disabled box takes neither focus nor keys, so enabling comes before setFocus. A line
        // edit inside a disabled combo box stays disabled whatever its own flag, hence the next
        // line.
        box->setEnabled(true);
        if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget())) combo->setEnabled(true);
        box->setFocus();
        // Comes after setText, which moves the cursor to the end. "Neck" is thus split as "Ne" and
        // "ck"; in an empty box the cursor stays at 0.
        box->setCursorPosition(2);
    }

    lwtest::ProgramServices services;
    lwtest::ScriptedDisplay& display = services.display;
    // Declared before the form because members are initialised in this order: the form is
    // constructed with the variable already set.
    lwtest::ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", std::string(LW_SOURCE_DIR) + "/data"};
    lw::TForm1 form{""};
    std::vector<std::unique_ptr<QWidget>> owned;
};

// The window is one of the names that Box compares with, and the box is a widget's object name.
struct NameBox {
    const char* window;
    const char* box;
};
const NameBox kNameBoxes[] = {
    {"Style Manager", "MacroName"},        {"style window", "PolyName"},
    {"style window", "TextName"},          {"style window", "DimName"},
    {"Prompted Measurements", "NameEdit"}, {"Prompted Measurements", "TableCombo"},
    {"code point editor", "NameEdit"},     {"point editor", "NameEdit"},
};

TEST_F(NameBoxesTest, EveryNameBoxRefusesWhatNamesRefuseTypedOrPasted)
{
    for (const NameBox& c : kNameBoxes) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box);
        QLineEdit* box = Box(c.window, c.box);
        ASSERT_NE(box, nullptr);
        for (const QChar refused : kRefusedByNames + kNotInTheFile) {
            SCOPED_TRACE(QString(refused).toStdString());
            Start(box, QStringLiteral("Neck"));
            if (refused.unicode() < 0x80)
                QTest::keyClicks(box, QString(refused));
            else
                TypeText(box, QString(refused));
            EXPECT_EQ(box->text(), "Neck");
            QGuiApplication::clipboard()->setText(QStringLiteral("a") + refused + QStringLiteral("\u00F4b"));
            box->paste();
            EXPECT_EQ(box->text(), QStringLiteral("Nea\u00F4bck"));
            EXPECT_EQ(box->cursorPosition(), 5);
        }
        // What the program puts in the box stays whole, and so does it when more comes in.
        Start(box, QStringLiteral("Front(2)"));
        // Moves to the end without selecting, so the paste appends. Filtering the whole text
        // instead of the incoming part would also strip the parentheses.
        box->end(false);
        QGuiApplication::clipboard()->setText(QStringLiteral("x<"));
        box->paste();
        EXPECT_EQ(box->text(), "Front(2)x");
    }
}

// The title of a paste is stored without the refused characters, so that it reads back as it is shown.
TEST_F(NameBoxesTest, APastedMacroTitleIsStoredWithoutTheRefusedCharacters)
{
    QLineEdit* title = Box("Style Manager", "MacroName");
    ASSERT_NE(title, nullptr);
    // The paste replaces the old title instead of being inserted into it.
    title->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted<Name>x \u00C9t\u00E9 \u4E2D"));
    title->paste();
    EXPECT_EQ(title->text(), QStringLiteral("PastedNamex \u00C9t\u00E9 "));
    // The model holds one byte per character, \xC9 and \xE9 here. The space before the dropped
    // character stays. A hex escape runs on through any hex digits after it, so mind the letter
    // that follows when changing this text.
    EXPECT_EQ(lw::GetProject()->MacroName, "PastedNamex \xC9t\xE9 ");
    EXPECT_TRUE(form.IsModified());
}

// Boxes of texts that are not names keep every character the file holds, and only those.
TEST_F(NameBoxesTest, TextBoxesKeepOutWhatTheFileCannotHold)
{
    struct Case {
        const char* window;
        const char* box;
    };
    const Case lines[] = {{"Style Manager", "DisplayNameEdit"},
                          {"style window", "TextWords"},
                          {"style window", "PolyGroup"},
                          {"Prompted Measurements", "TableTitle"}};
    for (const Case& c : lines) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box);
        QLineEdit* box = Box(c.window, c.box);
        ASSERT_NE(box, nullptr);
        Start(box, QString());
        // Both Chinese characters go but the spaces around them stay, hence two spaces in the
        // result. The angle brackets, refused in names, are kept.
        TypeText(box, QStringLiteral("C\u00F4t\u00E9 \u4E2D\u6587 <end>"));
        EXPECT_EQ(box->text(), QStringLiteral("C\u00F4t\u00E9  <end>"));
        box->selectAll();
        // The euro sign is above U+00FF and still stays, so the filter cannot be a plain Latin-1
        // range check; the arrow goes.
        QGuiApplication::clipboard()->setText(QStringLiteral("a\u2192b \u20AC"));
        box->paste();
        EXPECT_EQ(box->text(), QStringLiteral("ab \u20AC"));
    }
    // The code memo is a QPlainTextEdit, which Box does not look for, so the editor is opened here
    // directly.
    QWidget* editor = Keep(std::make_unique<lw::TCodePointForm>(nullptr, 0, FrontPoint(lw::kCodeKind)));
    auto* memo = editor->findChild<QPlainTextEdit*>("CodeMemo");
    ASSERT_NE(memo, nullptr);
    memo->setPlainText(QString());
    // The line break has to survive the paste, while one character is dropped at the end of the
    // first line and one at the start of the second.
    QGuiApplication::clipboard()->setText(QStringLiteral("x = 1; // \u00E9t\u00E9 \u4E2D\n\u2192y = 2;"));
    memo->paste();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("x = 1; // \u00E9t\u00E9 \ny = 2;"));
}

}  // namespace
