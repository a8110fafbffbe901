// This program's answers to a running macro's questions: the graphics, system and run-command services
// of the interpreter, and the suspension flag of style evaluation.
#pragma once

#include "macrolang/hostservices.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lw {

class PieceType;
class StyleTree;

// --- Suspension of style evaluation ---
// Set by the once-only error display, cleared when the main window next updates its command states;
// while it is set, style evaluation does nothing.
bool IsEvaluationSuspended();
void SuspendEvaluation();
void ResumeEvaluation();

// The graphics service of one style window: no dialog is ever shown; a picture dialog answers the
// position of the window's style among the offered items. Without a style it answers as a window of
// no piece.
class BorlandGraphicsClass : public MacroGraphicsInterface {
public:
    explicit BorlandGraphicsClass(StyleTree* style = nullptr) : m_style(style) {}

    void ShowText(const std::string& text) override;
    void ShowDialogText(const std::string& title) override;
    void ShowErrorOnce(const Message& text, int lineNumber) override;
    void ShowMessage(const Message& text) override;
    bool RunDialog(const std::string& title, const std::vector<std::string>& prompts,
                   std::vector<std::string>& values) override;
    int PictureResult() override { return m_answer; }
    int PopUp(const std::string& title, const std::vector<std::string>& items) override;
    int RunPictureDialog(const std::string& text) override;
    int RunPictureDialogWithDefault(const std::string& text, const std::string& defaultText) override;
    void StartPictureDialog(const std::string& pieceName) override;
    void AddPictureItem(const std::string& itemName, const std::string& text) override;
    void StartPictureInput(const std::string& title) override;
    void AddPictureInput(const std::string& prompt, const ValueRef& element, double number,
                         const std::string& text) override;
    bool RunPictureInput() override;
    bool IsAvailable() const { return true; }
    void ShowStatus(const std::string& text);
    void ShowValue(const std::string& text, const ValueRef& value, const std::string& suffix);

    // The window's style; its window calls ForgetStyle when it closes, as this object may outlive it
    // inside the interpreter.
    StyleTree* Style() const { return m_style; }
    void ForgetStyle() { m_style = nullptr; }
    PieceType* RememberedPiece() const { return m_rememberedPiece; }
    int ItemCounter() const { return m_itemCounter; }
    // True the first time it is asked: the window's first drawing, its Show.
    bool TakeFirstDrawing() { return std::exchange(m_firstDrawing, false); }

private:
    StyleTree* m_style = nullptr;
    bool m_firstDrawing = true;
    PieceType* m_rememberedPiece = nullptr;
    int m_itemCounter = 0;
    int m_answer = 0;
};

// The system service: imperial or metric as the open project says, language 0, no measurement
// tables, prompted points at the origin; the marker-area flag is kept.
class BorlandSystemInterface final : public MacroSystemInterface {
public:
    bool MeasureTable(ParseMacro& interpreter, const std::string& tableName) override;
    bool UnitMode() override;
    void PromptPoint(const std::string& prompt, double& x, double& y) override;
    void PrinterArea(bool on) override;
    void PrinterOrigin(double x, double y) override;
    void UserSelection(SelectType* selection) override;
    void SetMarkerArea(bool on) override { m_markerArea = on; }
    bool MarkerArea() override { return m_markerArea; }
    int Language() override { return 0; }
    void Grid(bool on) override;
    void Origin(double x, double y) override;
    void Scale(double factor) override;
    void Write(const std::string& text) override;
    void Reserved() {}

private:
    bool m_markerArea = false;
};

// The run-command service: every command is accepted and does nothing.
class BorlandRunCommand final : public MacroRunCommandInterface {
public:
    void Refresh() override {}
    void ResultSelection(SelectType*) override {}
    void PushValue(double) override {}
    void PushPoint(double, double) override {}
    void SendText(const std::string&) override {}
    void PushSelection(SelectType*) override {}
    void RunCommand(const std::string&) override {}
    void UserInput() override {}
};

}  // namespace lw
