#pragma once

#include <QChar>
#include <QString>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

// The play-by-play of a game kept as text in memory: each line ended by CR LF,
// in the engine's own UTF-16, in one buffer that keeps its capacity from game
// to game. The engine writes each line straight into the buffer (lineSpace,
// endLine) instead of building it apart and handing over a copy.
class PlayByPlayText {
public:
    void clear() { size_ = 0; }

    // Room for a line of at most room characters and its CR LF; the line is
    // written from the returned place on and ended with endLine.
    QChar* lineSpace(qsizetype room)
    {
        const std::size_t needed = size_ + static_cast<std::size_t>(room) + 2;
        if (needed > buffer_.size())
            buffer_.resize(2 * needed);
        return reinterpret_cast<QChar*>(buffer_.data() + size_);
    }
    void endLine(QChar* end)
    {
        char16_t* out = reinterpret_cast<char16_t*>(end);
        out[0] = u'\r';
        out[1] = u'\n';
        size_ = static_cast<std::size_t>(out + 2 - buffer_.data());
    }

    void write(const QString& line)
    {
        QChar* out = lineSpace(line.size());
        if (!line.isEmpty())
            std::memcpy(static_cast<void*>(out), line.constData(), static_cast<std::size_t>(line.size()) * sizeof(QChar));
        endLine(out + line.size());
    }

    std::u16string_view text() const { return {buffer_.data(), size_}; }

private:
    std::vector<char16_t> buffer_ = std::vector<char16_t>(1 << 16);
    std::size_t size_ = 0;
};
