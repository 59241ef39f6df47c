#pragma once

#include <QString>
#include <cstddef>
#include <string_view>
#include <vector>

// The bytes of a play-by-play file kept in memory: each line as single-byte
// text (characters outside Latin-1 become "?") ended by CR LF, in a buffer
// that keeps its capacity from game to game.
class MemoryPlayByPlay {
public:
    void clear() { size_ = 0; }

    void write(const QString& line)
    {
        const auto length = static_cast<std::size_t>(line.size());
        if (size_ + length + 2 > buffer_.size())
            buffer_.resize(2 * (size_ + length + 2));
        char* out = buffer_.data() + size_;
        toLatin1(out, line.utf16(), length);
        out[length] = '\r';
        out[length + 1] = '\n';
        size_ += length + 2;
    }

    std::string_view bytes() const { return {buffer_.data(), size_}; }

private:
    // Kept apart so that the compiler knows the two buffers do not overlap
    // and converts many characters at a time.
    [[gnu::noinline]] static void toLatin1(char* __restrict out, const ushort* __restrict in, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i)
            out[i] = in[i] < 256 ? static_cast<char>(in[i]) : '?';
    }

    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::size_t size_ = 0;
};
