#pragma once

namespace deze::tracking {

// What one run of the central refresh does. Every field starts off, so a call names what it
// turns on: `refreshRunningApps({ .forceBadgeScan = true, .publish = true })`.
struct RefreshRequest {
    // Rescans the notification badges even when their interval has not passed.
    bool forceBadgeScan = false;
    // An application whose windows did not change keeps its cached tasks.
    bool allowSkipUnchanged = false;
    // Ends at once when no application is dirty or polled and the badges were not scanned.
    bool dirtyOnly = false;
    // Publishes the list to `runningApps`; otherwise it is kept aside in `scannedRunningApps`.
    bool publish = false;
    // Under the background reads (heavy-load method two) too, the windows are read at once, on
    // the main thread within the busy limit: the start-up's first scan, whose list the bar's
    // first paint shows, and the window-list watchdog's.
    bool readNow = false;

    friend bool operator==(const RefreshRequest&, const RefreshRequest&) = default;
};

} // namespace deze::tracking
