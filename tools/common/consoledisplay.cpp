// Messages of the command-line tools on standard error.
#include "consoledisplay.h"

namespace lwtools {

// Sends the messages of the display interface to the stream m_out, one caption and text at a time.
// The Show methods all forward to Write, which joins the whole line first, so that a single fwrite
// hands it over.
void ConsoleDisplay::Write(std::string_view caption, std::string_view text)
{
    std::string line(caption);
    line.append(": ").append(text).append("\n");
    std::fwrite(line.data(), 1, line.size(), m_out);
    // Flushed after each message, so that the line does not wait in the buffer when m_out is a
    // buffered stream.
    std::fflush(m_out);
}

void ConsoleDisplay::ShowError(const lw::Message& text)
{
    Write("Error", text.View());
}

void ConsoleDisplay::ShowAlert(const lw::Message& text, const lw::Message& caption)
{
    Write(caption.View(), text.View());
}

void ConsoleDisplay::ShowMessage(const lw::Message& text, const lw::Message& caption)
{
    Write(caption.View(), text.View());
}

void ConsoleDisplay::ShowMessageList(const lw::Message& text, int /*lineNumber*/,
                                     const lw::Message& /*unused*/)
{
    Write(text.View(), text.View());
}

void ConsoleDisplay::ShowText(const lw::Message& text, const lw::Message& caption, bool /*editable*/)
{
    Write(caption.View(), text.View());
}

}  // namespace lwtools
