#pragma once
// Objects handed over by autorelease() wait here until the pool is drained: once per frame by the
// frame loop, or explicitly by a test. Pools nest; the innermost one is current.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool(); // drains, then stops being current
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object once for each time it was added.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

    // The innermost pool of the calling thread; the outermost one lives as long as the thread.
    static AutoreleasePool& current();

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
