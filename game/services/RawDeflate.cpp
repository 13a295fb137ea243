/*
 * Compresses and inflates raw DEFLATE data in memory through libdeflate. Both directions work on
 * whole buffers, so Inflate has to guess the output size and retry with more room until the data
 * fits or the caller's limit is reached.
 */
#include "game/services/RawDeflate.h"

#include <libdeflate.h>
#include <algorithm>
#include <memory>
#include <new>

namespace game {
namespace {

// Lets unique_ptr free the libdeflate handle on each way out, including when a vector allocation
// throws.
struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// First output buffer: runs usually inflate to a few times their compressed size.
constexpr size_t c_firstGuessFactor = 8;
constexpr size_t c_firstGuessMinimum = 64 * 1024;

}  // namespace

std::vector<uint8_t> RawDeflate::Compress(std::span<const uint8_t> bytes, int level) {
    // libdeflate also returns null for a level it does not support, so such a level ends in
    // bad_alloc too.
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(level));
    if (!compressor) {
        throw std::bad_alloc();
    }
    std::vector<uint8_t> out(libdeflate_deflate_compress_bound(compressor.get(), bytes.size()));
    const size_t written =
        libdeflate_deflate_compress(compressor.get(), bytes.data(), bytes.size(), out.data(), out.size());
    out.resize(written);  // never 0: the bound always fits
    return out;
}

bool RawDeflate::Inflate(std::span<const uint8_t> compressed, size_t maxOutputBytes,
                         std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) {
        error = "out of memory for the decompressor";
        return false;
    }
    // For example, 1,000 compressed bytes start at 65,536 and 10,000 start at 80,000, unless
    // maxOutputBytes is smaller.
    size_t capacity =
        std::min(maxOutputBytes, std::max(c_firstGuessMinimum, compressed.size() * c_firstGuessFactor));
    while (true) {
        out.resize(capacity);
        size_t produced = 0;
        // Passing &produced lets libdeflate accept output shorter than the buffer; with a null
        // pointer it would demand an exact fit.
        const libdeflate_result result = libdeflate_deflate_decompress(
            decompressor.get(), compressed.data(), compressed.size(), out.data(), out.size(), &produced);
        if (result == LIBDEFLATE_SUCCESS) {
            out.resize(produced);
            return true;
        }
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE) {
            out.clear();
            error = "invalid compressed data";
            return false;
        }
        // The last attempt already had the full limit, so the data cannot fit.
        if (capacity >= maxOutputBytes) {
            out.clear();
            error = "inflated data larger than " + std::to_string(maxOutputBytes) + " bytes";
            return false;
        }
        // Each retry decompresses from the beginning. With a limit of 200,000 the sizes run
        // 65,536, 131,072, 200,000, and then the call fails.
        capacity = std::min(maxOutputBytes, capacity * 2);
    }
}

}  // namespace game
