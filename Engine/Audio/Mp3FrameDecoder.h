// The library's decoder of MPEG audio frames, one frame after another.
#pragma once

#include <memory>

#include "Engine/Audio/Pcm.h"
#include "Engine/Core/Bytes.h"

namespace eng::audio {

class Mp3FrameDecoder {
public:
    // The first frame with samples gives `out` its format; later frames with other channels are dropped.
    explicit Mp3FrameDecoder(Pcm& out);
    ~Mp3FrameDecoder();

    // Appends the samples of the first frame in the bytes, and returns how many bytes it used up.
    size_t decode(ByteSpan bytes);

private:
    struct State;

    Pcm& out_;
    std::unique_ptr<State> state_;
};

}  // namespace eng::audio
