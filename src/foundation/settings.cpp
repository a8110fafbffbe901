// The settings store over its YAML file, and the program's one store.
#include "foundation/settings.h"

#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"

#include <cstdio>
#include <memory>
#include <new>

namespace lw {

bool SettingsFileMissing = false;

namespace {

// Makes the node hold keys. A list or a text that a hand-edited file left in its place gives way to an
// empty map: the reads found no key in it and answered their defaults.
void HoldKeys(YamlNode& node)
{
    if (node.kind == YamlNode::Sequence || node.kind == YamlNode::Scalar) node = YamlNode(YamlNode::Map);
}

}  // namespace

Sql::Sql(const std::string& name, const std::string& section) : section(section.empty() ? name : section)
{
    Load(name + ".cfg");
}

Sql::Sql(const FilePath& file, const std::string& section) : section(section)
{
    LoadPath(file.path);
}

Sql::~Sql()
{
    if (m_fileUnread) {
        std::fprintf(stderr, "The settings were not saved: %s: %s\n", path.c_str(), kUnreadFileKept);
        return;
    }
    try {
        Save();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The settings could not be saved: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "The settings could not be saved: %s\n", path.c_str());
    }
}

bool Sql::Load(const std::string& fileName)
{
    return LoadPath(PersonalFullPath(kConfigFolder, fileName));
}

bool Sql::LoadPath(const std::string& fullPath)
{
    path = fullPath;
    const bool exists = FileExists(path);
    document = std::make_shared<Yaml>();
    SettingsFileMissing = !exists;
    m_fileUnread = false;
    if (!exists) return true;
    std::string reason;
    bool loaded = false;
    try {
        loaded = document->LoadFromFile(
            path, [] {}, &reason);
    } catch (const std::bad_alloc&) {
        reason = kFileTooLarge;  // the text was read, its document could not be held
    }
    if (!loaded) {
        // A file there that cannot be read or held is one that cannot be opened: every setting keeps its
        // default, and the program starts, saying why. The file stays the user's: the end of the run
        // does not write the defaults over it.
        document = std::make_shared<Yaml>();
        m_fileUnread = !reason.empty();  // a file gone meanwhile is missing, not unread
        if (m_fileUnread)
            std::fprintf(stderr, "The settings could not be read: %s: %s\n", path.c_str(), reason.c_str());
    }
    return true;
}

void Sql::Save()
{
    if (m_fileUnread) throw FileError("write", path, kUnreadFileKept);
    document->SaveToFile(path);  // a file written whole or not at all: a failed save keeps the last one
}

const YamlNode* Sql::FindValue(const std::string& key) const
{
    if (!document->HasKey(section)) return nullptr;
    const YamlNode& sectionNode = *document->Root()->children.at(section);
    if (!sectionNode.HasKey(key)) return nullptr;
    return sectionNode.children.at(key).get();
}

std::string Sql::ReadString(const std::string& key, const std::string& defaultValue) const
{
    const YamlNode* node = FindValue(key);
    return node ? node->AsString() : defaultValue;
}

void Sql::WriteString(const std::string& key, const std::string& value)
{
    HoldKeys(*document->Root());
    pYamlNode& sectionNode = document->Child(section);
    HoldKeys(*sectionNode);
    pYamlNode& node = YamlChild(sectionNode, key);
    if (node->kind == YamlNode::Map || node->kind == YamlNode::Sequence)
        node = std::make_shared<YamlNode>(YamlNode::Scalar);  // a value replaces what was nested there
    node->SetValue(value);
}

double Sql::ReadFloat(const std::string& key, double defaultValue) const
{
    const YamlNode* node = FindValue(key);
    if (!node) return defaultValue;
    return ParseDouble(node->AsString()).value_or(defaultValue);
}

void Sql::WriteFloat(const std::string& key, double value)
{
    WriteString(key, FormatNumber(value));
}

namespace {
std::unique_ptr<Sql>& SettingsInstance()
{
    static std::unique_ptr<Sql> instance;
    return instance;
}
}  // namespace

Sql& theSettings()
{
    auto& instance = SettingsInstance();
    if (!instance) instance = std::make_unique<Sql>("LW", "LOOMWISE");
    return *instance;
}

void ReleaseSettings()
{
    SettingsInstance().reset();
}

}  // namespace lw
