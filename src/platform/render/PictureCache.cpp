/*
 * Stores rasterized pictures as files and gives one back only when it matches the SVG at hand.
 * Read finds the entry's path with EntryFor, loads the SVG's bytes and passes both to ReadEntry,
 * which checks the header before ReadPixels takes the pixels. Write lays out the same header, so
 * its sequence of PutLe calls and the offsets in ParseHeader have to change together. The folder
 * is one setting for the whole process, kept inside FolderSetting.
 */
#include "platform/render/PictureCache.h"

#include <zlib.h>

#include <fstream>

#include "platform/core/Fnv1a.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace {

// An entry: a 44-byte header, little-endian, then the pixels.
//   0 "HRPX"   4 format version   8 width   12 height   (u32 each)
//   16 SVG length (u64)   24 SVG hash (u64)   32 encoding (u32)   36 pixel bytes that follow (u64)
constexpr std::string_view kEntryMagic = "HRPX";
// ReadEntry takes an entry with another number as stale, so raising this retires existing entries
// without logging errors.
constexpr std::uint32_t kFormatVersion = 1;
// The sum of the fields above: 4 for the magic, 3 * 4, 2 * 8, 4 and 8.
constexpr std::size_t kHeaderBytes = 44;
constexpr std::string_view kEntrySuffix = ".rgba";

// The path is a local static, built at the first call, so it is ready even for a caller that runs
// during static initialization. It is returned by reference because SetFolder assigns through it.
std::filesystem::path& FolderSetting() {
#ifdef HAYRIDE_PICTURE_DIR
    static std::filesystem::path folder = HAYRIDE_PICTURE_DIR;
#else
    static std::filesystem::path folder;
#endif
    return folder;
}

// The lowest byte goes first whatever the machine's own order: 0x0102 in 4 bytes is written as 02
// 01 00 00.
void PutLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// Reads from the last byte down, so each shift makes room for a lower one: 02 01 00 00 gives
// 0x0102 again. The caller makes sure that at + bytes lies within the input.
std::uint64_t GetLe(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set
        // the bits above it.
        value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

struct EntryHeader {
    std::uint32_t version, width, height;
    std::uint64_t svgLength, svgHash;
    std::uint32_t encoding;
    std::uint64_t pixelBytes;
};

// Needs the full kHeaderBytes, which ReadEntry has checked by then. The fields are read one by
// one, so padding inside EntryHeader has no effect on the file format.
EntryHeader ParseHeader(std::string_view head) {
    return {static_cast<std::uint32_t>(GetLe(head, 4, 4)),  static_cast<std::uint32_t>(GetLe(head, 8, 4)),
            static_cast<std::uint32_t>(GetLe(head, 12, 4)), GetLe(head, 16, 8),
            GetLe(head, 24, 8),                             static_cast<std::uint32_t>(GetLe(head, 32, 4)),
            GetLe(head, 36, 8)};
}

// The pixels that follow the header, as the entry's encoding holds them; an
// empty `problem` when they are what the header promises.
std::vector<std::uint8_t> ReadPixels(std::ifstream& in, const EntryHeader& header, std::size_t expected,
                                     std::string& problem) {
    std::vector<std::uint8_t> pixels;
    if (header.encoding == static_cast<std::uint32_t>(PictureCache::Encoding::Raw)) {
        if (header.pixelBytes != expected) {
            problem = "holds " + std::to_string(header.pixelBytes) + " bytes of pixels for a " +
                      std::to_string(header.width) + "x" + std::to_string(header.height) + " picture";
            return {};
        }
        pixels.resize(expected);
        // A short read is not reported here; it leaves the stream failed, which ReadEntry tests
        // afterwards.
        in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(expected));
        return pixels;
    }
    if (header.encoding != static_cast<std::uint32_t>(PictureCache::Encoding::Deflate)) {
        problem = "has an unknown pixel encoding " + std::to_string(header.encoding);
        return {};
    }
    // ReadEntry has already matched this count to the file's real size, so a damaged header cannot
    // ask for a huge buffer.
    std::string packed(static_cast<std::size_t>(header.pixelBytes), '\0');
    in.read(packed.data(), static_cast<std::streamsize>(packed.size()));
    pixels.resize(expected);
    // Goes in as the room available and comes back as the bytes produced. Too much data ends in
    // Z_BUF_ERROR, while too little can still be Z_OK, so the length is compared as well.
    uLongf unpacked = static_cast<uLongf>(expected);
    const int status = uncompress(pixels.data(), &unpacked, reinterpret_cast<const Bytef*>(packed.data()),
                                  static_cast<uLong>(packed.size()));
    if (status != Z_OK || unpacked != expected) {
        problem = status == Z_OK || status == Z_BUF_ERROR ? "does not inflate to its picture's size"
                                                          : "holds pixels that do not inflate";
    }
    return pixels;
}

}  // namespace

void PictureCache::SetFolder(const std::filesystem::path& folder) { FolderSetting() = folder; }

const std::filesystem::path& PictureCache::Folder() { return FolderSetting(); }

std::optional<std::filesystem::path> PictureCache::EntryFor(const std::filesystem::path& svg,
                                                            const std::filesystem::path& folder) {
    // With a resource root of res, res/ui/a.svg becomes ui/a.svg and its entry is ui/a.svg.rgba in
    // the folder. The work is done on the path's text alone, so neither file has to exist.
    const std::filesystem::path relative = svg.lexically_normal().lexically_relative(Resources::ResourceRoot());
    // A first component of ".." means that the SVG lies outside the resource root.
    if (folder.empty() || relative.empty() || *relative.begin() == "..") return std::nullopt;
    std::filesystem::path entry = folder / relative;
    entry += kEntrySuffix;
    return entry;
}

std::optional<std::vector<std::uint8_t>> PictureCache::Read(const std::filesystem::path& svg, int width, int height) {
    const auto entry = EntryFor(svg, Folder());
    if (!entry) return std::nullopt;
    std::error_code ec;
    // Tested before the SVG is loaded, so a picture without an entry does not cost a file read
    // here.
    if (!std::filesystem::exists(*entry, ec)) return std::nullopt;
    const auto svgBytes = Resources::ReadFile(svg);
    if (!svgBytes) return std::nullopt;
    std::string error;
    auto pixels = ReadEntry(*entry, *svgBytes, width, height, error);
    // A missing or stale entry leaves the error empty and so passes without a log line.
    if (!error.empty()) Log::Error(error + "; the picture is rasterized instead");
    return pixels;
}

std::optional<std::vector<std::uint8_t>> PictureCache::ReadEntry(const std::filesystem::path& entry,
                                                                std::string_view svgBytes, int width, int height,
                                                                std::string& error) {
    error.clear();
    std::ifstream in(entry, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(kHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Returns nullopt as well as setting the error, so each check can leave the method in one
    // statement.
    const auto fail = [&](const std::string& problem) {
        error = "picture cache entry " + entry.string() + " " + problem;
        return std::nullopt;
    };
    if (static_cast<std::size_t>(in.gcount()) < kHeaderBytes) return fail("is shorter than its header");
    if (std::string_view(head).substr(0, kEntryMagic.size()) != kEntryMagic) return fail("is not a picture cache entry");
    const EntryHeader header = ParseHeader(head);
    // The length is compared first, so the SVG is hashed only when the lengths agree. Staleness is
    // settled before the size check below, which may then treat a differing size as damage: the
    // entry was made from these very bytes.
    if (header.version != kFormatVersion || header.svgLength != svgBytes.size() ||
        header.svgHash != Fnv1a64(svgBytes)) {
        return std::nullopt;  // made by another build, or from other bytes: stale
    }
    if (header.width != static_cast<std::uint32_t>(width) || header.height != static_cast<std::uint32_t>(height)) {
        return fail("was drawn at " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                    ", not the " + std::to_string(width) + "x" + std::to_string(height) + " its SVG states");
    }
    std::error_code ec;
    // A raw 2x2 picture has 16 bytes of pixels, so its file must be 60 bytes long. The test for a
    // file shorter than the header has to precede the subtraction, which is unsigned and would
    // wrap round.
    const std::uintmax_t fileBytes = std::filesystem::file_size(entry, ec);
    // Checked before anything is allocated for the pixels, whatever count a damaged header holds.
    if (ec || fileBytes < kHeaderBytes || header.pixelBytes != fileBytes - kHeaderBytes) {
        return fail("is " + std::to_string(fileBytes) + " bytes long; its header promises " +
                    std::to_string(header.pixelBytes) + " bytes of pixels after its " + std::to_string(kHeaderBytes));
    }
    std::string problem;
    std::vector<std::uint8_t> pixels =
        ReadPixels(in, header, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, problem);
    // A problem that ReadPixels has already named is kept, as it says more than a failed stream
    // does.
    if (problem.empty() && !in) problem = "cannot be read to its end";
    if (!problem.empty()) return fail(problem);
    return pixels;
}

bool PictureCache::Write(const std::filesystem::path& entry, std::string_view svgBytes, int width, int height,
                         const std::vector<std::uint8_t>& pixels, Encoding encoding, std::string& error) {
    std::string body;
    if (encoding == Encoding::Deflate) {
        // compressBound gives the worst-case size for the buffer; compress2 then sets packed to
        // the real size, and the body is cut to it.
        uLongf packed = compressBound(static_cast<uLong>(pixels.size()));
        body.resize(packed);
        if (compress2(reinterpret_cast<Bytef*>(body.data()), &packed, pixels.data(), static_cast<uLong>(pixels.size()),
                      Z_BEST_COMPRESSION) != Z_OK) {
            error = entry.string() + ": cannot deflate the pixels";
            return false;
        }
        body.resize(packed);
    } else {
        body.assign(pixels.begin(), pixels.end());
    }
    std::string head(kEntryMagic);
    PutLe(head, kFormatVersion, 4);
    PutLe(head, static_cast<std::uint32_t>(width), 4);
    PutLe(head, static_cast<std::uint32_t>(height), 4);
    PutLe(head, svgBytes.size(), 8);
    PutLe(head, Fnv1a64(svgBytes), 8);
    PutLe(head, static_cast<std::uint32_t>(encoding), 4);
    // This is the size as stored, after deflating, because ReadEntry compares it with the file's
    // length.
    PutLe(head, body.size(), 8);
    std::error_code ec;
    std::filesystem::create_directories(entry.parent_path(), ec);
    // Written beside the entry and then moved over it, so a reader never sees half an entry.
    std::filesystem::path partial = entry;
    partial += ".partial";
    {
        // The stream lives in a block of its own so that the file is closed before it is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        if (!out) {
            error = partial.string() + ": cannot be written";
            return false;
        }
    }
    std::filesystem::rename(partial, entry, ec);
    if (ec) {
        error = entry.string() + ": cannot be written: " + ec.message();
        return false;
    }
    return true;
}
