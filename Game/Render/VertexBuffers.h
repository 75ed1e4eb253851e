// Vectors of vertices onto the card: once, or anew every frame.
#pragma once

#include <algorithm>

#include "Engine/Gfx/Device.h"

namespace brn {

// Empty for no items.
template <class Item>
std::shared_ptr<eng::Buffer> make_static_buffer(eng::Device& device, eng::BufferKind kind,
                                                const std::vector<Item>& items) {
    return items.empty() ? nullptr : device.create_buffer(kind, items.data(), items.size() * sizeof(Item), false);
}

// Grows to twice what is asked of it, and never shrinks.
template <class Vertex>
class DynamicVertexBuffer {
public:
    explicit DynamicVertexBuffer(size_t least_capacity) : least_capacity_(least_capacity) {}

    // False for no vertices, and when the card has no room.
    bool upload(eng::Device& device, const std::vector<Vertex>& vertices) {
        if (vertices.empty()) return false;
        const size_t bytes = vertices.size() * sizeof(Vertex);
        if (!buffer_ || buffer_->size < bytes) {
            const size_t capacity = std::max(least_capacity_ * sizeof(Vertex), 2 * bytes);
            buffer_ = device.create_buffer(eng::BufferKind::vertex, nullptr, capacity, true);
        }
        if (buffer_) device.update_buffer(buffer_.get(), vertices.data(), bytes);
        return buffer_ != nullptr;
    }

    void bind(eng::Device& device) const { device.set_vertex_buffer(buffer_.get(), sizeof(Vertex)); }

private:
    size_t least_capacity_;
    std::shared_ptr<eng::Buffer> buffer_;
};

// Corners clockwise from the top left, as two triangles.
template <class Vertex>
void append_quad(std::vector<Vertex>& vertices, const std::array<Vertex, 4>& corners) {
    for (const size_t corner : {0, 1, 2, 0, 2, 3}) {
        vertices.push_back(corners[corner]);
    }
}

constexpr uint32_t quad_vertices = 6;

// A part of a texture.
struct UvRect {
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;
};

}  // namespace brn
