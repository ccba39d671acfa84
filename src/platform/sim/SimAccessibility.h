#pragma once

#include "platform/Accessibility.h"

namespace deze::sim {

class SimDesktop;

// Accessibility over the simulated desktop: elements for its applications, windows, close
// buttons, sheets, menus and Dock items, with each application's scripted answers.
class SimAccessibility final : public platform::Accessibility {
public:
    explicit SimAccessibility(SimDesktop& desktop) : desktop_(desktop) { }

    // The desktop is the test's, changed on the main thread between reads.
    bool readsOnAnyThread() const override { return false; }
    bool isProcessTrusted() override;
    bool isProcessTrustedWithPrompt() override;
    bool screenCapturePreflight() override;
    bool requestScreenCaptureAccess() override;
    void setGlobalMessagingTimeout(double seconds) override;

    platform::AXResult<platform::AXValue> copyAttributeValue(
        const platform::AXElement& element, const QString& attribute) override;
    platform::AXResult<QList<platform::AXResult<platform::AXValue>>> copyMultipleAttributeValues(
        const platform::AXElement& element, const QStringList& attributes) override;
    platform::AXError setAttributeValue(const platform::AXElement& element, const QString& attribute,
        const platform::AXValue& value) override;
    platform::AXError performAction(const platform::AXElement& element, const QString& action) override;
    platform::AXResult<std::uint32_t> windowNumber(const platform::AXElement& element) override;

    platform::AXResult<platform::AXObserverId> createObserver(
        std::int32_t pid, platform::AXObserverCallback callback) override;
    platform::AXError addNotification(platform::AXObserverId observer, const platform::AXElement& element,
        const QString& notification) override;
    platform::AXError removeNotification(platform::AXObserverId observer, const platform::AXElement& element,
        const QString& notification) override;
    void setObserverAttached(platform::AXObserverId observer, bool attached) override;
    void destroyObserver(platform::AXObserverId observer) override;

    // Part codes of the elements inside a window or an application.
    enum PartType : std::uint64_t {
        CloseButtonPart = 1,
        MenuBarPart = 2,
        MenuItemPart = 3,
        DockListPart = 4,
        DockItemPart = 5
    };
    static platform::AXElement part(
        std::int32_t pid, std::uint64_t object, PartType type, std::uint32_t index = 0);

private:
    // Spends the call's time; an error when the application does not answer or is gone.
    platform::AXError answer(const platform::AXElement& element);
    platform::AXResult<platform::AXValue> read(const platform::AXElement& element, const QString& attribute);

    SimDesktop& desktop_;
};

} // namespace deze::sim
