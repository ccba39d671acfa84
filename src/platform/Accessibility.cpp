/*
 * Turns error answers into fixed texts and gives element handles a 64-bit hash, chained through
 * the same four fields that equality compares.
 */
#include "platform/Accessibility.h"

namespace deze::platform {

const char* axErrorMessage(AXError error)
{
    // Without a default case, compilers can warn about an enumerator left out; a number outside
    // the enum reaches the final return.
    switch (error) {
    case AXError::Success:
        return "Success";
    case AXError::Failure:
        return "The request failed";
    case AXError::IllegalArgument:
        return "Illegal argument";
    case AXError::InvalidElement:
        return "The element is gone";
    case AXError::CannotComplete:
        return "The application did not answer in time";
    case AXError::AttributeUnsupported:
        return "Attribute not supported";
    case AXError::ActionUnsupported:
        return "Action not supported";
    case AXError::NotificationUnsupported:
        return "Notification not supported";
    case AXError::NotImplemented:
        return "Not implemented";
    case AXError::NotificationAlreadyRegistered:
        return "Notification already registered";
    case AXError::NotificationNotRegistered:
        return "Notification not registered";
    case AXError::APIDisabled:
        return "Accessibility access is not granted";
    case AXError::NoValue:
        return "No value";
    }
    return "Unknown error";
}

namespace {
std::uint64_t mix(std::uint64_t x)
{
    // splitmix64: spreads neighbouring window numbers over the whole range.
    x += 0x9e3779b97f4a7c15ULL;
    // Unsigned products wrap modulo 2^64, as intended. Each step is reversible, so different
    // inputs never give the same result.
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
} // namespace

std::uint64_t AXElement::hash() const
{
    std::uint64_t h = mix(static_cast<std::uint64_t>(kind_));
    // The cast through 32 bits prevents sign extension: pid -1 enters as 0xffffffff.
    h = mix(h ^ static_cast<std::uint32_t>(pid_));
    h = mix(h ^ object_);
    // Handles differing only in their part therefore never collide.
    return mix(h ^ part_);
}

} // namespace deze::platform
