// The Manage Widget dialog: the user's widget packages, their widgets and details, import and delete.
#include "ui/editors/gadgetform.h"

#include "foundation/folders.h"
#include "foundation/textfiles.h"
#include "model/definitions.h"
#include "model/display.h"
#include "ui/defbuttons.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/editors/gadgetlogic.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/seams.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lw {

namespace {

// Shows the user's widget packages in one list, the widgets of the chosen package in a second and
// the details of the chosen widget beside them. A refill runs from the top down: FillPackages
// picks the first package and calls PackageListClick, which picks the first widget and calls
// GadgetListClick. The first two fill their list with its signals blocked and then call the next
// step themselves. Import and delete change the shared definition lists through the functions of
// gadgetlogic.h and then refill from the top. Before a definition is deleted,
// RemoveDefinitionMenuItems takes away the menu items made for it.
const char* const kDefinitionFilter = "Point/Measurement Definition (*.lwd);;All Files (*)";

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QRadioButton* ShownOnlyRadio(const QString& text, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setAttribute(Qt::WA_TransparentForMouseEvents);  // it shows the kind; the user cannot change it
    // Without focus the keyboard cannot move the choice either.
    radio->setFocusPolicy(Qt::NoFocus);
    return radio;
}

// Gives an empty string when no row is current, which looks the same as a row with empty text;
// handlers that must tell the two apart ask currentItem themselves.
std::string TextOf(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? FromQt(item->text()) : std::string();
}

}  // namespace

void RemoveDefinitionMenuItems(const DefinitionClass& definition)
{
    // The item pointers are collected first: RemoveDefButtons takes out the very entries that hold
    // them, and afterwards nothing would link the definition to its menu items.
    std::vector<QAction*> items;
    for (const DefComponentType& entry : DefButtonList())
        if (entry.Definition == &definition && entry.MenuItem) items.push_back(entry.MenuItem);
    RemoveDefButtons(&definition);
    for (QAction* item : items) delete item;  // leaves its menu
}

// Builds the controls, connects them and fills the lists last. FillPackages calls the click
// handlers itself, so the first package and its first widget show before the user does anything.
TGadgetForm::TGadgetForm(QWidget* parent)
    : QDialog(parent),
      m_packages(new QListWidget(this)),
      m_gadgets(new QListWidget(this)),
      m_packageVersion(NamedLabel("VersionLabel", QString(), this)),
      m_widgetVersion(NamedLabel("WidgetVersionLabel", QString(), this)),
      m_description(new QPlainTextEdit(this)),
      m_measure(ShownOnlyRadio(tr("Measure"), this)),
      m_point(ShownOnlyRadio(tr("Point"), this)),
      m_delete(MakeButton(this, tr("Delete"), "DeleteButton")),
      m_geometry(this, {})
{
    setObjectName("GadgetForm");
    setWindowTitle(tr("Manage Widget"));
    m_packages->setObjectName("PackageList");
    m_gadgets->setObjectName("GadgetList");
    m_description->setObjectName("GadgetDescription");
    m_description->setReadOnly(true);
    auto* type = new QGroupBox(tr("Type"), this);
    type->setObjectName("TypeRadio");
    auto* typeBox = new QVBoxLayout(type);
    typeBox->addWidget(m_measure);
    typeBox->addWidget(m_point);
    QPushButton* import = MakeButton(this, tr("Import"), "Import");
    QPushButton* ok = MakeButton(this, tr("Ok"), "BitBtn1");

    auto* grid = new QGridLayout;
    grid->addWidget(NamedLabel("Packages", tr("Packages"), this), 0, 0);
    grid->addWidget(NamedLabel("Gadgets", tr("Widgets"), this), 0, 1);
    // Both lists span grid rows 1 to 5, beside the five rows of details in columns 2 and 3.
    grid->addWidget(m_packages, 1, 0, 5, 1);
    grid->addWidget(m_gadgets, 1, 1, 5, 1);
    grid->addWidget(NamedLabel("Version", tr("Package Version:"), this), 1, 2);
    grid->addWidget(m_packageVersion, 1, 3);
    grid->addWidget(NamedLabel("Label2", tr("Widget Version:"), this), 2, 2);
    grid->addWidget(m_widgetVersion, 2, 3);
    grid->addWidget(NamedLabel("Label4", tr("Widget Description"), this), 3, 2, 1, 2);
    grid->addWidget(m_description, 4, 2, 1, 2);
    grid->addWidget(type, 5, 2, 1, 2);
    grid->setColumnMinimumWidth(0, 170);
    grid->setColumnMinimumWidth(1, 170);
    grid->setColumnMinimumWidth(3, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(import);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    ok->setDefault(true);

    // A row change covers the arrow keys as well as the mouse. It also comes with row -1 when a
    // list loses its current row, so the handlers must cope with having none.
    connect(m_packages, &QListWidget::currentRowChanged, this,
            [this] { Guarded([this] { PackageListClick(); }); });
    connect(m_gadgets, &QListWidget::currentRowChanged, this,
            [this] { Guarded([this] { GadgetListClick(); }); });
    connect(import, &QPushButton::clicked, this, [this] { Guarded([this] { ImportClick(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteButtonClick(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    resize(640, 380);
    m_geometry.RestorePositions();
    // ImportClick opens its file dialog in this folder, so it is made before the user can press
    // the button.
    EnsureDirectory(PersonalSubFolderPath(kDefinitionsFolder));
    FillPackages();
}

// Defined here because m_ownDialogs needs the full FileDialogs type to delete its object, and the
// header only declares that class by name.
TGadgetForm::~TGadgetForm() = default;

std::string TGadgetForm::SelectedPackage() const
{
    return TextOf(m_packages);
}

std::string TGadgetForm::SelectedWidget() const
{
    return TextOf(m_gadgets);
}

// Starts over from the definition lists and selects the first package, whatever was selected
// before; the constructor, import and delete all end here.
void TGadgetForm::FillPackages()
{
    {
        // clear and setCurrentRow would each emit currentRowChanged and run PackageListClick while
        // the list is still being filled.
        const QSignalBlocker blocker(m_packages);
        m_packages->clear();
        m_description->clear();
        for (const std::string& package : WidgetPackages()) m_packages->addItem(ToQt(package));
        if (m_packages->count() > 0) m_packages->setCurrentRow(0);
    }
    // Needed also without packages: it then empties the widget list and both version labels.
    PackageListClick();
    m_delete->setEnabled(m_packages->currentItem() != nullptr);
}

void TGadgetForm::PackageListClick()
{
    {
        const QSignalBlocker blocker(m_gadgets);
        m_widgetVersion->clear();
        m_packageVersion->clear();
        m_gadgets->clear();
        // With no package the lists and versions stay empty and GadgetListClick is not reached;
        // FillPackages has already cleared the description.
        if (!m_packages->currentItem()) return;
        const std::string package = SelectedPackage();
        for (const std::string& title : WidgetsOfPackage(package)) m_gadgets->addItem(ToQt(title));
        // This version comes from the last widget of the package and stands until GadgetListClick
        // puts the FileVersion of the shown widget in its place.
        m_packageVersion->setText(ToQt(PackageVersion(package)));
        if (m_gadgets->count() > 0) m_gadgets->setCurrentRow(0);
    }
    GadgetListClick();
}

void TGadgetForm::GadgetListClick()
{
    m_description->clear();
    if (!m_packages->currentItem()) return;
    // The widget is looked up by its title, not by its row: if a package holds two widgets of one
    // title, either row shows the details of the last one met.
    const DefinitionClass* shown = ShownWidget(SelectedPackage(), SelectedWidget());
    if (!shown) return;
    m_widgetVersion->setText(ToQt(shown->WidgetVersion));
    m_description->setPlainText(ToQt(shown->WidgetDescription));
    // The two buttons share a parent and exclude each other. Unchecking the checked one has no
    // effect by itself; it goes out when the other is checked, so both calls are needed.
    m_measure->setChecked(shown->IsPointType == 0);
    m_point->setChecked(shown->IsPointType == 1);
    m_packageVersion->setText(ToQt(shown->FileVersion));
}

// Prefers the file dialogs of the main window. Without one the form makes its own on first use and
// keeps them, so the reference stays valid as long as the form does.
FileDialogs& TGadgetForm::Dialogs()
{
    if (MainWindowServices* main = MainWindow()) return main->Dialogs();
    if (!m_ownDialogs) m_ownDialogs = std::make_unique<QtFileDialogs>(this);
    return *m_ownDialogs;
}

// Reads into a local list and imports copies from it. If ReadPackageFile throws, neither the
// import nor the refill runs and the window stays as it was.
void TGadgetForm::ImportClick()
{
    const std::optional<std::string> file = Dialogs().Choose(OpenFileRequest(
        "LoadDef", tr(kDefinitionFilter), PersonalSubFolderPath(kDefinitionsFolder), QString()));
    if (!file) return;
    DefinitionList read;
    ReadPackageFile(*file, read);  // a file that cannot be read imports nothing
    // One new widget can raise several questions, since each definition of its title in the target
    // list is offered, whichever package it belongs to.
    ImportDefinitions(
        read,
        [](const DefinitionClass& existing) {
            return theDisplay->AskYesNo("Replace", "Replace " + Quote(existing.Title));
        },
        [](DefinitionClass& going) { RemoveDefinitionMenuItems(going); });
    FillPackages();
}

// Deletes without a question, then selects the first package again.
void TGadgetForm::DeleteButtonClick()
{
    if (!m_packages->currentItem()) return;
    DeleteWidget(SelectedPackage(), SelectedWidget(),
                 [](DefinitionClass& going) { RemoveDefinitionMenuItems(going); });
    // A package exists only as a name in its definitions, so deleting its last widget must also
    // take it out of the package list.
    FillPackages();
}

}  // namespace lw
