#pragma once
// The rule every per-screen holder shares for a value given in pixels of a resolution type: it
// fills the current slot when the type's column is the running one, otherwise the other slot
// when its column is at least as near in height as the one held (a tie goes to the later value).
#include "engine/base/Log.h"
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

// A value for the running screen and one for some other screen, each with its set flag.
template <typename T>
struct QLValueSlots {
    T current{};
    bool currentSet = false;
    T other{};
    bool otherSet = false;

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
    // The same, logging the holder's warning when nothing was given.
    T readOrWarn(const char* warning) const {
        T value{};
        if (!read(value)) engine::log("%s", warning);
        return value;
    }
    void clear() { currentSet = otherSet = false; }
};

// One value per resolution column: the slot of the running column and the nearest other one.
template <typename T>
struct QLResSlots : QLValueSlots<T> {
    QLResolutionType otherColumn = kQLResolution480x854;

    // Answers where a value of this type goes; the caller stores it there.
    QLResSlot::Choice take(QLResolutionType type, const T& value) {
        QLResSlot::Choice choice = QLResSlot::choose(type, this->otherSet, otherColumn);
        if (choice == QLResSlot::Current) {
            this->current = value;
            this->currentSet = true;
        } else if (choice == QLResSlot::Other) {
            this->other = value;
            this->otherSet = true;
            otherColumn = QLResSlot::column(type);
        }
        return choice;
    }
};

} // namespace quillo2d
