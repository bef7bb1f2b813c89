/*
 * Turns player operations into lines of one call log and then updates the observed state they
 * affect, without any playback. Scripted failures are checked first and thrown as Error, so a
 * failed open or set leaves neither a log line nor a changed state. Opened media, property values
 * and subtitle texts are also kept whole, since the log holds them only in part or as text.
 */
#include "support/player/fake_engine.h"

#include "platform/errors.h"

namespace velmora {

FakeEngine::FakeEngine(QObject* parent) : Engine(parent) {}

QString FakeEngine::valueText(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QStringList items;
        // Formats each element by the same rules, so a list of "a" and true gives "[a, yes]" and
        // nested lists keep their brackets.
        for (const QVariant& v : value.toList())
            items.append(valueText(v));
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    default:
        return value.toString();
    }
}

void FakeEngine::failProperty(const QString& name, const QString& error)
{
    if (error.isEmpty())
        m_failures.remove(name);
    else
        m_failures.insert(name, error);
}

QCoro::Task<> FakeEngine::doOpen(Media media)
{
    if (!m_openError.isEmpty())
        throw Error(m_openError);
    m_calls.append(QStringLiteral("open ") + media.url);
    m_opened.append(media);
    setCompleted(false);
    setIdle(false);
    setPlaying(true);  // an open starts playback
    co_return;
}

QCoro::Task<> FakeEngine::doCommand(QStringList args)
{
    m_calls.append(QStringLiteral("command ") + args.join(u' '));
    // value() gives an empty string for a missing argument, so a short command is only logged. A
    // seek takes its number as seconds: "12.5" sets the position to 12500 ms.
    if (args.value(0) == u"cycle" && args.value(1) == u"pause")
        setPlaying(!playing());
    else if (args.value(0) == u"seek")
        setPosition(std::chrono::milliseconds(qRound64(args.value(1).toDouble() * 1000)));
    co_return;
}

QCoro::Task<> FakeEngine::doSetProperty(QString name, QVariant value)
{
    if (const auto failure = m_failures.constFind(name); failure != m_failures.cend())
        throw Error(*failure);
    m_calls.append(QStringLiteral("set ") + name + u'=' + valueText(value));
    m_properties.insert(name, value);
    // The flag is the inverse of the playing state; these three properties are mirrored so that
    // observers see the change.
    if (name == u"pause")
        setPlaying(!value.toBool());
    else if (name == u"speed")
        setRateValue(value.toDouble());
    else if (name == u"volume")
        setVolumeValue(value.toDouble());
    co_return;
}

QCoro::Task<std::optional<QString>> FakeEngine::doPropertyText(QString name)
{
    // A failure set through failProperty() applies to reads as well as sets.
    if (const auto failure = m_failures.constFind(name); failure != m_failures.cend())
        throw Error(*failure);
    co_return m_texts.value(name);
}

QCoro::Task<> FakeEngine::doAttachVideoOutput(bool hardwareDecoding)
{
    m_calls.append(hardwareDecoding ? QStringLiteral("attach hardware") : QStringLiteral("attach software"));
    co_return;
}

QCoro::Task<> FakeEngine::doAddSubtitle(QString text, std::optional<QString> title, std::optional<QString> language)
{
    // With neither title nor language the line reads "subtitle external auto"; the text itself
    // goes to the separate list.
    m_calls.append(QStringLiteral("subtitle ") + title.value_or(QStringLiteral("external")) + u' '
                   + language.value_or(QStringLiteral("auto")));
    m_subtitles.append(text);
    co_return;
}

void FakeEngine::doDispose() { m_calls.append(QStringLiteral("dispose")); }

}  // namespace velmora
