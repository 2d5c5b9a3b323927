#pragma once
// Loads textures through the engine's texture cache for every callback that asked for a file,
// then takes each texture out of the cache again, so it lives only as long as its users hold it.
// Requests for a file still pending are merged, with at most one callback per target object.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/media/Texture2D.h"
#include "framework/ui/QLTargetCallbacks.h"

namespace quillo2d {

class QLTextureHelper {
public:
    using Callback = std::function<void(engine::Texture2D*)>;

    class QLTextureLoader : public engine::Ref {
    public:
        using QLCallback = QLTargetCallback<engine::Texture2D*>;

        QLTextureLoader(const std::string& file, engine::Ref* target, Callback callback);

        void addCallback(engine::Ref* target, Callback callback);
        void removeCallback(engine::Ref* target);
        bool containsTarget(engine::Ref* target) const;
        void callback(engine::Texture2D* texture);
        const std::string& getFile() const { return m_file; }

    private:
        const std::string m_file;
        QLTargetCallbackList<engine::Texture2D*> m_callbacks;
    };

    static QLTextureHelper* sharedInstance();
    virtual ~QLTextureHelper() = default;

    // Loaded at once and handed out of the cache, autoreleased; null when it cannot load.
    engine::Texture2D* loadTexture(const std::string& file);
    void loadTextureAsync(const std::string& file, engine::Ref* target, Callback callback);
    void unbindLoadTextureAsync(const std::string& file, engine::Ref* target);
    // The cache's completion: the key is the path the texture was loaded from.
    void didLoadTexture(engine::Texture2D* texture);
    size_t getPendingCount() const { return m_pending.size(); }

private:
    QLTextureHelper() = default;
    void didLoad(const std::string& path, engine::Texture2D* texture);

    engine::StringMap<QLTextureLoader*> m_pending;
};

} // namespace quillo2d
