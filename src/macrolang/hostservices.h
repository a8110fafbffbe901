// The three host-service interfaces through which a running macro asks its host for dialogs, settings and
// commands.
#pragma once

#include "macrolang/genericvar.h"

#include <string>
#include <vector>

namespace lw {

class ParseMacro;
class SelectType;

// Dialogs, pop-up choices, picture dialogs and picture input. The graphics service of an interpreter
// may be replaced between runs.
class MacroGraphicsInterface {
public:
    virtual ~MacroGraphicsInterface() = default;
    virtual void ShowText(const std::string& text) = 0;
    virtual void ShowDialogText(const std::string& title) = 0;
    // An error of the run, with the number of the code line it stands on. It and ShowMessage reach the
    // display facade, so they take messages (fixed texts and quoted pieces); no built-in calls them.
    virtual void ShowErrorOnce(const Message& text, int lineNumber) = 0;
    virtual void ShowMessage(const Message& text) = 0;
    // `values` holds the variables' current texts on the way in and the entered texts on the way out;
    // false means cancelled.
    virtual bool RunDialog(const std::string& title, const std::vector<std::string>& prompts,
                           std::vector<std::string>& values) = 0;
    virtual int PictureResult() = 0;
    // The chosen entry of `items` (the texts of all arguments, the title included); -1 when cancelled.
    virtual int PopUp(const std::string& title, const std::vector<std::string>& items) = 0;
    virtual int RunPictureDialog(const std::string& text) = 0;  // -1 when cancelled
    virtual int RunPictureDialogWithDefault(const std::string& text, const std::string& defaultText) = 0;
    virtual void StartPictureDialog(const std::string& pieceName) = 0;
    virtual void AddPictureItem(const std::string& itemName, const std::string& text) = 0;
    virtual void StartPictureInput(const std::string& title) = 0;
    virtual void AddPictureInput(const std::string& prompt, const ValueRef& element, double number,
                                 const std::string& text) = 0;
    virtual bool RunPictureInput() = 0;  // false when cancelled

    std::string text;  // free for implementations; the interpreter never reads it
};

// Units, language, measurement tables, prompted points, printer, marker area, grid and text output.
// Implementations are destroyed through their own type, never through this interface.
class MacroSystemInterface {
public:
    virtual bool MeasureTable(ParseMacro& interpreter, const std::string& tableName) = 0;
    virtual bool UnitMode() = 0;  // true in metric mode
    virtual void PromptPoint(const std::string& prompt, double& x, double& y) = 0;
    virtual void PrinterArea(bool on) = 0;
    virtual void PrinterOrigin(double x, double y) = 0;
    virtual void UserSelection(SelectType* selection) = 0;
    virtual void SetMarkerArea(bool on) = 0;
    virtual bool MarkerArea() = 0;
    virtual int Language() = 0;
    virtual void Grid(bool on) = 0;
    virtual void Origin(double x, double y) = 0;
    virtual void Scale(double factor) = 0;
    virtual void Write(const std::string& text) = 0;

protected:
    ~MacroSystemInterface() = default;
};

// Host commands, refreshes, pushed values and selections, user input.
// Implementations are destroyed through their own type, never through this interface.
class MacroRunCommandInterface {
public:
    virtual void Refresh() = 0;
    virtual void ResultSelection(SelectType* selection) = 0;
    virtual void PushValue(double number) = 0;
    virtual void PushPoint(double x, double y) = 0;
    virtual void SendText(const std::string& text) = 0;
    virtual void PushSelection(SelectType* selection) = 0;
    virtual void RunCommand(const std::string& command) = 0;
    virtual void UserInput() = 0;

protected:
    ~MacroRunCommandInterface() = default;
};

}  // namespace lw
