#pragma once

#include <QString>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

// The play-by-play lines of a game formatted into memory: each line's text
// ended by CR LF, in a buffer that keeps its capacity from game to game. The
// text stays in the engine's own UTF-16 (a plain copy of each line): the
// engine builds the lines, and the single-byte form is the file writer's
// business, not the engine's.
class MemoryPlayByPlay {
public:
    void clear() { size_ = 0; }

    void write(const QString& line)
    {
        const auto length = static_cast<std::size_t>(line.size());
        if (size_ + length + 2 > buffer_.size())
            buffer_.resize(2 * (size_ + length + 2));
        char16_t* out = buffer_.data() + size_;
        if (length != 0)
            std::memcpy(out, line.constData(), length * sizeof(char16_t));
        out[length] = u'\r';
        out[length + 1] = u'\n';
        size_ += length + 2;
    }

    std::u16string_view text() const { return {buffer_.data(), size_}; }

private:
    std::vector<char16_t> buffer_ = std::vector<char16_t>(1 << 16);
    std::size_t size_ = 0;
};
