// Host services of a host without windows: fixed answers, no dialog ever cancelled, output collected.
#pragma once

#include "macrolang/hostservices.h"

#include <string>
#include <vector>

namespace lw {

// Accepts every dialog as it stands, answers 1 to a pop-up, 0 to a picture dialog (1 with a default)
// and 0 to PictureResult; texts to show are collected.
class HeadlessGraphics final : public MacroGraphicsInterface {
public:
    void ShowText(const std::string& text) override { shown.push_back(text); }
    void ShowDialogText(const std::string&) override {}
    void ShowErrorOnce(const Message& text, int) override { shown.push_back(text.Text()); }
    void ShowMessage(const Message& text) override { shown.push_back(text.Text()); }
    bool RunDialog(const std::string&, const std::vector<std::string>&, std::vector<std::string>&) override
    {
        return true;
    }
    int PictureResult() override { return 0; }
    int PopUp(const std::string&, const std::vector<std::string>&) override { return 1; }
    int RunPictureDialog(const std::string&) override { return 0; }
    int RunPictureDialogWithDefault(const std::string&, const std::string&) override { return 1; }
    void StartPictureDialog(const std::string&) override {}
    void AddPictureItem(const std::string&, const std::string&) override {}
    void StartPictureInput(const std::string&) override {}
    void AddPictureInput(const std::string&, const ValueRef&, double, const std::string&) override {}
    bool RunPictureInput() override { return true; }

    std::vector<std::string> shown;  // texts the macro asked to show, in order
};

// Imperial units, language 0, no measurement tables, prompted points at the origin; the marker-area
// flag is kept; written texts are collected.
class HeadlessSystem final : public MacroSystemInterface {
public:
    bool MeasureTable(ParseMacro&, const std::string&) override { return false; }
    bool UnitMode() override { return metric; }
    void PromptPoint(const std::string&, double& x, double& y) override { x = y = 0.0; }
    void PrinterArea(bool) override {}
    void PrinterOrigin(double, double) override {}
    void UserSelection(SelectType*) override {}
    void SetMarkerArea(bool on) override { markerArea = on; }
    bool MarkerArea() override { return markerArea; }
    int Language() override { return 0; }
    void Grid(bool) override {}
    void Origin(double, double) override {}
    void Scale(double) override {}
    void Write(const std::string& text) override { written += text; }

    bool metric = false;
    bool markerArea = false;
    std::string written;
};

// Every command is accepted and ignored; pushed numbers are collected.
class HeadlessRunCommand final : public MacroRunCommandInterface {
public:
    void Refresh() override {}
    void ResultSelection(SelectType*) override {}
    void PushValue(double number) override { pushed.push_back(number); }
    void PushPoint(double x, double y) override
    {
        pushed.push_back(x);
        pushed.push_back(y);
    }
    void SendText(const std::string&) override {}
    void PushSelection(SelectType*) override {}
    void RunCommand(const std::string&) override {}
    void UserInput() override {}

    std::vector<double> pushed;
};

}  // namespace lw
