// Processes on Linux.
#include "Engine/Platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <thread>
#include <utility>

#include "Engine/Core/Clock.h"
#include "Engine/Platform/Posix/Spawn.h"

namespace eng {
namespace {

// Starts programs through posix_spawnp and reaps them in three ways: start_process leaves the
// child to a detached thread, ChildProcess keeps its id to poll or kill it, and run_command reads
// its output through a pipe and then waits. All three go through spawn, whose Child holds a usable
// id only while error is 0. A started child is reaped exactly once, because after that the system
// may give its id to another process; a handle_ of 0 means there is nothing left to wait for.
struct Child {
    pid_t id = 0;
    int error = 0;
};

// The command is taken by value because argv needs pointers to writable characters, and they hold
// only while the vector is left alone.
Child spawn(std::vector<std::string> command, const std::filesystem::path& working_folder, int output) {
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out the actions in the order they are added. The output has to be copied
    // onto standard output before everything from descriptor 3 up is closed, or the pipe would be
    // gone.
    if (output != STDOUT_FILENO) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    if (!working_folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, working_folder.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    Child child;
    child.error = posix_spawnp(&child.id, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// A child ended by a signal counts as a failure, just like one with an exit code other than 0.
bool ends_well(pid_t child) {
    int status = 0;
    return TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::vector<std::string> command_line_arguments() {
    std::vector<std::string> arguments;
    std::ifstream line("/proc/self/cmdline");
    std::string word;
    std::getline(line, word, '\0');  // the program
    // Each argument ends with a NUL, so an empty argument is kept as an empty word.
    while (std::getline(line, word, '\0')) {
        arguments.push_back(word);
    }
    return arguments;
}

void set_library_folder(const std::filesystem::path&) {}

ProcessStart start_process(const std::filesystem::path& program, std::span<const std::string> arguments,
                           const std::filesystem::path& working_folder) {
    std::vector<std::string> command{program.native()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const Child child = spawn(std::move(command), working_folder, STDOUT_FILENO);
    if (child.error != 0) return {.error = static_cast<unsigned long>(child.error)};
    std::thread(ends_well, child.id).detach();  // so that it leaves no zombie if it ends first
    return {.started = true};
}

ChildProcess ChildProcess::start(const std::filesystem::path& program, std::span<const std::string> arguments,
                                 ProcessStart& result) {
    std::vector<std::string> command{program.native()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const Child child = spawn(std::move(command), {}, STDOUT_FILENO);
    result = {.started = child.error == 0, .error = static_cast<unsigned long>(child.error)};
    ChildProcess process;
    if (child.error == 0) process.handle_ = child.id;
    return process;
}

bool ChildProcess::running() {
    // wait(0) polls once and clears handle_ if the child has ended. The second test, made after
    // it, covers an object that holds no child: wait then gives nothing either, though nothing
    // runs.
    return !wait(0).has_value() && handle_ != 0;
}

void ChildProcess::kill() {
    if (handle_ == 0) return;
    ::kill(static_cast<pid_t>(handle_), SIGKILL);
    int status = 0;
    TEMP_FAILURE_RETRY(waitpid(static_cast<pid_t>(handle_), &status, 0));
    // Set even if the child had ended by itself but was not yet waited for.
    exit_code_ = -1;
    handle_ = 0;
}

std::optional<int> ChildProcess::wait(double seconds) {
    constexpr double poll_seconds = 0.005;
    const double until = now_seconds() + seconds;
    while (handle_ != 0) {
        int status = 0;
        const pid_t ended = TEMP_FAILURE_RETRY(waitpid(static_cast<pid_t>(handle_), &status, WNOHANG));
        // 0 means that it still runs. An error, such as no such child, is taken as ended with -1,
        // or the loop would go on until the time is up.
        if (ended == static_cast<pid_t>(handle_) || ended < 0) {
            exit_code_ = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            handle_ = 0;
            break;
        }
        // Checked after the first poll, so even a wait of 0 seconds sees a child that has already
        // ended.
        if (now_seconds() >= until) return std::nullopt;
        sleep_precise(poll_seconds);
    }
    return exit_code_;
}

std::optional<std::string> run_command(const std::vector<std::string>& command) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    const auto [from_child, to_parent] = ends;
    const Child child = spawn(command, {}, to_parent);
    // While this process holds a writing end of its own, the read below would not come to an end.
    close(to_parent);

    std::string output;
    char piece[512];
    for (ssize_t count; (count = TEMP_FAILURE_RETRY(read(from_child, piece, sizeof piece))) > 0;) {
        output.append(piece, static_cast<size_t>(count));
    }
    close(from_child);
    // Waiting comes after reading: a child that fills the pipe blocks until someone reads, and
    // would not end. If spawn failed there is no id to wait for.
    if (child.error != 0 || !ends_well(child.id)) return std::nullopt;
    return output;
}

}  // namespace eng
