#pragma once

#include <QString>
#include <functional>
#include <vector>

// The two ways the program stops for the operator: the modal message box with
// its OK button, and the fixed pauses of the hand-over. Both are seams: the
// application installs the real ones, tests record them instead.
namespace platform {

using MessageHandler = std::function<void(const QString& text)>;
using PauseHandler = std::function<void(int milliseconds)>;

// Shows text in a modal box with an OK button and returns when it is closed.
void MsgBox(const QString& text);
// Blocks the calling thread for the given time.
void Sleep(int milliseconds);

void setMessageHandler(MessageHandler handler); // empty: messages go to stderr
void setPauseHandler(PauseHandler handler);     // empty: a real sleep

// Records messages and pauses instead of showing and waiting (tests).
class InteractionRecorder {
public:
    InteractionRecorder();
    ~InteractionRecorder();
    InteractionRecorder(const InteractionRecorder&) = delete;
    InteractionRecorder& operator=(const InteractionRecorder&) = delete;

    std::vector<QString> messages;
    std::vector<int> pauses;
    // Called for each message after it is recorded, e.g. to act while the box would be open.
    std::function<void(const QString&)> onMessage;
};

} // namespace platform
