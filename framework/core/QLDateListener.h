#pragma once
// One listener of the online time service: either a success listener, told the server date, or a
// failure listener, told that every server failed. The target is not retained: it removes its
// listeners before it goes away.
#include <functional>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLDate;

class QLDateListener : public engine::Ref {
public:
    using SuccessCallback = std::function<void(QLDate*)>;
    using FailureCallback = std::function<void()>;

    // Autoreleased; the first makes a success listener, the second a failure listener.
    static QLDateListener* create(engine::Ref* target, const SuccessCallback& callback);
    static QLDateListener* create(engine::Ref* target, const FailureCallback& callback);
    QLDateListener(engine::Ref* target, const SuccessCallback& callback);
    QLDateListener(engine::Ref* target, const FailureCallback& callback);
    ~QLDateListener() override = default;

    bool isSuccess() const { return m_success; }
    engine::Ref* getTarget() const { return m_target; }
    // Each runs only on a listener of its own kind.
    void successCallback(QLDate* date);
    void failureCallback();

private:
    SuccessCallback m_successCallback;
    FailureCallback m_failureCallback;
    bool m_success;
    engine::Ref* m_target;
};

} // namespace quillo2d
