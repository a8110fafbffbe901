// What the model needs of the macro run time and style evaluation: the host-service objects of the
// project's interpreter and the read-back of object visibility. The run time implements these.
#pragma once

#include <memory>

namespace lw {

class MacroSystemInterface;
class MacroRunCommandInterface;
class StyleTree;

// The run time's services, reached through theRuntime.
class RuntimeServices {
public:
    virtual ~RuntimeServices() = default;
    // A new BorlandSystemInterface: the system's units, language, tables and text output.
    virtual std::shared_ptr<MacroSystemInterface> NewBorlandSystemInterface() = 0;
    // A new BorlandRunCommand, whose operations do nothing.
    virtual std::shared_ptr<MacroRunCommandInterface> NewBorlandRunCommand() = 0;
    // After a run: the hidden flag of every object the style can use, from the macro's "HideObj".
    virtual void ReadObjectVisibility(StyleTree* style) = 0;
};

// The run time of the process; the application installs it at start-up.
extern RuntimeServices* theRuntime;

// Installs other run-time services for its lifetime (tests) and puts the previous ones back.
class ScopedRuntime {
public:
    explicit ScopedRuntime(RuntimeServices* runtime) : m_previous(theRuntime) { theRuntime = runtime; }
    ~ScopedRuntime() { theRuntime = m_previous; }
    ScopedRuntime(const ScopedRuntime&) = delete;
    ScopedRuntime& operator=(const ScopedRuntime&) = delete;

private:
    RuntimeServices* m_previous;
};

}  // namespace lw
