#pragma once
// A clock independent of the device's clock setting: asks time servers over HTTP for the
// current time, one after the other, keeps the answer with the device uptime of that moment and
// from then on answers the server's time plus the uptime elapsed. Render thread only; listeners
// may add, remove and fetch from inside their callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class HttpResponse;
}

namespace quillo2d {

class QLDate;
class QLDateListener;
class QLDateListenerHandler;
class QLHttpRequest;

class QLDateOnline : public engine::Ref {
public:
    // The time servers, each a full URL answering a GET with a JSON object whose member
    // "servertimestamp" holds milliseconds since 1970.
    enum ServerEndpoint {
        kServerPrimary = 0,
        kServerAddress = 1,
        kServerSecondary = 2,
        kServerSecure = 3,
        kServerEndpointCount = 4,
    };

    static constexpr float kDefaultTimeout = 20.0f;
    // The share of fetches that ask the primary server before the address server.
    static constexpr float kPrimaryFirstShare = 0.7f;

    static QLDateOnline* sharedInstance();

    // Settings with defaults; an empty URL is skipped. Out-of-range endpoints are ignored.
    static void setServerUrl(ServerEndpoint endpoint, const std::string& url);
    static std::string getServerUrl(ServerEndpoint endpoint);
    static std::string getDefaultServerUrl(ServerEndpoint endpoint);

    static void updateServerTime(float timeout);
    static bool isUpdating();
    static bool isUpdated();
    static QLDate* serverDate();
    static void addSuccessListener(engine::Ref* target, const std::function<void(QLDate*)>& callback);
    static void addFailureListener(engine::Ref* target, const std::function<void()>& callback);
    static void removeSuccessListenerForTarget(engine::Ref* target);
    static void removeFailureListenerForTarget(engine::Ref* target);
    static void removeAllListenersForTarget(engine::Ref* target);
    static void removeAllListeners();

    void updateServerTimeInternal(float timeout);
    bool isUpdatingInternal() const { return m_updating; }
    bool isUpdatedInternal() const { return m_serverDate != nullptr; }
    QLDate* serverDateInternal();
    void addSuccessListenerInternal(engine::Ref* target, const std::function<void(QLDate*)>& callback);
    void addFailureListenerInternal(engine::Ref* target, const std::function<void()>& callback);
    void removeSuccessListenerForTargetInternal(engine::Ref* target);
    void removeFailureListenerForTargetInternal(engine::Ref* target);
    void removeAllListenersForTargetInternal(engine::Ref* target);
    void removeAllListenersInternal();

private:
    using ListenerList = std::vector<QLDateListener*>;

    QLDateOnline();
    ~QLDateOnline() override;

    // Skips endpoints whose request cannot start; false when none is left.
    bool checkNextRequest();
    void requestServerTimeCompleted(QLHttpRequest* request, engine::HttpResponse* response);
    // The server's time in seconds, or false when the body holds no usable "servertimestamp".
    static bool readServerSeconds(engine::HttpResponse* response, double* seconds);
    void storeServerDate(double seconds);
    void notifySuccessListeners(QLDate* date);
    void notifyFailureListeners();
    void notifyListeners(bool success, QLDate* date);
    static void callListener(QLDateListener* listener, QLDate* date);
    void addListener(QLDateListener* listener);
    void removeListeners(bool success, engine::Ref* target);
    static void removeTargetFrom(ListenerList& list, engine::Ref* target);
    static void clearList(ListenerList& list);
    void appendListener(QLDateListener* listener);
    void queueChange(QLDateListenerHandler* handler);
    void checkHandleListeners();

    bool m_updating;
    QLDate* m_serverDate;
    float m_timeout;
    std::vector<std::string> m_serverList;
    double m_uptimeAtSync;
    double m_localTimeAtSync;
    bool m_dispatchingSuccess;
    bool m_dispatchingFailure;
    ListenerList m_successListeners;
    ListenerList m_failureListeners;
    std::vector<QLDateListenerHandler*> m_handlers;
    std::string m_serverUrls[kServerEndpointCount];
};

} // namespace quillo2d
