// The Manage Widget command of the main window's Customize menu.
#include "app/managewidget.h"

#include "app/mainwindow.h"
#include "model/project.h"
#include "ui/editors/gadgetform.h"

namespace lw {

void ManageGadgetClick(TForm1& form)
{
    {
        TGadgetForm dialog(nullptr);
        dialog.exec();
    }
    GetProject()->InitDef();
    form.RebuildAddMenus();
}

}  // namespace lw
