#pragma once
// The rule every per-screen holder shares for a value given in pixels of a resolution type: it
// fills the current slot when the type's column is the running one, otherwise the other slot
// when its column is at least as near in height as the one held (a tie goes to the later value).
#include "framework/ui/QLResolution.h"

namespace quillo2d {

struct QLResSlot {
    enum Choice { Current, Other, Ignored };

    static Choice choose(QLResolutionType type, bool otherSet, QLResolutionType otherColumn);
    // The column (480P type) of a type.
    static QLResolutionType column(QLResolutionType type);
    // A pixel distance of the type in design units: value x 480 / portrait width.
    static double toDesign(double value, QLResolutionType type);
};

// One value per resolution column: the slot of the running column and the nearest other one.
template <typename T>
struct QLResSlots {
    T current{};
    bool currentSet = false;
    T other{};
    bool otherSet = false;
    QLResolutionType otherColumn = kQLResolution480x854;

    // Answers where a value of this type goes; the caller stores it there.
    QLResSlot::Choice take(QLResolutionType type, const T& value) {
        QLResSlot::Choice choice = QLResSlot::choose(type, otherSet, otherColumn);
        if (choice == QLResSlot::Current) {
            current = value;
            currentSet = true;
        } else if (choice == QLResSlot::Other) {
            other = value;
            otherSet = true;
            otherColumn = QLResSlot::column(type);
        }
        return choice;
    }
    // The running screen's value; false when none was given (the current slot is answered).
    bool read(T& out) const {
        if (currentSet) out = current;
        else if (otherSet) out = other;
        else {
            out = current;
            return false;
        }
        return true;
    }
    void clear() { currentSet = otherSet = false; }
};

} // namespace quillo2d
