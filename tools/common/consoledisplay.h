// The display facade of the command-line tools: every message goes to standard error, every question
// is answered neutrally.
#pragma once

#include "model/neutraldisplay.h"

#include <cstdio>

namespace lwtools {

// Writes each message as "CAPTION: TEXT" and a line end: ShowError under "Error", the macro message list
// under its own text (its window is titled with it), ShowText under its caption.
class ConsoleDisplay : public lw::NeutralDisplay {
public:
    explicit ConsoleDisplay(std::FILE* out = stderr) : m_out(out) {}

    void ShowError(const std::string& text) override;
    void ShowAlert(const std::string& text, const std::string& caption) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowMessageList(const std::string& text, int lineNumber, const std::string& unused) override;
    void ShowText(const std::string& text, const std::string& caption, bool editable) override;

private:
    void Write(const std::string& caption, const std::string& text);

    std::FILE* m_out;
};

}  // namespace lwtools
