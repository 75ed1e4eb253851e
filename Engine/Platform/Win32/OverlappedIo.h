// One overlapped read or write at a time, which never outlives this object.
//
// Cancelling only asks: until the operation has really ended, the system may still write to its buffer and its
// OVERLAPPED record. So declare the buffer before this object.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "Engine/Core/Win32/Handle.h"

namespace eng {

class OverlappedIo {
public:
    explicit OverlappedIo(HANDLE file) : file_(file), event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~OverlappedIo() { finish(); }

    bool start_read(std::span<uint8_t> buffer) {
        return started(ReadFile(file_, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, fresh_record()));
    }

    bool start_write(std::span<const uint8_t> bytes) {
        return started(WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, fresh_record()));
    }

    // False while the operation is still running.
    bool wait(DWORD milliseconds) const { return WaitForSingleObject(event_.get(), milliseconds) != WAIT_TIMEOUT; }

    // Cancels an operation that is still running and waits for its end. The bytes moved, or nothing when it failed.
    std::optional<size_t> finish() {
        if (!running_) return std::nullopt;
        running_ = false;
        if (!wait(0)) CancelIoEx(file_, &record_);
        DWORD moved = 0;
        if (!GetOverlappedResult(file_, &record_, &moved, TRUE)) return std::nullopt;
        return moved;
    }

private:
    OVERLAPPED* fresh_record() {
        finish();
        record_ = {};
        record_.hEvent = event_.get();
        return &record_;
    }

    bool started(BOOL done) {
        running_ = done || GetLastError() == ERROR_IO_PENDING;
        return running_;
    }

    HANDLE file_;
    Handle event_;
    OVERLAPPED record_{};
    bool running_ = false;
};

}  // namespace eng
