/*
 * Reads and writes zip archives held wholly in memory, on top of libzip. Reading opens a view of
 * the given bytes and copies out every entry; adding an entry extends the ZipFile and then builds
 * the complete archive anew. The libzip handles sit in smart pointers, so an exception frees them,
 * and they are released by hand just where libzip has taken them over.
 */
#include "foundation/ZipUtils.h"

#include "base/Error.h"
#include "foundation/RandomUtils.h"

#include <memory>
#include <zip.h>

namespace ember::inline foundation::ZipUtils {
namespace {

template <auto Release>
struct Releaser {
    void operator()(auto* object) const { Release(object); }
};

using Source = std::unique_ptr<zip_source_t, Releaser<zip_source_free>>;
using Archive = std::unique_ptr<zip_t, Releaser<zip_discard>>;
using OpenEntry = std::unique_ptr<zip_file_t, Releaser<zip_fclose>>;

[[noreturn]] void Fail(std::string_view reason) {
    throw InvalidDataError("Zip archive: {}", reason);
}

Source ViewBytes(std::string_view bytes) {
    // The 0 tells libzip not to free the bytes. It does not copy them either, so they must outlive
    // the source.
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
    if (!source)
        throw std::bad_alloc();
    return source;
}

Archive Open(const Source& source, int flags) {
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source.get(), flags, &error));
    // Copied because the message belongs to the error object, which is cleaned up on the next
    // line.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    // After a failed open the source still belongs to the caller alone, so the extra reference is
    // taken only past this test.
    if (!archive)
        Fail(reason);
    zip_source_keep(source.get()); // The archive frees it too.
    return archive;
}

// Reads in pieces, because the size that an archive declares cannot be trusted.
template <class Stream>
std::string ReadAll(Stream* stream, zip_int64_t (*read)(Stream*, void*, zip_uint64_t)) {
    std::string bytes;
    char buffer[16384];
    // Zero ends the data; a negative count is an error and still enters the loop, where it throws.
    while (const zip_int64_t count = read(stream, buffer, sizeof buffer)) {
        if (count < 0)
            Fail("the data is damaged");
        bytes.append(buffer, static_cast<size_t>(count));
    }
    return bytes;
}

std::string Save(const ZipFile& zipFile) {
    // Starts empty and receives the archive in zip_close. The reference added in Open keeps it
    // alive afterwards for reading back.
    const Source target = ViewBytes({});
    Archive archive = Open(target, ZIP_TRUNCATE);
    for (const auto& [name, data] : zipFile.Entries) {
        // Only a view: libzip reads the data during zip_close, so the entries must stay unchanged
        // until then.
        Source entry = ViewBytes(data);
        if (zip_file_add(archive.get(), name.c_str(), entry.get(), ZIP_FL_ENC_UTF_8) < 0)
            Fail(zip_strerror(archive.get()));
        // A successful add passes the entry to the archive, and freeing it here as well would free
        // it twice.
        std::ignore = entry.release();
    }
    if (zip_close(archive.get()) < 0)
        Fail(zip_strerror(archive.get()));
    // A successful zip_close has already freed the archive, so it must not be discarded again;
    // after a failed one the smart pointer still does that.
    std::ignore = archive.release();
    if (zip_source_open(target.get()) < 0)
        Fail("it cannot be read back");
    return ReadAll(target.get(), zip_source_read);
}

} // namespace

ZipFile ReadZipFile(std::string_view data) {
    const Source source = ViewBytes(data);
    const Archive archive = Open(source, ZIP_RDONLY);
    ZipFile zipFile;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        const OpenEntry entry(zip_fopen_index(archive.get(), i, 0));
        const char* name = zip_get_name(archive.get(), i, 0);
        if (!entry || !name)
            Fail(zip_strerror(archive.get()));
        zipFile.Entries.push_back({name, ReadAll(entry.get(), zip_fread)});
    }
    return zipFile;
}

bool HasFileOfName(const ZipFile& zipFile, std::string_view name) {
    return std::ranges::find(zipFile.Entries, name, &ZipFile::Entry::Name) != zipFile.Entries.end();
}

std::string Unzip(std::string_view data) {
    ZipFile zipFile = ReadZipFile(data);
    if (zipFile.Entries.empty())
        Fail("it has no entries");
    return std::move(zipFile.Entries.front().Data);
}

std::string UnzipRandomFile(std::string_view data, IRandom& random) {
    // The temporary ZipFile lives until the end of this statement, long enough for the chosen data
    // to reach the result.
    return RandomUtils::RandomElementUsing(ReadZipFile(data).Entries, random).Data;
}

std::string CreateZip(std::string name, std::string data) {
    ZipFile zipFile;
    return AddFileToZip(zipFile, std::move(data), std::move(name));
}

std::string AddFileToZip(ZipFile& zipFile, std::string dataToAdd, std::string nameToAdd) {
    // Checked before anything is added, so a duplicate name leaves zipFile as it was.
    if (HasFileOfName(zipFile, nameToAdd))
        throw ArgumentError("The archive already holds '{}'", nameToAdd);
    zipFile.Entries.push_back({std::move(nameToAdd), std::move(dataToAdd)});
    return Save(zipFile);
}

} // namespace ember::inline foundation::ZipUtils
