// Small helpers shared by all test programs: fixture paths, temporary folders, process locale.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// How a child process of RunInChild ended: what its body gave back, and its exit code, or the signal
// that ended it.
struct ChildEnd {
    std::string text;  // what the body returned, when it returned
    bool exited = false;
    int code = -1;   // the exit code when it exited
    int signal = 0;  // the signal that ended it otherwise
};

// Runs the body in a child process set up as a program starts: the signal of a file too large at the
// system's default (the test program may have changed it), the file size limit at the given bytes
// when they are not 0, and an alarm that ends a child still waiting after a minute, so that a wait for
// ever shows as the signal SIGALRM instead of keeping the tests from ending. The child exits with code
// 0 after handing the body's text back.
ChildEnd RunInChild(const std::function<std::string()>& body, unsigned long fileSizeLimit = 0);
// Runs the program (its path first, then its arguments) in such a child; the text is what it wrote to
// its standard error.
ChildEnd RunProgramInChild(const std::vector<std::string>& arguments, unsigned long fileSizeLimit = 0);

}  // namespace lwtest
