// Small helpers shared by all test programs: fixture paths, temporary folders, process locale.
#pragma once

#include <filesystem>
#include <string>

namespace lwtest {

// Path of a fixture below tests/data.
std::filesystem::path DataPath(const std::string& relative);

// Reads a whole file as bytes; fails the current test when it cannot.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder below the system temporary folder, removed with its content on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// Sets LC_ALL to a comma-decimal locale (de_DE) for its lifetime; ok() is false when the
// machine has no such locale.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    bool ok() const { return m_ok; }

private:
    std::string m_saved;
    bool m_ok = false;
};

// Sets an environment variable for its lifetime and restores the old value afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

}  // namespace lwtest
