// The Manage Widget command of the main window's Customize menu.
#pragma once

namespace lw {

class TForm1;

// The Manage Widget dialog, shown modally and deleted; then the custom code is compiled again and the
// "Add..." menus are made again, whether or not the dialog changed anything.
void ManageGadgetClick(TForm1& form);

}  // namespace lw
