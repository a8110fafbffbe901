// Messages of the command-line tools on standard error.
#include "consoledisplay.h"

namespace lwtools {

void ConsoleDisplay::Write(const std::string& caption, const std::string& text)
{
    std::string line = caption + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), m_out);
    std::fflush(m_out);
}

void ConsoleDisplay::ShowError(const std::string& text)
{
    Write("Error", text);
}

void ConsoleDisplay::ShowAlert(const std::string& text, const std::string& caption)
{
    Write(caption, text);
}

void ConsoleDisplay::ShowMessage(const std::string& text, const std::string& caption)
{
    Write(caption, text);
}

void ConsoleDisplay::ShowMessageList(const std::string& text, int /*lineNumber*/,
                                     const std::string& /*unused*/)
{
    Write(text, text);
}

void ConsoleDisplay::ShowText(const std::string& text, const std::string& caption, bool /*editable*/)
{
    Write(caption, text);
}

}  // namespace lwtools
