// The display facade of the command-line tools: every message goes to standard error, every question
// is answered neutrally.
#pragma once

#include "model/neutraldisplay.h"

#include <cstdio>
#include <string_view>

namespace lwtools {

// Writes each message as "CAPTION: TEXT" and a line end: ShowError under "Error", the macro message list
// under its own text (its window is titled with it), ShowText under its caption.
class ConsoleDisplay : public lw::NeutralDisplay {
public:
    explicit ConsoleDisplay(std::FILE* out = stderr) : m_out(out) {}

    void ShowError(const lw::Message& text) override;
    void ShowAlert(const lw::Message& text, const lw::Message& caption) override;
    void ShowMessage(const lw::Message& text, const lw::Message& caption) override;
    void ShowMessageList(const lw::Message& text, int lineNumber, const lw::Message& unused) override;
    void ShowText(const lw::Message& text, const lw::Message& caption, bool editable) override;

private:
    void Write(std::string_view caption, std::string_view text);

    std::FILE* m_out;
};

}  // namespace lwtools
