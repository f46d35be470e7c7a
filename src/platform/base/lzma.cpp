/*
 * Compresses and decompresses LZMA streams, between strings or files, with liblzma. `Encode` and
 * `Decode` set up a `Coder`, whose loop pulls input from a source and pushes output to a sink. The
 * templates below supply these two ends for memory and for files, so the coding itself is the same
 * for both. Failures of the coding surface as `FormatError`, and for files the message starts with
 * the path of the input.
 */
#include "platform/base/lzma.h"

#include "platform/base/background_job.h"
#include "platform/base/files.h"

#include <lzma.h>

#include <utility>

namespace
{
constexpr std::uint32_t DictionarySize = 4 << 20;
// One byte for the literal and position settings and four for the dictionary size.
constexpr std::size_t PropertiesSize = 5;
constexpr std::size_t OutputPieceSize = 64 << 10;

/// Four times what the strongest common setting needs. A header can ask for 4 GiB.
constexpr std::uint64_t DecoderMemoryLimit = 256 << 20;

/// Gives the next piece of input; an empty one at the end.
using Source = std::function<std::string_view()>;
using Sink = std::function<void(std::string_view)>;

// The end of the stream counts as success. liblzma reports a buffer error only when it repeatedly
// makes no progress, which for a decoder means that the input ran out before the stream was
// complete.
void Require(lzma_ret status)
{
    switch (status)
    {
    case LZMA_OK:
    case LZMA_STREAM_END: return;
    case LZMA_MEM_ERROR:
    case LZMA_MEMLIMIT_ERROR: throw FormatError("the LZMA stream needs too much memory");
    case LZMA_BUF_ERROR: throw FormatError("the LZMA stream ends too early");
    default: throw FormatError("not a valid LZMA stream");
    }
}

struct Coder
{
    // `LZMA_STREAM_INIT` makes this valid even when setting up the coder has failed.
    ~Coder() { lzma_end(&stream); }

    void Run(const Source& source, const Sink& sink, const std::stop_token& stop)
    {
        // Reused in each round, so a sink must use or copy its piece before it returns.
        std::string output(OutputPieceSize, '\0');
        lzma_action action = LZMA_RUN;
        for (lzma_ret status = LZMA_OK; status != LZMA_STREAM_END;)
        {
            ThrowIfStopped(stop);
            // New input is fetched only once the last piece is used up, since the source may then
            // invalidate that piece. After an empty piece the action stays at `LZMA_FINISH`, as
            // liblzma requires, and the source is not asked again.
            if (stream.avail_in == 0 && action == LZMA_RUN)
            {
                const std::string_view input = source();
                stream.next_in = reinterpret_cast<const std::uint8_t*>(input.data());
                stream.avail_in = input.size();
                action = input.empty() ? LZMA_FINISH : LZMA_RUN;
            }

            stream.next_out = reinterpret_cast<std::uint8_t*>(output.data());
            stream.avail_out = output.size();
            // A failed status throws before the sink sees the output of this round.
            Require(status = lzma_code(&stream, action));
            // What was produced is the buffer size less the room left, and it may be nothing: the
            // coder can take in input without giving output yet.
            sink({output.data(), output.size() - stream.avail_out});
        }
    }

    lzma_stream stream = LZMA_STREAM_INIT;
};

void Encode(std::uint64_t length, const Source& source, const Sink& sink, const std::stop_token& stop)
{
    // The zeroed extension flags ask for no end marker, so the length in the header is what tells
    // a decoder where to stop.
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    options.dict_size = DictionarySize;

    // The library's own encoder of this layout never states the length, so we write the header ourselves.
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::string header(PropertiesSize, '\0');
    Require(lzma_properties_encode(filters, reinterpret_cast<std::uint8_t*>(header.data())));
    // The length follows as eight bytes, lowest first: 300 is 0x12C and gives 2C 01 and six zero
    // bytes. With the properties, the header is 13 bytes.
    for (int shift = 0; shift < 64; shift += 8)
        header += static_cast<char>(length >> shift);
    sink(header);

    Coder coder;
    Require(lzma_raw_encoder(&coder.stream, filters));
    coder.Run(source, sink, stop);
    // The header with the promised length has already gone out, so a different amount of input
    // would make a stream that contradicts it.
    if (coder.stream.total_in != length)
        throw FormatError("the file changed while it was being compressed");
}

void Decode(const Source& source, const Sink& sink, const std::stop_token& stop)
{
    Coder coder;
    // A header that asks for more memory than the limit is refused with the error about too much
    // memory.
    Require(lzma_alone_decoder(&coder.stream, DecoderMemoryLimit));
    coder.Run(source, sink, stop);
}

template <class Code>
std::string CodeBytes(std::string_view bytes, Code code)
{
    std::string result;
    // The first call of the source gives all the bytes and leaves the view empty, so the second
    // one signals the end. A default stop token never asks to stop.
    code([&] { return std::exchange(bytes, {}); }, [&](std::string_view piece) { result += piece; }, std::stop_token());
    return result;
}

template <class Code>
void CodeFromFile(const std::string& from, const Sink& sink, const std::stop_token& stop, Code code)
try
{
    FileReader input(from);
    code([&] { return input.NextPiece(); }, sink, stop);
}
catch (const FormatError& failure)
{
    throw FormatError(from + ": " + failure.what());
}

template <class Code>
void CodeFile(const std::string& from, const std::string& to, const std::stop_token& stop, Code code)
{
    FileReplacement output(to);
    CodeFromFile(from, std::bind_front(&FileReplacement::Write, &output), stop, code);
    // Reached only when the whole stream was coded; an exception on the way skips it.
    output.Commit();
}
} // namespace

std::string LzmaCompress(std::string_view bytes)
{
    // Binding the length leaves a function with the same parameters as `Decode`, which the
    // templates can call alike.
    return CodeBytes(bytes, std::bind_front(Encode, bytes.size()));
}

std::string LzmaDecompress(std::string_view bytes)
{
    return CodeBytes(bytes, Decode);
}

void LzmaCompressFile(const std::string& from, const std::string& to, std::stop_token stop)
{
    // The size is measured before the file is read, and `Encode` compares it with what was really
    // read.
    CodeFile(from, to, stop, std::bind_front(Encode, FileSize(from)));
}

void LzmaDecompressFile(const std::string& from, const std::string& to, std::stop_token stop)
{
    CodeFile(from, to, stop, Decode);
}

void LzmaDecompressInPieces(const std::string& from, const Sink& take, const std::stop_token& stop)
{
    // Pieces are handed over as they are decoded, so an error in the stream may come after `take`
    // has received the earlier ones.
    CodeFromFile(from, take, stop, Decode);
}
