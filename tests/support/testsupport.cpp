// Small helpers shared by all test programs: fixture paths, temporary folders, process locale.
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lwtest {

// Locates fixtures, reads and writes files, changes process-wide settings for a scope, and runs
// work in child processes. CommaLocale and ScopedEnv save the old setting on construction and put
// it back on destruction, so nested ones must end in reverse order. RunInChild and
// RunProgramInChild differ only in the work they pass to RunForked, which forks, collects the
// output through a pipe and then waits for the child.
std::filesystem::path DataPath(const std::string& relative)
{
    return std::filesystem::path(LW_SOURCE_DIR) / "tests" / "data" / relative;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Does not stop the test; the caller carries on with an empty text.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(out.good()) << "cannot write " << path;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // The process id keeps parallel test programs apart, the counter the folders within one.
        auto name = "lwtest-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        m_path = base / name;
        // False means the name already exists, so the next number is tried; other errors throw
        // instead of looping.
        if (std::filesystem::create_directory(m_path)) break;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A test may have taken away rights on the folder; without write access its content could not
    // be removed. The error code keeps the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

CommaLocale::CommaLocale()
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied, since later setlocale calls may overwrite the returned string.
    m_saved = current ? current : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            m_ok = true;
            break;
        }
    }
}

CommaLocale::~CommaLocale()
{
    std::setlocale(LC_ALL, m_saved.c_str());
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_name(name)
{
    if (const char* old = std::getenv(name)) {
        // Tells a variable that was set to the empty text from one that was not set.
        m_had = true;
        m_old = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

namespace {

// In the child: the signals and the limit a program starts with, then the child's work, which ends
// the process.
[[noreturn]] void StartChild(const std::function<void(int)>& work, unsigned long fileSizeLimit, int out)
{
    std::signal(SIGXFSZ, SIG_DFL);
    std::signal(SIGALRM, SIG_DFL);
    if (fileSizeLimit != 0) {
        struct rlimit limit {};
        // Reading the limit first keeps the hard limit and lowers only the soft one.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileSizeLimit;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    alarm(60);  // kept across exec
    work(out);
    _exit(126);
}

// Runs the work in a child process; what it writes to the descriptor it is given comes back as text.
ChildEnd RunForked(const std::function<void(int)>& work, unsigned long fileSizeLimit)
{
    ChildEnd end;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return end;
    }
    // Text still buffered at the fork would otherwise be written by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        StartChild(work, fileSizeLimit, pipeEnds[1]);
    }
    // While the parent held this end open, read would never report the end of the data.
    close(pipeEnds[1]);
    char block[4096];
    // Reads to the end before waiting, because a child blocked on a full pipe would never exit. An
    // interrupted read is repeated.
    for (ssize_t got; (got = read(pipeEnds[0], block, sizeof block)) != 0;) {
        if (got > 0) end.text.append(block, static_cast<size_t>(got));
        if (got < 0 && errno != EINTR) break;
    }
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child process";
        return end;
    }
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

}  // namespace

ChildEnd RunInChild(const std::function<std::string()>& body, unsigned long fileSizeLimit)
{
    return RunForked(
        [&body](int out) {
            const std::string text = body();
            // A write may take only part of the text, so it continues from what is done.
            for (size_t done = 0; done < text.size();) {
                const ssize_t wrote = write(out, text.data() + done, text.size() - done);
                if (wrote <= 0) _exit(126);
                done += static_cast<size_t>(wrote);
            }
            // Skips the exit handlers and static destructors copied from the test program.
            _exit(0);
        },
        fileSizeLimit);
}

ChildEnd RunProgramInChild(const std::vector<std::string>& arguments, unsigned long fileSizeLimit)
{
    return RunForked(
        [&arguments](int out) {
            std::vector<char*> argv;
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            dup2(out, STDERR_FILENO);
            close(out);
            execv(argv[0], argv.data());
            // Reached only when execv fails.
            _exit(127);
        },
        fileSizeLimit);
}

}  // namespace lwtest
