#pragma once

#include <string_view>

namespace vcl::qt {

// Standard error sent to nowhere while this lives, for libraries that write there on
// their own; what the program itself has to say still reaches the real one through
// Say. Where the system has no /dev/null nothing is silenced.
class SilencedStderr {
public:
    SilencedStderr();
    ~SilencedStderr();
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;

    // Writes `text` to the standard error as it was before.
    void Say(std::string_view text) const;

private:
    int saved_ = -1;
};

}  // namespace vcl::qt
