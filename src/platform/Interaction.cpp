/*
 * Routes the operator's messages and pauses through two process-wide handler slots, which a
 * recorder fills for its lifetime, with stderr and a real thread sleep as the fallback while a
 * slot is empty.
 */
#include "platform/Interaction.h"

#include <QTextStream>
#include <QThread>

namespace platform {

namespace {
MessageHandler& messageHandler()
{
    static MessageHandler h;
    return h;
}
PauseHandler& pauseHandler()
{
    static PauseHandler h;
    return h;
}
} // namespace

void MsgBox(const QString& text)
{
    if (messageHandler()) {
        messageHandler()(text);
        return;
    }
    QTextStream(stderr) << text << '\n';
}

void Sleep(int milliseconds)
{
    if (pauseHandler()) {
        pauseHandler()(milliseconds);
        return;
    }
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }
void setPauseHandler(PauseHandler handler) { pauseHandler() = std::move(handler); }

InteractionRecorder::InteractionRecorder()
{
    setMessageHandler([this](const QString& text) {
        messages.push_back(text);
        if (onMessage)
            onMessage(text);
    });
    setPauseHandler([this](int ms) { pauses.push_back(ms); });
}

InteractionRecorder::~InteractionRecorder()
{
    // Both handlers captured this, so they must go before the object does; the slots end up empty,
    // whatever was installed earlier.
    setMessageHandler({});
    setPauseHandler({});
}

} // namespace platform
