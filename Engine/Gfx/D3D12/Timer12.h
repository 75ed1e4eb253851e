// Timestamps on the Direct3D 12 command list. After the device's shutdown a timer does nothing.
#pragma once

#include "Engine/Gfx/D3D12/CommandStream.h"
#include "Engine/Gfx/Device.h"

namespace eng {

class Timer12 final : public TimerFrame {
public:
    ~Timer12() override;

    static std::unique_ptr<Timer12> create(const std::shared_ptr<CommandStream>& stream, int marks);

    void begin() override { used_ = 0; }
    void mark(int index) override;
    void end() override;
    bool read(double* ms, int count, bool* reliable) override;

private:
    std::weak_ptr<CommandStream> stream_;
    std::shared_ptr<Core> core_;
    ComPtr<ID3D12QueryHeap> queries_;
    ComPtr<ID3D12Resource> results_;
    double ms_per_tick_ = 0;
    int marks_ = 0;
    int used_ = 0;
    int resolved_ = 0;
    uint64_t fence_value_ = 0;  // the results are there once the fence reaches it; 0 before the first end
};

}  // namespace eng
