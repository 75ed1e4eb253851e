// ZIP files of the lobby's data: the directory, and every file in it unpacked.
#include "Data/Lobby/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qv::ByteView zip(data, size);
    const auto entries = qv::list_zip(zip);
    if (!entries) return 0;
    for (const qv::ZipEntry& entry : *entries)
        qv::unzip(zip, entry);
    return 0;
}
