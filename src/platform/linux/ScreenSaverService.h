#pragma once

namespace deze::native {

// The session's screen saver and lock, as the system's shortcuts ask for them. Each hands the
// request on and returns at once; false when no service could take it.
class ScreenSaverService {
public:
    // org.freedesktop.ScreenSaver's Lock, else logind's Lock of this session.
    static bool lockScreen();
    // org.freedesktop.ScreenSaver's SetActive(true).
    static bool activate();
};

} // namespace deze::native
