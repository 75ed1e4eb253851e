// Makes a complete data folder of our own art, in the formats of an installed client, the same bytes every time.
#include <algorithm>
#include <cstdio>
#include <set>

#include "Engine/Core/Clock.h"
#include "Tools/SampleData/Effects/SkyBodies.h"
#include "Tools/SampleData/Generators.h"
#include "Tools/SampleData/Kit/Lettering.h"
#include "Tools/SampleData/Pack/SamplePack.h"

namespace sample {
namespace {

using NamesByLibrary = std::array<std::set<std::string>, qv1::data::library_count>;

int print_usage() {
    std::fputs("Usage: SampleData FOLDER [--only NAME], SampleData --pack FILE, or SampleData --content FOLDER\nNames:",
               stderr);
    for (const Generator& generator : generators()) {
        std::fprintf(stderr, " %s", std::string(generator.name).c_str());
    }
    std::fputs("\n", stderr);
    return 2;
}

// A name in two archives of one library would be found by neither. Returns the number of files.
size_t claim_names(Collector& files, NamesByLibrary& taken) {
    size_t count = 0;
    for (size_t library = 0; library < taken.size(); ++library) {
        for (const std::string& name : files.names(static_cast<LibraryKind>(library))) {
            if (!taken[library].insert(name).second) files.fail(name + " is also made by another generator");
            ++count;
        }
    }
    return count;
}

bool run(const Generator& generator, const std::filesystem::path& folder, NamesByLibrary& taken) {
    const std::string name(generator.name);
    const double start = eng::now_seconds();
    Collector files;
    generator.generate(files);
    const size_t count = claim_names(files, taken);
    const bool written = files.write(folder, "sample_" + name);
    for (const std::string& reason : files.failures()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), reason.c_str());
    }
    if (written) std::printf("%-8s %5zu files in %.1f s\n", name.c_str(), count, eng::now_seconds() - start);
    return written;
}

int make_sample_pack(const std::filesystem::path& file) {
    std::string error;
    if (write_sample_pack(file, error)) return 0;
    std::fprintf(stderr, "No pack was written: %s.\n", error.c_str());
    return 1;
}

// What lies beside the program, not in the data folder.
int make_content(const std::filesystem::path& folder) {
    std::string error;
    if (write_sky_bodies(folder, error)) return 0;
    std::fprintf(stderr, "No sky pictures were written: %s.\n", error.c_str());
    return 1;
}

int make_sample_data(const std::vector<std::string>& arguments) {
    if (arguments.size() == 2 && arguments[0] == "--pack") return make_sample_pack(arguments[1]);
    if (arguments.size() == 2 && arguments[0] == "--content") return make_content(arguments[1]);
    std::vector<Generator> chosen = generators();
    if (arguments.size() == 3 && arguments[1] == "--only") {
        std::erase_if(chosen, [&](const Generator& generator) { return generator.name != arguments[2]; });
        if (chosen.empty()) return print_usage();
    } else if (arguments.size() != 1) {
        return print_usage();
    }
    if (arguments[0].starts_with('-')) return print_usage();
    if (!typefaces_are_installed()) {
        std::fputs("The typefaces Play and Roboto are not installed: run scripts/setup.\n", stderr);
        return 1;
    }

    // These two make it a data folder in the game's eyes, even when only one family is asked for.
    const std::filesystem::path folder = arguments[0];
    for (const LibraryKind library : {LibraryKind::area, LibraryKind::lobby}) {
        std::error_code ignored;  // writing the archives will report it
        std::filesystem::create_directories(folder / library_name(library), ignored);
    }

    NamesByLibrary taken;
    const auto succeeds = [&](const Generator& generator) { return run(generator, folder, taken); };
    return std::ranges::all_of(chosen, succeeds) ? 0 : 1;
}

}  // namespace
}  // namespace sample

int main(int count, char** arguments) {
    return sample::make_sample_data({arguments + 1, arguments + count});
}
