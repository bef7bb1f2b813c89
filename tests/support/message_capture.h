#pragma once

// Keeps the messages printed while it lives that contain one of the given texts (from any thread), and passes
// every message on to the handler it replaced.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace velmora::test {

class MessageCapture {
public:
    explicit MessageCapture(QStringList texts) : m_texts(std::move(texts))
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_kept;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        MessageCapture* self = s_current;
        if (!self)
            return;
        for (const QString& text : std::as_const(self->m_texts)) {
            if (message.contains(text)) {
                QMutexLocker lock(&self->m_mutex);
                self->m_kept << message;
                break;
            }
        }
        if (self->m_previous)
            self->m_previous(type, context, message);
    }

    static inline MessageCapture* s_current = nullptr;
    const QStringList m_texts;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_kept;
};

}  // namespace velmora::test
