// The server under measure runs in a process of its own, so that its ticks and its memory are its own and not those of
// the players and the account service that load it. The two processes speak through small files in one folder:
//
//   port       written by the server once it listens: its UDP port
//   measure    written by the bench: how many seconds to time the ticks for
//   measured   written by the server when done: "p99_ms median_ms ticks peak_mb processor_p99_ms processor_median_ms"
//   stop       written by the bench: the server stops and its process ends
//
// Every file is written whole under another name and moved into place, so a reader never sees half of one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace bench {

inline const char* const serve_option = "--serve";

// The most players the bench brings, whom the server must take.
constexpr size_t most_players = 2048;

// The program's other half: serves on loopback with the service at `plas_url`, and keeps its files and the control
// files in `folder`. Returns the process's exit code.
int serve(const std::string& plas_url, const std::filesystem::path& folder);

struct TickFigures {
    double p99_ms = 0;
    double median_ms = 0;
    size_t ticks = 0;
    double peak_mb = -1;  // below 0 when the system does not say
    // Of the tick thread's own processor time: what the tail would be if the machine never kept it waiting.
    double processor_p99_ms = 0;
    double processor_median_ms = 0;
};

}  // namespace bench
