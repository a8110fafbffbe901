// Helpers of the definition-file tests: a readable dump of definition lists and a file that cannot be read.
#pragma once

#include "foundation/numbers.h"
#include "model/definitions.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace lwtest {

// The text with carriage returns and line feeds shown as \r and \n, so a dump keeps one field a line.
inline std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// "key=value" pairs from the head, joined by blanks.
inline std::string DumpPairs(const lw::StringHashList& list)
{
    std::string out;
    for (const lw::StringElement* element : list)
        out += (out.empty() ? "" : " ") + element->key + "=" + element->value;
    return out;
}

inline std::string DumpTexts(const lw::StringList& list)
{
    std::string out;
    for (const std::string* text : list) out += (out.empty() ? "" : "|") + *text;
    return out;
}

inline std::string DumpComponent(const lw::Component& c)
{
    auto number = [](double value) { return lw::FormatNumber(value); };
    return "  Component\n    Name: " + c.Name + "\n    Type: " + c.Type + "\n    X: " + number(c.X) +
           "\n    Y: " + number(c.Y) + "\n    Height: " + number(c.Height) +
           "\n    Width: " + number(c.Width) + "\n    Text: " + c.Text + "\n    Text2: " + c.Text2 +
           "\n    AllowDuplicatePoint: " + (c.AllowDuplicatePoint ? "1" : "0") +
           "\n    NeverZero: " + (c.NeverZero ? "1" : "0") + "\n    InitValue: " + number(c.InitValue) +
           "\n    ReportPos: " + lw::IntToText(c.ReportPos) + "\n    StringList: " + DumpTexts(c.StringList) +
           "\n";
}

inline std::string DumpDefinition(const lw::DefinitionClass& d)
{
    std::string out = "MeasureDef\n";
    auto line = [&out](const char* name, const std::string& value) {
        out += std::string("  ") + name + ": " + Escaped(value) + "\n";
    };
    line("Type", d.Type);
    line("WidgetVersion", d.WidgetVersion);
    line("WidgetDescription", d.WidgetDescription);
    line("IsPointType", lw::IntToText(d.IsPointType));
    line("FileDescription", d.FileDescription);
    line("FileVersion", d.FileVersion);
    line("UserDefinition", d.UserDefinition ? "1" : "0");
    line("Title", d.Title);
    line("Code", d.Code);
    line("Function", d.Function);
    line("CodeVars", d.CodeVars);
    line("CodeInit", d.CodeInit);
    line("Points", DumpPairs(d.Points));
    line("Measure", DumpPairs(d.Measure));
    line("Constants", DumpPairs(d.Constants));
    line("Strings", DumpPairs(d.Strings));
    std::string named;
    for (const lw::StringListElement* element : d.StringListHash)
        named += (named.empty() ? "" : " ") + element->Name + "(" + DumpTexts(element->Choices) + ")";
    line("StringListHash", named);
    line("IconHint", d.IconHint);
    line("NumberOfIconGlpyhs", lw::IntToText(d.NumberOfIconGlpyhs));
    line("IconHeight", lw::IntToText(d.IconHeight));
    line("IconWidth", lw::IntToText(d.IconWidth));
    line("Icon", d.Icon);
    for (const lw::Component* component : d.Components) out += DumpComponent(*component);
    return out;
}

inline std::string DumpDefinitions(const lw::DefinitionList& list)
{
    std::string out = "Version: " + list.Version + "\nFileDescription: " + list.FileDescription + "\n";
    for (const lw::DefinitionClass* definition : list) out += DumpDefinition(*definition);
    return out;
}

// Set LW_REGENERATE_GOLDEN=1 to rewrite the expected files from what the code produces now; review
// the difference before committing it.
inline bool Regenerating()
{
    const char* value = std::getenv("LW_REGENERATE_GOLDEN");
    return value && std::string(value) == "1";
}

// Compares text with the fixture file, or rewrites the file when regenerating.
inline void ExpectMatchesFile(const std::string& text, const std::string& relative)
{
    if (Regenerating()) WriteBytes(DataPath(relative), text);
    const std::string expected = ReadBytes(DataPath(relative));
    ASSERT_FALSE(expected.empty()) << relative << " is missing";
    EXPECT_EQ(text, expected) << relative;
}

// A bound local socket at the path: it exists, but no one can open it for reading, not even the
// superuser. Removed with the socket's folder; the descriptor closes on destruction.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_bound = m_fd >= 0 && path.size() < sizeof address.sun_path &&
                  bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~UnreadableFile()
    {
        if (m_fd >= 0) close(m_fd);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;
    bool ok() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

}  // namespace lwtest
