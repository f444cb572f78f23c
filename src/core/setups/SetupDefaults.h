// The "Set defaults" choice: the engine type and crankshaft count that an engine setup without a valid
// one of its own gets. It lives for the run of the program only and is never stored.
#pragma once

namespace pw {

class SetupDefaults;

// Shows the "Set defaults" dialog modally with the current choice and leaves the user's choice in
// `defaults`. The window installs one; without it the current choice is used as it is. An asker that
// cannot answer (a command without a window) raises PwError.
class ISetupDefaultsAsker {
public:
    virtual ~ISetupDefaultsAsker() = default;
    virtual void AskDefaults(SetupDefaults& defaults) = 0;
};

class SetupDefaults {
public:
    struct Choice {
        int engineType = 0;  // index into EngineTypeItems()
        int crankshafts = 1; // 1..4
    };

    Choice Current() const { return mChoice; }
    // Out-of-range values keep the previous choice.
    void SetEngineType(int engineType);
    void SetCrankshafts(int crankshafts);
    // "Always use these settings as default during this session"
    bool AlwaysUse() const { return mAlwaysUse; }
    void SetAlwaysUse(bool on) { mAlwaysUse = on; }

    void SetAsker(ISetupDefaultsAsker* asker) { mAsker = asker; }

    // What an engine reader uses for a missing or invalid value: the current choice when "always use"
    // is ticked, otherwise the choice after asking.
    Choice Resolve();

private:
    Choice mChoice;
    bool mAlwaysUse = false;
    ISetupDefaultsAsker* mAsker = nullptr;
};

} // namespace pw
