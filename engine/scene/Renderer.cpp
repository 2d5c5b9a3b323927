#include "engine/scene/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::addCommand(const QuadCommand& quad) {
    m_queue.push_back(Entry{quad.globalZOrder, kNoCustom, quad});
}

void Renderer::addCommand(CustomCommand command) {
    m_queue.push_back(Entry{command.globalZOrder, m_custom.size(), QuadCommand()});
    m_custom.push_back(std::move(command));
}

void Renderer::render() {
    // Custom functions may queue nothing, but they may query the renderer: take the frame out
    // of the members first so a nested render() cannot see it twice.
    std::vector<Entry> queue;
    queue.swap(m_queue);
    std::vector<CustomCommand> custom;
    custom.swap(m_custom);
    std::stable_sort(queue.begin(), queue.end(),
                     [](const Entry& l, const Entry& r) { return l.globalZOrder < r.globalZOrder; });

    m_drawn.clear();
    m_scissor = ScissorState();
    m_lastCommandCount = queue.size();
    if (m_backend) m_backend->beginFrame();
    for (const Entry& entry : queue) {
        if (entry.customIndex != kNoCustom) {
            const CustomCommand& command = custom[entry.customIndex];
            if (command.function) command.function();
            continue;
        }
        m_drawn.push_back(DrawnQuad{entry.quad, m_scissor});
        if (m_backend) m_backend->drawQuad(entry.quad, m_scissor);
    }
    if (m_backend) m_backend->endFrame();
}

void Renderer::clearQueue() {
    m_queue.clear();
    m_custom.clear();
}

} // namespace engine
