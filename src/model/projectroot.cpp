// The project root's settings and flags: the two program settings with their first-run fallback,
// AutoArrange, and the reset of the whole project.
#include "foundation/folders.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "model/display.h"
#include "model/project.h"
#include "model/symbols.h"

namespace lw {

namespace {

// The program's key; the display facade reads its own values under the same key.
const std::string kRegistryRoot = "Software\\Cutwright";
const std::string kRegistryKey = kRegistryRoot + "\\Loomwise";

}  // namespace

void LoomwiseDataClass::SetAutoArrange(bool flag)
{
    AutoArrange = flag;
    if (theDisplay) theDisplay->SetAutoArrangeChecked(flag);
}

void LoomwiseDataClass::SaveSettings() const
{
    WriteBoolSetting("Metric", Metric);
    WriteBoolSetting("MultipleArrangeObjectsInGroups", MultipleArrangeObjectsInGroups);
}

void LoomwiseDataClass::LoadSettings()
{
    Metric = ReadBoolSetting("Metric", true);
    MultipleArrangeObjectsInGroups = ReadBoolSetting("MultipleArrangeObjectsInGroups", false);
}

bool BoolFromSettingText(const std::string& text, bool defaultValue)
{
    const std::optional<double> value = ParseDouble(text);
    return value ? *value != 0.0 : defaultValue;
}

bool ReadBoolSetting(const std::string& key, bool defaultValue)
{
    Sql& settings = theSettings();  // loading the store tells whether its file was missing
    if (SettingsFileMissing) return BoolFromSettingText(ReadRegistrySetting(key), defaultValue);
    return settings.ReadFloat(key, defaultValue ? 1.0 : 0.0) != 0.0;
}

void WriteBoolSetting(const std::string& key, bool value)
{
    theSettings().WriteFloat(key, value ? 1.0 : 0.0);
}

std::string ReadRegistrySetting(const std::string& key)
{
    return ReadRegistrySetting(kRegistryKey, key);
}

void ResetProject()
{
    ClearSymbols();  // before the fresh project's macro runs, which must not see the old symbols
    NewProject();
}

}  // namespace lw
